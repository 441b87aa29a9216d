// The places of a scenario file that the checks of the fuzz targets need, written out
// from the file's layout here rather than taken from the program, so that a misplaced
// field cannot hide on both sides of a check.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "fuzz_session.h"

namespace kord::fuzz {

// What the counts of a scenario file make of it. A file that the editors can place has
// a fixed part of 119 bytes, then N zone pairs of 4 bytes at 119, the 8 side values
// at P = 119 + 4 N, up to 12 trailing bytes at P + 8, and the unit records, 14 bytes
// each: A Axis then B Allied ones, which end at the end of the file.
struct ScenarioPlaces {
  bool placed = false;  // the counts fit the file; otherwise the editors refuse it
  std::int64_t zones = 0;
  std::int64_t axis = 0;
  std::int64_t allied = 0;
  std::int64_t trailing = 0;     // T
  std::int64_t side_values = 0;  // P
  std::int64_t units = 0;        // where the first Axis unit starts

  std::int64_t trailing_start() const { return side_values + 8; }
  std::int64_t axis_unit(int number) const { return units + 14 * (number - 1); }
  std::int64_t allied_unit(int number) const { return units + 14 * (axis + number - 1); }
};

// The troop editor has no use for the zones and takes a negative count as none.
inline ScenarioPlaces scenario_places(std::span<const std::uint8_t> file,
                                      bool negative_zones_as_none = false) {
  ScenarioPlaces p;
  const auto size = static_cast<std::int64_t>(file.size());
  if (size < 119) {
    return p;
  }
  p.zones = word_s(file, 117);
  if (negative_zones_as_none) {
    p.zones = std::max<std::int64_t>(p.zones, 0);
  }
  p.axis = byte_s(file, 33) + byte_s(file, 35);
  p.allied = byte_s(file, 34);
  p.side_values = 119 + 4 * p.zones;
  p.units = size - 14 * (p.axis + p.allied);
  p.trailing = std::min<std::int64_t>(12, p.units - p.trailing_start());
  p.placed = p.zones >= 0 && p.axis >= 0 && p.allied >= 0 && p.trailing >= 0;
  return p;
}

// A save of the scenario editor with no edit writes back every byte it read, with one
// exception: "Unknown 1:" value 3 has two places, byte 25 and the first trailing byte,
// and when there is a trailing byte the save writes its value into byte 25 too.
inline void save_first_trailing_byte(std::span<std::uint8_t> file, const ScenarioPlaces& p) {
  if (p.placed && p.trailing >= 1) {
    file[25] = file[static_cast<std::size_t>(p.trailing_start())];
  }
}

}  // namespace kord::fuzz
