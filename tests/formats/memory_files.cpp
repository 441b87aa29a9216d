// The in-memory file service of the formats tests.
#include "memory_files.h"

#include <algorithm>
#include <cerrno>

namespace kord::test {

int MemoryFiles::log(Op op, std::uint64_t offset, std::uint32_t count) {
  calls.push_back({op, offset, count});
  const int made = ++made_[op];
  return failure_.op == op && failure_.nth == made ? failure_.status : 0;
}

int MemoryFiles::file_exists(std::string_view name, FileDetails& details) {
  if (const int status = log(Op::exists)) {
    return status;
  }
  const auto it = files.find(std::string(name));
  if (it == files.end()) {
    return ENOENT;
  }
  details.size = it->second.size();
  return 0;
}

int MemoryFiles::open_file(std::string_view name, int& handle) {
  if (const int status = log(Op::open)) {
    return status;
  }
  if (!files.contains(std::string(name))) {
    return ENOENT;
  }
  handle = next_handle_++;
  handles_[handle] = std::string(name);
  ++open_handles;
  return 0;
}

int MemoryFiles::read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) {
  if (const int status = log(Op::read, offset, count)) {
    return status;
  }
  const Bytes& bytes = files.at(handles_.at(handle));
  if (offset + count > bytes.size()) {
    return ENODATA;
  }
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer);
  return 0;
}

int MemoryFiles::write_file(int handle, std::uint64_t offset, std::uint32_t count,
                            const std::uint8_t* buffer) {
  if (const int status = log(Op::write, offset, count)) {
    return status;
  }
  Bytes& bytes = files.at(handles_.at(handle));
  if (offset + count > bytes.size()) {
    bytes.resize(static_cast<std::size_t>(offset + count));
  }
  std::copy_n(buffer, count, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return 0;
}

int MemoryFiles::close_file(int handle) {
  const int status = log(Op::close);
  // Released even when the close reports a failure, as POSIX close does.
  if (handles_.erase(handle) == 1) {
    --open_handles;
  }
  return status;
}

}  // namespace kord::test
