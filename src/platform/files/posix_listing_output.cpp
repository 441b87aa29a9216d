// The listing side of the file service on POSIX: a listing name resolved once and
// opened where it was checked, without waiting and never over a game file; the
// printer's spool file, and its removal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/files/file_service.h"
#include "platform/files/game_name_forms.h"
#include "platform/files/output_file.h"

namespace kord {
namespace {

bool is_game_file(const struct stat& st, const std::vector<FileId>& game_files) {
  return std::find(game_files.begin(), game_files.end(), FileId{st.st_dev, st.st_ino}) != game_files.end();
}

// Closes `fd` and passes `status` on.
int give_up(int fd, int status) {
  ::close(fd);
  return status;
}

}  // namespace

int PosixFileService::open_listing(std::string_view name, int& handle) {
  static const std::string kCurrentFolder[] = {"."};
  // The name is resolved once; the guard checks what was resolved, and that is what
  // is opened, by its folder's descriptor.
  OutputFile output(listing_seam_);
  const int resolved = output.resolve(std::string(name));
  if (output.refusal(kCurrentFolder) != OutputRefusal::none) {
    return kGameFileStatus;
  }
  if (resolved != 0) {
    return resolved;  // nothing is created through a link that leads nowhere
  }
  const std::vector<FileId> game_files = game_files_in_current_folder();
  // Without O_TRUNC, so that a game file found only now is left as it is; without
  // waiting, for a FIFO.
  int fd = -1;
  if (const int status = output.open_resolved(O_WRONLY | O_NONBLOCK | O_NOCTTY, fd); status != 0) {
    // A name that holds something else than what the guard passed is refused as the
    // guard refuses: it may now lead to a game file.
    return status == ESTALE ? kGameFileStatus : status;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return give_up(fd, errno);
  }
  if (is_game_file(st, game_files)) {
    return give_up(fd, kGameFileStatus);
  }
  // A regular file is replaced; a character device such as /dev/null is written to.
  // Anything else (a FIFO that has a reader, a block device) is no listing file.
  if (S_ISREG(st.st_mode)) {
    if (::ftruncate(fd, 0) != 0) {
      return give_up(fd, errno);
    }
  } else if (!S_ISCHR(st.st_mode)) {
    return give_up(fd, ENXIO);
  }
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    return give_up(fd, errno);
  }
  handle = fd;
  return 0;
}

int PosixFileService::open_spool(std::string_view folder, std::string& name, int& handle) {
  std::string path = std::string(folder) + "/kordedit-listing-XXXXXX";
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);  // mode 0600: the listing stays private
  if (fd < 0) {
    return errno;
  }
  name = path;
  handle = fd;
  return 0;
}

int PosixFileService::remove_file(std::string_view name) {
  return ::unlink(std::string(name).c_str()) == 0 ? 0 : errno;
}

}  // namespace kord
