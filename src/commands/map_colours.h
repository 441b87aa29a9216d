// The colours of render's pictures: one per terrain class, the marks of roads and
// cities, and the palette of layer values and owners.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kord::commands {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// "#rrggbb", as the legend prints a colour.
std::string colour_text(Rgb colour);

// What a cell's terrain icon shows, as the rule of the icon-defaults table that it
// matches tells it. `unmatched` is an icon that no rule holds.
enum class TerrainClass : unsigned char {
  unmatched,
  clear,
  fields,
  rough,
  road,
  river,
  woods,
  hills,
  mountains,
  city,
  water,
  special,
  broken,
};

inline constexpr std::array kTerrainClasses{
    TerrainClass::clear,     TerrainClass::fields, TerrainClass::rough,   TerrainClass::road,
    TerrainClass::river,     TerrainClass::woods,  TerrainClass::hills,   TerrainClass::mountains,
    TerrainClass::city,      TerrainClass::water,  TerrainClass::special, TerrainClass::broken,
    TerrainClass::unmatched,
};

// The class of rule `rule` (1 to 57) of the icon-defaults table; `unmatched` for 0
// (no rule) and for any number outside the table.
TerrainClass terrain_class_of_rule(int rule);

// The class's colour in the picture, and its words in the legend ("woods").
Rgb terrain_colour(TerrainClass terrain);
std::string_view terrain_class_name(TerrainClass terrain);

// A road over a cell: its terrain colour darkened.
Rgb road_colour(Rgb terrain);

// A city's square: its fill and its edge.
inline constexpr Rgb kCityFill{220, 35, 35};
inline constexpr Rgb kCityEdge{25, 25, 25};

// The palette of the layer pictures and of the owners' border lines: 20 colours that
// are easy to tell apart. A picture hands them to the values it draws in increasing
// order (map_picture.h, ValueColours), not by the value itself, so that distinct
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

}  // namespace kord::commands
