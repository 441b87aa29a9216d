// PNG pictures: what render_png writes, read back by libpng itself.
#include "commands/render_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "support/bytes.h"
#include "support/png_reading.h"
#include "support/session.h"

namespace kord::commands {
namespace {

// A picture in which every pixel differs from its neighbours in all three colours.
RgbImage pattern(int width, int height) {
  RgbImage image{.width = width, .height = height, .pixels = {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(x * 37 + y));
      image.pixels.push_back(static_cast<std::uint8_t>(y * 53 + 11));
      image.pixels.push_back(static_cast<std::uint8_t>((x + y) * 29 + 200));
    }
  }
  return image;
}

using Decoded = test::DecodedPng;
constexpr auto decode = test::decode_png;

TEST(PngWriter, APictureReadsBackPixelForPixel) {
  for (const auto& [width, height] : {std::pair{1, 1}, {5, 3}, {37, 23}, {800, 800}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const RgbImage image = pattern(width, height);
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(encode_png(image, png, error)) << error;
    const Decoded d = decode(png);
    ASSERT_TRUE(d.ok) << d.message;
    EXPECT_EQ(d.width, static_cast<png_uint_32>(width));
    EXPECT_EQ(d.height, static_cast<png_uint_32>(height));
    EXPECT_TRUE(d.pixels == image.pixels);
  }
}

// `image` written at `path` as render writes it: the name opened and checked, then
// the picture written there.
bool write_png_at(const char* path, const RgbImage& image, std::string& error) {
  Output output;
  if (std::string refusal = output.open(path, "."); !refusal.empty()) {
    error = std::move(refusal);
    return false;
  }
  return write_png(output, image, error);
}

TEST(PngWriter, WritesAnEightBitRgbFile) {
  test::TempDir dir;
  const RgbImage image = pattern(6, 4);
  std::string error;
  ASSERT_TRUE(write_png_at("map.png", image, error)) << error;
  const test::Bytes file = test::read_bytes("map.png");
  ASSERT_GE(file.size(), 33u);
  // The signature, then the IHDR chunk: width and height big-endian at 16 and 20, the
  // bit depth at 24 and the colour type (2: RGB) at 25.
  EXPECT_EQ(test::Bytes(file.begin(), file.begin() + 8),
            (test::Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
  EXPECT_EQ(file[19], 6);
  EXPECT_EQ(file[23], 4);
  EXPECT_EQ(file[24], 8);
  EXPECT_EQ(file[25], 2);
  const Decoded d = decode(file);
  ASSERT_TRUE(d.ok) << d.message;
  EXPECT_TRUE(d.pixels == image.pixels);
}

TEST(PngWriter, RefusesAPictureWithoutPixelsOrWithTheWrongBuffer) {
  struct Case {
    int width, height;
    std::size_t bytes;
    const char* error;
  };
  const Case cases[] = {
      {0, 3, 0, "a picture of 0 x 3 pixels has no pixels"},
      {4, 0, 0, "a picture of 4 x 0 pixels has no pixels"},
      {-2, 2, 12, "a picture of -2 x 2 pixels has no pixels"},
      {2, 2, 11, "a picture of 2 x 2 pixels needs 12 bytes, not 11"},
      {2, 2, 13, "a picture of 2 x 2 pixels needs 12 bytes, not 13"},
      {1000000000, 1, 3, "a picture 1000000000 pixels wide is too wide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const RgbImage image{
        .width = c.width, .height = c.height, .pixels = std::vector<std::uint8_t>(c.bytes, 7)};
    std::vector<std::uint8_t> png;
    std::string error;
    EXPECT_FALSE(encode_png(image, png, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(PngWriter, AFailedWriteNamesTheFileAndLeavesNoFile) {
  test::TempDir dir;
  std::string error;
  EXPECT_FALSE(write_png_at("missing/map.png", pattern(2, 2), error));
  EXPECT_EQ(error.rfind("missing/map.png: ", 0), 0u) << error;
  EXPECT_FALSE(std::filesystem::exists("missing"));

  error.clear();
  EXPECT_FALSE(write_png_at("bad.png", RgbImage{.width = 2, .height = 1, .pixels = {1, 2, 3}}, error));
  EXPECT_EQ(error, "bad.png: a picture of 2 x 1 pixels needs 6 bytes, not 3");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace kord::commands
