// A named field: its value read and written in its width, the value a store leaves,
// and the run of bytes from one field to another.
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

}  // namespace
}  // namespace kord::formats
