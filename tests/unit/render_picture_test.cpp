// render's colours and pictures, drawn from small grids of cells.
#include "commands/render_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace kord::commands {
namespace {

using enum TerrainClass;

auto key(Rgb c) { return std::tuple(c.red, c.green, c.blue); }

// The colour of pixel (x, y), read from the picture's bytes: three a pixel, row by row.
Rgb pixel_at(const RgbImage& image, int x, int y) {
  const std::size_t at =
      3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x));
  return {image.pixels.at(at), image.pixels.at(at + 1), image.pixels.at(at + 2)};
}

TEST(MapColours, EveryRuleHasAClassAndEveryClassItsOwnColour) {
  std::set<TerrainClass> used;
  for (int rule = 1; rule <= 57; ++rule) {
    SCOPED_TRACE(rule);
    EXPECT_NE(terrain_class_of_rule(rule), unmatched);
    used.insert(terrain_class_of_rule(rule));
  }
  for (const int outside : {0, -1, 58}) {
    EXPECT_EQ(terrain_class_of_rule(outside), unmatched) << outside;
  }
  // The demo's terrains: plains, fields, rough, river, woods, hills, mountains, cities.
  struct Case {
    int rule;
    TerrainClass terrain;
  };
  for (const Case& c : {Case{1, clear},
                        {2, fields},
                        {3, rough},
                        {5, river},
                        {6, river},
                        {7, road},
                        {28, woods},
                        {29, hills},
                        {32, mountains},
                        {4, city},
                        {39, clear},
                        {47, water}}) {
    EXPECT_EQ(terrain_class_of_rule(c.rule), c.terrain) << c.rule;
  }
  std::set<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>> colours;
  std::set<std::string_view> names;
  for (const TerrainClass terrain : kTerrainClasses) {
    colours.insert(key(terrain_colour(terrain)));
    names.insert(terrain_class_name(terrain));
    EXPECT_TRUE(terrain == unmatched || used.contains(terrain)) << terrain_class_name(terrain);
  }
  EXPECT_EQ(colours.size(), kTerrainClasses.size());
  EXPECT_EQ(names.size(), kTerrainClasses.size());
  EXPECT_EQ(terrain_colour(unmatched), (Rgb{128, 128, 128}));
  EXPECT_EQ(colour_text({255, 8, 160}), "#ff08a0");
}

