// PNG pictures: an RGB image encoded by libpng and written to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/command_output.h"

namespace kord::commands {

// A picture of width x height pixels, 3 bytes a pixel (red, green, blue), rows from
// the top, each row from the left: pixel (x, y) starts at pixels[3 * (y * width + x)].
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Encodes `image` as an 8-bit RGB PNG into `png`. An image with no pixels, a buffer
// of the wrong size, or one that libpng refuses gives false and the reason in `error`.
[[nodiscard]] bool encode_png(const RgbImage& image, std::vector<std::uint8_t>& png, std::string& error);

// Encodes `image` and writes it whole to `output`, opened and checked before, so that
// a failure never leaves a half-written picture. On failure `error` names the file.
[[nodiscard]] bool write_png(Output& output, const RgbImage& image, std::string& error);

}  // namespace kord::commands
