// The palette tables and the contrast ratio: xterm's fixed colours by their numbers,
// the ratio's known figures, and the palettes that the looks are measured against.
#include "platform/screen/palettes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kord {
namespace {

TEST(Palettes, FixedColoursFollowTheCubeAndTheGreyRamp) {
  struct Case {
    int index;
    Rgb rgb;
  };
  for (const Case& c : {
           Case{16, {0, 0, 0}},
           Case{17, {0, 0, 95}},
           Case{19, {0, 0, 175}},
           Case{21, {0, 0, 255}},
           Case{22, {0, 95, 0}},
           Case{52, {95, 0, 0}},
           Case{88, {135, 0, 0}},
           Case{196, {255, 0, 0}},
           Case{214, {255, 175, 0}},
           Case{231, {255, 255, 255}},
           Case{232, {8, 8, 8}},
           Case{244, {128, 128, 128}},
           Case{255, {238, 238, 238}},
       }) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(fixed_colour(c.index), c.rgb);
    for (const Palette& palette : known_palettes()) {
      EXPECT_EQ(colour_of(c.index, palette), c.rgb) << palette.name;
    }
  }
}

TEST(Palettes, ColoursUpTo15ComeFromThePalette) {
  for (const Palette& palette : known_palettes()) {
    for (int i = 0; i < 16; ++i) {
      EXPECT_TRUE(depends_on_palette(i));
      EXPECT_EQ(colour_of(i, palette), palette.colours[static_cast<std::size_t>(i)])
          << palette.name << " " << i;
    }
  }
  EXPECT_FALSE(depends_on_palette(16));
  EXPECT_FALSE(depends_on_palette(255));
  EXPECT_FALSE(depends_on_palette(-1));
}

TEST(Palettes, ContrastRatioGivesTheKnownFigures) {
  struct Case {
    Rgb a, b;
    double ratio;
  };
  for (const Case& c : {
           Case{{0, 0, 0}, {255, 255, 255}, 21.0}, Case{{255, 255, 255}, {255, 255, 255}, 1.0},
           Case{{119, 119, 119}, {255, 255, 255}, 4.48},  // the grey that just fails on white
           Case{{255, 255, 255}, {0, 0, 238}, 9.40},      // xterm's bright white on blue
           Case{{255, 255, 255}, {0, 0, 205}, 11.16},     // rxvt-unicode's
           Case{{255, 255, 255}, {0, 0, 175}, 12.97},     // white on colour 19
           Case{{255, 255, 255}, {189, 147, 249}, 2.41},  // Dracula's bright white on its blue
       }) {
    SCOPED_TRACE(testing::Message() << int{c.a.r} << "," << int{c.a.g} << "," << int{c.a.b} << " on "
                                    << int{c.b.r} << "," << int{c.b.g} << "," << int{c.b.b});
    EXPECT_NEAR(contrast_ratio(c.a, c.b), c.ratio, 0.01);
    EXPECT_DOUBLE_EQ(contrast_ratio(c.a, c.b), contrast_ratio(c.b, c.a));
  }
  EXPECT_NEAR(relative_luminance({255, 255, 255}), 1.0, 1e-9);
  EXPECT_NEAR(relative_luminance({0, 0, 0}), 0.0, 1e-9);
}

TEST(Palettes, EveryNamedPaletteIsThereOnce) {
  std::set<std::string> names;
  for (const Palette& palette : known_palettes()) {
    EXPECT_TRUE(names.insert(std::string(palette.name)).second) << palette.name;
    // A terminal's own text reads on its own background.
    EXPECT_GE(contrast_ratio(palette.foreground, palette.background), 4.0) << palette.name;
  }
  for (const char* wanted : {"xterm", "rxvt", "Linux console", "Tango", "Solarized light", "Solarized dark",
                             "Gruvbox", "Dracula"}) {
    bool found = false;
    for (const std::string& name : names) {
      found = found || name.starts_with(wanted);
    }
    EXPECT_TRUE(found) << wanted;
  }
}

// Themes move the 16 colours far from xterm's: the same two numbers that read well
// in xterm fade in a theme, which is why the looks are measured on each.
TEST(Palettes, ThemesRedefineTheSixteenColours) {
  const Palette* xterm = nullptr;
  const Palette* dracula = nullptr;
  for (const Palette& palette : known_palettes()) {
    if (palette.name.starts_with("xterm")) {
      xterm = &palette;
    }
    if (palette.name.starts_with("Dracula")) {
      dracula = &palette;
    }
  }
  ASSERT_NE(xterm, nullptr);
  ASSERT_NE(dracula, nullptr);
  EXPECT_GT(contrast_ratio(colour_of(15, *xterm), colour_of(4, *xterm)), kLeastContrast);
  EXPECT_LT(contrast_ratio(colour_of(15, *dracula), colour_of(4, *dracula)), kLeastContrast);
  EXPECT_DOUBLE_EQ(contrast_ratio(colour_of(231, *xterm), colour_of(19, *xterm)),
                   contrast_ratio(colour_of(231, *dracula), colour_of(19, *dracula)));
}

}  // namespace
}  // namespace kord
