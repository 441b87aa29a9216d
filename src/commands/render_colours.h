// The colours of render's pictures: one per terrain class, the marks of roads and
// cities, and the palette of layer values and owners.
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

// The palette of the layer pictures and of the owners' border lines: 20 colours that
// are easy to tell apart. A picture hands them to the values it draws in increasing
// order (render_picture.h, ValueColours), not by the value itself, so that distinct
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
