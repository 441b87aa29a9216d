// The byte-stream file service: existence and size, open, positioned reads and
// writes, close. Every call returns a status, 0 on success, otherwise an errno value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kord {

struct FileDetails {
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // seconds since the epoch; not used by the editors
};

class FileService {
 public:
  virtual ~FileService() = default;
  virtual int file_exists(std::string_view name, FileDetails& details) = 0;
  // Opens for reading and writing; never creates.
  virtual int open_file(std::string_view name, int& handle) = 0;
  // Reads exactly `count` bytes at `offset`; a range past the end of the file fails.
  virtual int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) = 0;
  // Writes exactly `count` bytes at `offset`; the file grows when the range ends
  // beyond its end.
  virtual int write_file(int handle, std::uint64_t offset, std::uint32_t count,
                         const std::uint8_t* buffer) = 0;
  virtual int close_file(int handle) = 0;
};

// The service on POSIX files in the current directory.
class PosixFileService final : public FileService {
 public:
  int file_exists(std::string_view name, FileDetails& details) override;
  int open_file(std::string_view name, int& handle) override;
  int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) override;
  int write_file(int handle, std::uint64_t offset, std::uint32_t count, const std::uint8_t* buffer) override;
  int close_file(int handle) override;
};

}  // namespace kord
