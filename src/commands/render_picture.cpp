// Drawing render's pictures into an RGB image, one cell at a time, and the colour
// tables they are drawn with.
#include "commands/render_picture.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace kord::commands {
namespace {

// Twenty colours that stay apart from each other on a screen and in print.
constexpr auto kPalette = std::to_array<Rgb>({
    {230, 25, 75},   {60, 180, 75},   {255, 225, 25},  {67, 99, 216},   {245, 130, 49},
    {145, 30, 180},  {66, 212, 244},  {240, 50, 230},  {191, 239, 69},  {250, 190, 212},
    {70, 153, 144},  {220, 190, 255}, {154, 99, 36},   {255, 250, 200}, {128, 0, 0},
    {170, 255, 195}, {128, 128, 0},   {255, 216, 177}, {0, 0, 117},     {169, 169, 169},
});
static_assert(kPalette.size() == kPaletteSize);

class Canvas {
 public:
  Canvas(int columns, int rows, int scale) : scale_(scale) {
    image_.width = columns * scale;
    image_.height = rows * scale;
    image_.pixels.resize(3 * static_cast<std::size_t>(image_.width) *
                         static_cast<std::size_t>(image_.height));
  }

  // Fills the pixels x0 <= x < x1, y0 <= y < y1 of cell (row, column), counted from the
  // cell's top left corner.
  void fill(int row, int column, int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = row * scale_ + y0; y < row * scale_ + y1; ++y) {
      std::uint8_t* p =
          &image_.pixels[3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                              static_cast<std::size_t>(column * scale_ + x0))];
      for (int x = x0; x < x1; ++x) {
        *p++ = colour.red;
        *p++ = colour.green;
        *p++ = colour.blue;
      }
    }
  }
  void fill_cell(int row, int column, Rgb colour) { fill(row, column, 0, 0, scale_, scale_, colour); }

  int scale() const { return scale_; }
  RgbImage take() { return std::move(image_); }

 private:
  int scale_;
  RgbImage image_;
};

// The road: a band `w` pixels wide from the middle of the cell to each side whose
// neighbour has a road, so that the roads of neighbouring cells join up.
void draw_road(Canvas& canvas, int row, int column, Sides roads, Rgb colour) {
  const int s = canvas.scale();
  const int w = std::max(1, (s + 2) / 4);
  const int a = (s - w) / 2;
  const int b = a + w;
  canvas.fill(row, column, a, a, b, b, colour);
  if (roads.up) {
    canvas.fill(row, column, a, 0, b, b, colour);
  }
  if (roads.down) {
    canvas.fill(row, column, a, a, b, s, colour);
  }
  if (roads.left) {
    canvas.fill(row, column, 0, a, b, b, colour);
  }
  if (roads.right) {
    canvas.fill(row, column, a, a, s, b, colour);
  }
}

// The city: a square with a dark edge, or the whole cell in red when it is too small
// for an edge.
void draw_city(Canvas& canvas, int row, int column) {
  const int s = canvas.scale();
  if (s < 4) {
    canvas.fill_cell(row, column, kCityFill);
    return;
  }
  const int inset = s / 8;
  canvas.fill(row, column, inset, inset, s - inset, s - inset, kCityEdge);
  canvas.fill(row, column, inset + 1, inset + 1, s - inset - 1, s - inset - 1, kCityFill);
}

// The owner's line on each side of the cell that faces a cell of another owner.
void draw_border(Canvas& canvas, int row, int column, Sides other_owner, Rgb colour) {
  const int s = canvas.scale();
  const int w = border_width(s);
  if (other_owner.up) {
    canvas.fill(row, column, 0, 0, s, w, colour);
  }
  if (other_owner.down) {
    canvas.fill(row, column, 0, s - w, s, s, colour);
  }
  if (other_owner.left) {
    canvas.fill(row, column, 0, 0, w, s, colour);
  }
  if (other_owner.right) {
    canvas.fill(row, column, s - w, 0, s, s, colour);
  }
}

std::size_t index_of(const TerrainCells& cells, int row, int column) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(cells.width) +
         static_cast<std::size_t>(column);
}

bool is_marked(const TerrainCells& cells, int column) { return column >= cells.first_marked_column; }

}  // namespace

