// The overview of the whole map: every cell at once, by terrain class, with the
// window's rectangle on it, which the arrow keys move and Enter takes the window to.
#pragma once

#include <optional>
#include <string>

#include "formats/map_set.h"
#include "formats/terrain_classes.h"
#include "platform/screen/palettes.h"
#include "shell/common_record.h"
#include "terrain/map_table.h"

namespace kord {

// The map window's origin: its first row and column.
struct WindowPlace {
  int row = 0;
  int column = 0;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// How the overview lays the map out: `scale` x `scale` cells of the map to a half of a
// character (two rows of blocks to a character), the map from line 3, column 2.
struct OverviewScale {
  int scale = 1;
  int columns = 0;  // characters across
  int lines = 0;    // lines down
};
OverviewScale overview_scale(const formats::MapHeader& size);

// Shows the overview until Enter (the place chosen), Esc or Alt+O (none: the window
// stays where it was). Writes nothing; reads only MapTable.
std::optional<WindowPlace> run_overview(CommonRecord& record, const MapTable& table,
                                        const formats::MapHeader& size, WindowPlace window);

// A terrain class's colour (the one render gives it) as the screen takes it.
Rgb screen_colour(formats::TerrainClass terrain);

// The character of each terrain class in the overview without colours, and the
// legend line that says so.
char overview_character(formats::TerrainClass terrain);

}  // namespace kord
