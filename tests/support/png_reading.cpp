// Decoding a PNG with libpng's simplified reading interface.
#include "support/png_reading.h"

#include <png.h>

namespace kord::test {

DecodedPng decode_png(const std::vector<std::uint8_t>& png) {
  DecodedPng d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    d.message = image.message;
    return d;
  }
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  d.width = image.width;
  d.height = image.height;
  d.pixels.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks for rows packed without padding, matching the size allocated above.
  d.ok = png_image_finish_read(&image, nullptr, d.pixels.data(), 0, nullptr) != 0;
  if (!d.ok) {
    d.message = image.message;
  }
  png_image_free(&image);
  return d;
}

}  // namespace kord::test
