// The terminal colours of a painted cell: black or white text, whichever reads
// better, the nearest colours of the 256-colour cube, and with 8 or 16 colours the
// palette pairs that read in every known palette.
#pragma once

#include <span>

#include "platform/screen/palettes.h"
#include "platform/screen/terminal.h"

namespace kord {

// Black or white, whichever reads better on `background` (never less than 4.58:1).
Rgb readable_text(Rgb background);

// The colour of 16 to 255 (the cube and the grey ramp, which themes leave as they
// are) nearest to `colour`.
int nearest_fixed_colour(Rgb colour);
inline constexpr int kFixedBlack = 16;
inline constexpr int kFixedWhite = 231;

// Colour numbers of the terminal for a painted cell: palette or fixed colours, or on
// a direct-colour terminal red-green-blue values (see direct_colour).
struct TerminalColours {
  int text = 0;
  int background = 0;
  friend constexpr bool operator==(const TerminalColours&, const TerminalColours&) = default;
};

// A direct-colour terminal (a description with the RGB capability, or of 2^24
// colours) takes a colour as red * 65536 + green * 256 + blue. Its descriptions send
// the numbers below 8, 16 or 256 as palette colours, which themes change: a colour
// there (black, and the cube's darkest blues) goes with green 1 instead of 0, the
// same colour to the eye.
inline constexpr int kDirectColours = 1 << 24;
int direct_colour(Rgb colour);

// The terminal colours that show `paint` on a terminal of `colours` colours (8, 16,
// 256, or kDirectColours and more). With 256, the nearest fixed colours and the text
// black or white of them; with direct colours, the same fixed colours' own red, green
// and blue, so that a cell looks as it does with 256. With 8 or 16, the palette's colours, which themes
// change: only the pairs whose text reads at 4.5:1 in every known palette, the one whose background lies
// nearest the paint's. A text colour of the paint's own (a half block's other half)
// is a picture, not text, and takes the nearest background of those pairs.
TerminalColours terminal_colours(const Paint& paint, int colours);

// The pairs that terminal_colours picks from with 8 or 16 colours.
std::span<const TerminalColours> palette_pairs(int colours);

}  // namespace kord