TEST(MapColours, DistinctValuesTakeDistinctColoursUpToThePalettesSize) {
  const auto colours_of = [](const std::vector<unsigned>& values) {
    const ValueColours colour(values);
    std::set<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>> seen;
    for (const unsigned value : values) {
      EXPECT_NE(colour(value), kNothingStored) << value;
      seen.insert(key(colour(value)));
    }
    return seen.size();
  };
  struct Case {
    const char* what;
    std::vector<unsigned> values;
    std::size_t colours;
  };
  std::vector<unsigned> twenty;
  std::vector<unsigned> twenty_one;
  for (unsigned v = 1; v <= 21; ++v) {
    (v <= 20 ? twenty : twenty_one).push_back(v * 20);  // all one colour as value modulo 20
  }
  twenty_one.insert(twenty_one.begin(), twenty.begin(), twenty.end());
  const Case cases[] = {
      {"2 and 106 (0x6A) and 0x106, which the value modulo 20 gave one colour", {2, 106, 0x106}, 3},
      {"twenty multiples of 20", twenty, 20},
      {"twenty-one values: the colours come round again", twenty_one, 20},
      {"repeats", {5, 5, 7, 5}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(colours_of(c.values), c.colours);
  }
  // In increasing order of value, whatever the order drawn; 0 stays apart.
  const ValueColours colour({0x106, 0, 2, 0x106});
  EXPECT_EQ(colour(2), palette_colour(0));
  EXPECT_EQ(colour(0x106), palette_colour(1));
  EXPECT_EQ(colour(0), kNothingStored);
  EXPECT_NE(kNotShown, kNothingStored);
  for (std::size_t i = 0; i < kPaletteSize; ++i) {
    EXPECT_NE(palette_colour(i), kNothingStored) << i;
    EXPECT_NE(palette_colour(i), kNotShown) << i;
  }
  EXPECT_EQ(road_colour({200, 100, 50}), (Rgb{80, 40, 20}));
}

// Three cells by two, scale 8:
//   (0,0) clear, road, owner 10   (0,1) clear, road, owner 10   (0,2) woods, owner 20
//   (1,0) water, owner 0          (1,1) city icon, city, owner 10  (1,2) no rule, owner 20
TerrainCells small_map() {
  return {.width = 3,
          .height = 2,
          .terrain = {clear, clear, woods, water, city, unmatched},
          .road = {0x22, 0x22, 0, 0, 0, 0},
          .city = {0, 0, 0, 0, 1, 0},
          .owner = {10, 10, 20, 0, 10, 20}};
}

TEST(MapPicture, TerrainRoadsCitiesAndBordersWhereTheyBelong) {
  const RgbImage image = draw_terrain(small_map(), 8);
  const ValueColours owner = owner_colours(small_map());
  ASSERT_EQ(image.width, 24);
  ASSERT_EQ(image.height, 16);
  const Rgb clear_road = road_colour(terrain_colour(clear));
  struct Case {
    int x, y;
    Rgb colour;
    const char* what;
  };
  const Case cases[] = {
      {1, 1, terrain_colour(clear), "clear ground"},
      {3, 3, clear_road, "the road's middle"},
      {4, 4, clear_road, "the road's middle, 2 pixels wide"},
      {6, 3, clear_road, "the road towards its neighbour on the right"},
      {1, 3, terrain_colour(clear), "no road towards the map's edge"},
      {3, 1, terrain_colour(clear), "no road upwards"},
      {8, 3, clear_road, "the neighbour's road comes from the left"},
      {11, 5, terrain_colour(clear), "beside the road"},
      {17, 3, terrain_colour(woods), "woods"},
      {15, 3, owner(10), "owner 10's line facing owner 20"},
      {16, 3, owner(20), "owner 20's line facing owner 10"},
      {3, 7, owner(10), "owner 10's line facing nobody's water"},
      {3, 8, terrain_colour(water), "nobody's water draws no line"},
      {8, 12, owner(10), "the city cell's line facing the water"},
      {12, 12, kCityFill, "the city's square"},
      {9, 9, kCityEdge, "the city square's edge"},
      {12, 8, terrain_colour(city), "no line between two cells of owner 10"},
      {19, 11, terrain_colour(unmatched), "an icon no rule holds"},
      {23, 11, terrain_colour(unmatched), "no line at the map's edge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pixel_at(image, c.x, c.y), c.colour) << c.x << ", " << c.y;
  }
}

TEST(MapPicture, OnePixelACellShowsTheTopMarkOfEachCell) {
  const RgbImage image = draw_terrain(small_map(), 1);
  const ValueColours owner = owner_colours(small_map());
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(pixel_at(image, 0, 0), owner(10));  // its border with the water below
  EXPECT_EQ(pixel_at(image, 0, 1), terrain_colour(water));
  EXPECT_EQ(pixel_at(image, 1, 1), owner(10));  // the city under its border line
}

TEST(MapPicture, TheBorderLineGrowsWithTheScale) {
  struct Case {
    int scale;
    int width;
  };
  for (const Case& c : {Case{1, 1}, {7, 1}, {8, 1}, {15, 1}, {16, 2}, {24, 3}, {32, 4}}) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(border_width(c.scale), c.width);
    const RgbImage image = draw_terrain(small_map(), c.scale);
    // Cell (0,1), owner 10, faces owner 20 on its right: the line's last pixel and the
    // one inside it, in the cell's middle row.
    const int right = 2 * c.scale - 1;
    const int y = c.scale / 2;
    EXPECT_EQ(pixel_at(image, right - (c.width - 1), y), owner_colours(small_map())(10));
    if (c.scale > 2 * c.width) {
      EXPECT_EQ(pixel_at(image, right - c.width, y), terrain_colour(clear));
    }
  }
}

// Column 0 shows its terrain alone: in a row of three cells that all hold a road, a
// city and owner 10, with owner 20 below, column 0 draws no mark, and column 1 neither
// joins its road to it nor draws a border facing it.
TEST(MapPicture, TheColumnsBeforeTheFirstMarkedOneShowTheirTerrainAlone) {
  const TerrainCells cells{.width = 3,
                           .height = 2,
                           .terrain = {clear, clear, clear, clear, clear, clear},
                           .road = {1, 1, 1, 0, 0, 0},
                           .city = {1, 1, 1, 0, 0, 0},
                           .owner = {10, 10, 10, 20, 20, 20},
                           .first_marked_column = 1};
  struct Case {
    int row, column;
    bool road, road_left, road_right, city, border_left, border_down;
  };
  const Case cases[] = {
      {0, 0, false, false, false, false, false, false},
      {0, 1, true, false, true, true, false, true},
      {0, 2, true, true, false, true, false, true},
      {1, 0, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + ", " + std::to_string(c.column));
    const CellMarks marks = cell_marks(cells, c.row, c.column);
    EXPECT_EQ(marks.road, c.road);
    EXPECT_EQ(marks.road_towards.left, c.road_left);
    EXPECT_EQ(marks.road_towards.right, c.road_right);
    EXPECT_EQ(marks.city, c.city);
    EXPECT_EQ(marks.border.left, c.border_left);
    EXPECT_EQ(marks.border.down, c.border_down);
  }
  const RgbImage image = draw_terrain(cells, 8);
  for (const auto& [x, y] : {std::pair{4, 4}, {0, 0}, {7, 7}, {4, 12}}) {
    EXPECT_EQ(pixel_at(image, x, y), terrain_colour(clear)) << x << ", " << y;
  }
  EXPECT_EQ(pixel_at(image, 12, 4), kCityFill);  // cell (0, 1)
}

TEST(MapPicture, LayerValuesInTheirColoursAndColumnsNotShownApart) {
  const std::vector<unsigned> values{7, 1, 21, 0, 0x106, 2};
  const ValueColours colour({1, 21, 0x106, 2});  // the values of columns 1 and 2
  struct Case {
    int first_shown_column;
    std::vector<Rgb> cells;
  };
  const Case cases[] = {
      {0,
       {ValueColours(values)(7), ValueColours(values)(1), ValueColours(values)(21), kNothingStored,
        ValueColours(values)(0x106), ValueColours(values)(2)}},
      {1, {kNotShown, colour(1), colour(21), kNotShown, colour(0x106), colour(2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_shown_column);
    const RgbImage image = draw_values(3, 2, values, 3, c.first_shown_column);
    ASSERT_EQ(image.width, 9);
    ASSERT_EQ(image.height, 6);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(pixel_at(image, x, y), c.cells[static_cast<std::size_t>(y / 3 * 3 + x / 3)])
            << x << ", " << y;
      }
    }
  }
  EXPECT_NE(colour(1), colour(21));  // 1 and 21, one colour as the value modulo 20
}

}  // namespace
}  // namespace kord::commands
