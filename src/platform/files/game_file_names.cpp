// Game file names by their form, and the game files of the current folder.
#include "platform/files/game_file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace kord {
namespace {

// Takes off one "~" at most: "MAP05.SET~" is tested as "MAP05.SET", while "MAP05.SET~~" keeps one
// and fits no form's length.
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
  // `digits` means something only after a true result: a wrong length leaves its old text, and
  // "MAP0X.SET" leaves "0" behind.
  if (digits != nullptr) {
    digits->clear();
  }
  // Only the name's letters are raised to upper case, so a form must be written in capitals to
  // match.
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
  // "maps/map05.set/" is judged by "map05.set"; a path of slashes alone ends up empty and fits no
  // form.
  while (path.ends_with('/')) {
    path.remove_suffix(1);
  }
  const auto slash = path.rfind('/');
  return is_game_file_name(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::vector<FileId> game_files_in_current_folder() { return game_files_in_folder("."); }

std::vector<FileId> game_files_in_folder(const std::string& folder) {
  std::vector<FileId> found;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return found;
  }
  // fdopendir takes the descriptor; closedir closes it.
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

OutputRefusal output_refusal(std::string_view path, std::span<const std::string> folders) {
  if (has_game_file_form(path)) {
    return OutputRefusal::game_file_name;
  }
  // Each link of the chain by hand: a link that leads nowhere yet would be created
  // through, so its target's name counts as much as an existing file's. The system
  // gives up on a chain of more than 40 links; so does the write that would follow.
  std::string at(path);
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      break;
    }
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      break;
    }
    target.resize(static_cast<std::size_t>(length));
    const std::size_t slash = at.rfind('/');
    at = target.starts_with('/') || slash == std::string::npos ? target : at.substr(0, slash + 1) + target;
    if (has_game_file_form(at)) {
      return OutputRefusal::leads_to_game_file_name;
    }
  }
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0) {
    return OutputRefusal::none;
  }
  const FileId id{st.st_dev, st.st_ino};
  for (const std::string& folder : folders) {
    const std::vector<FileId> game_files = game_files_in_folder(folder);
    if (std::find(game_files.begin(), game_files.end(), id) != game_files.end()) {
      return OutputRefusal::game_file;
    }
  }
  return OutputRefusal::none;
}

}  // namespace kord
