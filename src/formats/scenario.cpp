// Decoding, encoding and checking the scenario file and its unit records.
#include "formats/scenario.h"

#include <algorithm>
#include <string>

#include "formats/layout_bytes.h"
#include "formats/number_text.h"
#include "platform/files/little_endian.h"

namespace kord::formats {
namespace {

namespace sl = scenario_layout;
using detail::bytes_at;
using detail::put_bytes;

// Row i must carry the enumerator whose number is i. within_widths relies on this order when it
// judges values[i] by the field in row i, so a row added out of place would test a value against
// the wrong width.
template <typename Table>
constexpr bool in_enum_order(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].id) != i) {
      return false;
    }
  }
  return true;
}
static_assert(in_enum_order(kFixedValues) && in_enum_order(kSideValues) && in_enum_order(kUnitFields),
              "each table has one row per enumerator, in its order");

// Offset plus width is the end of the field, so one that ends exactly at kFixedSize passes. Since
// check_scenario_fixed_part guarantees only those bytes, this is what lets decode_scenario read
// every fixed value without a check of its own.
constexpr bool fixed_values_in_fixed_part() {
  for (const FixedValueSpec& v : kFixedValues) {
    if (v.field.offset + static_cast<std::size_t>(v.field.width) > sl::kFixedSize) {
      return false;
    }
  }
  return true;
}
static_assert(fixed_values_in_fixed_part(), "the fixed values lie in the first 119 bytes");

// Keeps the low eight bits and reads them as a signed byte: 200 becomes -56, while 255 and -1 both
// become -1. Scenario::counts uses it to reach the same counts from decoded values that
// scenario_counts reaches from the raw bytes.
std::int64_t signed_byte(std::int64_t value) { return static_cast<std::int8_t>(value & 0xFF); }

// The values are matched to the table by position, so the span must hold at least as many values
// as the table has rows. A value outside its field's range could not be read back unchanged after
// encoding.
template <typename Table>
bool within_widths(const Table& table, std::span<const std::int16_t> values) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (values[i] < lowest_value(table[i].field) || values[i] > highest_value(table[i].field)) {
      return false;
    }
  }
  return true;
}

// Makes no bounds check: the whole pair must lie inside the file. decode_scenario calls it only
// after check_scenario has accepted the file.
MapPair pair_at(std::span<const std::uint8_t> file, std::uint64_t offset) {
  return decode_pair(file.subspan(static_cast<std::size_t>(offset)).first<sl::kPairSize>());
}

void put_pair(std::span<std::uint8_t> file, std::uint64_t offset, const MapPair& pair) {
  encode_pair(pair, file.subspan(static_cast<std::size_t>(offset)).first<sl::kPairSize>());
}

std::string bytes_text(std::uint64_t size) { return with_thousands(static_cast<long long>(size)) + " bytes"; }

}  // namespace

// Decoding, encoding and the width check in consistent all walk kUnitFields, so a change to that
// table reaches the three together.
UnitRecord decode_unit(std::span<const std::uint8_t, unit_record_layout::kSize> bytes) {
  UnitRecord unit;
  for (const UnitFieldSpec& f : kUnitFields) {
    unit[f.id] = get_field(bytes, f.field);
  }
  return unit;
}

// Writes only the bytes that kUnitFields places. Any other byte of the record keeps what the
// buffer held, which is zero in the array form below.
void encode_unit(const UnitRecord& unit, std::span<std::uint8_t, unit_record_layout::kSize> bytes) {
  for (const UnitFieldSpec& f : kUnitFields) {
    put_field(bytes, f.field, unit[f.id]);
  }
}

std::array<std::uint8_t, unit_record_layout::kSize> encode_unit(const UnitRecord& unit) {
  std::array<std::uint8_t, unit_record_layout::kSize> bytes{};
  encode_unit(unit, bytes);
  return bytes;
}

