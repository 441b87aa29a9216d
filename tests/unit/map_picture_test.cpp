// render's colours and pictures, drawn from small grids of cells.
#include "commands/map_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace kord::commands {
namespace {

using enum TerrainClass;

// Tests the colour tables and the two drawing functions on pixels worked out by hand from small
// grids. The colour tests gather colours in sets, where a size below the number inserted means
// that two share a colour; a set needs an order, so key turns an Rgb into a tuple compared by red,
// then green, then blue. The terrain pictures draw one small map at 8 pixels and at 1 pixel a cell
// and compare single pixels with what the colour functions return, so they follow the palette
// instead of repeating its numbers.
auto key(Rgb c) { return std::tuple(c.red, c.green, c.blue); }

TEST(MapColours, EveryRuleHasAClassAndEveryClassItsOwnColour) {
  std::set<TerrainClass> used;
  for (int rule = 1; rule <= 57; ++rule) {
    SCOPED_TRACE(rule);
    EXPECT_NE(terrain_class_of_rule(rule), unmatched);
    used.insert(terrain_class_of_rule(rule));
  }
  // 0 and 58 are the nearest numbers outside 1 to 57, and -1 stands for the negative ones: the
  // answer is a class, not an error.
  for (const int outside : {0, -1, 58}) {
    EXPECT_EQ(terrain_class_of_rule(outside), unmatched) << outside;
  }
  // The demo's terrains: plains, fields, rough, river, woods, hills, mountains, cities.
  struct Case {
    int rule;
    TerrainClass terrain;
  };
  // Rules may share a class, as 5 and 6 do for river and 1 and 39 for clear. The first entry
  // spells out Case because the loop takes the list's element type from it.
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
    // unmatched is exempt because the first loop demands that no rule yields it. Another class
    // that no rule leads to fails here.
    EXPECT_TRUE(terrain == unmatched || used.contains(terrain)) << terrain_class_name(terrain);
  }
  EXPECT_EQ(colours.size(), kTerrainClasses.size());
  EXPECT_EQ(names.size(), kTerrainClasses.size());
  EXPECT_EQ(terrain_colour(unmatched), (Rgb{128, 128, 128}));
  EXPECT_EQ(colour_text({255, 8, 160}), "#ff08a0");
}

TEST(MapColours, TheValuePaletteRepeatsEveryTwentyAndZeroIsApart) {
  std::set<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>> colours;
  // The count starts at 1 because 0 lies outside the cycle: kPaletteSize + 1 returns to the colour
  // of 1, but kPaletteSize itself must not take that of 0.
  for (unsigned value = 1; value <= kPaletteSize; ++value) {
    colours.insert(key(value_colour(value)));
    EXPECT_EQ(value_colour(value), value_colour(value + kPaletteSize)) << value;
    EXPECT_NE(value_colour(value), value_colour(0)) << value;
  }
  EXPECT_EQ(colours.size(), kPaletteSize);
  const Rgb road = road_colour({200, 100, 50});
  // Two fifths of each channel: 200 becomes 80, 100 becomes 40 and 50 becomes 20.
  EXPECT_EQ(road, (Rgb{80, 40, 20}));
}

// Three cells by two, scale 8:
//   (0,0) clear, road, owner 10   (0,1) clear, road, owner 10   (0,2) woods, owner 20
//   (1,0) water, owner 0          (1,1) city icon, city, owner 10  (1,2) no rule, owner 20
TerrainCells small_map() {
  // The lists run row by row, so cell (row, column) is entry row * 3 + column: the city at (1,1)
  // is entry 4.
  return {.width = 3,
          .height = 2,
          .terrain = {clear, clear, woods, water, city, unmatched},
          .road = {0x22, 0x22, 0, 0, 0, 0},
          .city = {0, 0, 0, 0, 1, 0},
          .owner = {10, 10, 20, 0, 10, 20}};
}

TEST(MapPicture, TerrainRoadsCitiesAndBordersWhereTheyBelong) {
  const RgbImage image = draw_terrain(small_map(), 8);
  ASSERT_EQ(image.width, 24);
  ASSERT_EQ(image.height, 16);
  const Rgb clear_road = road_colour(terrain_colour(clear));
  struct Case {
    int x, y;
    Rgb colour;
    const char* what;
  };
  // Here x and y count pixels, while the cells above are (row, column). Pixel (15, 3) is in column
  // 15 / 8 = 1 of row 3 / 8 = 0 and is that cell's last pixel to the right, so it carries owner
  // 10's side of the border; owner 20's side begins at x = 16.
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
      {15, 3, value_colour(10), "owner 10's line facing owner 20"},
      {16, 3, value_colour(20), "owner 20's line facing owner 10"},
      {3, 7, value_colour(10), "owner 10's line facing nobody's water"},
      {3, 8, terrain_colour(water), "nobody's water draws no line"},
      {8, 12, value_colour(10), "the city cell's line facing the water"},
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
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  // This cell also has a road, but with a single pixel to share, the border line wins.
  EXPECT_EQ(pixel_at(image, 0, 0), value_colour(10));  // its border with the water below
  EXPECT_EQ(pixel_at(image, 0, 1), terrain_colour(water));
  EXPECT_EQ(pixel_at(image, 1, 1), value_colour(10));  // the city under its border line
}

TEST(MapPicture, LayerValuesInThePalette) {
  const std::vector<unsigned> values{0, 1, 21, 4095};
  const RgbImage image = draw_values(2, 2, values, 3);
  ASSERT_EQ(image.width, 6);
  ASSERT_EQ(image.height, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The divisions drop the remainder, which maps pixels to cells: pixel (1, 5) gives 5 / 3 * 2
      // + 1 / 3 = 2, the value 21.
      EXPECT_EQ(pixel_at(image, x, y), value_colour(values[static_cast<std::size_t>(y / 3 * 2 + x / 3)]))
          << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace kord::commands
