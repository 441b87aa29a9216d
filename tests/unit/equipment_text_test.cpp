// The text forms of an equipment entry: screen values and the listing line.
#include "equipment/equipment_text.h"

#include <gtest/gtest.h>

#include <array>

namespace kord {
namespace {

TEST(EquipmentText, ScreenValuesShowTheLastTwoDigitsOfTheMagnitude) {
  struct Case {
    int value;
    const char* text;
  };
  for (const Case& c : {Case{0, " 0"},
                        {7, " 7"},
                        {-7, " 7"},
                        {42, "42"},
                        {100, " 0"},
                        {127, "27"},
                        {-128, "28"},
                        {105, " 5"},
                        {-1000, " 0"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(screen_value_text(c.value), c.text);
  }
}

TEST(EquipmentText, TheListingLineCarriesEveryByteAtItsColumn) {
  std::array<std::uint8_t, 50> bytes{};
  for (std::size_t i = 0; i < 20; ++i) {
    bytes[i] = static_cast<std::uint8_t>('a' + i);
  }
  bytes[46] = 1;  // first part of the date: columns 33-35
  bytes[39] = 2;  // ST: columns 101-103
  bytes[20] = 3;  // the first unshown byte: columns 109-111
  bytes[40] = 4;  // the last unshown byte: columns 129-131
  bytes[48] = 0xE8;
  bytes[49] = 0x03;  // 1000 at 48: columns 141-143
  const std::string line = equipment_listing_line(0xABC, formats::decode_equipment_entry(bytes));
  ASSERT_EQ(line.size(), 400u);
  EXPECT_EQ(line.substr(0, 25), "ABC abcdefghijklmnopqrst ");
  EXPECT_EQ(line.substr(32, 4), "001 ");
  EXPECT_EQ(line.substr(100, 8), "002     ") << "columns 104 to 108 stay blank";
  EXPECT_EQ(line.substr(108, 4), "003 ");
  EXPECT_EQ(line.substr(128, 4), "004 ");
  EXPECT_EQ(line.substr(140, 3), "000");
  EXPECT_EQ(line.find_last_not_of(' '), 142u);
}

TEST(EquipmentText, ScreenValuesFollowTheScreenOrder) {
  std::array<std::uint8_t, 50> bytes{};
  bytes[46] = 19;  // DATE
  bytes[41] = 33;  // VL, the third column
  bytes[39] = 44;  // ST, the last
  const auto values = screen_values(formats::decode_equipment_entry(bytes));
  EXPECT_EQ(values[0], "19");
  EXPECT_EQ(values[1], " 0");
  EXPECT_EQ(values[2], "33");
  EXPECT_EQ(values[17], "44");
}

}  // namespace
}  // namespace kord
