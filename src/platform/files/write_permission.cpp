// The write permission of a game file: its mode bits first, then the system's say.
#include "platform/files/write_permission.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kord {

int write_permission(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno;
  }
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    return EACCES;
  }
  return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

}  // namespace kord