MapPair decode_pair(std::span<const std::uint8_t, sl::kPairSize> bytes) {
  return {.x = get_field(bytes, kPairX), .y = get_field(bytes, kPairY)};
}

void encode_pair(const MapPair& pair, std::span<std::uint8_t, sl::kPairSize> bytes) {
  put_field(bytes, kPairX, pair.x);
  put_field(bytes, kPairY, pair.y);
}

std::vector<MapPair> decode_pairs(std::span<const std::uint8_t> bytes) {
  // The division rounds down, so a last piece shorter than a pair is dropped.
  std::vector<MapPair> pairs(bytes.size() / sl::kPairSize);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    pairs[i] = decode_pair(bytes.subspan(sl::kPairSize * i).first<sl::kPairSize>());
  }
  return pairs;
}

// Counts the pairs before the first whose x is below 1, whatever its y. Pairs after that one do
// not count even when their x is valid: x values 5, 0, 7 give 1. Without such a pair the whole
// list counts.
std::size_t listed_pairs(std::span<const MapPair> pairs) {
  const auto end = std::find_if(pairs.begin(), pairs.end(), [](const MapPair& p) { return p.x < 1; });
  return static_cast<std::size_t>(end - pairs.begin());
}

// Each byte is read as signed before the addition, so the Axis count is a sum of two numbers from
// -128 to 127. Bytes 100, 20, 50 give 150 Axis and 20 Allied units; bytes 200, 20, 60 give -56 +
// 60 = 4 Axis units.
ScenarioCounts scenario_counts(std::span<const std::uint8_t, sl::kCountBytes> bytes_33_to_35,
                               std::int16_t zone_count) {
  return {.zones = zone_count,
          .axis = get_s8(bytes_33_to_35, 0) + get_s8(bytes_33_to_35, 2),
          .allied = get_s8(bytes_33_to_35, 1)};
}

// The span must already be known to hold the fixed part, because nothing here tests its length.
ScenarioCounts scenario_counts(std::span<const std::uint8_t> fixed_part) {
  return scenario_counts(fixed_part.subspan<sl::kAxisUnits, sl::kCountBytes>(),
                         get_le16s(fixed_part, sl::kZoneCount));
}

// The room between the side values and the first unit, cut off at kMaxTrailing. It is negative
// when the units would start before the trailing offset, and check_scenario uses that sign as its
// test for overlap.
std::int64_t ScenarioPlacement::trailing_length() const {
  return std::min(sl::kMaxTrailing, units_start() - trailing_offset());
}

// Units are numbered from 1. Axis units count forward from units_start, but the Allied block is
// placed back from the end of the file: with 3 Allied units, number 1 starts three records before
// the end and number 3 one record before it. A wrong file size therefore moves every Allied unit.
// The number is not checked against the count.
std::int64_t ScenarioPlacement::unit_offset(Side side, std::int64_t number) const {
  const std::int64_t first = side == Side::axis ? units_start()
                                                : static_cast<std::int64_t>(file_size) -
                                                      unit_record_layout::unit_bytes(counts.allied);
  return first + unit_record_layout::unit_bytes(number - 1);
}

// The two editors differ only in a negative zone count: for the troop editor -3 becomes 0 and the
// file can still be placed, while for the scenario editor it stays -3 and check_scenario refuses
// it. Negative unit counts pass through unchanged for both.
ScenarioCounts placing_counts(const ScenarioCounts& counts, ScenarioReader reader) {
  ScenarioCounts placing = counts;
  if (reader == ScenarioReader::troop_editor && placing.zones < 0) {
    placing.zones = 0;
  }
  return placing;
}

std::string_view message(ScenarioFaultKind kind) {
  switch (kind) {
    case ScenarioFaultKind::too_short:
      return "SCENARIO FILE IS SHORTER THAN ITS FIXED PART";
    case ScenarioFaultKind::negative_zone_count:
      return "SCENARIO FILE HAS A NEGATIVE ZONE COUNT";
    case ScenarioFaultKind::negative_unit_count:
      return "SCENARIO FILE HAS A NEGATIVE UNIT COUNT";
    case ScenarioFaultKind::units_overlap:
      return "SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS";
  }
  return "";
}

