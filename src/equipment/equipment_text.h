// The text forms of an equipment entry: the values of a screen row and the line of
// the equipment listing.
#pragma once

#include <array>
#include <string>

#include "equipment/equipment_file.h"

namespace kord {

// The fields of the screen's value columns, left to right: the two parts of the
// date, then VL, MT, SP, FU, AM, IN, RG, SA, HA, AA, NA, GD, AD, CD, TT, ST.
inline constexpr std::array<equipment_entry::Field, 18> kScreenValueFields = {
    equipment_entry::kDateFirst, equipment_entry::kDateSecond, equipment_entry::kVL, equipment_entry::kMT,
    equipment_entry::kSP,        equipment_entry::kFU,         equipment_entry::kAM, equipment_entry::kIN,
    equipment_entry::kRG,        equipment_entry::kSA,         equipment_entry::kHA, equipment_entry::kAA,
    equipment_entry::kNA,        equipment_entry::kGD,         equipment_entry::kAD, equipment_entry::kCD,
    equipment_entry::kTT,        equipment_entry::kST,
};

// The fields the screen has no column for, in the order the listing carries them
// after the screen's.
inline constexpr std::array<equipment_entry::Field, 9> kListedOnlyFields = {
    equipment_entry::kByte20, equipment_entry::kByte29, equipment_entry::kByte30,
    equipment_entry::kByte34, equipment_entry::kByte35, equipment_entry::kByte40,
    equipment_entry::kWord42, equipment_entry::kWord44, equipment_entry::kWord48,
};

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
std::array<std::string, 18> screen_values(const EquipmentEntry& entry);

// The 400-character listing line of entry n: its number, its name as stored, and
// every value at its column.
std::string equipment_listing_line(int n, const EquipmentEntry& entry);

}  // namespace kord
