// The scenario file (GAME0nn.SCN) with its start-up units: the fixed part, the places
// that follow from the counts in the file, the unit record, the whole file decoded and
// encoded, and the refusals of the scenario and troop editors.
//
// With N the zone count (signed word at 117), A = byte 33 + byte 35 the Axis and
// B = byte 34 the Allied unit count (signed bytes), S the file's size:
//   0      119 bytes   the fixed part (kFixedValues, the objectives at 37, N at 117)
//   119    4 x N       the zones of control, N pairs (word x, word y)
//   P      8 bytes     the side values, P = 119 + 4 x N (kSideValues)
//   P + 8  T bytes     the trailing bytes, T = min(12, U - (P + 8))
//   ...                unused bytes, when more than 12 lie between P + 8 and U
//   U      14 x A      the Axis unit records, U = S - 14 x (A + B)
//   S - 14 x B         the Allied unit records, to the end of the file
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "formats/fault.h"
#include "formats/field.h"

namespace kord::formats {

namespace scenario_layout {
constexpr std::size_t kObjectives = 37;  // 20 pairs of words (x, y)
constexpr int kObjectiveCount = 20;
constexpr std::size_t kObjectivesSize = 80;
constexpr std::size_t kAxisUnits = 33;      // byte: the first part of A
constexpr std::size_t kAlliedUnits = 34;    // byte: B
constexpr std::size_t kUnknown2Third = 35;  // word; its low byte is the second part of A
constexpr std::uint32_t kCountBytes = 3;    // bytes 33 to 35, which give A and B
constexpr std::size_t kZoneCount = 117;     // word: N
constexpr std::size_t kFixedSize = 119;
constexpr std::size_t kZones = 119;
constexpr std::size_t kPairSize = 4;  // word x, word y
constexpr std::size_t kSideSize = 8;
constexpr std::int64_t kMaxTrailing = 12;
constexpr std::int64_t side_values_offset(std::int64_t zones) {
  return static_cast<std::int64_t>(kZones) + static_cast<std::int64_t>(kPairSize) * zones;
}
constexpr std::int64_t trailing_offset(std::int64_t zones) {
  return side_values_offset(zones) + static_cast<std::int64_t>(kSideSize);
}
}  // namespace scenario_layout

// The named values of the fixed part, in file order; the screens' labels are in the
// comments. kFixedValues has one row for each, in this order.
enum class FixedValue : unsigned char {
  country_1,  // "Countries:" value 1
  country_2,  // values 2 to 6 are words
  country_3,
  country_4,
  country_5,
  country_6,
  country_7,   // byte
  unknown2_1,  // "Unkonwn 2:" values 1 and 2
  unknown2_2,
  unknown1_1,  // "Unknown 1:" values 1 and 2
  unknown1_2,
  core,      // troop editor "Core:"
  axis_aux,  // troop editor "AXIS AUX:"
  byte_20,   // not used by either editor
  turns,
  major,
  date_first,  // "Date:" before and after the "/"
  date_second,
  unknown1_3,     // "Unknown 1:" value 3 when there are no trailing bytes
  days_per_turn,  // "1 turn =" ... "day(s)"
  ai_bonus_axis,
  ai_bonus_allied,
  ai_bucket_axis,
  ai_bucket_allied,
  axis_units,    // byte 33, the first part of A
  allied_units,  // byte 34, B; troop editor "ALLIED AUX:"
  unknown2_3,    // "Unkonwn 2:" value 3; its low byte is the second part of A
  zone_count,    // N, "Zone #:"
};

struct FixedValueSpec {
  FixedValue id;
  FieldSpec field;
};

inline constexpr std::array<FixedValueSpec, 28> kFixedValues{{
    {FixedValue::country_1, {"country_1", 0, Width::byte, TextForm::decimal, 2}},
    {FixedValue::country_2, {"country_2", 1, Width::word, TextForm::decimal, 2}},
    {FixedValue::country_3, {"country_3", 3, Width::word, TextForm::decimal, 2}},
    {FixedValue::country_4, {"country_4", 5, Width::word, TextForm::decimal, 2}},
    {FixedValue::country_5, {"country_5", 7, Width::word, TextForm::decimal, 2}},
    {FixedValue::country_6, {"country_6", 9, Width::word, TextForm::decimal, 2}},
    {FixedValue::country_7, {"country_7", 11, Width::byte, TextForm::decimal, 2}},
    {FixedValue::unknown2_1, {"unknown2_1", 12, Width::word, TextForm::decimal, 5}},
    {FixedValue::unknown2_2, {"unknown2_2", 14, Width::word, TextForm::decimal, 5}},
    {FixedValue::unknown1_1, {"unknown1_1", 16, Width::byte, TextForm::decimal, 2}},
    {FixedValue::unknown1_2, {"unknown1_2", 17, Width::byte, TextForm::decimal, 2}},
    {FixedValue::core, {"core", 18, Width::byte, TextForm::decimal, 2}},
    {FixedValue::axis_aux, {"axis_aux", 19, Width::byte, TextForm::decimal, 2}},
    {FixedValue::byte_20, {"byte_20", 20, Width::byte, TextForm::none, 0}},
    {FixedValue::turns, {"turns", 21, Width::byte, TextForm::decimal, 2}},
    {FixedValue::major, {"major", 22, Width::byte, TextForm::decimal, 2}},
    {FixedValue::date_first, {"date_first", 23, Width::byte, TextForm::decimal, 2}},
    {FixedValue::date_second, {"date_second", 24, Width::byte, TextForm::decimal, 2}},
    {FixedValue::unknown1_3, {"unknown1_3", 25, Width::byte, TextForm::decimal, 2}},
    {FixedValue::days_per_turn, {"days_per_turn", 26, Width::byte, TextForm::decimal, 2}},
    {FixedValue::ai_bonus_axis, {"ai_bonus.axis", 27, Width::word, TextForm::decimal, 4}},
    {FixedValue::ai_bonus_allied, {"ai_bonus.allied", 29, Width::word, TextForm::decimal, 4}},
    {FixedValue::ai_bucket_axis, {"ai_bucket.axis", 31, Width::byte, TextForm::decimal, 4}},
    {FixedValue::ai_bucket_allied, {"ai_bucket.allied", 32, Width::byte, TextForm::decimal, 4}},
    {FixedValue::axis_units, {"axis_units", 33, Width::byte, TextForm::none, 0}},
    {FixedValue::allied_units, {"allied_units", 34, Width::byte, TextForm::decimal, 2}},
    {FixedValue::unknown2_3, {"unknown2_3", 35, Width::word, TextForm::decimal, 5}},
    {FixedValue::zone_count, {"zone_count", 117, Width::word, TextForm::decimal, 3}},
}};

constexpr const FieldSpec& field_of(FixedValue v) { return kFixedValues[static_cast<std::size_t>(v)].field; }

// The side values, offsets counted from P.
enum class SideValue : unsigned char {
  prestige_axis,  // "Prestege"
  prestige_allied,
  air_transports_axis,  // "Air Trans"
  air_transports_allied,
  naval_transports_axis,  // "Naval trn"
  naval_transports_allied,
};

struct SideValueSpec {
  SideValue id;
  FieldSpec field;
};

inline constexpr std::array<SideValueSpec, 6> kSideValues{{
    {SideValue::prestige_axis, {"prestige.axis", 0, Width::word, TextForm::decimal, 5}},
    {SideValue::prestige_allied, {"prestige.allied", 2, Width::word, TextForm::decimal, 5}},
    {SideValue::air_transports_axis, {"air_transports.axis", 4, Width::byte, TextForm::decimal, 4}},
    {SideValue::air_transports_allied, {"air_transports.allied", 5, Width::byte, TextForm::decimal, 4}},
    {SideValue::naval_transports_axis, {"naval_transports.axis", 6, Width::byte, TextForm::decimal, 4}},
    {SideValue::naval_transports_allied, {"naval_transports.allied", 7, Width::byte, TextForm::decimal, 4}},
}};

constexpr const FieldSpec& field_of(SideValue v) { return kSideValues[static_cast<std::size_t>(v)].field; }

// The start-up unit record, 14 bytes, fields in file order (TYP, TRN, CN, LOD, X, Y,
// ST, EN, ??), which is not the troop screen's column order.
enum class UnitField : unsigned char {
  type,
  transport,
  country,
  load,
  x,
  y,
  strength,
  entrenchment,
  unknown
};

namespace unit_record_layout {
constexpr std::size_t kSize = 14;
// The bytes that `units` unit records take.
constexpr std::int64_t unit_bytes(std::int64_t units) { return static_cast<std::int64_t>(kSize) * units; }
}  // namespace unit_record_layout

struct UnitFieldSpec {
  UnitField id;
  FieldSpec field;
};

inline constexpr std::array<UnitFieldSpec, 9> kUnitFields{{
    {UnitField::type, {"type", 0, Width::word, TextForm::hex3, 0}},            // "TYP"
    {UnitField::transport, {"transport", 2, Width::word, TextForm::hex3, 0}},  // "TRN"
    {UnitField::country, {"country", 4, Width::byte, TextForm::decimal, 2}},   // "CN"
    {UnitField::load, {"load", 5, Width::word, TextForm::hex3, 0}},            // "LOD"
    {UnitField::x, {"x", 7, Width::word, TextForm::decimal, 2}},
    {UnitField::y, {"y", 9, Width::word, TextForm::decimal, 2}},
    {UnitField::strength, {"strength", 11, Width::byte, TextForm::decimal, 2}},          // "ST"
    {UnitField::entrenchment, {"entrenchment", 12, Width::byte, TextForm::decimal, 2}},  // "EN"
    {UnitField::unknown, {"unknown", 13, Width::byte, TextForm::decimal, 2}},  // "??", carried through
}};

constexpr const FieldSpec& field_of(UnitField f) { return kUnitFields[static_cast<std::size_t>(f)].field; }

// One unit: each field's stored value, indexed by UnitField.
struct UnitRecord {
  std::array<std::int16_t, kUnitFields.size()> values{};

