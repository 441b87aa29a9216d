// render's two kinds of picture drawn from a map's cells: the terrain picture, and
// the picture of one layer's values; what each cell of the terrain picture carries,
// which its legend counts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "commands/render_colours.h"
#include "commands/render_png.h"

namespace kord::commands {

// The colours of the values that one picture draws: 0 is kNothingStored, and the
// other values take the palette's colours in increasing order, so that distinct values
// have distinct colours as long as there are no more of them than kPaletteSize; beyond
// that the colours come round again.
class ValueColours {
 public:
  // `values`: every value the picture draws, in any order, repeats allowed.
  explicit ValueColours(std::vector<unsigned> values);
  // A value that is not among them has the colour of the next one above it.
  Rgb operator()(unsigned value) const;

 private:
  std::vector<unsigned> values_;  // distinct, none 0, increasing
};

// What the terrain picture needs of each cell, row by row: cell (row, column) is
// element row x width + column of each vector.
struct TerrainCells {
  int width = 0;
  int height = 0;
  std::vector<TerrainClass> terrain;
  std::vector<std::uint8_t> road;   // 0: no road
  std::vector<std::uint8_t> city;   // 0: no city
  std::vector<std::uint8_t> owner;  // 0: nobody's
  // The columns before it show their terrain alone: no road, city or owner is drawn
  // there, and the cells beside them draw no road towards them and no border facing
  // them, as at the map's edge.
  int first_marked_column = 0;
};

// The four sides of a cell.
struct Sides {
  bool up = false;
  bool down = false;
  bool left = false;
  bool right = false;
  bool any() const { return up || down || left || right; }
};

// What the terrain picture draws over a cell's terrain colour.
struct CellMarks {
  bool road = false;
  Sides road_towards;  // the neighbours with a road, which the band reaches
  bool city = false;
  Sides border;  // the sides that face a cell of another owner, for an owner not 0
};
CellMarks cell_marks(const TerrainCells& cells, int row, int column);

// The owners' colours of the terrain picture: those of the owners of its marked cells.
ValueColours owner_colours(const TerrainCells& cells);

// The width in pixels of an owner's line at `scale` pixels a cell: 1 up to scale 15,
// and one more for each 8 pixels more.
int border_width(int scale);

// Each cell `scale` x `scale` pixels in its terrain colour; on top, a road as a darker
// band from the middle of the cell towards each neighbour that has a road too (a dot
// when none has), a city as a red square with a dark edge, and on each side that
// faces a cell of another owner, a line border_width(scale) pixels wide in the owner's
// colour (none for an owner of 0).
RgbImage draw_terrain(const TerrainCells& cells, int scale);

// Each cell `scale` x `scale` pixels in the colour of its value (values row by row,
// width x height of them) among the values drawn; the cells of the columns before
// `first_shown_column` in kNotShown, their values left out.
RgbImage draw_values(int width, int height, std::span<const unsigned> values, int scale,
                     int first_shown_column = 0);

// The colour of pixel (x, y) of a picture.
Rgb pixel_at(const RgbImage& image, int x, int y);

}  // namespace kord::commands
