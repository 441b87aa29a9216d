// The scenario file's part of a document, in the order of the file.
#include "commands/document_scenario.h"

#include <algorithm>
#include <string>
#include <vector>

#include "commands/document_bytes.h"
#include "formats/number_text.h"

namespace kord::commands {
namespace {

namespace sl = formats::scenario_layout;
using formats::FieldSpec;
using formats::FixedValue;
using formats::MapPair;
using formats::Side;

template <typename Table>
std::vector<FieldSpec> fields_of(const Table& table) {
  std::vector<FieldSpec> fields;
  for (const auto& row : table) {
    fields.push_back(row.field);
  }
  return fields;
}

const std::vector<FieldSpec>& fixed_fields() {
  static const std::vector<FieldSpec> fields = fields_of(formats::kFixedValues);
  return fields;
}
const std::vector<FieldSpec>& side_fields() {
  static const std::vector<FieldSpec> fields = fields_of(formats::kSideValues);
  return fields;
}
const std::vector<FieldSpec>& unit_fields() {
  static const std::vector<FieldSpec> fields = fields_of(formats::kUnitFields);
  return fields;
}

// The members of a scenario part, in the order of the file.
const std::vector<std::string_view>& scenario_members() {
  static const std::vector<std::string_view> members = [] {
    std::vector<std::string_view> all = field_members(fixed_fields());
    for (std::string_view more : {"objectives", "zones"}) {
      all.push_back(more);
    }
    for (std::string_view side : field_members(side_fields())) {
      all.push_back(side);
    }
    for (std::string_view more : {"trailing", "unused", "units"}) {
      all.push_back(more);
    }
    return all;
  }();
  return members;
}

constexpr std::array<std::string_view, 2> kSides{"axis", "allied"};

Json pairs_value(std::span<const MapPair> pairs) {
  Json list = Json::array();
  for (const MapPair& pair : pairs) {
    list.push_back(Json::array({pair.x, pair.y}));
  }
  return list;
}

Json units_value(std::span<const formats::UnitRecord> units) {
  Json list = Json::array();
  for (const formats::UnitRecord& unit : units) {
    Json record = Json::object();
    for (const formats::UnitFieldSpec& f : formats::kUnitFields) {
      put_field_value(record, f.field, unit[f.id]);
    }
    list.push_back(std::move(record));
  }
  return list;
}

// A list of [x, y] pairs of words.
std::optional<std::vector<MapPair>> read_pairs(const DocumentValue& list) {
  const std::optional<std::size_t> count = list.array_size();
  if (!count) {
    return std::nullopt;
  }
  constexpr FieldSpec kWord{.name = "x", .offset = 0, .width = formats::Width::word};
  std::vector<MapPair> pairs(*count);
  for (std::size_t i = 0; i < *count; ++i) {
    const DocumentValue pair = list.element(i);
    const std::optional<std::size_t> size = pair.array_size();
    if (!size) {
      return std::nullopt;
    }
    if (*size != 2) {
      pair.fail(formats::count_text(*size, "number", "numbers") + ": a pair is [x, y]");
      return std::nullopt;
    }
    const std::optional<std::int64_t> x =
        pair.element(0).integer(lowest_accepted(kWord), highest_accepted(kWord));
    const std::optional<std::int64_t> y =
        x ? pair.element(1).integer(lowest_accepted(kWord), highest_accepted(kWord)) : std::nullopt;
    if (!y) {
      return std::nullopt;
    }
    pairs[i] = {.x = formats::stored_value(kWord, *x), .y = formats::stored_value(kWord, *y)};
  }
  return pairs;
}

std::optional<std::vector<formats::UnitRecord>> read_units(const DocumentValue& list) {
  const std::optional<std::size_t> count = list.array_size();
  if (!count) {
    return std::nullopt;
  }
  const std::vector<std::string_view> members = field_members(unit_fields());
  std::vector<formats::UnitRecord> units(*count);
  for (std::size_t i = 0; i < *count; ++i) {
    const DocumentValue unit = list.element(i);
    if (!unit.object_of(members, "a unit")) {
      return std::nullopt;
    }
    for (const formats::UnitFieldSpec& f : formats::kUnitFields) {
      const std::optional<std::int16_t> value = read_field_value(unit, f.field, unit_fields(), "a unit");
      if (!value) {
        return std::nullopt;
      }
      units[i][f.id] = *value;
    }
  }
  return units;
}

// The trailing bytes, signed as the "Unknown 1:" values they show as.
std::optional<std::vector<std::int8_t>> read_trailing(const DocumentValue& list) {
  const std::optional<std::size_t> count = list.array_size();
  if (!count) {
    return std::nullopt;
  }
  if (*count > static_cast<std::size_t>(sl::kMaxTrailing)) {
    list.fail(formats::count_text(*count, "byte", "bytes") + ", at most " + std::to_string(sl::kMaxTrailing));
    return std::nullopt;
  }
  constexpr FieldSpec kByte = formats::kTrailingByte;
  std::vector<std::int8_t> bytes(*count);
  for (std::size_t i = 0; i < *count; ++i) {
    const std::optional<std::int64_t> value =
        list.element(i).integer(lowest_accepted(kByte), highest_accepted(kByte));
    if (!value) {
      return std::nullopt;
    }
    bytes[i] = static_cast<std::int8_t>(formats::stored_value(kByte, *value));
  }
  return bytes;
}

// The counts in the fixed part place the zones and units: they must be those held.
bool counts_match(const DocumentValue& part, const formats::Scenario& s) {
  const std::optional<formats::ScenarioCountPart> mismatch = formats::count_mismatch(s);
  if (!mismatch) {
    return true;
  }
  const formats::ScenarioCounts counts = s.counts();
  switch (*mismatch) {
    case formats::ScenarioCountPart::zones:
      return part.member("zones")->fail(formats::count_text(s.zones.size(), "pair", "pairs") +
                                        ", but zone_count is " + std::to_string(counts.zones));
    case formats::ScenarioCountPart::axis:
      return part.member("units")->member("axis")->fail(
          formats::count_text(s.units.axis.size(), "unit", "units") + ", but the Axis count is " +
          std::to_string(counts.axis) + " (axis_units " + std::to_string(s[FixedValue::axis_units]) + " + " +
          std::to_string(static_cast<std::int8_t>(s[FixedValue::unknown2_3] & 0xFF)) +
          ", the low byte of unknown2_3)");
    case formats::ScenarioCountPart::allied:
      return part.member("units")->member("allied")->fail(
          formats::count_text(s.units.allied.size(), "unit", "units") + ", but allied_units is " +
          std::to_string(counts.allied));
  }
  return true;
}

}  // namespace

Json scenario_part(const formats::Scenario& s) {
  Json part = Json::object();
  for (const formats::FixedValueSpec& v : formats::kFixedValues) {
    if (v.field.offset == sl::kZoneCount) {
      part["objectives"] = pairs_value(s.objectives);
    }
    put_field_value(part, v.field, s[v.id]);
  }
  part["zones"] = pairs_value(s.zones);
  for (const formats::SideValueSpec& v : formats::kSideValues) {
    put_field_value(part, v.field, s[v.id]);
  }
  Json trailing = Json::array();
  for (const std::int8_t byte : s.trailing) {
    trailing.push_back(byte);
  }
  part["trailing"] = std::move(trailing);
  part["unused"] = hex_text(s.unused);
  part["units"] = Json{{"axis", units_value(s.units.axis)}, {"allied", units_value(s.units.allied)}};
  return part;
}

std::optional<formats::Scenario> read_scenario_part(const DocumentValue& part) {
  constexpr std::string_view kWhat = "a scenario file";
  if (!part.object_of(scenario_members(), kWhat)) {
    return std::nullopt;
  }
  formats::Scenario s;
  for (const formats::FixedValueSpec& v : formats::kFixedValues) {
    if (v.field.offset == sl::kZoneCount) {
      const auto list = part.member("objectives");
      const std::optional<std::vector<MapPair>> objectives = list ? read_pairs(*list) : std::nullopt;
      if (!objectives) {
        return std::nullopt;
      }
      if (objectives->size() != s.objectives.size()) {
        list->fail(formats::count_text(objectives->size(), "pair", "pairs") + ", not " +
                   std::to_string(s.objectives.size()));
        return std::nullopt;
      }
      std::copy(objectives->begin(), objectives->end(), s.objectives.begin());
    }
    const std::optional<std::int16_t> value = read_field_value(part, v.field, fixed_fields(), kWhat);
    if (!value) {
      return std::nullopt;
    }
    s[v.id] = *value;
  }
  const auto zone_list = part.member("zones");
  std::optional<std::vector<MapPair>> zones = zone_list ? read_pairs(*zone_list) : std::nullopt;
  if (!zones) {
    return std::nullopt;
  }
  s.zones = std::move(*zones);
  for (const formats::SideValueSpec& v : formats::kSideValues) {
    const std::optional<std::int16_t> value = read_field_value(part, v.field, side_fields(), kWhat);
    if (!value) {
      return std::nullopt;
    }
    s[v.id] = *value;
  }
  const auto trailing_list = part.member("trailing");
  std::optional<std::vector<std::int8_t>> trailing =
      trailing_list ? read_trailing(*trailing_list) : std::nullopt;
  const auto unused_text = trailing ? part.member("unused") : std::nullopt;
  std::optional<std::vector<std::uint8_t>> unused = unused_text ? unused_text->hex() : std::nullopt;
  if (!unused) {
    return std::nullopt;
  }
  if (!unused->empty() && trailing->size() != static_cast<std::size_t>(sl::kMaxTrailing)) {
    unused_text->fail(formats::count_text(unused->size(), "byte", "bytes") +
                      ", but unused bytes come only after 12 " + "trailing bytes (trailing holds " +
                      std::to_string(trailing->size()) + ")");
    return std::nullopt;
  }
  s.trailing = std::move(*trailing);
  s.unused = std::move(*unused);
  const auto units = part.member("units");
  if (!units || !units->object_of(kSides, "the units")) {
    return std::nullopt;
  }
  for (const Side side : {Side::axis, Side::allied}) {
    const auto list = units->member(side == Side::axis ? "axis" : "allied");
    std::optional<std::vector<formats::UnitRecord>> records = list ? read_units(*list) : std::nullopt;
    if (!records) {
      return std::nullopt;
    }
    s.units[side] = std::move(*records);
  }
  if (!counts_match(part, s)) {
    return std::nullopt;
  }
  return s;
}

}  // namespace kord::commands
