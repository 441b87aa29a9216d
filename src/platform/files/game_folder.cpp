// The game folder through its descriptor: fstatat and readlinkat without following,
// openat with O_NOFOLLOW, temporary files made with O_EXCL, renameat.
#include "platform/files/game_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/file_replace.h"
#include "platform/files/file_service.h"
#include "platform/files/game_name_forms.h"
#include "platform/files/write_permission.h"

namespace kord {
namespace {

bool same_state(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT);
}

// The target of the link `name` as a name in the folder `fd`, or empty when it leads
// out of the folder. A target with a folder in it counts when that folder is this
// one (an absolute link into the folder itself).
std::string name_in_folder(int fd, const std::string& target) {
  std::string_view rest = target;
  while (rest.starts_with("./")) {
    rest.remove_prefix(2);
  }
  const std::size_t slash = rest.rfind('/');
  if (slash == std::string_view::npos) {
    return rest == "." || rest == ".." ? "" : std::string(rest);
  }
  const std::string folder(slash == 0 ? std::string("/") : std::string(rest.substr(0, slash)));
  const std::string last(rest.substr(slash + 1));
  struct stat here {};
  struct stat there {};
  if (last.empty() || last == "." || last == ".." || ::fstat(fd, &here) != 0 ||
      ::fstatat(fd, folder.c_str(), &there, 0) != 0 || here.st_dev != there.st_dev ||
      here.st_ino != there.st_ino) {
    return "";
  }
  return last;
}

}  // namespace

GameFolder::~GameFolder() {
  remove_temporaries();
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

int GameFolder::open(const char* path) {
  fd_ = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd_ < 0 ? errno : 0;
}

bool GameFolder::look_up(std::string_view name, FolderEntry& entry, std::string& refusal) const {
  entry = FolderEntry{.name = std::string(name), .target = std::string(name)};
  if (::fstatat(fd_, entry.name.c_str(), &entry.st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) {
      return true;
    }
    refusal = std::strerror(errno);
    return false;
  }
  if (S_ISLNK(entry.st.st_mode)) {
    std::string target(4096, '\0');
    const ssize_t length = ::readlinkat(fd_, entry.name.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      refusal = "a link that cannot be read";
      return false;
    }
    target.resize(static_cast<std::size_t>(length));
    entry.link = true;
    entry.target = name_in_folder(fd_, target);
    if (entry.target.empty()) {
      refusal = "a link to a file in another folder";
      return false;
    }
    if (has_game_file_form(entry.target)) {
      refusal = "a link to another game file of the folder (" + entry.target + ")";
      return false;
    }
    if (::fstatat(fd_, entry.target.c_str(), &entry.st, AT_SYMLINK_NOFOLLOW) != 0) {
      refusal = "a link that leads nowhere";
      return false;
    }
  }
  if (!S_ISREG(entry.st.st_mode)) {
    refusal = S_ISLNK(entry.st.st_mode) ? "a link to a link" : "not a regular file";
    return false;
  }
  entry.exists = true;
  return true;
}

int GameFolder::read(const FolderEntry& entry, std::uint64_t max_size, std::vector<std::uint8_t>& bytes,
                     int& fd) const {
  fd = ::openat(fd_, entry.target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    return errno;
  }
  if (!same_state(st, entry.st)) {
    return ESTALE;  // not the file looked up: something took its place
  }
  if (static_cast<std::uint64_t>(st.st_size) > max_size) {
    return EFBIG;
  }
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      return errno;
    }
    if (n == 0) {
      return ESTALE;  // shorter than it was a moment ago
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

bool GameFolder::writable(const FolderEntry& entry) const {
  // The editors' rule: a file with no write permission for anybody is read only to
  // root as well.
  return !entry.exists || write_permission_at(fd_, entry.target) == 0;
}

int GameFolder::write_temporary(const FolderEntry& entry, std::span<const std::uint8_t> bytes,
                                std::string& temporary) {
  if (const int status = step(FolderStep::write, entry.name); status != 0) {
    return status;
  }
  int fd = -1;
  if (const int status = make_temporary(fd_, entry.target, temporary, fd); status != 0) {
    return status;
  }
  temporaries_.push_back({temporary, temporary_files::Entry(fd_, temporary.c_str())});
  int status = write_from_start(fd, bytes);
  if (status == 0 && entry.exists) {
    take_owner(fd, entry.st);
  }
  if (status == 0 &&
      (::fchmod(fd, entry.exists ? entry.st.st_mode & 07777 : new_file_mode()) != 0 || ::fsync(fd) != 0)) {
    status = errno;
  }
  if (::close(fd) != 0 && status == 0 && errno != EINTR) {
    status = errno;
  }
  if (status != 0) {
    ::unlinkat(fd_, temporary.c_str(), 0);
    temporaries_.pop_back();
  }
  return status;
}

bool GameFolder::unchanged(const FolderEntry& entry) const {
  FolderEntry now;
  std::string refusal;
  if (!look_up(entry.name, now, refusal) || now.exists != entry.exists || now.link != entry.link ||
      now.target != entry.target) {
    return false;
  }
  return !entry.exists || same_state(now.st, entry.st);
}

int GameFolder::rename_into(const std::string& temporary, const FolderEntry& entry) {
  if (const int status = step(FolderStep::rename, entry.name); status != 0) {
    return status;
  }
  if (::renameat(fd_, temporary.c_str(), fd_, entry.target.c_str()) != 0) {
    return errno;
  }
  std::erase_if(temporaries_, [&](const Temporary& t) { return t.name == temporary; });
  return 0;
}

void GameFolder::remove_temporaries() {
  for (const Temporary& t : temporaries_) {
    ::unlinkat(fd_, t.name.c_str(), 0);
  }
  temporaries_.clear();
}

int GameFolder::sync() const {
  // Some file systems cannot sync a folder (EINVAL); the renames have happened anyway.
  return ::fsync(fd_) != 0 && errno != EINVAL ? errno : 0;
}

}  // namespace kord
