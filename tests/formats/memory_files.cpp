// The in-memory file service of the formats tests.
#include "memory_files.h"

#include <algorithm>
#include <cerrno>

namespace kord::test {

// Serves files from a map of names to bytes, with handles that map back to names. Each operation
// first passes through this function, which records the call and may return an injected status;
// the caller then leaves before touching anything, except that a close still releases its handle.
// Opening adds a handle that reading, writing, details and backup look up, and closing removes it
// and lowers the open count.
int MemoryFiles::log(Op op, std::uint64_t offset, std::uint32_t count) {
  calls.push_back({op, offset, count});
  const int made = ++made_[op];
  // Counts start at 1, so the initial failure with nth 0 matches no call.
  return failure_.op == op && failure_.nth == made ? failure_.status : 0;
}

FileDetails MemoryFiles::details_of(const std::string& name) {
  // A name seen before keeps its inode; a new one gets the next number, starting at 1.
  const auto [inode, added] = inodes_.try_emplace(name, inodes_.size() + 1);
  return {.size = files.at(name).size(),
          .device = 1,
          .inode = inode->second,
          .modified_seconds = writes_[name],
          .modified_nanoseconds = 0,
          .regular = true};
}

int MemoryFiles::file_exists(std::string_view name, FileDetails& details) {
  if (const int status = log(Op::exists)) {
    return status;
  }
  if (!files.contains(std::string(name))) {
    return ENOENT;
  }
  details = details_of(std::string(name));
  return 0;
}

int MemoryFiles::open_file(std::string_view name, OpenMode mode, int& handle) {
  if (const int status = log(Op::open)) {
    return status;
  }
  if (!files.contains(std::string(name))) {
    return ENOENT;
  }
  if (mode == OpenMode::read_write && read_only.contains(std::string(name))) {
    return EACCES;
  }
  // Reached only after every refusal, so a failed open uses up no handle number and leaves the
  // open count alone.
  handle = next_handle_++;
  handles_[handle] = std::string(name);
  ++open_handles;
  return 0;
}

int MemoryFiles::handle_details(int handle, FileDetails& details) {
  if (const int status = log(Op::details)) {
    return status;
  }
  details = details_of(handles_.at(handle));
  return 0;
}

int MemoryFiles::read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) {
  if (const int status = log(Op::read, offset, count)) {
    return status;
  }
  const Bytes& bytes = files.at(handles_.at(handle));
  // A read that runs past the end copies nothing, not even the bytes that exist.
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
  ++writes_[handles_.at(handle)];
  // Writing past the end grows the file, with zeros in any space between the old end and the
  // offset.
  if (offset + count > bytes.size()) {
    bytes.resize(static_cast<std::size_t>(offset + count));
  }
  std::copy_n(buffer, count, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return 0;
}

int MemoryFiles::flush_file(int handle) {
  const int status = log(Op::flush);
  // An injected status comes before EBADF for a handle that is not open.
  return status != 0 || handles_.count(handle) == 1 ? status : EBADF;
}

int MemoryFiles::close_file(int handle) {
  const int status = log(Op::close);
  // Released even when the close reports a failure, as POSIX close does.
  if (handles_.erase(handle) == 1) {
    --open_handles;
  }
  return status;
}

int MemoryFiles::back_up_file(std::string_view name, int handle) {
  if (const int status = log(Op::backup)) {
    return status;
  }
  if (handles_.count(handle) == 0) {
    return EBADF;
  }
  // Replaces an earlier backup of the same name.
  files[std::string(name) + "~"] = files.at(handles_.at(handle));
  return 0;
}

}  // namespace kord::test