std::string_view kind_name(ScenarioFaultKind kind) {
  switch (kind) {
    case ScenarioFaultKind::too_short:
      return "scenario_too_short";
    case ScenarioFaultKind::negative_zone_count:
      return "negative_zone_count";
    case ScenarioFaultKind::negative_unit_count:
      return "negative_unit_count";
    case ScenarioFaultKind::units_overlap:
      return "units_overlap";
  }
  return "";
}

FaultReport report(const ScenarioFault& fault) {
  FaultReport r{.kind = kind_name(fault.kind), .message = message(fault.kind), .details = {}, .numbers = {}};
  const auto file_size = static_cast<std::int64_t>(fault.file_size);
  const auto needed = static_cast<std::int64_t>(fault.needed);
  const ScenarioCounts& c = fault.counts;
  switch (fault.kind) {
    case ScenarioFaultKind::too_short:
      r.details = bytes_text(fault.file_size) + ", the fixed part needs at least " + with_thousands(needed);
      r.numbers = {{"file_size", file_size}, {"needed", needed}};
      break;
    case ScenarioFaultKind::negative_zone_count:
      r.details = "zone count " + with_thousands(c.zones);
      r.numbers = {{"zones", c.zones}};
      break;
    case ScenarioFaultKind::negative_unit_count:
      r.details = "Axis units " + with_thousands(c.axis) + " (byte 33 + byte 35), Allied units " +
                  with_thousands(c.allied) + " (byte 34)";
      r.numbers = {{"axis_units", c.axis}, {"allied_units", c.allied}};
      break;
    case ScenarioFaultKind::units_overlap:
      r.details = bytes_text(fault.file_size) + ", " + with_thousands(c.zones) + " zones and " +
                  with_thousands(c.axis) + " + " + with_thousands(c.allied) + " units need at least " +
                  with_thousands(needed);
      r.numbers = {{"file_size", file_size},
                   {"needed", needed},
                   {"zones", c.zones},
                   {"axis_units", c.axis},
                   {"allied_units", c.allied}};
      break;
  }
  return r;
}

std::optional<ScenarioFault> check_scenario_fixed_part(std::uint64_t file_size) {
  if (file_size < sl::kFixedSize) {
    // The counts stay at their defaults, since a file this short may not even hold the bytes they
    // come from.
    return ScenarioFault{
        .kind = ScenarioFaultKind::too_short, .file_size = file_size, .counts = {}, .needed = sl::kFixedSize};
  }
  return std::nullopt;
}

// The order decides which fault is reported: the fixed part, the zone count, the unit counts, then
// the room for the units. A file with both a negative zone count and a negative unit count is
// reported for its zones. The placement is worked out last because its offsets make sense only
// with counts of 0 or more.
std::optional<ScenarioFault> check_scenario(std::uint64_t file_size, const ScenarioCounts& counts,
                                            ScenarioReader reader) {
  if (auto fault = check_scenario_fixed_part(file_size)) {
    return fault;
  }
  const ScenarioCounts placing = placing_counts(counts, reader);
  const auto fault = [&](ScenarioFaultKind kind, std::uint64_t needed) {
    return ScenarioFault{.kind = kind, .file_size = file_size, .counts = placing, .needed = needed};
  };
  if (placing.zones < 0) {
    // A needed size of 0 means that no size is given: a longer file would not cure a negative
    // count.
    return fault(ScenarioFaultKind::negative_zone_count, 0);
  }
  if (placing.axis < 0 || placing.allied < 0) {
    return fault(ScenarioFaultKind::negative_unit_count, 0);
  }
  const ScenarioPlacement place{.file_size = file_size, .counts = placing};
  if (place.trailing_length() < 0) {
    // The smallest size that fits has no trailing bytes at all: everything up to the trailing
    // offset, then the units of both sides. With 10 Axis and 5 Allied units that is the offset
    // plus 15 records.
    const auto needed = static_cast<std::uint64_t>(
        place.trailing_offset() + unit_record_layout::unit_bytes(placing.axis + placing.allied));
    return fault(ScenarioFaultKind::units_overlap, needed);
  }
  return std::nullopt;
}

