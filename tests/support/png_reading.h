// Pictures read back by libpng itself, for the tests of what the commands write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kord::test {

struct DecodedPng {
  bool ok = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;  // 3 bytes a pixel, red, green, blue, rows from the top
  std::string message;               // libpng's, when it cannot read the picture
};

DecodedPng decode_png(const std::vector<std::uint8_t>& png);

}  // namespace kord::test
