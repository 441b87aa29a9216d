// The colours of render's pictures: one per terrain class, the marks of roads and
// cities, and the fixed palette of layer values and owners.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// The fixed palette of the layer pictures and of the owners' border lines: 0 (nothing
// stored) is a pale grey, every other value one of 20 colours that are easy to tell
// apart, value modulo 20.
inline constexpr std::size_t kPaletteSize = 20;
Rgb value_colour(unsigned value);

}  // namespace kord::commands
