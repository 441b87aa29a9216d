// Bytes and little-endian 16-bit words at any offset of a game file's bytes, with no
// alignment; the readers and writers of every file layout use these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kord {

inline std::int8_t get_s8(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int8_t>(bytes[offset]);
}
inline std::uint16_t get_le16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}
// The word read as two's complement.
inline std::int16_t get_le16s(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int16_t>(get_le16(bytes, offset));
}
// The low 8 bits of `value`.
inline void put_s8(std::span<std::uint8_t> bytes, std::size_t offset, std::int64_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
}
// The low 16 bits of `value`, low byte first.
inline void put_le16(std::span<std::uint8_t> bytes, std::size_t offset, std::int64_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace kord
