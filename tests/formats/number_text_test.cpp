// The number texts of the formats layer: hexadecimal of three and two characters and
// the zero-padded decimal forms.
#include "formats/number_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace kord::formats {
namespace {

// Checks the conversions between numbers and fixed-width texts in both directions. The tables pair
// values with exact texts, including values too large for the form, negative ones and texts with
// characters that do not belong. Two loops then format and parse back each value of the
// hexadecimal forms, which shows that nothing in range is lost. The formatters drop digits that do
// not fit, and the parsers read by position and count what they do not know as 0, so neither
// reports an error.
TEST(NumberText, Hex3FormatsByPositionWithLeadingZerosAsSpaces) {
  struct Case {
    int value;
    const char* text;
  };
  for (const Case& c : {Case{0, "   "},
                        {10, "  A"},
                        {16, " 10"},
                        {160, " A0"},
                        {256, "100"},
                        {259, "103"},
                        {419, "1A3"},
                        {4095, "FFF"},
                        // Outside the form: the first character is value / 256's units digit.
                        {4096, "   "},
                        {4097, "  1"},
                        {4352, "100"},
                        {65535, "FFF"},
                        // Negative values show their magnitude.
                        {-10, "  A"},
                        {-32768, "   "}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(format_hex3(c.value), c.text);
  }
}

TEST(NumberText, Hex3ParsesEachCharacterByItsPosition) {
  struct Case {
    const char* text;
    int value;
  };
  // The place of a character gives its weight, 256, 16 or 1, and a missing character counts as 0.
  // So "7" alone is 7 x 256 = 1792, and "1a3" loses its middle digit and gives 256 + 3 = 259.
  for (const Case& c : {Case{"   ", 0},
                        {"  A", 10},
                        {"A  ", 2560},
                        {"1 3", 259},
                        {" 12", 18},
                        {"12 ", 288},
                        {"FFF", 4095},
                        {"000", 0},
                        {"1A3", 419},
                        // Characters outside the form count as 0, lower-case letters too.
                        {"1a3", 259},
                        {"g0z", 0},
                        {"", 0},
                        {"7", 1792}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_hex3(c.text), c.value);
  }
  for (int v = 0; v <= kHex3Max; ++v) {
    ASSERT_EQ(parse_hex3(format_hex3(v)), v);
  }
}

TEST(NumberText, Hex2IsTheLastTwoCharactersOfAByte) {
  struct Case {
    int byte;
    const char* text;
  };
  // The value is cut to a byte first: 263 becomes 7, so its text is " 7" and not the "07" that
  // ends 0x107.
  for (const Case& c : {Case{0, "  "}, {11, " B"}, {125, "7D"}, {200, "C8"}, {255, "FF"}, {256 + 7, " 7"}}) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(format_hex2(c.byte), c.text);
  }
  EXPECT_EQ(parse_hex2("7D"), 125);
  EXPECT_EQ(parse_hex2(" B"), 11);
  // The space is a zero in the units place: 11 x 16 = 176.
  EXPECT_EQ(parse_hex2("B "), 176);
  EXPECT_EQ(parse_hex2("  "), 0);
  for (int b = 0; b <= 255; ++b) {
    ASSERT_EQ(parse_hex2(format_hex2(b)), b);
  }
}

TEST(NumberText, Decimal2KeepsALeadingZeroAndReadsTheLowFourBits) {
  struct Format {
    int value;
    const char* text;
  };
  // Only the last two digits of the magnitude remain, so 123 gives "23" and the sign of -7 is
  // lost.
  for (const Format& c : {Format{0, "00"}, {7, "07"}, {10, "10"}, {99, "99"}, {123, "23"}, {-7, "07"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(format_decimal2(c.value), c.text);
  }
  struct Parse {
    const char* text;
    int value;
  };
  // A space is 0x20, whose low four bits are 0, so "7 " reads as 7 x 10 + 0 = 70.
  for (const Parse& c : {Parse{"  ", 0},
                         {"07", 7},
                         {" 7", 7},
                         {"7 ", 70},
                         {"99", 99},
                         // 'A' is 0x41: its low four bits are 1.
                         {"A0", 10},
                         {"", 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_decimal2(c.text), c.value);
  }
}

TEST(NumberText, Decimal3IsZeroPaddedToThreeDigits) {
  struct Case {
    int value;
    const char* text;
  };
  // The magnitude of INT_MIN is 2147483648, which does not fit an int; its last three digits must
  // still come out as 648.
  for (const Case& c : {Case{0, "000"},
                        {5, "005"},
                        {99, "099"},
                        {123, "123"},
                        {1000, "000"},
                        {1234, "234"},
                        {-7, "007"},
                        {INT_MIN, "648"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(format_decimal3(c.value), c.text);
  }
  EXPECT_TRUE(is_decimal3("000"));
  EXPECT_TRUE(is_decimal3("123"));
  // The test for the form is strict: exactly three digits, with no space or sign, even where a
  // parser might read them.
  for (const char* bad : {"12", "1234", "12a", " 12", "-12", ""}) {
    EXPECT_FALSE(is_decimal3(bad)) << bad;
  }
}

TEST(NumberText, ThousandsAreGroupedWithCommas) {
  struct Case {
    long long value;
    const char* text;
  };
  // The sign stands outside the groups of three. LLONG_MIN has no positive counterpart in long
  // long, so simply negating it would overflow.
  for (const Case& c : {Case{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {12723, "12,723"},
                        {70123, "70,123"},
                        {1234567, "1,234,567"},
                        {-1234, "-1,234"},
                        {LLONG_MIN, "-9,223,372,036,854,775,808"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(with_thousands(c.value), c.text);
  }
}

TEST(NumberText, ACountTakesTheOneFormOnlyForOne) {
  struct Case {
    long long count;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0 bytes"}, {1, "1 byte"}, {2, "2 bytes"}, {-1, "-1 bytes"}, {1234, "1,234 bytes"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(count_text(c.count, "byte", "bytes"), c.text);
  }
}

}  // namespace
}  // namespace kord::formats
