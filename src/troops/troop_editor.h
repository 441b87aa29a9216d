// The start-up troop editor's entry point and what it keeps from one visit to the next.
#pragma once

#include "formats/scenario.h"
#include "shell/common_record.h"

namespace kord {

// The side shown: Axis at the first visit of a run, then as the user left it.
struct TroopState {
  formats::Side side = formats::Side::axis;
};

// Started by the main menu on F4; leaves through return_to_menu or end_run.
void troop_editor(CommonRecord& record, TroopState& state);

}  // namespace kord