std::string colour_text(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

Rgb road_colour(Rgb terrain) {
  const auto darker = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 2 / 5); };
  return {darker(terrain.red), darker(terrain.green), darker(terrain.blue)};
}

Rgb palette_colour(std::size_t index) { return kPalette[index % kPaletteSize]; }

ValueColours::ValueColours(std::vector<unsigned> values) : values_(std::move(values)) {
  std::sort(values_.begin(), values_.end());
  values_.erase(std::unique(values_.begin(), values_.end()), values_.end());
  values_.erase(std::remove(values_.begin(), values_.end(), 0u), values_.end());
}

Rgb ValueColours::operator()(unsigned value) const {
  if (value == 0) {
    return kNothingStored;
  }
  const auto at = std::lower_bound(values_.begin(), values_.end(), value);
  return palette_colour(static_cast<std::size_t>(at - values_.begin()));
}

CellMarks cell_marks(const TerrainCells& cells, int row, int column) {
  [[maybe_unused]] const auto count =
      static_cast<std::size_t>(cells.width) * static_cast<std::size_t>(cells.height);
  assert(cells.terrain.size() == count && cells.road.size() == count && cells.city.size() == count &&
         cells.owner.size() == count && "one value of each a cell");
  assert(row >= 0 && row < cells.height && column >= 0 && column < cells.width && "a cell of the map");
  if (!is_marked(cells, column)) {
    return {};
  }
  // Whether the cell beside (row, column) in a direction is a marked cell of the map
  // and meets `test`.
  const auto beside = [&](auto test) {
    return Sides{.up = row > 0 && test(index_of(cells, row - 1, column)),
                 .down = row + 1 < cells.height && test(index_of(cells, row + 1, column)),
                 .left = column > 0 && is_marked(cells, column - 1) && test(index_of(cells, row, column - 1)),
                 .right = column + 1 < cells.width && test(index_of(cells, row, column + 1))};
  };
  const std::size_t i = index_of(cells, row, column);
  CellMarks marks;
  marks.road = cells.road[i] != 0;
  if (marks.road) {
    marks.road_towards = beside([&](std::size_t j) { return cells.road[j] != 0; });
  }
  marks.city = cells.city[i] != 0;
  if (cells.owner[i] != 0) {
    marks.border = beside([&](std::size_t j) { return cells.owner[j] != cells.owner[i]; });
  }
  return marks;
}

ValueColours owner_colours(const TerrainCells& cells) {
  std::vector<unsigned> owners;
  for (int row = 0; row < cells.height; ++row) {
    for (int column = std::max(0, cells.first_marked_column); column < cells.width; ++column) {
      owners.push_back(cells.owner[index_of(cells, row, column)]);
    }
  }
  return ValueColours(std::move(owners));
}

int border_width(int scale) { return std::max(1, scale / 8); }

RgbImage draw_terrain(const TerrainCells& cells, int scale) {
  Canvas canvas(cells.width, cells.height, scale);
  const ValueColours owner_colour = owner_colours(cells);
  for (int row = 0; row < cells.height; ++row) {
    for (int column = 0; column < cells.width; ++column) {
      const std::size_t i = index_of(cells, row, column);
      const Rgb ground = terrain_colour(cells.terrain[i]);
      canvas.fill_cell(row, column, ground);
      const CellMarks marks = cell_marks(cells, row, column);
      if (marks.road) {
        draw_road(canvas, row, column, marks.road_towards, road_colour(ground));
      }
      if (marks.city) {
        draw_city(canvas, row, column);
      }
      if (marks.border.any()) {
        draw_border(canvas, row, column, marks.border, owner_colour(cells.owner[i]));
      }
    }
  }
  return canvas.take();
}

RgbImage draw_values(int width, int height, std::span<const unsigned> values, int scale,
                     int first_shown_column) {
  assert(values.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) &&
         "one value a cell");
  const auto at = [&](int row, int column) {
    return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(column)];
  };
  std::vector<unsigned> shown;
  for (int row = 0; row < height; ++row) {
    for (int column = std::max(0, first_shown_column); column < width; ++column) {
      shown.push_back(at(row, column));
    }
  }
  const ValueColours colour(std::move(shown));
  Canvas canvas(width, height, scale);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      canvas.fill_cell(row, column, column < first_shown_column ? kNotShown : colour(at(row, column)));
    }
  }
  return canvas.take();
}

}  // namespace kord::commands
