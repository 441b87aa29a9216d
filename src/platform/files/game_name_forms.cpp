// Game file names by their form, and the game files of the current folder.
#include "platform/files/game_name_forms.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace kord {
namespace {

bool is_game_file_name(std::string_view name) {
  if (name.ends_with('~')) {
    name.remove_suffix(1);  // the backup copy of a game file
  }
  return std::any_of(kGameFileNameForms.begin(), kGameFileNameForms.end(),
                     [&](std::string_view form) { return has_name_form(name, form); });
}

}  // namespace

bool has_name_form(std::string_view name, std::string_view form, std::string* digits) {
  if (name.size() != form.size()) {
    return false;
  }
  if (digits != nullptr) {
    digits->clear();
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (form[i] == '#') {
      if (c < '0' || c > '9') {
        return false;
      }
      if (digits != nullptr) {
        digits->push_back(c);
      }
    } else if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != form[i]) {
      return false;
    }
  }
  return true;
}

bool has_game_file_form(std::string_view path) {
  while (path.ends_with('/')) {
    path.remove_suffix(1);
  }
  const auto slash = path.rfind('/');
  return is_game_file_name(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<FileId> game_files_in_current_folder() { return game_files_in_folder("."); }

std::vector<FileId> game_files_in_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return {};
  }
  std::vector<FileId> found = game_files_in_folder(fd);
  ::close(fd);
  return found;
}

std::vector<FileId> game_files_in_folder(int folder_fd) {
  std::vector<FileId> found;
  // fdopendir takes a descriptor of its own, which closedir closes.
  const int fd = ::openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return found;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), ::closedir);
  if (!dir) {
    ::close(fd);
    return found;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    struct stat st {};
    if (is_game_file_name(entry->d_name) && ::fstatat(fd, entry->d_name, &st, 0) == 0) {
      found.push_back(FileId{st.st_dev, st.st_ino});
    }
  }
  return found;
}

}  // namespace kord
