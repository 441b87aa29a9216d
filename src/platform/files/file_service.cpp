// The file service on POSIX: stat, open, pread, pwrite and close.
#include "platform/files/file_service.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace kord {
namespace {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string dos_file_name(std::string_view name) {
  std::string exact(name);
  struct stat st {};
  if (exact.empty() || exact.find('/') != std::string::npos || ::lstat(exact.c_str(), &st) == 0) {
    return exact;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("."), ::closedir);
  if (!dir) {
    return exact;
  }
  std::string found;
  int matches = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (same_ignoring_case(entry->d_name, name)) {
      found = entry->d_name;
      ++matches;
    }
  }
  // Two files that differ only in case: DOS could not have told them apart, and
  // neither is taken for the other.
  return matches == 1 ? found : exact;
}

int PosixFileService::file_exists(std::string_view name, FileDetails& details) {
  struct stat st {};
  if (::stat(dos_file_name(name).c_str(), &st) != 0) {
    return errno;
  }
  if (!S_ISREG(st.st_mode)) {
    return ENOENT;
  }
  details.size = static_cast<std::uint64_t>(st.st_size);
  details.modified = st.st_mtime;
  return 0;
}

int PosixFileService::open_file(std::string_view name, int& handle) {
  const int fd = ::open(dos_file_name(name).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  handle = fd;
  return 0;
}

int PosixFileService::read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) {
  std::uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(handle, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (n == 0) {
      return ENODATA;  // the range runs past the end of the file
    }
    done += static_cast<std::uint32_t>(n);
  }
  return 0;
}

int PosixFileService::write_file(int handle, std::uint64_t offset, std::uint32_t count,
                                 const std::uint8_t* buffer) {
  std::uint32_t done = 0;
  while (done < count) {
    ssize_t n = ::pwrite(handle, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == ESPIPE) {
      // A listing on a device without positions (a terminal) takes its bytes in order.
      n = ::write(handle, buffer + done, count - done);
    }
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (n == 0) {
      return ENOSPC;  // a write that takes nothing would be tried for ever
    }
    done += static_cast<std::uint32_t>(n);
  }
  return 0;
}

int PosixFileService::close_file(int handle) {
  // After EINTR the descriptor is released all the same on Linux; retrying could
  // close a descriptor opened meanwhile.
  if (::close(handle) != 0 && errno != EINTR) {
    return errno;
  }
  return 0;
}

}  // namespace kord
