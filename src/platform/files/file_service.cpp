// The file service on POSIX: stat, open, fstat, pread, pwrite and close.
#include "platform/files/file_service.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/files/dos_names.h"
#include "platform/files/write_permission.h"

namespace kord {
namespace {

FileDetails details_of(const struct stat& st) {
  return {.size = static_cast<std::uint64_t>(st.st_size),
          .device = static_cast<std::uint64_t>(st.st_dev),
          .inode = static_cast<std::uint64_t>(st.st_ino),
          .modified_seconds = static_cast<std::int64_t>(st.st_mtim.tv_sec),
          .modified_nanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec),
          .changed_seconds = static_cast<std::int64_t>(st.st_ctim.tv_sec),
          .changed_nanoseconds = static_cast<std::int64_t>(st.st_ctim.tv_nsec),
          .regular = S_ISREG(st.st_mode)};
}

// True when the file at the absolute, link-free `path` lies in the current directory
// itself, and not in any other folder, one below the current directory included.
bool in_current_directory(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat here {};
  struct stat there {};
  return ::stat(".", &here) == 0 && ::stat(folder.c_str(), &there) == 0 && here.st_dev == there.st_dev &&
         here.st_ino == there.st_ino;
}

// The path a read-write open uses: the name itself, or for a symbolic link the file it
// leads to, which must lie in the current directory.
int path_for_writing(std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
    return 0;  // a missing name fails at the open
  }
  const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
  if (!resolved) {
    return errno;
  }
  if (!in_current_directory(resolved.get())) {
    return kLinkOutOfFolder;
  }
  path = resolved.get();
  return 0;
}

}  // namespace

bool same_file_unchanged(const FileDetails& then, const FileDetails& now) {
  return then.regular && now.regular && then.device == now.device && then.inode == now.inode &&
         then.size == now.size && then.modified_seconds == now.modified_seconds &&
         then.modified_nanoseconds == now.modified_nanoseconds &&
         then.changed_seconds == now.changed_seconds && then.changed_nanoseconds == now.changed_nanoseconds;
}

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
  std::vector<std::string> entries;
  while (const dirent* entry = ::readdir(dir.get())) {
    entries.emplace_back(entry->d_name);
  }
  return dos_match(name, entries).value_or(exact);
}

PosixFileService::PosixFileService() : PosixFileService(::pwrite) {}

int PosixFileService::file_exists(std::string_view name, FileDetails& details) {
  struct stat st {};
  if (::stat(dos_file_name(name).c_str(), &st) != 0) {
    return errno;
  }
  if (!S_ISREG(st.st_mode)) {
    return kNotRegularFile;
  }
  details = details_of(st);
  return 0;
}

int PosixFileService::open_file(std::string_view name, OpenMode mode, int& handle) {
  std::string path = dos_file_name(name);
  // O_NONBLOCK: an open of a FIFO put in a game file's place returns at once, and the
  // caller's check of the open file refuses it. O_NOCTTY: a terminal device never
  // becomes the controlling one.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (mode == OpenMode::read_write) {
    if (const int status = path_for_writing(path); status != 0) {
      return status;
    }
    // A missing file is left to the open, which reports it as it always has.
    if (const int status = write_permission(path); status != 0 && status != ENOENT) {
      return status;
    }
    // The link, if any, is resolved: a link put in the file's place since is not
    // followed for writing.
    flags |= O_RDWR | O_NOFOLLOW;
  } else {
    flags |= O_RDONLY;
  }
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    return errno;
  }
  const int status_flags = ::fcntl(fd, F_GETFL);
  if (status_flags != -1) {
    ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK);
  }
  handle = fd;
  return 0;
}

int PosixFileService::write_access(std::string_view name) {
  std::string path = dos_file_name(name);
  if (const int status = path_for_writing(path); status != 0) {
    return status;
  }
  // The rule of the read-write open, root included; then reading, with the effective
  // user's rights, as the open would have them.
  if (const int status = write_permission(path); status != 0) {
    return status;
  }
  if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) != 0) {
    return errno;
  }
  return 0;
}

int PosixFileService::handle_details(int handle, FileDetails& details) {
  struct stat st {};
  if (::fstat(handle, &st) != 0) {
    return errno;
  }
  details = details_of(st);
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

int write_fully(PositionedWrite write, int fd, std::uint64_t offset, std::uint32_t count,
                const std::uint8_t* buffer) {
  std::uint32_t done = 0;
  while (done < count) {
    ssize_t n = write(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == ESPIPE) {
      // A listing on a device without positions (a terminal) takes its bytes in order.
      n = ::write(fd, buffer + done, count - done);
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

int PosixFileService::write_file(int handle, std::uint64_t offset, std::uint32_t count,
                                 const std::uint8_t* buffer) {
  return write_fully(write_, handle, offset, count, buffer);
}

int PosixFileService::flush_file(int handle) {
  while (::fdatasync(handle) != 0) {
    if (errno != EINTR) {
      return errno;
    }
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
