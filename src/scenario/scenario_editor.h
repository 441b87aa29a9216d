// The entry point of this editor and the state of it that outlives a visit.
#pragma once

#include "shell/common_record.h"

namespace kord {

// What this editor keeps from one visit to the next within a run.
struct ScenarioState {};

// Started by the main menu; leaves through return_to_menu or end_run.
void scenario_editor(CommonRecord& record, ScenarioState& state);

}  // namespace kord
