// Runs of bytes and of little-endian words at an offset of a file's bytes, for the
// decoders and encoders of the layouts. Callers check that the run lies in the file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/files/little_endian.h"

namespace kord::formats::detail {

inline std::vector<std::uint8_t> bytes_at(std::span<const std::uint8_t> file, std::uint64_t offset,
                                          std::uint64_t count) {
  const auto first = file.begin() + static_cast<std::ptrdiff_t>(offset);
  return {first, first + static_cast<std::ptrdiff_t>(count)};
}

inline void put_bytes(std::span<std::uint8_t> file, std::uint64_t offset,
                      std::span<const std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

inline std::vector<std::uint16_t> words_at(std::span<const std::uint8_t> file, std::uint64_t offset,
                                           std::uint64_t count) {
  std::vector<std::uint16_t> words(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = get_le16(file, static_cast<std::size_t>(offset) + 2 * i);
  }
  return words;
}

inline void put_words(std::span<std::uint8_t> file, std::uint64_t offset,
                      std::span<const std::uint16_t> words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    put_le16(file, static_cast<std::size_t>(offset) + 2 * i, words[i]);
  }
}

}  // namespace kord::formats::detail