  std::int16_t& operator[](UnitField f) { return values[static_cast<std::size_t>(f)]; }
  std::int16_t operator[](UnitField f) const { return values[static_cast<std::size_t>(f)]; }
  friend bool operator==(const UnitRecord&, const UnitRecord&) = default;
};

UnitRecord decode_unit(std::span<const std::uint8_t, unit_record_layout::kSize> bytes);
void encode_unit(const UnitRecord& unit, std::span<std::uint8_t, unit_record_layout::kSize> bytes);
std::array<std::uint8_t, unit_record_layout::kSize> encode_unit(const UnitRecord& unit);

enum class Side : unsigned char { axis, allied };

template <typename T>
struct PerSide {
  T axis{};
  T allied{};
  T& operator[](Side side) { return side == Side::axis ? axis : allied; }
  const T& operator[](Side side) const { return side == Side::axis ? axis : allied; }
  friend bool operator==(const PerSide&, const PerSide&) = default;
};

// An objective or a zone of control.
struct MapPair {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const MapPair&, const MapPair&) = default;
};

// A pair as stored: word x, then word y; the screens show each in two digits.
inline constexpr FieldSpec kPairX{"x", 0, Width::word, TextForm::decimal, 2};
inline constexpr FieldSpec kPairY{"y", 2, Width::word, TextForm::decimal, 2};
MapPair decode_pair(std::span<const std::uint8_t, scenario_layout::kPairSize> bytes);
void encode_pair(const MapPair& pair, std::span<std::uint8_t, scenario_layout::kPairSize> bytes);
// Every whole pair of `bytes`, in order.
std::vector<MapPair> decode_pairs(std::span<const std::uint8_t> bytes);

