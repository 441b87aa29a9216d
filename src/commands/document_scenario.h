// The scenario file as a part of a game-file document: every named value of the
// scenario and troop screens with its stored number, the objectives and the zones as
// [x, y] pairs (those after an end-of-list pair too), the side values, the trailing
// and unused bytes, and each side's start-up units with their fields.
#pragma once

#include <optional>

#include "commands/document_fields.h"
#include "commands/document_reader.h"
#include "formats/scenario.h"

namespace kord::commands {

Json scenario_part(const formats::Scenario& scenario);
// nullopt after a mistake; the counts in the fixed part must match the zones and
// units that the part holds.
std::optional<formats::Scenario> read_scenario_part(const DocumentValue& part);

}  // namespace kord::commands
