// The colours that common terminals and themes give the 16 palette colours, the fixed
// colours 16 to 255 of 256-colour terminals, and the contrast of two colours, so that
// every look the program draws can be measured against the palettes it will meet.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kord {

// An sRGB colour, 0 to 255 a channel.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// A terminal's 16 palette colours (0 to 7 and their bright forms 8 to 15) and its
// default foreground and background, as one terminal or theme starts.
struct Palette {
  std::string_view name;
  std::array<Rgb, 16> colours;
  Rgb foreground;
  Rgb background;
};

// xterm (both ways users run it), rxvt-unicode, the Linux console, Tango (GNOME
// Terminal and VTE), Solarized light and dark, Gruvbox dark and Dracula: the
// palettes a look must read on.
std::span<const Palette> known_palettes();

// The colour of number `index` (0 to 255) on a terminal with `palette`: 0 to 15 from
// the palette, 16 to 231 from the 6 x 6 x 6 cube and 232 to 255 from the grey ramp,
// which xterm fixes and themes leave as they are.
Rgb colour_of(int index, const Palette& palette);

// Colours 16 to 255 alone, the same on every palette.
Rgb fixed_colour(int index);

// True for the colours that themes redefine (0 to 15).
constexpr bool depends_on_palette(int index) { return index >= 0 && index < 16; }

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double relative_luminance(Rgb c);

// The contrast ratio of two colours, 1 (the same) to 21 (black and white); text
// reads well from 4.5 on.
double contrast_ratio(Rgb a, Rgb b);

// The ratio under which a look is refused.
inline constexpr double kLeastContrast = 4.5;

}  // namespace kord
