// The write permission of a game file: its mode bits first, then the system's say.
#include "platform/files/write_permission.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kord {

int write_permission_at(int folder, const std::string& name) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, 0) != 0) {
    return errno;
  }
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return EACCES;
  }
  // With the effective user's rights, as an open would have them.
  return ::faccessat(folder, name.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int write_permission(const std::string& path) { return write_permission_at(AT_FDCWD, path); }

}  // namespace kord
