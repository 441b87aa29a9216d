// The backup side of the file service on POSIX: the bytes of an open game file
// copied to its NAME~ through a temporary file and a rename.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_replace.h"
#include "platform/files/file_service.h"

namespace kord {
namespace {

// The whole file behind `fd`, read from its start to its end.
int read_whole(int fd, std::uint64_t size_hint, std::vector<std::uint8_t>& bytes) {
  bytes.resize(size_hint);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      bytes.resize(bytes.size() + 4096);  // the file may have grown since its size was taken
    }
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (n == 0) {
      bytes.resize(done);
      return 0;
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

int PosixFileService::back_up_file(std::string_view name, int handle) {
  struct stat st {};
  if (::fstat(handle, &st) != 0) {
    return errno;
  }
  std::vector<std::uint8_t> bytes;
  if (const int status = read_whole(handle, static_cast<std::uint64_t>(st.st_size), bytes); status != 0) {
    return status;
  }
  // The backup lies beside the name, a link's name included, never where a link leads;
  // and a link put at NAME~ is replaced, not followed.
  return replace_whole_file(dos_file_name(name) + "~", bytes, st.st_mode & 07777, &st).status;
}

}  // namespace kord
