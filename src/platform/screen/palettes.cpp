// The palettes of common terminals and themes, xterm's fixed colours and the WCAG
// contrast ratio.
#include "platform/screen/palettes.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kord {
namespace {

constexpr Rgb hex(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

constexpr std::array<Rgb, 16> kXterm = {{
    hex(0x000000),
    hex(0xcd0000),
    hex(0x00cd00),
    hex(0xcdcd00),  //
    hex(0x0000ee),
    hex(0xcd00cd),
    hex(0x00cdcd),
    hex(0xe5e5e5),  //
    hex(0x7f7f7f),
    hex(0xff0000),
    hex(0x00ff00),
    hex(0xffff00),  //
    hex(0x5c5cff),
    hex(0xff00ff),
    hex(0x00ffff),
    hex(0xffffff),
}};
constexpr std::array<Rgb, 16> kRxvt = {{
    hex(0x000000),
    hex(0xcd0000),
    hex(0x00cd00),
    hex(0xcdcd00),  //
    hex(0x0000cd),
    hex(0xcd00cd),
    hex(0x00cdcd),
    hex(0xfaebd7),  //
    hex(0x404040),
    hex(0xff0000),
    hex(0x00ff00),
    hex(0xffff00),  //
    hex(0x0000ff),
    hex(0xff00ff),
    hex(0x00ffff),
    hex(0xffffff),
}};
// The VGA colours the Linux console starts with.
constexpr std::array<Rgb, 16> kConsole = {{
    hex(0x000000),
    hex(0xaa0000),
    hex(0x00aa00),
    hex(0xaa5500),  //
    hex(0x0000aa),
    hex(0xaa00aa),
    hex(0x00aaaa),
    hex(0xaaaaaa),  //
    hex(0x555555),
    hex(0xff5555),
    hex(0x55ff55),
    hex(0xffff55),  //
    hex(0x5555ff),
    hex(0xff55ff),
    hex(0x55ffff),
    hex(0xffffff),
}};
constexpr std::array<Rgb, 16> kTango = {{
    hex(0x2e3436),
    hex(0xcc0000),
    hex(0x4e9a06),
    hex(0xc4a000),  //
    hex(0x3465a4),
    hex(0x75507b),
    hex(0x06989a),
    hex(0xd3d7cf),  //
    hex(0x555753),
    hex(0xef2929),
    hex(0x8ae234),
    hex(0xfce94f),  //
    hex(0x729fcf),
    hex(0xad7fa8),
    hex(0x34e2e2),
    hex(0xeeeeec),
}};
// Solarized puts its accents in 1 to 6 and 9 and 13, its greys in the rest; the light
// and dark forms share the 16 and swap foreground and background.
constexpr std::array<Rgb, 16> kSolarized = {{
    hex(0x073642),
    hex(0xdc322f),
    hex(0x859900),
    hex(0xb58900),  //
    hex(0x268bd2),
    hex(0xd33682),
    hex(0x2aa198),
    hex(0xeee8d5),  //
    hex(0x002b36),
    hex(0xcb4b16),
    hex(0x586e75),
    hex(0x657b83),  //
    hex(0x839496),
    hex(0x6c71c4),
    hex(0x93a1a1),
    hex(0xfdf6e3),
}};
constexpr std::array<Rgb, 16> kGruvbox = {{
    hex(0x282828),
    hex(0xcc241d),
    hex(0x98971a),
    hex(0xd79921),  //
    hex(0x458588),
    hex(0xb16286),
    hex(0x689d6a),
    hex(0xa89984),  //
    hex(0x928374),
    hex(0xfb4934),
    hex(0xb8bb26),
    hex(0xfabd2f),  //
    hex(0x83a598),
    hex(0xd3869b),
    hex(0x8ec07c),
    hex(0xebdbb2),
}};
// Dracula's "blue" is a light purple.
constexpr std::array<Rgb, 16> kDracula = {{
    hex(0x21222c),
    hex(0xff5555),
    hex(0x50fa7b),
    hex(0xf1fa8c),  //
    hex(0xbd93f9),
    hex(0xff79c6),
    hex(0x8be9fd),
    hex(0xf8f8f2),  //
    hex(0x6272a4),
    hex(0xff6e6e),
    hex(0x69ff94),
    hex(0xffffa5),  //
    hex(0xd6acff),
    hex(0xff92df),
    hex(0xa4ffff),
    hex(0xffffff),
}};

constexpr Palette kPalettes[] = {
    {"xterm, black on white", kXterm, hex(0x000000), hex(0xffffff)},
    {"xterm, light grey on black", kXterm, hex(0xe5e5e5), hex(0x000000)},
    {"rxvt-unicode, black on white", kRxvt, hex(0x000000), hex(0xffffff)},
    {"Linux console", kConsole, hex(0xaaaaaa), hex(0x000000)},
    {"Tango", kTango, hex(0xd3d7cf), hex(0x2e3436)},
    {"Solarized light", kSolarized, hex(0x657b83), hex(0xfdf6e3)},
    {"Solarized dark", kSolarized, hex(0x839496), hex(0x002b36)},
    {"Gruvbox dark", kGruvbox, hex(0xebdbb2), hex(0x282828)},
    {"Dracula", kDracula, hex(0xf8f8f2), hex(0x282a36)},
};

}  // namespace

std::span<const Palette> known_palettes() { return kPalettes; }

Rgb fixed_colour(int index) {
  assert(index >= 16 && index <= 255 && "colours 0 to 15 come from a palette");
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  // The cube's six levels per channel: 0, then 95 to 255 in steps of 40.
  auto level = [](int step) { return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step); };
  const int cube = index - 16;
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

Rgb colour_of(int index, const Palette& palette) {
  if (depends_on_palette(index)) {
    return palette.colours[static_cast<std::size_t>(index)];
  }
  return fixed_colour(index);
}

double relative_luminance(Rgb c) {
  auto linear = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast_ratio(Rgb a, Rgb b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kord
