// Byte building helpers for tests.
#include "support/bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kord::test {

// Writing past the end grows the buffer to just offset + 1 and zero-fills any gap, so a test can
// put its fields in any order.
void put8(Bytes& bytes, std::size_t offset, int value) {
  if (bytes.size() <= offset) {
    bytes.resize(offset + 1);
  }
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
}

// Negative values are stored as two's complement: -2 becomes FE FF, which get16 reads as 65534 and
// get16s as -2.
void put16(Bytes& bytes, std::size_t offset, int value) {
  put8(bytes, offset, value);
  put8(bytes, offset + 1, value >> 8);
}

// Unlike the put functions this never grows the buffer: at() throws std::out_of_range when either
// byte lies past the end.
int get16(const Bytes& bytes, std::size_t offset) { return bytes.at(offset) | (bytes.at(offset + 1) << 8); }

int get16s(const Bytes& bytes, std::size_t offset) {
  const int v = get16(bytes, offset);
  return v >= 0x8000 ? v - 0x10000 : v;
}

// No terminator or padding is written, so bytes after the text keep their old values.
void put_text(Bytes& bytes, std::size_t offset, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    put8(bytes, offset + i, static_cast<unsigned char>(text[i]));
  }
}

void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state through write(), so this one check covers
  // both steps.
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

Bytes read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_text(const std::filesystem::path& path) {
  const Bytes b = read_bytes(path);
  return std::string(b.begin(), b.end());
}

std::vector<std::size_t> differing_offsets(const Bytes& a, const Bytes& b) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // The length tests come first, so neither vector is indexed past its end.
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
      out.push_back(i);
    }
  }
  return out;
}

}  // namespace kord::test
