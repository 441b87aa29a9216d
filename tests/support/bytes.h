// Little helpers for building game files byte by byte in tests. Offsets are always
// written out in the test itself, never taken from the program's layout code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kord::test {

using Bytes = std::vector<std::uint8_t>;

void put8(Bytes& bytes, std::size_t offset, int value);
void put16(Bytes& bytes, std::size_t offset, int value);  // little-endian
int get16(const Bytes& bytes, std::size_t offset);        // unsigned
int get16s(const Bytes& bytes, std::size_t offset);       // signed
void put_text(Bytes& bytes, std::size_t offset, std::string_view text);

void write_bytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes read_bytes(const std::filesystem::path& path);
std::string read_text(const std::filesystem::path& path);

// Byte offsets at which two files differ (the longer one's extra bytes included).
std::vector<std::size_t> differing_offsets(const Bytes& a, const Bytes& b);

}  // namespace kord::test
