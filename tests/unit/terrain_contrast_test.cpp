// Every terrain class's colour as the terminals show it, with its text colour: 4.5:1
// or better in every known palette, with 256, 16 and 8 colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "formats/terrain_classes.h"
#include "platform/screen/colours.h"
#include "platform/screen/palettes.h"
#include "terrain/map_overview.h"

namespace kord {
namespace {

using formats::TerrainClass;

TEST(TerrainContrast, ThePalettesAreTheCommonOnes) {
  std::string names;
  for (const Palette& palette : known_palettes()) {
    names += std::string(palette.name) + "|";
  }
  for (const char* name : {"xterm", "rxvt", "Linux console", "Tango", "Solarized light", "Solarized dark",
                           "Gruvbox", "Dracula"}) {
    EXPECT_NE(names.find(name), std::string::npos) << name;
  }
}

// The text of a class cell, and the lines drawn on one, in every palette.
TEST(TerrainContrast, EveryClassColourAndItsTextReadInEveryPalette) {
  for (const int colours : {256, 16, 8}) {
    for (const TerrainClass terrain : formats::kTerrainClasses) {
      const Rgb wanted = screen_colour(terrain);
      const TerminalColours shown = terminal_colours(Paint{wanted, {}}, colours);
      SCOPED_TRACE(std::to_string(colours) + " colours, " +
                   std::string(formats::terrain_class_name(terrain)));
      ASSERT_GE(shown.text, 0);
      ASSERT_GE(shown.background, 0);
      ASSERT_LT(shown.text, colours);
      ASSERT_LT(shown.background, colours);
      std::string figures;
      double least = 21;
      for (const Palette& palette : known_palettes()) {
        const double ratio =
            contrast_ratio(colour_of(shown.text, palette), colour_of(shown.background, palette));
        EXPECT_GE(ratio, kLeastContrast) << palette.name;
        least = std::min(least, ratio);
      }
      char line[160];
      std::snprintf(line, sizeof line, "%d colours %-32s text %3d on %3d, least %.2f:1", colours,
                    std::string(formats::terrain_class_name(terrain)).c_str(), shown.text, shown.background,
                    least);
      RecordProperty(line, "");
      std::printf("%s\n", line);
      if (colours == 256) {
        // Fixed colours, which themes leave alone: black or white text, the nearest
        // colour of the cube or the ramp for the class (no channel further than half
        // the widest step of the cube, 95 / 2).
        EXPECT_TRUE(shown.text == kFixedBlack || shown.text == kFixedWhite) << shown.text;
        EXPECT_FALSE(depends_on_palette(shown.background));
        const Rgb got = fixed_colour(shown.background);
        EXPECT_LE(std::abs(got.r - wanted.r), 48);
        EXPECT_LE(std::abs(got.g - wanted.g), 48);
        EXPECT_LE(std::abs(got.b - wanted.b), 48);
      }
    }
  }
}

// With 8 or 16 colours the choice is among the pairs that read in every palette, and
// the nearest of them: a light class does not get a dark background.
TEST(TerrainContrast, PalettePairsReadEverywhereAndTheNearestIsTaken) {
  for (const int colours : {16, 8}) {
    SCOPED_TRACE(colours);
    ASSERT_FALSE(palette_pairs(colours).empty());
    for (const TerminalColours& pair : palette_pairs(colours)) {
      for (const Palette& palette : known_palettes()) {
        EXPECT_GE(contrast_ratio(colour_of(pair.text, palette), colour_of(pair.background, palette)),
                  kLeastContrast);
      }
    }
    const auto luminance_shown = [&](TerrainClass terrain) {
      const TerminalColours shown = terminal_colours(Paint{screen_colour(terrain), {}}, colours);
      return relative_luminance(colour_of(shown.background, known_palettes()[0]));
    };
    EXPECT_GT(luminance_shown(TerrainClass::fields), luminance_shown(TerrainClass::water));
    EXPECT_GT(luminance_shown(TerrainClass::clear), luminance_shown(TerrainClass::woods));
  }
}

// Black or white text: whichever reads better, and on any colour at least 4.5:1.
TEST(TerrainContrast, BlackOrWhiteTextReadsOnAnyBackground) {
  for (int v = 0; v <= 255; v += 5) {
    for (const Rgb background :
         {Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)},
          Rgb{static_cast<std::uint8_t>(v), 0, static_cast<std::uint8_t>(255 - v)},
          Rgb{0, static_cast<std::uint8_t>(v), 0}}) {
      const Rgb text = readable_text(background);
      EXPECT_GE(contrast_ratio(text, background), kLeastContrast) << v;
      const Rgb other = text == Rgb{0, 0, 0} ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
      EXPECT_GE(contrast_ratio(text, background), contrast_ratio(other, background)) << v;
    }
  }
}

}  // namespace
}  // namespace kord
