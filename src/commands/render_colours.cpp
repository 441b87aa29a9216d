// The colour tables of render's pictures.
#include "commands/render_colours.h"

#include <cstdio>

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

}  // namespace kord::commands
