// The scenario editor's entry point and what it keeps from one visit to the next.
#pragma once

#include <array>
#include <string>

#include "shell/common_record.h"

namespace kord {

// Fields whose text outlives a visit within a run because the file has no place
// for them: "Countries:" values 8 to 11, and the "Unknown 1:" values that a load does
// not fill (those after the trailing bytes of the file read). Blank at the first visit.
struct ScenarioState {
  std::array<std::string, 4> countries_8_to_11;
  std::array<std::string, 14> unknown1;  // values 1 to 14 as the last visit left them
};

// Started by the main menu on F3; leaves through return_to_menu or end_run.
void scenario_editor(CommonRecord& record, ScenarioState& state);

}  // namespace kord
