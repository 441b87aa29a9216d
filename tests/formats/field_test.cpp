// A named field: its value read and written in its width, the value a store leaves,
// the run of bytes from one field to another, and the values its text form shows.
#include "formats/field.h"

#include <gtest/gtest.h>

#include <array>

namespace kord::formats {
namespace {

constexpr FieldSpec kByteAt1{"byte", 1, Width::byte};
constexpr FieldSpec kWordAt2{"word", 2, Width::word};

TEST(Field, AStoreKeepsTheLowBitsOfItsWidthAsTheFieldReadsThemBack) {
  struct Case {
    std::int64_t value;
    std::int16_t in_byte, in_word;
  };
  for (const Case& c :
       {Case{0, 0, 0}, Case{7, 7, 7}, Case{-1, -1, -1}, Case{300, 44, 300}, Case{128, -128, 128},
        Case{65535, -1, -1}, Case{65536 + 5, 5, 5}, Case{-32769, -1, 32767}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(stored_value(kByteAt1, c.value), c.in_byte);
    EXPECT_EQ(stored_value(kWordAt2, c.value), c.in_word);
    std::array<std::uint8_t, 4> record{};
    put_field(record, kByteAt1, c.value);
    put_field(record, kWordAt2, c.value);
    EXPECT_EQ(get_field(record, kByteAt1), c.in_byte);
    EXPECT_EQ(get_field(record, kWordAt2), c.in_word);
    EXPECT_EQ(record[0], 0) << "no byte outside the fields";
  }
}

TEST(Field, ARunGoesFromTheStartOfOneFieldToTheEndOfAnother) {
  EXPECT_EQ(field_run(kByteAt1, kWordAt2).offset, 1u);
  EXPECT_EQ(field_run(kByteAt1, kWordAt2).count, 3u);
  EXPECT_EQ(field_run(kWordAt2, kWordAt2).count, 2u);
  EXPECT_EQ(field_run(kByteAt1, kByteAt1).count, 1u);
}

TEST(Field, ATextFormShowsZeroToItsHighestValue) {
  struct Case {
    FieldSpec field;
    std::int64_t highest;
  };
  const Case cases[] = {
      {{"two digits", 0, Width::byte, TextForm::decimal, 2}, 99},
      {{"three digits", 0, Width::word, TextForm::decimal, 3}, 999},
      {{"hex3", 0, Width::word, TextForm::hex3}, 4095},
      {{"a byte with no form", 0, Width::byte}, 127},
      {{"a word with no form", 0, Width::word}, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field.name);
    EXPECT_EQ(highest_shown(c.field), c.highest);
    const bool shown_form = c.field.form != TextForm::none;
    EXPECT_TRUE(shown_exactly(c.field, 0));
    EXPECT_TRUE(shown_exactly(c.field, c.highest));
    EXPECT_EQ(shown_exactly(c.field, c.highest + 1), !shown_form);
    EXPECT_EQ(shown_exactly(c.field, -1), !shown_form) << "a negative value shows as its magnitude";
  }
}

}  // namespace
}  // namespace kord::formats
