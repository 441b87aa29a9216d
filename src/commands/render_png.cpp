// PNG pictures through libpng's simplified writing interface, which reports its
// errors as a message instead of jumping out of the caller.
#include "commands/render_png.h"

#include <png.h>

#include <climits>

namespace kord::commands {

bool encode_png(const RgbImage& image, std::vector<std::uint8_t>& png, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " pixels has no pixels";
    return false;
  }
  // libpng takes the row stride as a signed 32-bit count of bytes.
  if (image.width > INT_MAX / 3) {
    error = "a picture " + std::to_string(image.width) + " pixels wide is too wide";
    return false;
  }
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  if (image.pixels.size() != 3 * width * height) {
    error = "a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
            " pixels needs " + std::to_string(3 * width * height) + " bytes, not " +
            std::to_string(image.pixels.size());
    return false;
  }

  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width);
  header.height = static_cast<png_uint_32>(image.height);
  header.format = PNG_FORMAT_RGB;
  const png_int_32 stride = static_cast<png_int_32>(3 * width);

  // One pass into a buffer of the largest size the stream can take. Should that
  // bound ever fall short, libpng says how much it needs, and a second pass has it.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
  for (int pass = 0; pass < 2; ++pass) {
    const png_alloc_size_t room = size;
    png.resize(room);
    if (png_image_write_to_memory(&header, png.data(), &size, 0, image.pixels.data(), stride, nullptr) != 0) {
      png.resize(size);
      return true;
    }
    if (size <= room) {
      break;
    }
  }
  error =
      std::string("cannot encode the picture: ") + (header.message[0] != '\0' ? header.message : "no room");
  png_image_free(&header);
  png.clear();
  return false;
}

bool write_png(Output& output, const RgbImage& image, std::string& error) {
  std::vector<std::uint8_t> png;
  if (!encode_png(image, png, error)) {
    error = output.name() + ": " + error;
    return false;
  }
  return output.write(png, error);
}

}  // namespace kord::commands
