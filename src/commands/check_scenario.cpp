// check's findings for the scenario file and its start-up units.
#include <string>
#include <tuple>
#include <utility>

#include "commands/check_findings.h"
#include "formats/number_text.h"
#include "formats/scenario.h"

namespace kord::commands {
namespace {

using formats::FieldSpec;
using formats::MapPair;
using formats::Scenario;
using formats::Side;
using formats::with_thousands;

// One value of the fixed part or the side values, which stand alone on the screen;
// `path` is where it stands in the document of export.
void check_value(FileFindings& findings, const FieldSpec& field, std::int64_t offset, std::int64_t value,
                 std::string path) {
  if (formats::shown_exactly(field, value)) {
    return;
  }
  const std::string name(field.name);
  UnshownValues unshown(name, name, "values", formats::highest_shown(field));
  unshown.add(value, [&] {
    return ValuePlace{.where = "at offset " + with_thousands(offset),
                      .numbers = {{"offset", offset}},
                      .path = std::move(path)};
  });
  unshown.report(findings);
}

// A value of the scenario part of the document by its field name, "scenario.prestige.axis".
std::string scenario_path(std::string_view name) { return "scenario." + std::string(name); }
// Element `index` (from 0) of a list of the scenario part, "scenario.zones[2]".
std::string scenario_path(std::string_view list, std::size_t index) {
  return scenario_path(list) + "[" + std::to_string(index) + "]";
}

// A list of coordinate pairs shows its pairs up to the end of the list, each number in
// the text form of a pair's x, which its y shares; those after it are not shown at all.
constexpr const FieldSpec& kCoordinate = formats::kPairX;
static_assert(formats::kPairY.form == kCoordinate.form && formats::kPairY.digits == kCoordinate.digits,
              "x and y of a pair show in one text form");

void check_listed_pairs(FileFindings& findings, std::string_view list, std::string_view one,
                        std::span<const MapPair> pairs) {
  UnshownValues unshown{std::string(list), std::string(list), "values", formats::highest_shown(kCoordinate)};
  const std::size_t listed = formats::listed_pairs(pairs);
  for (std::size_t i = 0; i < listed; ++i) {
    for (const auto& [value, axis, element] :
         {std::tuple{pairs[i].x, "x", 0}, std::tuple{pairs[i].y, "y", 1}}) {
      if (!formats::shown_exactly(kCoordinate, value)) {
        unshown.add(value, [&, axis = axis, element = element] {
          return ValuePlace{.where = "as the " + std::string(axis) + " of " + std::string(one) + " " +
                                     std::to_string(i + 1),
                            .numbers = {{std::string(one), static_cast<std::int64_t>(i + 1)}},
                            .path = scenario_path(list, i) + "[" + std::to_string(element) + "]"};
        });
      }
    }
  }
  unshown.report(findings);
}

// Pairs stored after the pair that ends the list, which no screen shows.
void check_after_end(FileFindings& findings, std::string_view kind, std::string_view list,
                     std::string_view one, std::span<const MapPair> pairs, std::string_view lost) {
  const std::size_t end = formats::listed_pairs(pairs);
  std::int64_t stored = 0;
  std::size_t first = 0;
  for (std::size_t i = end + 1; i < pairs.size(); ++i) {
    if (pairs[i] == MapPair{}) {
      continue;
    }
    if (stored == 0) {
      first = i;
    }
    ++stored;
  }
  if (stored == 0) {
    return;
  }
  findings
      .warning(kind, std::string(list) + " stored after the end of the list",
               std::string(one) + " " + std::to_string(end + 1) + " ends the list (x " +
                   with_thousands(pairs[end].x) + "); " + formats::count_text(stored, "pair", "pairs") +
                   " stored after it, the first " + std::string(one) + " " + std::to_string(first + 1) +
                   ": the editor shows none of them" + std::string(lost),
               {{"end", static_cast<std::int64_t>(end + 1)},
                {"stored", stored},
                {"first", static_cast<std::int64_t>(first + 1)}})
      .path = scenario_path(list, first);
}

void check_units(FileFindings& findings, const Scenario& s) {
  for (const formats::UnitFieldSpec& row : formats::kUnitFields) {
    const std::string name(row.field.name);
    UnshownValues unshown("units." + name, "unit " + name, "units", formats::highest_shown(row.field));
    for (const Side side : {Side::axis, Side::allied}) {
      const auto& units = s.units[side];
      for (std::size_t i = 0; i < units.size(); ++i) {
        const std::int64_t value = units[i][row.id];
        if (!formats::shown_exactly(row.field, value)) {
          unshown.add(value, [&] {
            const bool axis = side == Side::axis;
            return ValuePlace{
                .where = std::string("in ") + (axis ? "Axis" : "Allied") + " unit " + std::to_string(i + 1),
                .numbers = {{axis ? "axis_unit" : "allied_unit", static_cast<std::int64_t>(i + 1)}},
                .path = scenario_path(axis ? "units.axis" : "units.allied", i) + "." + name};
          });
        }
      }
    }
    unshown.report(findings);
  }
}

void check_values(FileFindings& findings, const Scenario& s, const formats::ScenarioPlacement& place) {
  for (const formats::FixedValueSpec& v : formats::kFixedValues) {
    // With trailing bytes, "Unknown 1:" value 3 on the screen is the first of them.
    if (v.id == formats::FixedValue::unknown1_3 && !s.trailing.empty()) {
      continue;
    }
    check_value(findings, v.field, static_cast<std::int64_t>(v.field.offset), s[v.id],
                scenario_path(v.field.name));
  }
  for (const formats::SideValueSpec& v : formats::kSideValues) {
    check_value(findings, v.field, place.side_values() + static_cast<std::int64_t>(v.field.offset), s[v.id],
                scenario_path(v.field.name));
  }
  for (std::size_t k = 0; k < s.trailing.size(); ++k) {
    const std::string name = "unknown1_" + std::to_string(k + 3);
    FieldSpec field = formats::kTrailingByte;
    field.name = name;
    check_value(findings, field, place.trailing_offset() + static_cast<std::int64_t>(k), s.trailing[k],
                scenario_path("trailing", k));
  }
  check_listed_pairs(findings, "objectives", "objective", s.objectives);
  check_listed_pairs(findings, "zones", "zone", s.zones);
  check_units(findings, s);
}

}  // namespace

void check_scenario_file(FileFindings& findings, std::span<const std::uint8_t> file) {
  using formats::ScenarioReader;
  const auto by_scenario = formats::check_scenario(file, ScenarioReader::scenario_editor);
  const auto by_troops = formats::check_scenario(file, ScenarioReader::troop_editor);
  if (by_scenario && by_troops && *by_scenario == *by_troops) {
    findings.problem(formats::report(*by_scenario));
  } else {
    if (by_scenario) {
      findings.problem(formats::report(*by_scenario), "scenario editor");
    }
    if (by_troops) {
      findings.problem(formats::report(*by_troops), "troop editor");
    }
  }
  if (by_scenario) {
    return;  // the scenario editor takes no part of it
  }
  const std::optional<Scenario> s = formats::decode_scenario(file);
  if (!s) {
    return;  // refused above
  }
  const formats::ScenarioPlacement place{.file_size = file.size(), .counts = s->counts()};
  if (!s->unused.empty()) {
    const std::int64_t offset = place.unused_offset();
    const auto count = static_cast<std::int64_t>(s->unused.size());
    findings
        .warning("scenario_unused", "unused bytes in the scenario",
                 formats::count_text(count, "byte", "bytes") + " at " + with_thousands(offset) +
                     (count == 1 ? "" : " to " + with_thousands(offset + count - 1)) +
                     ", between the twelfth trailing byte and the units, which the editors never read or "
                     "write",
                 {{"bytes", count}, {"offset", offset}})
        .path = "scenario.unused";
  }
  check_after_end(findings, "objectives_after_end", "objectives", "objective", s->objectives,
                  ", and a save writes zeros over them once an objective is typed");
  check_after_end(findings, "zones_after_end", "zones", "zone", s->zones, "");
  check_values(findings, *s, place);
}

}  // namespace kord::commands
