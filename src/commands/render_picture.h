// render's two kinds of picture drawn from a map's cells: the terrain picture, and
// the picture of one layer's values; what each cell of the terrain picture carries,
// which its legend counts; and the colours of both: one per terrain class, the marks
// of roads and cities, and the palette of layer values and owners.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/render_png.h"
#include "formats/terrain_classes.h"

namespace kord::commands {

// The terrain classes and their colours are the formats library's, shared with the
// terrain editor's map.
using formats::kTerrainClasses;
using formats::Rgb;
using formats::terrain_class_name;
using formats::terrain_class_of_rule;
using formats::terrain_colour;
using formats::TerrainClass;

// "#rrggbb", as the legend prints a colour.
std::string colour_text(Rgb colour);

// A road over a cell: its terrain colour darkened.
Rgb road_colour(Rgb terrain);

// A city's square: its fill and its edge.
inline constexpr Rgb kCityFill{220, 35, 35};
inline constexpr Rgb kCityEdge{25, 25, 25};

// The palette of the layer pictures and of the owners' border lines: 20 colours that
// are easy to tell apart. A picture hands them to the values it draws in increasing
// order (ValueColours, below), not by the value itself, so that distinct
// values have distinct colours as long as a picture holds no more of them than the
// palette has colours.
inline constexpr std::size_t kPaletteSize = 20;
// Colour `index` of the palette, counted round: index 20 is colour 0 again.
Rgb palette_colour(std::size_t index);

// A value of 0, nothing stored: a pale grey that is none of the palette's colours.
inline constexpr Rgb kNothingStored{236, 236, 236};
// A cell of a layer picture that the editor does not show in that layer (column 0 of
// the names, road, owner, city and moves): a dark grey, none of the palette's either.
inline constexpr Rgb kNotShown{64, 64, 64};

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

}  // namespace kord::commands
