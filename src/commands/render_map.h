// A decoded map turned into render's picture, and the legend that says what the
// picture's colours mean.
#pragma once

#include <optional>
#include <string>

#include "commands/render_command.h"
#include "commands/render_picture.h"
#include "formats/map_set.h"

namespace kord::commands {

// The map's two files, decoded.
struct DecodedMap {
  formats::MapSet set;
  formats::MapMovement movement;
};

// The terrain picture's cells: each cell's class from the rule its icon matches, and
// its road, city and owner bytes. The terrain of every column is drawn; the road, city
// and owner of column 0 are not, as the editor never reads them there.
TerrainCells terrain_cells(const formats::MapSet& set);

// The picture of the whole map: the terrain picture, or with `layer` the values of
// that layer.
RgbImage render_map(const DecodedMap& map, std::optional<formats::MapLayer> layer, int scale);

// The lines of --legend: a first line that names the picture, then one line for each
// colour with what it means and how many cells of the picture show it. For the
// terrain, each class with the rules of that class and the icons that each is the
// first to match, then the roads, cities and owners' lines drawn; for a layer, one
// for each value of the cells that the editor shows, in hexadecimal for names, icons,
// moves and road and in decimal for owner and city, as the editor shows them, and the
// cells of column 0 that it does not show.
std::string render_legend(const DecodedMap& map, const RenderArguments& args);

}  // namespace kord::commands
