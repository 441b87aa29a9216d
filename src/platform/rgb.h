// A colour by its red, green and blue, shared by the screen and render's pictures.
#pragma once

#include <cstdint>

namespace kord {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace kord