// The end-of-list rule of the objectives and the zones: the number of pairs before the
// first whose x is below 1. Pairs after it are stored but never shown.
std::size_t listed_pairs(std::span<const MapPair> pairs);

// The counts that place the variable part.
struct ScenarioCounts {
  std::int64_t zones = 0;   // N
  std::int64_t axis = 0;    // A = byte 33 + byte 35
  std::int64_t allied = 0;  // B = byte 34
  friend bool operator==(const ScenarioCounts&, const ScenarioCounts&) = default;
};

// From the 3 bytes at 33 and the zone count word.
ScenarioCounts scenario_counts(std::span<const std::uint8_t, scenario_layout::kCountBytes> bytes_33_to_35,
                               std::int16_t zone_count);
// From the first 119 bytes (or more) of the file.
ScenarioCounts scenario_counts(std::span<const std::uint8_t> fixed_part);

// The places of the variable part in a file of `file_size` bytes with `counts`.
struct ScenarioPlacement {
  std::uint64_t file_size = 0;
  ScenarioCounts counts;

  std::int64_t side_values() const { return scenario_layout::side_values_offset(counts.zones); }   // P
  std::int64_t trailing_offset() const { return scenario_layout::trailing_offset(counts.zones); }  // P + 8
  std::int64_t units_start() const {                                                               // U
    return static_cast<std::int64_t>(file_size) - unit_record_layout::unit_bytes(counts.axis + counts.allied);
  }
  // T: at most 12; negative when the unit records would start before P + 8.
  std::int64_t trailing_length() const;
  std::int64_t unused_offset() const { return trailing_offset() + trailing_length(); }
  std::int64_t unused_length() const { return units_start() - unused_offset(); }
  // Unit `number` (from 1) of a side: the Axis records from U, the Allied records
  // ending at the end of the file.
  std::int64_t unit_offset(Side side, std::int64_t number) const;
};

