// check's findings for the map set file and the map movement file.
#include <string>
#include <utility>

#include "commands/check_findings.h"
#include "formats/number_text.h"

namespace kord::commands {
namespace {

using formats::MapHeader;
using formats::MapLayer;
using formats::with_thousands;

// The layer's rows in the document of export: "map_set.owner", "map_movement.moves".
std::string layer_path(MapLayer layer) {
  return (layer == MapLayer::moves ? "map_movement." : "map_set.") + std::string(formats::layer_name(layer));
}

// The cells of one layer that the terrain editor shows, every row, its columns only.
template <typename ValueOf>
void check_layer_values(FileFindings& findings, MapLayer layer, const MapHeader& header, ValueOf value_of) {
  const std::string name(formats::layer_name(layer));
  UnshownValues unshown(name, name + " layer", "cells", formats::highest_shown(layer));
  for (std::uint64_t row = 0; row < header.height(); ++row) {
    for (auto column = static_cast<std::uint64_t>(formats::first_edited_column(layer));
         column < header.width(); ++column) {
      const unsigned value = value_of(header.index(row, column));
      if (!formats::layer_value_shown(layer, value)) {
        unshown.add(value, [&] {
          return ValuePlace{
              .where = "at row " + std::to_string(row) + ", column " + std::to_string(column),
              .numbers = {{"row", static_cast<std::int64_t>(row)},
                          {"column", static_cast<std::int64_t>(column)}},
              .path = layer_path(layer) + "[" + std::to_string(row) + "][" + std::to_string(column) + "]"};
        });
      }
    }
  }
  unshown.report(findings);
}

std::string byte_range(std::uint64_t offset, std::uint64_t count) {
  return formats::count_text(static_cast<std::int64_t>(count), "byte", "bytes") + " at " +
         with_thousands(static_cast<long long>(offset)) +
         (count == 1 ? "" : " to " + with_thousands(static_cast<long long>(offset + count - 1)));
}

}  // namespace

std::optional<MapHeader> check_map_set_file(FileFindings& findings, std::span<const std::uint8_t> file,
                                            bool read_by_scenario) {
  const auto by_terrain = formats::check_map_set(file);
  const auto by_scenario = read_by_scenario ? formats::check_map_size_words(file.size()) : std::nullopt;
  if (by_terrain) {
    Finding& problem = findings.problem(formats::report(*by_terrain), by_scenario ? "terrain editor" : "");
    // A map too large that decodes goes into the document in fields, its header words
    // as they are.
    if (by_terrain->kind == formats::MapFaultKind::map_too_large && formats::decode_map_set(file)) {
      problem.path = by_terrain->header.width() > formats::map_set_layout::kMaxSide ? "map_set.max_column"
                                                                                    : "map_set.max_row";
    }
  }
  if (by_scenario) {
    findings.problem(formats::report(*by_scenario), "scenario and troop editors");
  }
  if (by_terrain) {
    return std::nullopt;
  }
  const std::optional<formats::MapSet> map = formats::decode_map_set(file);
  if (!map) {
    return std::nullopt;  // the check above refuses every file that does not decode
  }
  if (!map->gap.empty()) {
    const std::uint64_t offset = formats::map_set_layout::kNames + 2 * map->header.cells();
    findings
        .warning("gap_before_road", "bytes between the names layer and the road layer",
                 byte_range(offset, map->gap.size()) + ", which the editors never read or write",
                 {{"bytes", static_cast<std::int64_t>(map->gap.size())},
                  {"offset", static_cast<std::int64_t>(offset)}})
        .path = "map_set.gap";
  }
  for (const MapLayer layer : formats::kMapLayers) {
    if (layer != MapLayer::moves) {
      check_layer_values(findings, layer, map->header,
                         [&](std::size_t index) { return map->value(layer, index); });
    }
  }
  return map->header;
}

void check_map_movement_file(FileFindings& findings, std::span<const std::uint8_t> file,
                             const MapHeader& header) {
  if (const auto fault = formats::check_map_movement(file.size(), header)) {
    findings.problem(formats::report(*fault));
    return;
  }
  const std::optional<formats::MapMovement> movement = formats::decode_map_movement(file, header);
  if (!movement) {
    return;  // refused above
  }
  if (!movement->rest.empty()) {
    const std::uint64_t needed = 2 * header.cells();
    findings
        .warning("movement_longer", "map movement file longer than its map",
                 with_thousands(static_cast<long long>(file.size())) + " bytes, a " +
                     with_thousands(static_cast<long long>(header.width())) + " x " +
                     with_thousands(static_cast<long long>(header.height())) + " map takes " +
                     with_thousands(static_cast<long long>(needed)) + ": the last " +
                     formats::count_text(static_cast<std::int64_t>(movement->rest.size()), "byte is",
                                         "bytes are") +
                     " never read",
                 {{"file_size", static_cast<std::int64_t>(file.size())},
                  {"needed", static_cast<std::int64_t>(needed)},
                  {"extra", static_cast<std::int64_t>(movement->rest.size())}})
        .path = "map_movement.rest";
  }
  check_layer_values(findings, MapLayer::moves, header,
                     [&](std::size_t index) { return movement->moves[index]; });
}

}  // namespace kord::commands
