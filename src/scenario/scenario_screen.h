// The scenario screen as a table: the scenario-wide settings, the objectives and the
// zone grid, and the indices of its fields.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "formats/scenario.h"
#include "platform/screen/layout.h"

namespace kord::scenario_screen {

using namespace items;

// Builds the scenario screen at compile time as one table of labels and fields, and gives the
// editor the index of each field it uses. build() adds the items by line and column, and the
// constants and functions after it find them again through field_at with the same coordinates. A
// field that moves must therefore move in both places, along with the gap left for it in its label
// text.
constexpr std::string_view kTitle = "Kordvalmaresch Scenario Editor     Map:      X:      Y:";
constexpr std::string_view kLine4 = "Turns    :      Major:       1 turn =    day(s)   Date:   /";
constexpr std::string_view kPairCommas = ",      ,      ,      ,      ,      ,      ,      ,      ,      ,";
constexpr std::string_view kKeys =
    "ESC-EXIT F1-HELP F2-SAVE F3-MENU                                       F12-PRINT";

// ScenarioState keeps the text of values 8 to 11 in an array of 4, so a larger count here needs a
// larger array there.
constexpr int kCountries = 11;
constexpr int kFileCountries = 7;  // values 8 to 11 live only on the screen
// Must match the size of ScenarioState::unknown1. The editor fills values up to the trailing
// length plus 2, so 14 fields have room for 12 trailing bytes.
constexpr int kUnknown1 = 14;
constexpr int kUnknown2 = 3;
constexpr int kPairsPerLine = 10;
constexpr int kGridLines = 7;
// Also the page step of the zone list: pages start at zones 1, 71, 141.
constexpr int kGridPositions = kPairsPerLine * kGridLines;  // 70
constexpr int kObjectiveLine = 11;                          // objectives 1-10; 11-20 on 12
constexpr int kGridLine = 14;                               // zone positions 1-10; to line 20

// Each pair takes 7 columns: two for x, one for the comma, two for y and two blank. Pair 1 has x
// at 5 and y at 8, pair 10 has x at 68 and y at 71.
constexpr int pair_x_column(int pair) { return 5 + 7 * (pair - 1); }  // pair 1 to 10 of a line
constexpr int pair_y_column(int pair) { return 8 + 7 * (pair - 1); }

constexpr std::size_t kItems = 250;

// Each field's width is its text width in formats: a field widened there widens here,
// and fails the build (items_apart) if it then runs into its neighbour.
constexpr int width_of(formats::FixedValue v) { return formats::text_width(formats::field_of(v)); }
constexpr int width_of(formats::SideValue v) { return formats::text_width(formats::field_of(v)); }
constexpr formats::FixedValue fixed_value(formats::FixedValue first, int k) {
  return static_cast<formats::FixedValue>(static_cast<int>(first) + k);
}
// Countries 8 to 11 have no place in the file; they are as wide as the seventh.
constexpr int country_width(int k) {
  return width_of(fixed_value(formats::FixedValue::country_1, std::min(k, kFileCountries - 1)));
}
// "Unknown 1:" values 1 and 2 are fixed values; value 3 on are trailing bytes (value 3
// is unknown1_3 when there are none, of the same width).
constexpr int unknown1_width(int k) {
  return k < 2 ? width_of(fixed_value(formats::FixedValue::unknown1_1, k))
               : formats::text_width(formats::kTrailingByte);
}
static_assert(formats::text_width(formats::kTrailingByte) == width_of(formats::FixedValue::unknown1_3));
constexpr int unknown2_width(int k) {
  return width_of(k < 2 ? fixed_value(formats::FixedValue::unknown2_1, k) : formats::FixedValue::unknown2_3);
}

constexpr auto build() {
  constexpr Form zs = Form::zero_suppressed;
  constexpr Form bz = Form::blank_when_zero;
  LayoutBuilder<kItems> table;
  auto add = [&](const Item& item) { table.add(item); };
  auto pair_line = [&](int line) {
    add(text(line, 7, kPairCommas));
    for (int pair = 1; pair <= kPairsPerLine; ++pair) {
      add(numeric(line, pair_x_column(pair), formats::text_width(formats::kPairX), bz));
      add(numeric(line, pair_y_column(pair), formats::text_width(formats::kPairY), bz));
    }
  };
  auto two_sides = [&](int line, std::string_view label, int axis_column, int allied_column, auto axis,
                       auto allied) {
    add(text(line, 5, label));
    add(numeric(line, axis_column, width_of(axis), zs));
    add(numeric(line, allied_column, width_of(allied), zs));
  };
  using formats::FixedValue;
  using formats::SideValue;

  add(text(1, 5, kTitle));
  add(output(1, 45, 3));
  add(output(1, 53, 3, zs));
  add(output(1, 61, 3, zs));

  add(text(3, 5, "Countries:"));
  for (int k = 0; k < kCountries; ++k) {
    add(numeric(3, 16 + 3 * k, country_width(k), bz));
  }
  add(text(4, 5, kLine4));
  add(numeric(4, 16, width_of(FixedValue::turns), zs));
  add(numeric(4, 28, width_of(FixedValue::major), zs));
  add(numeric(4, 43, width_of(FixedValue::days_per_turn), zs));
  add(numeric(4, 61, width_of(FixedValue::date_first), zs));
  add(numeric(4, 64, width_of(FixedValue::date_second), zs));
  two_sides(5, "Prestege : Axis:        Allied:", 22, 37, SideValue::prestige_axis,
            SideValue::prestige_allied);
  two_sides(6, "AI Bonus : Axis:        Allied:", 23, 38, FixedValue::ai_bonus_axis,
            FixedValue::ai_bonus_allied);
  two_sides(7, "AI Bucket: Axis:        Allied:", 23, 38, FixedValue::ai_bucket_axis,
            FixedValue::ai_bucket_allied);
  two_sides(8, "Air Trans: Axis:        Allied:", 23, 38, SideValue::air_transports_axis,
            SideValue::air_transports_allied);
  two_sides(9, "Naval trn: Axis:        Allied:", 23, 38, SideValue::naval_transports_axis,
            SideValue::naval_transports_allied);

  add(text(10, 5, "Objective Cords (x,y)"));
  pair_line(kObjectiveLine);
  pair_line(kObjectiveLine + 1);
  add(text(13, 5, "Zone of Control (x,y)   Zone #:"));
  add(output(13, 37, width_of(FixedValue::zone_count), zs));
  for (int line = kGridLine; line < kGridLine + kGridLines; ++line) {
    pair_line(line);
  }

  add(text(21, 5, "Unknown 1:"));
  for (int k = 0; k < kUnknown1; ++k) {
    add(numeric(21, 15 + 3 * k, unknown1_width(k), bz));
  }
  add(text(22, 5, "Unkonwn 2:"));
  for (int k = 0; k < kUnknown2; ++k) {
    add(numeric(22, 15 + 6 * k, unknown2_width(k), bz));
  }
  add(text(24, 1, kKeys));
  add(items::message_line());
  return table.done();
}

inline constexpr auto kLayout = build();
static_assert(fits_screen(kLayout) && items_apart(kLayout));

constexpr std::size_t field_at(int line, int column) { return kord::field_at(kLayout, line, column); }

inline constexpr std::size_t kMapNumber = field_at(1, 45);
inline constexpr std::size_t kX = field_at(1, 53);
inline constexpr std::size_t kY = field_at(1, 61);
constexpr std::size_t country(int k) { return field_at(3, 16 + 3 * (k - 1)); }  // k = 1 to 11
inline constexpr std::size_t kTurns = field_at(4, 16);
inline constexpr std::size_t kMajor = field_at(4, 28);
inline constexpr std::size_t kDaysPerTurn = field_at(4, 43);
inline constexpr std::size_t kDateFirst = field_at(4, 61);
inline constexpr std::size_t kDateSecond = field_at(4, 64);
inline constexpr std::size_t kPrestigeAxis = field_at(5, 22);
inline constexpr std::size_t kPrestigeAllied = field_at(5, 37);
inline constexpr std::size_t kAiBonusAxis = field_at(6, 23);
inline constexpr std::size_t kAiBonusAllied = field_at(6, 38);
inline constexpr std::size_t kAiBucketAxis = field_at(7, 23);
inline constexpr std::size_t kAiBucketAllied = field_at(7, 38);
inline constexpr std::size_t kAirAxis = field_at(8, 23);
inline constexpr std::size_t kAirAllied = field_at(8, 38);
inline constexpr std::size_t kNavalAxis = field_at(9, 23);
inline constexpr std::size_t kNavalAllied = field_at(9, 38);
inline constexpr std::size_t kZoneCount = field_at(13, 37);
constexpr std::size_t unknown1(int k) { return field_at(21, 15 + 3 * (k - 1)); }  // k = 1 to 14
constexpr std::size_t unknown2(int k) { return field_at(22, 15 + 6 * (k - 1)); }  // k = 1 to 3
inline constexpr std::size_t kMessage = field_at(25, 1);

// Objective j (1 to 20): its x and y fields.
constexpr std::size_t objective_x(int j) {
  return field_at(kObjectiveLine + (j - 1) / kPairsPerLine, pair_x_column((j - 1) % kPairsPerLine + 1));
}
constexpr std::size_t objective_y(int j) { return objective_x(j) + 1; }
// Position p (1 to 70) of the zone grid: its x and y fields.
constexpr std::size_t zone_x(int p) {
  return field_at(kGridLine + (p - 1) / kPairsPerLine, pair_x_column((p - 1) % kPairsPerLine + 1));
}
constexpr std::size_t zone_y(int p) { return zone_x(p) + 1; }

static_assert(kMapNumber < kItems && kX < kItems && kY < kItems && kZoneCount < kItems && kMessage < kItems);
static_assert(country(11) < kItems && unknown1(14) < kItems && unknown2(3) < kItems);
// The column and line checks on the last pairs also confirm that the index after x is the y field,
// so reordering pair_line stops the build.
static_assert(objective_x(20) < kItems && kLayout[objective_y(20)].column == 71);
static_assert(zone_x(70) < kItems && kLayout[zone_y(70)].line == 20);

}  // namespace kord::scenario_screen
