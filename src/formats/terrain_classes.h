// The terrain classes of the icons, as the rule of the icon-defaults table that an icon
// matches tells them, and the colour of each class, which render's pictures and the
// terrain editor's map both show.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kord::formats {

// A colour by its red, green and blue.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// What a cell's terrain icon shows. `unmatched` is an icon that no rule holds.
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

// The class of an icon text as the terrain editor shows and takes it.
TerrainClass terrain_class_of_icon(std::string_view icon_text);

// The class's colour, and its words in render's legend ("woods").
Rgb terrain_colour(TerrainClass terrain);
std::string_view terrain_class_name(TerrainClass terrain);

}  // namespace kord::formats
