// The scenario file of a map: its name, its fixed and count-dependent layout, the
// open/transfer/close protocol shared by the scenario and troop editors, and the
// map size read from the head of the map set file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/little_endian.h"
#include "shell/common_record.h"
#include "shell/main_menu.h"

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
constexpr int kZoneSize = 4;  // bytes of one zone pair (word x, word y)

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
struct ByteGroup {
  std::size_t offset;
  std::uint32_t count;
};
inline constexpr std::array<ByteGroup, 12> kFixedGroups{{
    {0, 1},
    {1, 10},
    {11, 1},
    {12, 4},
    {16, 2},
    {21, 6},
    {27, 4},
    {31, 2},
    {33, 2},
    {35, 2},
    {37, 80},
    {117, 2},
}};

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
constexpr std::int64_t zone_list_offset() { return 119; }
constexpr std::int64_t side_values_offset(std::int64_t zones) { return 119 + 4 * zones; }
constexpr std::int64_t trailing_offset(std::int64_t zones) { return 127 + 4 * zones; }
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

// Why a scenario file cannot be placed; the editors refuse such files before they show
// or write anything.
enum class LayoutFault : unsigned char {
  none,
  too_short,            // shorter than the fixed part
  negative_zone_count,  // N below 0
  negative_unit_count,  // A or B below 0
  units_overlap,        // the unit records would start before the end of the side values
};
LayoutFault check_fixed_part(std::uint64_t size);
LayoutFault check_layout(std::uint64_t size, std::int64_t zones, std::int64_t axis, std::int64_t allied);
// The upper-case text shown on the main menu for a fault.
std::string_view fault_message(LayoutFault fault);

// The highest column and row index of the map, as the map set file holds them:
// unsigned words, as the terrain editor reads them.
struct MapSizeWords {
  std::uint16_t max_column = 0;  // the word at 101, shown after "Y:"
  std::uint16_t max_row = 0;     // the word at 103, shown after "X:"
};

// Shows "READING MAP" on the main menu, then opens the map set file for reading only,
// reads its size words and closes it; on failure the main menu shows the reason.
MapSizeWords read_map_size(CommonRecord& record);

// Checks that the scenario file exists and opens it for a read phase, for writing too
// when the file allows it (transfer.read_only says when it does not); returns its size S.
// transfer.file_details then describe the file, to be kept for reopen_scenario_file. On
// failure the main menu shows "CANNOT FIND FILE" or "CANNOT OPEN FILE".
std::uint64_t open_scenario_file(CommonRecord& record);
// Opens the scenario file again for a later read or a save and checks that it is the
// file `known` describes, unchanged. Returns the refusal for the editor's line 25 ("FILE
// CHANGED SINCE IT WAS READ", or "FILE IS READ ONLY" for a save), with nothing left
// open, or an empty text with the file open. A missing or unopenable file goes back to
// the main menu as at the read phase.
std::string reopen_scenario_file(CommonRecord& record, const FileDetails& known, Access access);
// `count` (0 to 2048) bytes at `offset` of the open file; they stay valid until the
// next transfer. A count of 0 makes no call.
std::span<const std::uint8_t> read_scenario_bytes(CommonRecord& record, std::uint64_t offset,
                                                  std::uint32_t count);
// Writes the bytes (at most 2048) at `offset`; no bytes make no call.
void write_scenario_bytes(CommonRecord& record, std::uint64_t offset, std::span<const std::uint8_t> bytes);
// Closes the file; on failure the main menu shows "CANNOT CLOSE FILE".
void close_scenario_file(CommonRecord& record);
// Closes the file if it is open and goes back to the main menu with the fault's text.
[[noreturn]] void refuse_scenario_file(CommonRecord& record, LayoutFault fault);

}  // namespace kord
