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

// A field of the listing line and the 1-based column where its three digits start.
struct ListedField {
  int column;
  equipment_entry::Field field;
};

// Every value of the entry: the screen's columns in screen order from column 33,
// then the fields the screen does not show from column 109, four columns apart.
inline constexpr std::array<ListedField, 27> kListedFields = {{
    {33, equipment_entry::kDateFirst}, {37, equipment_entry::kDateSecond}, {41, equipment_entry::kVL},
    {45, equipment_entry::kMT},        {49, equipment_entry::kSP},         {53, equipment_entry::kFU},
    {57, equipment_entry::kAM},        {61, equipment_entry::kIN},         {65, equipment_entry::kRG},
    {69, equipment_entry::kSA},        {73, equipment_entry::kHA},         {77, equipment_entry::kAA},
    {81, equipment_entry::kNA},        {85, equipment_entry::kGD},         {89, equipment_entry::kAD},
    {93, equipment_entry::kCD},        {97, equipment_entry::kTT},         {101, equipment_entry::kST},
    {109, equipment_entry::kByte20},   {113, equipment_entry::kByte29},    {117, equipment_entry::kByte30},
    {121, equipment_entry::kByte34},   {125, equipment_entry::kByte35},    {129, equipment_entry::kByte40},
    {133, equipment_entry::kWord42},   {137, equipment_entry::kWord44},    {141, equipment_entry::kWord48},
}};

// A value in a two-character screen column: the last two digits of its magnitude, a
// leading zero as a blank. 0 and 100 show as " 0", -7 as " 7", 127 as "27".
std::string screen_value_text(int value);

// A value in the listing: the last three digits of its magnitude, leading zeros kept.
// 7 and -7 list as "007", 1000 as "000".
std::string listing_value_text(int value);

// The screen texts of the entry's value columns, in screen order.
std::array<std::string, 18> screen_values(const EquipmentEntry& entry);

// The 400-character listing line of entry n: its number, its name as stored, and
// every value at its column.
std::string equipment_listing_line(int n, const EquipmentEntry& entry);

}  // namespace kord
