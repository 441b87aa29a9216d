// The text forms of an equipment entry: the values of a screen row and the line of
// the equipment listing.
#pragma once

#include <array>
#include <string>

#include "equipment/equipment_file.h"

namespace kord {

// The fields of the screen's value columns, left to right: the two parts of the
// date, then VL, MT, SP, FU, AM, IN, RG, SA, HA, AA, NA, GD, AD, CD, TT, ST.
inline constexpr auto kScreenValueFields = [] {
  using enum formats::EquipmentField;
  return std::array{date_first, date_second, vl, mt, sp, fu, am, in, rg, sa, ha, aa, na, gd, ad, cd, tt, st};
}();

// The fields the screen has no column for, in the order the listing carries them
// after the screen's.
inline constexpr auto kListedOnlyFields = [] {
  using enum formats::EquipmentField;
  return std::array{byte_20, byte_29, byte_30, byte_34, byte_35, byte_40, word_42, word_44, word_48};
}();

// Where the listing's three-digit values start (1-based columns), four columns apart:
// the screen's values in screen order from column 33, then, after five blank columns,
// the fields the screen does not show from column 109.
namespace listing_column {
constexpr int kStep = 4;
constexpr int kFirstScreenValue = 33;
constexpr int kFirstListedOnly = 109;
}  // namespace listing_column
static_assert(listing_column::kFirstScreenValue +
                      listing_column::kStep * static_cast<int>(kScreenValueFields.size()) <=
                  listing_column::kFirstListedOnly,
              "the screen's values end before the listed-only fields begin");

// A value in a two-character screen column: the last two digits of its magnitude, a
// leading zero as a blank. 0 and 100 show as " 0", -7 as " 7", 127 as "27".
std::string screen_value_text(int value);

// The screen texts of the entry's value columns, in screen order.
std::array<std::string, 18> screen_values(const formats::EquipmentEntry& entry);

// The 400-character listing line of entry n: its number, its name as stored, and
// every value at its column.
std::string equipment_listing_line(int n, const formats::EquipmentEntry& entry);

}  // namespace kord
