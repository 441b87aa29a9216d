// check's findings for each kind of game file, from the bytes of the whole file: the
// refusals of the editors that read it, then the warnings, the numbers behind both.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "commands/check_findings.h"
#include "formats/map_set.h"

namespace kord::commands {

// The map set file; `read_by_scenario` when a scenario of the map is there, whose
// editors read the map's size words too. Returns the header when the terrain editor
// takes the file, for the check of the map movement file.
std::optional<formats::MapHeader> check_map_set_file(FileFindings& findings,
                                                     std::span<const std::uint8_t> file,
                                                     bool read_by_scenario);

// The map movement file of a map whose map set file gave `header`.
void check_map_movement_file(FileFindings& findings, std::span<const std::uint8_t> file,
                             const formats::MapHeader& header);

// The scenario file, as the scenario editor and the troop editor each read it.
void check_scenario_file(FileFindings& findings, std::span<const std::uint8_t> file);

void check_equipment_file(FileFindings& findings, std::span<const std::uint8_t> file);
void check_names_file(FileFindings& findings, std::span<const std::uint8_t> file);

}  // namespace kord::commands
