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

// Colour numbers of the terminal for a painted cell.
struct TerminalColours {
  short text = 0;
  short background = 0;
  friend constexpr bool operator==(const TerminalColours&, const TerminalColours&) = default;
};

// The terminal colours that show `paint` on a terminal of `colours` colours (8, 16,
// 256 or more). With 256, the nearest fixed colours and the text black or white of
// them. With 8 or 16, the palette's colours, which themes change: only the pairs
// whose text reads at 4.5:1 in every known palette, the one whose background lies
// nearest the paint's. A text colour of the paint's own (a half block's other half)
// is a picture, not text, and takes the nearest background of those pairs.
TerminalColours terminal_colours(const Paint& paint, int colours);

// The pairs that terminal_colours picks from with 8 or 16 colours.
std::span<const TerminalColours> palette_pairs(int colours);

}  // namespace kord
