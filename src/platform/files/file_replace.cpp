// Replacing a file whole: temporary file, owner and permissions, fsync, rename.
#include "platform/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <random>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/temporary_files.h"

namespace kord {

int write_from_start(int fd, std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kRun = std::size_t{1} << 30;
  for (std::size_t done = 0; done < bytes.size(); done += kRun) {
    const auto count = static_cast<std::uint32_t>(std::min(kRun, bytes.size() - done));
    if (const int status = write_fully(::pwrite, fd, done, count, bytes.data() + done); status != 0) {
      return status;
    }
  }
  return 0;
}

void take_owner(int fd, const struct stat& owner_of) {
  if (::fchown(fd, owner_of.st_uid, owner_of.st_gid) != 0) {
    // Only root may give a file away; anybody else keeps the old group where they
    // may, and otherwise the new file is simply their own.
    const int ignored = ::fchown(fd, static_cast<uid_t>(-1), owner_of.st_gid);
    static_cast<void>(ignored);
  }
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

FolderAndName split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return {slash == std::string::npos ? "."
          : slash == 0               ? "/"
                                     : path.substr(0, slash),
          slash == std::string::npos ? path : path.substr(slash + 1)};
}

ReplaceFailure replace_whole_file(const std::string& path, std::span<const std::uint8_t> bytes,
                                  mode_t permissions, const struct stat* owner_of) {
  return replace_file_with(
      path, [bytes](int fd) { return write_from_start(fd, bytes); }, permissions, owner_of);
}

int copy_in_blocks(int from, int to) {
  const std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[kCopyBlockSize]);
  std::uint64_t done = 0;
  for (;;) {
    const ssize_t n = ::pread(from, block.get(), kCopyBlockSize, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (n == 0) {
      return 0;  // the end of the file as it is now, grown or not since its size was taken
    }
    const auto count = static_cast<std::uint32_t>(n);
    if (const int status = write_fully(::pwrite, to, done, count, block.get()); status != 0) {
      return status;
    }
    done += count;
  }
}

bool is_temporary_of(std::string_view entry, std::string_view name) {
  constexpr std::size_t kLetters = 6;  // what make_temporary puts after the name
  if (entry.size() != name.size() + 2 + kLetters || entry.front() != '.' ||
      entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.') {
    return false;
  }
  return std::all_of(entry.end() - kLetters, entry.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

int remove_stale_temporaries(const std::string& path) {
  const FolderAndName place = split_path(path);
  std::vector<std::string> stale;
  {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(place.folder.c_str()), ::closedir);
    if (!dir) {
      return 0;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
      if (is_temporary_of(entry->d_name, place.name)) {
        stale.emplace_back(place.folder + "/" + entry->d_name);
      }
    }
  }
  int removed = 0;
  for (const std::string& file : stale) {
    struct stat st {};
    // Only a file: a folder or a link of that name is nothing this program made.
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(file.c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

int make_temporary(int folder_fd, const std::string& name, std::string& temporary, int& fd) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  fd = -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = "." + name + ".";
    for (int i = 0; i < 6; ++i) {
      temporary += kLetters[pick(device)];
    }
    fd = ::openat(folder_fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      return 0;
    }
    if (errno != EEXIST) {
      return errno;
    }
  }
  return EEXIST;
}

ReplaceFailure replace_file_with(const std::string& path, const FileContent& content, mode_t permissions,
                                 const struct stat* owner_of) {
  const auto [folder, name] = split_path(path);
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) {
    return {.status = errno, .at_temporary = true};
  }
  const ReplaceFailure failure = replace_in_folder(folder_fd, name, content, permissions, owner_of);
  ::close(folder_fd);
  return failure;
}

ReplaceFailure replace_in_folder(int folder_fd, const std::string& name, const FileContent& content,
                                 mode_t permissions, const struct stat* owner_of, const LastLook& last_look) {
  std::string temp;
  int fd = -1;
  if (const int status = make_temporary(folder_fd, name, temp, fd); status != 0) {
    return {.status = status, .at_temporary = true};
  }
  // Removed by a signal that ends the command before the rename or the removal below.
  const temporary_files::Entry entry(folder_fd, temp.c_str());
  const auto removed = [&](ReplaceFailure failure) {
    ::unlinkat(folder_fd, temp.c_str(), 0);
    return failure;
  };
  const auto fail = [&](int status) {
    ::close(fd);
    return removed({.status = status});
  };
  if (const int status = content(fd); status != 0) {
    return fail(status);
  }
  if (owner_of != nullptr) {
    take_owner(fd, *owner_of);
  }
  if (::fchmod(fd, permissions) != 0 || ::fsync(fd) != 0) {
    return fail(errno);
  }
  if (::close(fd) != 0) {
    return removed({.status = errno});
  }
  if (last_look) {
    if (const int status = last_look(); status != 0) {
      return removed({.status = status, .at_last_look = true});
    }
  }
  if (::renameat(folder_fd, temp.c_str(), folder_fd, name.c_str()) != 0) {
    return removed({.status = errno});
  }
  // Some file systems cannot sync a folder (EINVAL); the rename has happened anyway.
  ::fsync(folder_fd);
  return {};
}

}  // namespace kord
