// Shared helpers of the demo file writers.
#include <fstream>

#include "demo_files.h"

namespace demo {

// A failed open leaves the stream in a failed state, so the write does nothing and the result is
// false.
bool write_file(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Stores the low byte first; both bytes must already exist, and higher bits are dropped.
void put_le16(Bytes& bytes, std::size_t offset, int value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace demo
