// The choice of terminal colours for painted cells.
#include "platform/screen/colours.h"

#include <limits>
#include <vector>

namespace kord {
namespace {

// How far apart two colours look: the squared distance weighted by the mean red,
// which keeps a green a green rather than the grey that lies nearer in plain RGB.
int distance(Rgb a, Rgb b) {
  const int mean_red = (a.r + b.r) / 2;
  const int r = a.r - b.r;
  const int g = a.g - b.g;
  const int bl = a.b - b.b;
  return (((512 + mean_red) * r * r) >> 8) + 4 * g * g + (((767 - mean_red) * bl * bl) >> 8);
}

// How far palette colour `n` lies from `colour`, over every palette: a theme shows
// the same number in its own colour.
long palette_distance(int n, Rgb colour) {
  long sum = 0;
  for (const Palette& palette : known_palettes()) {
    sum += distance(palette.colours[static_cast<std::size_t>(n)], colour);
  }
  return sum;
}

std::vector<TerminalColours> readable_pairs(int colours) {
  std::vector<TerminalColours> pairs;
  for (int background = 0; background < colours; ++background) {
    for (int text = 0; text < colours; ++text) {
      bool reads_everywhere = true;
      for (const Palette& palette : known_palettes()) {
        reads_everywhere =
            reads_everywhere &&
            contrast_ratio(palette.colours[static_cast<std::size_t>(text)],
                           palette.colours[static_cast<std::size_t>(background)]) >= kLeastContrast;
      }
      if (reads_everywhere) {
        pairs.push_back({text, background});
      }
    }
  }
  return pairs;
}

}  // namespace

Rgb readable_text(Rgb background) {
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

int nearest_fixed_colour(Rgb colour) {
  int best = kFixedBlack;
  int best_distance = std::numeric_limits<int>::max();
  for (int index = 16; index <= 255; ++index) {
    if (const int d = distance(fixed_colour(index), colour); d < best_distance) {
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

int direct_colour(Rgb colour) {
  const int value = (colour.r << 16) | (colour.g << 8) | colour.b;
  return value < 256 ? value | (1 << 8) : value;
}

TerminalColours terminal_colours(const Paint& paint, int colours) {
  if (colours >= kDirectColours) {
    const TerminalColours fixed = terminal_colours(paint, 256);
    return {direct_colour(fixed_colour(fixed.text)), direct_colour(fixed_colour(fixed.background))};
  }
  if (colours >= 256) {
    const int background = nearest_fixed_colour(paint.background);
    const int text = paint.text ? nearest_fixed_colour(*paint.text)
                     : readable_text(fixed_colour(background)) == Rgb{0, 0, 0} ? kFixedBlack
                                                                               : kFixedWhite;
    return {text, background};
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
