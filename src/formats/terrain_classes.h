// The terrain classes of the icons, as the rule of the icon-defaults table that an icon
// matches tells them, and the colour of each class, which render's pictures and the
// terrain editor's map both show.
#pragma once

#include <array>
#include <string_view>

#include "platform/rgb.h"

namespace kord::formats {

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
