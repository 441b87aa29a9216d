// The entry point of this editor and the state of it that outlives a visit.
#pragma once

#include "shell/common_record.h"

namespace kord {

// What this editor keeps from one visit to the next within a run.
struct TroopState {};

// Started by the main menu; leaves through return_to_menu or end_run.
void troop_editor(CommonRecord& record, TroopState& state);

}  // namespace kord
