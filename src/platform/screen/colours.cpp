// Contrast, the 256-colour cube, the palettes, and the choice of terminal colours.
#include "platform/screen/colours.h"

#include <cmath>
#include <limits>
#include <vector>

namespace kord {
namespace {

constexpr Rgb hex(unsigned value) {
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

int distance(Rgb a, Rgb b) {
  const int r = a.red - b.red;
  const int g = a.green - b.green;
  const int bl = a.blue - b.blue;
  return r * r + g * g + bl * bl;
}

// The steps of the cube on each axis.
constexpr std::array<int, 6> kCubeSteps = {0, 95, 135, 175, 215, 255};

// How far palette colour `n` lies from `colour`, over every palette: a theme shows
// the same number in its own colour.
long palette_distance(int n, Rgb colour) {
  long sum = 0;
  for (const Palette& palette : kPalettes) {
    sum += distance(palette.colours[static_cast<std::size_t>(n)], colour);
  }
  return sum;
}

std::vector<TerminalColours> readable_pairs(int colours) {
  std::vector<TerminalColours> pairs;
  for (int background = 0; background < colours; ++background) {
    for (int text = 0; text < colours; ++text) {
      bool reads_everywhere = true;
      for (const Palette& palette : kPalettes) {
        reads_everywhere =
            reads_everywhere &&
            contrast_ratio(palette.colours[static_cast<std::size_t>(text)],
                           palette.colours[static_cast<std::size_t>(background)]) >= kReadableContrast;
      }
      if (reads_everywhere) {
        pairs.push_back({static_cast<short>(text), static_cast<short>(background)});
      }
    }
  }
  return pairs;
}

}  // namespace

// Each palette's colours 0 to 15 as the terminal or theme sets them by default.
const std::array<Palette, 8> kPalettes{{
    {"xterm",
     {hex(0x000000), hex(0xcd0000), hex(0x00cd00), hex(0xcdcd00), hex(0x0000ee), hex(0xcd00cd), hex(0x00cdcd),
      hex(0xe5e5e5), hex(0x7f7f7f), hex(0xff0000), hex(0x00ff00), hex(0xffff00), hex(0x5c5cff), hex(0xff00ff),
      hex(0x00ffff), hex(0xffffff)}},
    {"rxvt",
     {hex(0x000000), hex(0xcd0000), hex(0x00cd00), hex(0xcdcd00), hex(0x0000cd), hex(0xcd00cd), hex(0x00cdcd),
      hex(0xfaebd7), hex(0x404040), hex(0xff0000), hex(0x00ff00), hex(0xffff00), hex(0x0000ff), hex(0xff00ff),
      hex(0x00ffff), hex(0xffffff)}},
    {"Linux console",
     {hex(0x000000), hex(0xaa0000), hex(0x00aa00), hex(0xaa5500), hex(0x0000aa), hex(0xaa00aa), hex(0x00aaaa),
      hex(0xaaaaaa), hex(0x555555), hex(0xff5555), hex(0x55ff55), hex(0xffff55), hex(0x5555ff), hex(0xff55ff),
      hex(0x55ffff), hex(0xffffff)}},
    {"Tango",
     {hex(0x2e3436), hex(0xcc0000), hex(0x4e9a06), hex(0xc4a000), hex(0x3465a4), hex(0x75507b), hex(0x06989a),
      hex(0xd3d7cf), hex(0x555753), hex(0xef2929), hex(0x8ae234), hex(0xfce94f), hex(0x729fcf), hex(0xad7fa8),
      hex(0x34e2e2), hex(0xeeeeec)}},
    // Solarized's light and dark themes share the 16 colours and swap the default
    // foreground and background, which no painted cell uses.
    {"Solarized dark",
     {hex(0x073642), hex(0xdc322f), hex(0x859900), hex(0xb58900), hex(0x268bd2), hex(0xd33682), hex(0x2aa198),
      hex(0xeee8d5), hex(0x002b36), hex(0xcb4b16), hex(0x586e75), hex(0x657b83), hex(0x839496), hex(0x6c71c4),
      hex(0x93a1a1), hex(0xfdf6e3)}},
    {"Solarized light",
     {hex(0x073642), hex(0xdc322f), hex(0x859900), hex(0xb58900), hex(0x268bd2), hex(0xd33682), hex(0x2aa198),
      hex(0xeee8d5), hex(0x002b36), hex(0xcb4b16), hex(0x586e75), hex(0x657b83), hex(0x839496), hex(0x6c71c4),
      hex(0x93a1a1), hex(0xfdf6e3)}},
    {"Gruvbox",
     {hex(0x282828), hex(0xcc241d), hex(0x98971a), hex(0xd79921), hex(0x458588), hex(0xb16286), hex(0x689d6a),
      hex(0xa89984), hex(0x928374), hex(0xfb4934), hex(0xb8bb26), hex(0xfabd2f), hex(0x83a598), hex(0xd3869b),
      hex(0x8ec07c), hex(0xebdbb2)}},
    {"Dracula",
     {hex(0x21222c), hex(0xff5555), hex(0x50fa7b), hex(0xf1fa8c), hex(0xbd93f9), hex(0xff79c6), hex(0x8be9fd),
      hex(0xf8f8f2), hex(0x6272a4), hex(0xff6e6e), hex(0x69ff94), hex(0xffffa5), hex(0xd6acff), hex(0xff92df),
      hex(0xa4ffff), hex(0xffffff)}},
}};

double contrast_ratio(Rgb a, Rgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Rgb readable_text(Rgb background) {
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

Rgb cube_colour(int index) {
  if (index >= 232 && index <= 255) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  if (index < 16 || index > 231) {
    return {};
  }
  const int n = index - 16;
  return {static_cast<std::uint8_t>(kCubeSteps[static_cast<std::size_t>(n / 36)]),
          static_cast<std::uint8_t>(kCubeSteps[static_cast<std::size_t>(n / 6 % 6)]),
          static_cast<std::uint8_t>(kCubeSteps[static_cast<std::size_t>(n % 6)])};
}

int nearest_cube_colour(Rgb colour) {
  int best = kCubeBlack;
  int best_distance = std::numeric_limits<int>::max();
  for (int index = 16; index <= 255; ++index) {
    if (const int d = distance(cube_colour(index), colour); d < best_distance) {
      best = index;
      best_distance = d;
    }
  }
  return best;
}

std::span<const TerminalColours> palette_pairs(int colours) {
  static const std::vector<TerminalColours> eight = readable_pairs(8);
  static const std::vector<TerminalColours> sixteen = readable_pairs(16);
  return colours >= 16 ? sixteen : eight;
}

TerminalColours terminal_colours(const Paint& paint, int colours) {
  if (colours >= 256) {
    const int background = nearest_cube_colour(paint.background);
    const int text = paint.text ? nearest_cube_colour(*paint.text)
                     : readable_text(cube_colour(background)) == Rgb{0, 0, 0} ? kCubeBlack
                                                                              : kCubeWhite;
    return {static_cast<short>(text), static_cast<short>(background)};
  }
  const std::span<const TerminalColours> pairs = palette_pairs(colours);
  const auto nearest_pair = [&](Rgb colour) {
    TerminalColours best = pairs.front();
    long best_distance = std::numeric_limits<long>::max();
    for (const TerminalColours& pair : pairs) {
      if (const long d = palette_distance(pair.background, colour); d < best_distance) {
        best = pair;
        best_distance = d;
      }
    }
    return best;
  };
  TerminalColours chosen = nearest_pair(paint.background);
  if (paint.text) {
    chosen.text = nearest_pair(*paint.text).background;
  }
  return chosen;
}

}  // namespace kord