std::optional<ScenarioFault> check_scenario(std::span<const std::uint8_t> file, ScenarioReader reader) {
  // This must come before the call below, whose argument scenario_counts(file) already reads the
  // fixed part. The same check inside the other form would run too late for a short file.
  if (auto fault = check_scenario_fixed_part(file.size())) {
    return fault;
  }
  return check_scenario(file.size(), scenario_counts(file), reader);
}

// As in scenario_counts, the Axis count is the sum of two stored values, axis_units and
// unknown2_3. Changing either one without adding or removing units to match makes consistent fail,
// and the scenario can then no longer be encoded.
ScenarioCounts Scenario::counts() const {
  const Scenario& s = *this;
  return {.zones = s[FixedValue::zone_count],
          .axis = signed_byte(s[FixedValue::axis_units]) + signed_byte(s[FixedValue::unknown2_3]),
          .allied = signed_byte(s[FixedValue::allied_units])};
}

// The objectives have no term of their own, as they are part of the fixed bytes. The zones,
// trailing, unused and unit terms follow the lists as they are now, not the stored counts;
// consistent is what ties the two together.
std::uint64_t Scenario::size() const {
  return sl::kFixedSize + sl::kPairSize * zones.size() + sl::kSideSize + trailing.size() + unused.size() +
         unit_record_layout::kSize * (units.axis.size() + units.allied.size());
}

std::optional<ScenarioCountPart> count_mismatch(const Scenario& s) {
  const ScenarioCounts c = s.counts();
  const auto held = [](std::int64_t count, std::size_t size) {
    return count >= 0 && static_cast<std::uint64_t>(count) == size;
  };
  if (!held(c.zones, s.zones.size())) {
    return ScenarioCountPart::zones;
  }
  if (!held(c.axis, s.units.axis.size())) {
    return ScenarioCountPart::axis;
  }
  if (!held(c.allied, s.units.allied.size())) {
    return ScenarioCountPart::allied;
  }
  return std::nullopt;
}

bool consistent(const Scenario& s) {
  if (!within_widths(kFixedValues, s.fixed) || !within_widths(kSideValues, s.side)) {
    return false;
  }
  for (Side side : {Side::axis, Side::allied}) {
    for (const UnitRecord& unit : s.units[side]) {
      if (!within_widths(kUnitFields, unit.values)) {
        return false;
      }
    }
  }
  return !count_mismatch(s) && static_cast<std::int64_t>(s.trailing.size()) <= sl::kMaxTrailing &&
         (s.unused.empty() || static_cast<std::int64_t>(s.trailing.size()) == sl::kMaxTrailing);
}

