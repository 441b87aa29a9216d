// The terrain editor: its entry point and the state of it that outlives a visit.
#pragma once

#include "shell/common_record.h"
#include "terrain/map_table.h"

namespace kord {

// What this editor keeps from one visit to the next within a run.
struct TerrainState {
  // The layer shown and edited; the names layer until the user picks another.
  Layer current_layer = Layer::names;
  // Each window cell on the colour of its icon's terrain class (F10); off at first.
  bool terrain_colours = false;
};

// Started by the main menu on F2: loads the map of the record's map number and runs
// the map window. Leaves through return_to_menu or end_run.
void terrain_editor(CommonRecord& record, TerrainState& state);

}  // namespace kord
