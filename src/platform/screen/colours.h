// Colours on the terminal: how well text reads on a background, the fixed colours of
// the 256-colour cube, the palettes of common terminals and themes, and the terminal
// colours that show a painted cell.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/rgb.h"
#include "platform/screen/terminal.h"

namespace kord {

// The contrast ratio of two colours as the web's accessibility guidelines define it,
// from 1 (the same) to 21 (black and white); text reads at 4.5 or more.
double contrast_ratio(Rgb a, Rgb b);
inline constexpr double kReadableContrast = 4.5;

// Black or white, whichever reads better on `background` (never less than 4.58:1).
Rgb readable_text(Rgb background);

// The colours 16 to 255 of 256-colour terminals: the 6 x 6 x 6 cube and the grey
// ramp, which themes leave as they are.
Rgb cube_colour(int index);
int nearest_cube_colour(Rgb colour);
inline constexpr int kCubeBlack = 16;
inline constexpr int kCubeWhite = 231;

// The 16 colours of a terminal's palette as a terminal or a theme sets them.
struct Palette {
  std::string_view name;
  std::array<Rgb, 16> colours;
};
extern const std::array<Palette, 8> kPalettes;

// Colour numbers of the terminal for a painted cell.
struct TerminalColours {
  short text = 0;
  short background = 0;
  friend constexpr bool operator==(const TerminalColours&, const TerminalColours&) = default;
};

// The terminal colours that show `paint` on a terminal of `colours` colours (8, 16,
// 256 or more). With 256 the nearest cube colours, the text black or white of the
// cube; with 8 or 16 the palette's colours, which themes change, so only the pairs
// whose text reads at 4.5:1 in every palette of kPalettes, nearest to the paint. A
// text colour of the paint's own (a half block's other half) is a picture, not text,
// and takes the nearest of those backgrounds.
TerminalColours terminal_colours(const Paint& paint, int colours);

// The pairs that terminal_colours picks from with 8 or 16 colours.
std::span<const TerminalColours> palette_pairs(int colours);

}  // namespace kord