std::optional<Scenario> decode_scenario(std::span<const std::uint8_t> file) {
  // The scenario editor's rule applies here, so a negative zone count gives nullopt even though
  // the troop editor would accept it. The counts can then be used below without placing_counts,
  // which changes nothing for this reader.
  if (check_scenario(file, ScenarioReader::scenario_editor)) {
    return std::nullopt;
  }
  const ScenarioPlacement place{.file_size = file.size(), .counts = scenario_counts(file)};
  // The side values come after the zones, so their start moves with the zone count. The offsets in
  // kSideValues count from here, not from the start of the file.
  const auto p = static_cast<std::uint64_t>(place.side_values());
  Scenario s;
  for (const FixedValueSpec& v : kFixedValues) {
    s[v.id] = get_field(file, v.field);
  }
  for (std::size_t j = 0; j < s.objectives.size(); ++j) {
    s.objectives[j] = pair_at(file, sl::kObjectives + sl::kPairSize * j);
  }
  // The cast is sound only because the check above has refused negative counts.
  s.zones.resize(static_cast<std::size_t>(place.counts.zones));
  for (std::size_t z = 0; z < s.zones.size(); ++z) {
    s.zones[z] = pair_at(file, sl::kZones + sl::kPairSize * z);
  }
  for (const SideValueSpec& v : kSideValues) {
    s[v.id] = get_field(file.subspan(p), v.field);
  }
  const auto trailing = bytes_at(file, static_cast<std::uint64_t>(place.trailing_offset()),
                                 static_cast<std::uint64_t>(place.trailing_length()));
  // The trailing values are signed, so each byte is converted as it is copied: 200 becomes -56.
  // put_s8 writes it back when encoding.
  s.trailing.assign(trailing.begin(), trailing.end());
  s.unused = bytes_at(file, static_cast<std::uint64_t>(place.unused_offset()),
                      static_cast<std::uint64_t>(place.unused_length()));
  for (Side side : {Side::axis, Side::allied}) {
    const std::int64_t count = side == Side::axis ? place.counts.axis : place.counts.allied;
    // Runs from 1 to count because unit_offset numbers the units from 1; a count of 0 leaves the
    // side empty.
    for (std::int64_t i = 1; i <= count; ++i) {
      const auto at = static_cast<std::size_t>(place.unit_offset(side, i));
      s.units[side].push_back(decode_unit(file.subspan(at).first<unit_record_layout::kSize>()));
    }
  }
  return s;
}

bool encode_scenario(const Scenario& s, std::span<std::uint8_t> file) {
  // Refusing here, before any write, leaves the buffer untouched. The exact size matters as well:
  // the Allied units are placed from the end of the file, so a buffer with spare room would put
  // them in the wrong place.
  if (!consistent(s) || file.size() != s.size()) {
    return false;
  }
  // Built from the counts and size that a reader will find in the finished file, so each part
  // lands where decode_scenario looks for it.
  const ScenarioPlacement place{.file_size = file.size(), .counts = s.counts()};
  const auto p = static_cast<std::uint64_t>(place.side_values());
  for (const FixedValueSpec& v : kFixedValues) {
    put_field(file, v.field, s[v.id]);
  }
  for (std::size_t j = 0; j < s.objectives.size(); ++j) {
    put_pair(file, sl::kObjectives + sl::kPairSize * j, s.objectives[j]);
  }
  for (std::size_t z = 0; z < s.zones.size(); ++z) {
    put_pair(file, sl::kZones + sl::kPairSize * z, s.zones[z]);
  }
  for (const SideValueSpec& v : kSideValues) {
    put_field(file.subspan(p), v.field, s[v.id]);
  }
  for (std::size_t k = 0; k < s.trailing.size(); ++k) {
    put_s8(file, static_cast<std::size_t>(place.trailing_offset()) + k, s.trailing[k]);
  }
  put_bytes(file, static_cast<std::uint64_t>(place.unused_offset()), s.unused);
  for (Side side : {Side::axis, Side::allied}) {
    for (std::size_t i = 0; i < s.units[side].size(); ++i) {
      // The list index starts at 0 and unit numbers at 1, hence the added 1.
      const auto at = static_cast<std::size_t>(place.unit_offset(side, static_cast<std::int64_t>(i) + 1));
      encode_unit(s.units[side][i], file.subspan(at).first<unit_record_layout::kSize>());
    }
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> encode_scenario(const Scenario& s) {
  if (!consistent(s)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> file(static_cast<std::size_t>(s.size()));
  // Cannot fail here, as the scenario has just been checked and the buffer has its exact size, so
  // the result is not looked at.
  encode_scenario(s, file);
  return file;
}

}  // namespace kord::formats
