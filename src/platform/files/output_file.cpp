// An output resolved once by descriptors: openat for each folder, fstatat and
// readlinkat without following, the new file written and renamed in the last folder.
#include "platform/files/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/file_service.h"

namespace kord {
namespace {

// The system gives up on a chain of more than 40 links; so does this.
constexpr int kMaxLinks = 40;

bool contains(const std::vector<FileId>& files, const FileId& id) {
  return std::find(files.begin(), files.end(), id) != files.end();
}

// A folder of the path or of a link, opened to look up names in it. For a file written
// in place a folder the user may write in but not read (a drop folder) is opened only
// to be searched (O_PATH), as opening the name by path would have searched it; its
// game files cannot be listed then.
int open_folder(const std::string& folder, int at_fd, bool in_place) {
  const int fd = ::openat(at_fd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES || !in_place) {
    return fd;
  }
  return ::openat(at_fd, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

OutputFile::~OutputFile() {
  if (folder_fd_ >= 0) {
    ::close(folder_fd_);
  }
  if (at_fd_ >= 0) {
    ::close(at_fd_);
  }
}

int OutputFile::fail(int status, std::string failure) {
  failure_ = std::move(failure);
  return status;
}

int OutputFile::open(const std::string& path) {
  if (const int status = resolve(path, false); status != 0) {
    return status;
  }
  if (found_ && !S_ISREG(st_.st_mode)) {
    return fail(EINVAL, "not a regular file");
  }
  return 0;
}

int OutputFile::resolve(const std::string& path, bool in_place) {
  names_ = {path};
  const FolderAndName place = split_path(path);
  folder_text_ = place.folder;
  folder_fd_ = open_folder(place.folder, AT_FDCWD, in_place);
  if (folder_fd_ < 0) {
    return fail(errno, "cannot make a temporary file in " + place.folder + ": " + std::strerror(errno));
  }
  at_fd_ = ::fcntl(folder_fd_, F_DUPFD_CLOEXEC, 0);
  if (at_fd_ < 0) {
    return fail(errno, std::strerror(errno));
  }
  name_ = place.name;
  for (int links = 0;; ++links) {
    if (name_.empty() || name_ == "." || name_ == "..") {
      return fail(EISDIR, "not a regular file");
    }
    if (::fstatat(at_fd_, name_.c_str(), &st_, AT_SYMLINK_NOFOLLOW) != 0) {
      const int status = errno;
      if (status == ENOENT && links == 0) {
        return 0;  // a new file
      }
      // Nothing is created through a link that leads nowhere.
      return fail(status, (links > 0 ? "cannot follow the link: " : "") + std::string(std::strerror(status)));
    }
    if (!S_ISLNK(st_.st_mode)) {
      found_ = true;
      exists_ = S_ISREG(st_.st_mode);
      return 0;
    }
    if (links == kMaxLinks) {
      return fail(ELOOP, std::string("cannot follow the link: ") + std::strerror(ELOOP));
    }
    std::string target(static_cast<std::size_t>(st_.st_size > 0 ? st_.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlinkat(at_fd_, name_.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      const int status = length < 0 ? errno : ENAMETOOLONG;
      return fail(status, std::string("cannot follow the link: ") + std::strerror(status));
    }
    target.resize(static_cast<std::size_t>(length));
    names_.push_back(target);
    const FolderAndName next = split_path(target);
    const int next_fd = open_folder(next.folder, at_fd_, in_place);
    if (next_fd < 0) {
      return fail(errno, std::string("cannot follow the link: ") + std::strerror(errno));
    }
    ::close(at_fd_);
    at_fd_ = next_fd;
    if (next.folder != ".") {
      folder_text_ = next.folder.starts_with('/') || folder_text_ == "." ? next.folder
                                                                         : folder_text_ + "/" + next.folder;
    }
    name_ = next.name;
  }
}

int OutputFile::open_resolved(int flags, int& fd) const {
  if (at_fd_ < 0 || name_.empty()) {
    return EBADF;
  }
  step(OutputStep::open_in_place);
  const int opened =
      ::openat(at_fd_, name_.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | (found_ ? 0 : O_CREAT), 0666);
  if (opened < 0) {
    // The name was no link when it was resolved: a link there now came since.
    return errno == ELOOP ? ESTALE : errno;
  }
  struct stat now {};
  if (::fstat(opened, &now) != 0) {
    const int status = errno;
    ::close(opened);
    return status;
  }
  if (found_ ? now.st_dev != st_.st_dev || now.st_ino != st_.st_ino : !S_ISREG(now.st_mode)) {
    ::close(opened);
    return ESTALE;
  }
  fd = opened;
  return 0;
}

OutputRefusal OutputFile::refusal(std::span<const std::string> folders) const {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (has_game_file_form(names_[i])) {
      return i == 0 ? OutputRefusal::game_file_name : OutputRefusal::leads_to_game_file_name;
    }
  }
  if (!exists_) {
    return OutputRefusal::none;
  }
  const FileId id{st_.st_dev, st_.st_ino};
  for (const std::string& folder : folders) {
    if (contains(game_files_in_folder(folder), id)) {
      return OutputRefusal::game_file;
    }
  }
  for (const int fd : {folder_fd_, at_fd_}) {
    if (fd >= 0 && contains(game_files_in_folder(fd), id)) {
      return OutputRefusal::game_file;
    }
  }
  return OutputRefusal::none;
}

ReplaceFailure OutputFile::replace(std::span<const std::uint8_t> bytes) {
  return replace([bytes](int fd) { return write_from_start(fd, bytes); });
}

ReplaceFailure OutputFile::replace(const FileContent& content) {
  if (at_fd_ < 0 || !failure_.empty()) {
    return {.status = EBADF, .at_temporary = true};
  }
  const auto last_look = [this]() {
    step(OutputStep::last_look);
    struct stat now {};
    const bool there = ::fstatat(at_fd_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there && errno != ENOENT) {
      return errno;
    }
    if (there != exists_ ||
        (there && (now.st_dev != st_.st_dev || now.st_ino != st_.st_ino || !S_ISREG(now.st_mode)))) {
      return ESTALE;
    }
    step(OutputStep::rename);
    return 0;
  };
  return replace_in_folder(at_fd_, name_, content, exists_ ? st_.st_mode & 07777 : new_file_mode(),
                           exists_ ? &st_ : nullptr, last_look);
}

}  // namespace kord
