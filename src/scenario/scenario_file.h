// The scenario file of a map: its name and its fixed and count-dependent layout,
// shared by the scenario and troop editors, and the map size read from the head of
// the map set file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/little_endian.h"
#include "shell/common_record.h"

namespace kord {

// The map set file's size words; "X:" shows the word at 103, "Y:" the word at 101.
namespace map_head {
constexpr std::uint64_t kOffset = 101;
constexpr std::uint32_t kSize = 4;
constexpr std::size_t kMaxColumn = 0;  // word at 101
constexpr std::size_t kMaxRow = 2;     // word at 103
}  // namespace map_head

// The fixed part of the scenario file, offsets 0 to 118.
namespace scenario_layout {
constexpr std::uint32_t kByte = 1;  // the sizes of the values
constexpr std::uint32_t kWord = 2;

constexpr std::size_t kCountry1 = 0;         // byte
constexpr std::size_t kCountries2To6 = 1;    // 5 words
constexpr std::size_t kCountry7 = 11;        // byte
constexpr std::size_t kUnknown2First = 12;   // words at 12 and 14
constexpr std::size_t kUnknown1First = 16;   // bytes at 16 and 17
constexpr std::size_t kCore = 18;            // byte, shown by the troop editor
constexpr std::size_t kAxisAux = 19;         // byte, shown by the troop editor
constexpr std::size_t kTurns = 21;           // byte
constexpr std::size_t kMajor = 22;           // byte
constexpr std::size_t kDateFirst = 23;       // byte
constexpr std::size_t kDateSecond = 24;      // byte
constexpr std::size_t kUnknown1Third = 25;   // byte; also the first trailing byte
constexpr std::size_t kDaysPerTurn = 26;     // byte
constexpr std::size_t kAiBonusAxis = 27;     // word
constexpr std::size_t kAiBonusAllied = 29;   // word
constexpr std::size_t kAiBucketAxis = 31;    // byte
constexpr std::size_t kAiBucketAllied = 32;  // byte
constexpr std::size_t kAxisUnits = 33;       // byte, first part of the Axis count
constexpr std::size_t kAlliedUnits = 34;     // byte, the Allied count
constexpr std::size_t kUnknown2Third = 35;   // word; its low byte is the second part of
                                             // the Axis count
constexpr std::size_t kObjectives = 37;      // 20 pairs of words (x, y)
constexpr std::size_t kObjectivesSize = 80;
constexpr std::size_t kZoneCount = 117;  // word N
constexpr std::size_t kFixedSize = 119;

constexpr int kObjectiveCount = 20;
constexpr int kMaxTrailing = 12;
constexpr int kZoneSize = 4;                   // bytes of one zone pair (word x, word y)
constexpr std::size_t kZoneList = kFixedSize;  // N pairs right after the fixed part

// The side values at P = 119 + 4 x N.
constexpr std::size_t kPrestigeAxis = 0;    // word
constexpr std::size_t kPrestigeAllied = 2;  // word
constexpr std::size_t kAirAxis = 4;         // byte
constexpr std::size_t kAirAllied = 5;       // byte
constexpr std::size_t kNavalAxis = 6;       // byte
constexpr std::size_t kNavalAllied = 7;     // byte
constexpr std::size_t kSideSize = 8;
}  // namespace scenario_layout

// The groups of the fixed part, in the order both the load and the save move them.
// Bytes 18 to 20 are no group: this editor neither reads nor writes them.
struct ByteGroup {
  std::size_t offset;
  std::uint32_t count;
};
inline constexpr std::array<ByteGroup, 12> kFixedGroups{{
    {scenario_layout::kCountry1, scenario_layout::kByte},
    {scenario_layout::kCountries2To6, 5 * scenario_layout::kWord},
    {scenario_layout::kCountry7, scenario_layout::kByte},
    {scenario_layout::kUnknown2First, 2 * scenario_layout::kWord},
    {scenario_layout::kUnknown1First, 2 * scenario_layout::kByte},
    {scenario_layout::kTurns, 6 * scenario_layout::kByte},  // turns to days per turn
    {scenario_layout::kAiBonusAxis, 2 * scenario_layout::kWord},
    {scenario_layout::kAiBucketAxis, 2 * scenario_layout::kByte},
    {scenario_layout::kAxisUnits, 2 * scenario_layout::kByte},
    {scenario_layout::kUnknown2Third, scenario_layout::kWord},
    {scenario_layout::kObjectives, scenario_layout::kObjectivesSize},
    {scenario_layout::kZoneCount, scenario_layout::kWord},
}};
// The groups lie in file order without overlapping, and the last one ends the fixed part.
constexpr bool fixed_groups_in_order() {
  for (std::size_t i = 0; i + 1 < kFixedGroups.size(); ++i) {
    if (kFixedGroups[i].offset + kFixedGroups[i].count > kFixedGroups[i + 1].offset) {
      return false;
    }
  }
  return kFixedGroups.back().offset + kFixedGroups.back().count == scenario_layout::kFixedSize;
}
static_assert(fixed_groups_in_order());

enum class Side : unsigned char { axis, allied };

// Line 25 after a save of the scenario or troop editor that had typed input it could
// not store: entries after the end of a list, which the screen then clears.
inline constexpr std::string_view kSavedPastTheEnd =
    "TROOPS SAVED; ENTRIES PAST THE END OF A LIST ARE NOT STORED";

// One start-up unit, 14 bytes; the members are in file order (TYP, TRN, CN, LOD, X,
// Y, ST, EN, ??), which is not the order of the troop screen's columns.
struct UnitRecord {
  std::int16_t type = 0;         // word at 0, "TYP"
  std::int16_t transport = 0;    // word at 2, "TRN"
  std::int8_t country = 0;       // byte at 4, "CN"
  std::int16_t load = 0;         // word at 5, "LOD"
  std::int16_t x = 0;            // word at 7, "X"
  std::int16_t y = 0;            // word at 9, "Y"
  std::int8_t strength = 0;      // byte at 11, "ST"
  std::int8_t entrenchment = 0;  // byte at 12, "EN"
  std::int8_t unknown = 0;       // byte at 13, "??", carried through
  friend bool operator==(const UnitRecord&, const UnitRecord&) = default;
};

namespace unit_record {
constexpr std::size_t kSize = 14;
// The bytes that `units` unit records take.
constexpr std::int64_t unit_bytes(std::int64_t units) { return static_cast<std::int64_t>(kSize) * units; }
constexpr std::size_t kType = 0;
constexpr std::size_t kTransport = 2;
constexpr std::size_t kCountry = 4;
constexpr std::size_t kLoad = 5;
constexpr std::size_t kX = 7;
constexpr std::size_t kY = 9;
constexpr std::size_t kStrength = 11;
constexpr std::size_t kEntrenchment = 12;
constexpr std::size_t kUnknown = 13;
}  // namespace unit_record

UnitRecord decode_unit(std::span<const std::uint8_t, unit_record::kSize> bytes);
std::array<std::uint8_t, unit_record::kSize> encode_unit(const UnitRecord& unit);

// "GAME0dd.SCN" and "MAPdd.SET" from the last two digits of the map number.
std::string scenario_file_name(std::string_view map_number);
std::string map_file_name(std::string_view map_number);

// Positions that depend on the counts in the file (N zones, S bytes, A Axis and B
// Allied units). Sizes are the full 64-bit file size.
constexpr std::int64_t zone_list_offset() { return scenario_layout::kZoneList; }
constexpr std::int64_t side_values_offset(std::int64_t zones) {
  return zone_list_offset() + scenario_layout::kZoneSize * zones;
}
constexpr std::int64_t trailing_offset(std::int64_t zones) {
  return side_values_offset(zones) + static_cast<std::int64_t>(scenario_layout::kSideSize);
}
static_assert(side_values_offset(0) == 119 && trailing_offset(3) == 139);
// At most 12; negative when the unit records would start inside the side values.
std::int64_t trailing_length(std::int64_t zones, std::uint64_t size, std::int64_t axis, std::int64_t allied);
// Unit `number` (from 1) of a side: the Axis records follow the trailing bytes, the
// Allied records end at the end of the file.
std::int64_t unit_offset(Side side, std::int64_t number, std::uint64_t size, std::int64_t axis,
                         std::int64_t allied);

// The Axis count is byte 33 + byte 35 and the Allied count byte 34, all signed.
struct UnitCounts {
  int axis = 0;
  int allied = 0;
};
// From the 3 bytes at offset 33.
UnitCounts unit_counts(std::span<const std::uint8_t> bytes_33_to_35);

// The highest column and row index of the map, as the map set file holds them:
// unsigned words, as the terrain editor reads them.
struct MapSizeWords {
  std::uint16_t max_column = 0;  // the word at 101, shown after "Y:"
  std::uint16_t max_row = 0;     // the word at 103, shown after "X:"
};

// Opens the map set file for reading only, reads its size words and closes it. A file
// that holds no size words, or that cannot be found, opened or closed, is refused by
// its data-file session, which goes back to the main menu with the reason.
MapSizeWords read_map_size(CommonRecord& record);

}  // namespace kord
