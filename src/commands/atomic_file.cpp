// Replacing a file whole: temporary file, fsync, permissions, rename.
#include "commands/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kord::commands {
namespace {

std::string reason(int error_number) { return std::strerror(error_number); }

bool write_all(int fd, std::span<const std::uint8_t> bytes, int& error_number) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      error_number = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The mode bits a new file gets from open(..., 0666): what the umask leaves.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file that `path` names, a symbolic link followed; the path itself when there
// is no file there yet.
bool target_of(const std::filesystem::path& path, std::filesystem::path& target, std::string& error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    target = path;
    return true;
  }
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) {
    error = path.string() + ": cannot follow the link: " + reason(errno);
    return false;
  }
  target = resolved;
  return true;
}

void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  // Some file systems cannot sync a folder (EINVAL); the rename has happened anyway.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                  std::string& error) {
  std::filesystem::path target;
  if (!target_of(path, target, error)) {
    return false;
  }
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string name = target.filename().string();

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    error = path.string() + ": not a regular file";
    return false;
  }

  std::string temp = (folder / ("." + name + ".XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = path.string() + ": cannot make a temporary file in " + folder.string() + ": " + reason(errno);
    return false;
  }
  const auto fail = [&](int error_number) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = path.string() + ": " + reason(error_number);
    return false;
  };
  int error_number = 0;
  if (!write_all(fd, bytes, error_number)) {
    return fail(error_number);
  }
  if (exists && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Only root may give a file away; anybody else keeps the old group where they
    // may, and otherwise the new file is simply their own.
    const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    static_cast<void>(ignored);
  }
  if (::fchmod(fd, exists ? (old.st_mode & 07777) : new_file_mode()) != 0 || ::fsync(fd) != 0) {
    return fail(errno);
  }
  if (::close(fd) != 0) {
    const int close_error = errno;
    ::unlink(temp.c_str());
    error = path.string() + ": " + reason(close_error);
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temp.c_str());
    error = path.string() + ": " + reason(rename_error);
    return false;
  }
  sync_folder(folder);
  return true;
}

}  // namespace kord::commands
