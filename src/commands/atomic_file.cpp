// Replacing a file whole: the file a link leads to, and its old permissions and owner.
#include "commands/atomic_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/files/file_replace.h"

namespace kord::commands {
namespace {

std::string reason(int error_number) { return std::strerror(error_number); }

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

}  // namespace

bool replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                  std::string& error) {
  std::filesystem::path target;
  if (!target_of(path, target, error)) {
    return false;
  }
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    error = path.string() + ": not a regular file";
    return false;
  }

  const ReplaceFailure failure = replace_whole_file(
      target.string(), bytes, exists ? (old.st_mode & 07777) : new_file_mode(), exists ? &old : nullptr);
  if (failure.status != 0) {
    error =
        path.string() + ": " +
        (failure.at_temporary ? "cannot make a temporary file in " + folder.string() + ": " : std::string()) +
        reason(failure.status);
    return false;
  }
  return true;
}

}  // namespace kord::commands
