// The mark of a save under way on POSIX: a small text file beside the game file, put
// whole through a temporary file and a rename, so that a crash leaves it whole or not
// there; its one line says what a user who finds it needs to know.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/files/file_replace.h"
#include "platform/files/file_service.h"

namespace kord {
namespace {

constexpr std::string_view kBackupBefore = "~ IS THE FILE BEFORE IT";
// Enough of a mark to find its text in; a mark is one short line.
constexpr std::size_t kMarkReadSize = 256;

std::string mark_path(std::string_view name) { return dos_file_name(name) + std::string(kSaveMarkSuffix); }

std::string mark_text(const std::string& file, SaveMark mark) {
  std::string text = "A SAVE OF " + file + " IS UNDER WAY; ";
  text += mark == SaveMark::backup_before ? file + std::string(kBackupBefore)
                                          : "NO BACKUP HOLDS THE FILE BEFORE IT";
  return text + "\n";
}

void sync_current_folder() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

int PosixFileService::put_save_mark(std::string_view name, SaveMark mark) {
  const std::string file = dos_file_name(name);
  const std::string path = mark_path(name);
  remove_stale_temporaries(file + "~");
  remove_stale_temporaries(path);
  const std::string text = mark_text(file, mark);
  return replace_whole_file(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, 0644)
      .status;
}

int PosixFileService::find_save_mark(std::string_view name, SaveMark& mark) {
  mark = SaveMark::none;
  const std::string path = mark_path(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return errno == ENOENT || errno == ELOOP ? 0 : errno;  // a link there is none of ours
  }
  struct stat st {};
  std::string text(kMarkReadSize, '\0');
  ssize_t n = -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    n = ::pread(fd, text.data(), text.size(), 0);
  }
  const int status = n < 0 && errno != 0 ? errno : 0;
  ::close(fd);
  if (!S_ISREG(st.st_mode)) {
    return 0;  // a folder or a device of that name is no mark
  }
  if (n < 0) {
    return status;
  }
  text.resize(static_cast<std::size_t>(n));
  // A mark cut short while it was put says nothing of the backup: none is promised.
  mark = text.find(dos_file_name(name) + std::string(kBackupBefore)) != std::string::npos
             ? SaveMark::backup_before
             : SaveMark::no_backup;
  return 0;
}

int PosixFileService::remove_save_mark(std::string_view name) {
  if (::unlink(mark_path(name).c_str()) != 0 && errno != ENOENT) {
    return errno;
  }
  sync_current_folder();
  return 0;
}

}  // namespace kord
