/*
 * Checks that three-character hex text and the numbers 0 to 4095 convert into each other, with
 * leading zeros shown as blanks.
 */
#include "shell/hex_text.h"

#include <gtest/gtest.h>

namespace kord {
namespace {

TEST(HexText, FormatsLeadingZerosAsSpaces) {
  struct Case {
    int value;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "   "}, {10, "  A"}, {16, " 10"}, {160, " A0"}, {256, "100"}, {4095, "FFF"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(format_hex3(c.value), c.text);
  }
}

TEST(HexText, ParsesEachCharacterByItsPosition) {
  struct Case {
    const char* text;
    int value;
  };
  // A blank counts as 0 in its place: "1 3" is 1*256 + 0*16 + 3 = 259, and "14 " is 256 + 64 =
  // 320.
  for (const Case& c : {Case{"   ", 0},
                        {"  A", 10},
                        {"A  ", 2560},
                        {"1 3", 259},
                        {"FFF", 4095},
                        {"000", 0},
                        {" 14", 20},
                        {"14 ", 320}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_hex3(c.text), c.value);
  }
}

TEST(HexText, RoundTripsEveryValue) {
  for (int v = 0; v <= 4095; ++v) {
    ASSERT_EQ(parse_hex3(format_hex3(v)), v);
  }
}

TEST(HexText, ValuesAboveTheTextFormKeepTheirLowDigits) {
  // 4096 + 0x1A3 is 0x11A3, whose low three digits are 1A3; those of 0x10000 are zeros, hence
  // blanks.
  EXPECT_EQ(format_hex3(4096 + 0x1A3), "1A3");
  EXPECT_EQ(format_hex3(0x10000), "   ");
}

}  // namespace
}  // namespace kord
