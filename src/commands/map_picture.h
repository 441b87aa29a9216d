// render's two kinds of picture drawn from a map's cells: the terrain picture, and
// the picture of one layer's values.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "commands/map_colours.h"
#include "commands/png_writer.h"

namespace kord::commands {

// What the terrain picture needs of each cell, row by row: cell (row, column) is
// element row x width + column of each vector.
struct TerrainCells {
  int width = 0;
  int height = 0;
  std::vector<TerrainClass> terrain;
  std::vector<std::uint8_t> road;   // 0: no road
  std::vector<std::uint8_t> city;   // 0: no city
  std::vector<std::uint8_t> owner;  // 0: nobody's
};

// Each cell `scale` x `scale` pixels in its terrain colour; on top, a road as a darker
// band from the middle of the cell towards each neighbour that has a road too (a dot
// when none has), a city as a red square with a dark edge, and on each side that
// faces a cell of another owner, a 1-pixel line in the owner's colour (none for an
// owner of 0).
RgbImage draw_terrain(const TerrainCells& cells, int scale);

// Each cell `scale` x `scale` pixels in the palette colour of its value (values row
// by row, width x height of them).
RgbImage draw_values(int width, int height, std::span<const unsigned> values, int scale);

// The colour of pixel (x, y) of a picture.
Rgb pixel_at(const RgbImage& image, int x, int y);

}  // namespace kord::commands