// The two readers of the scenario file check it a little differently.
enum class ScenarioReader : unsigned char {
  scenario_editor,
  troop_editor,  // never uses the zones: a negative zone count places the units as 0
};

// The counts a reader places the unit records with.
ScenarioCounts placing_counts(const ScenarioCounts& counts, ScenarioReader reader);

enum class ScenarioFaultKind : unsigned char {
  too_short,            // shorter than the fixed part
  negative_zone_count,  // N below 0 (scenario editor only)
  negative_unit_count,  // A or B below 0
  units_overlap,        // the unit records would start before the end of the side values
};

struct ScenarioFault {
  ScenarioFaultKind kind;
  std::uint64_t file_size = 0;
  ScenarioCounts counts;     // as read (zero for too_short)
  std::uint64_t needed = 0;  // for too_short and units_overlap: the size the counts need
  friend bool operator==(const ScenarioFault&, const ScenarioFault&) = default;
};

// "SCENARIO FILE IS SHORTER THAN ITS FIXED PART", "SCENARIO FILE HAS A NEGATIVE ZONE
// COUNT", "SCENARIO FILE HAS A NEGATIVE UNIT COUNT", "SCENARIO FILE TOO SHORT FOR ITS
// ZONES AND UNITS".
std::string_view message(ScenarioFaultKind kind);
std::string_view kind_name(ScenarioFaultKind kind);
FaultReport report(const ScenarioFault& fault);

// The editors' checks, in their order: the fixed part first, then the counts against
// the size, as `reader` places them (the fault holds the counts as placed). The last
// form takes the whole file.
std::optional<ScenarioFault> check_scenario_fixed_part(std::uint64_t file_size);
std::optional<ScenarioFault> check_scenario(std::uint64_t file_size, const ScenarioCounts& counts,
                                            ScenarioReader reader);
std::optional<ScenarioFault> check_scenario(std::span<const std::uint8_t> file,
                                            ScenarioReader reader = ScenarioReader::scenario_editor);

// The whole scenario file. Every byte has its place, so encoding a decoded file gives it
// back byte for byte.
struct Scenario {
  std::array<std::int16_t, kFixedValues.size()> fixed{};  // by FixedValue
  std::array<MapPair, scenario_layout::kObjectiveCount> objectives{};
  std::vector<MapPair> zones;                           // N pairs
  std::array<std::int16_t, kSideValues.size()> side{};  // by SideValue
  std::vector<std::int8_t> trailing;                    // T bytes: "Unknown 1:" values 3 to T + 2
  std::vector<std::uint8_t> unused;                     // the bytes after the twelfth trailing byte
  PerSide<std::vector<UnitRecord>> units;

  std::int16_t& operator[](FixedValue v) { return fixed[static_cast<std::size_t>(v)]; }
  std::int16_t operator[](FixedValue v) const { return fixed[static_cast<std::size_t>(v)]; }
  std::int16_t& operator[](SideValue v) { return side[static_cast<std::size_t>(v)]; }
  std::int16_t operator[](SideValue v) const { return side[static_cast<std::size_t>(v)]; }

  // N, A and B as the stored values give them.
  ScenarioCounts counts() const;
  // The size of the file these parts make.
  std::uint64_t size() const;
  friend bool operator==(const Scenario&, const Scenario&) = default;
};

// The first of the counts in the fixed part that is negative or differs from the parts
// held: N from the zones, A from the Axis units, B from the Allied units.
enum class ScenarioCountPart : unsigned char { zones, axis, allied };
std::optional<ScenarioCountPart> count_mismatch(const Scenario& scenario);

// True when the parts make a file that decodes to them again: every value within its
// width, N, A and B not negative and equal to the zones and units held, at most 12
// trailing bytes, and unused bytes only after 12 trailing ones.
bool consistent(const Scenario& scenario);

// The parts of a file that the scenario editor's check passes (which the troop
// editor's passes too); nullopt otherwise.
std::optional<Scenario> decode_scenario(std::span<const std::uint8_t> file);

// Writes every part into `file`, which must be scenario.size() bytes; false, with
// nothing written, when it is not or the parts are not consistent.
bool encode_scenario(const Scenario& scenario, std::span<std::uint8_t> file);
std::optional<std::vector<std::uint8_t>> encode_scenario(const Scenario& scenario);

}  // namespace kord::formats
