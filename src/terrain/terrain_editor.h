// The entry point of this editor and the state of it that outlives a visit.
#pragma once

#include "shell/common_record.h"

namespace kord {

// What this editor keeps from one visit to the next within a run.
struct TerrainState {};

// Started by the main menu; leaves through return_to_menu or end_run.
void terrain_editor(CommonRecord& record, TerrainState& state);

}  // namespace kord
