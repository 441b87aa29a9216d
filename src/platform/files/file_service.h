// The byte-stream file service: existence and size, open, positioned reads and
// writes, close, for the game's files and for listings. Every call returns a
// status, 0 on success, otherwise an errno value.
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

  // Listings, written through write_file from offset 0 on and closed by close_file.
  // The status of a listing name that is one of the current folder's game files
  // under another name (a symbolic or hard link): nothing was opened or changed.
  static constexpr int kGameFileStatus = -1;
  // Opens `name`, as typed, for a listing, without waiting: a FIFO is no listing
  // file (ENXIO), nor is anything else but a regular file, which is emptied, and a
  // character device such as /dev/null. A name that does not exist is created;
  // nothing is created through a symbolic link that leads nowhere.
  virtual int open_listing(std::string_view name, int& handle) = 0;
  // Creates a private file in `folder` for a listing on its way to the printer;
  // `name` gets its path.
  virtual int open_spool(std::string_view folder, std::string& name, int& handle) = 0;
  virtual int remove_file(std::string_view name) = 0;
};

// The name under which a game file is opened. The game's files come from DOS,
// where names are not case sensitive: when no file has the name as built, the one
// file in the current directory whose name matches it ignoring case is used
// (map05.set for MAP05.SET). With no such file, or two of them, the name stays as
// it is, and opening it fails as a missing file does. A name with a directory in
// it is never looked up.
std::string dos_file_name(std::string_view name);

// The service on POSIX files in the current directory; every name goes through
// dos_file_name.
class PosixFileService final : public FileService {
 public:
  int file_exists(std::string_view name, FileDetails& details) override;
  int open_file(std::string_view name, int& handle) override;
  int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) override;
  int write_file(int handle, std::uint64_t offset, std::uint32_t count, const std::uint8_t* buffer) override;
  int close_file(int handle) override;
  int open_listing(std::string_view name, int& handle) override;
  int open_spool(std::string_view folder, std::string& name, int& handle) override;
  int remove_file(std::string_view name) override;
};

}  // namespace kord
