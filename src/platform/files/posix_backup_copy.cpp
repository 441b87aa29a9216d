// The backup side of the file service on POSIX: the bytes of an open game file
// copied to its NAME~ through a temporary file and a rename, a block at a time.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/file_replace.h"
#include "platform/files/file_service.h"

namespace kord {

int PosixFileService::back_up_file(std::string_view name, int handle) {
  struct stat st {};
  if (::fstat(handle, &st) != 0) {
    return errno;
  }
  // The backup lies beside the name, a link's name included, never where a link leads;
  // and a link put at NAME~ is replaced, not followed.
  return replace_file_with(
             dos_file_name(name) + "~", [handle](int fd) { return copy_in_blocks(handle, fd); },
             st.st_mode & 07777, &st)
      .status;
}

}  // namespace kord
