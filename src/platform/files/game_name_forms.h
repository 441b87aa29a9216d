// The names of the game's files and the files of the current folder that carry
// them, so that nothing but an editor's save ever writes over one.
#pragma once

#include <sys/types.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kord {

// The forms of the game files' names, letters in upper case and '#' for a digit: the
// map set, map movement, scenario, equipment and names files.
inline constexpr std::array<std::string_view, 5> kGameFileNameForms{"MAP##.SET", "MAP##.STM", "GAME0##.SCN",
                                                                    "KORDEQUP.EQP", "MAPNAMES.STR"};

// Whether `name` has `form` (one of kGameFileNameForms), its letters in either case, as
// DOS took them. The digits at the form's '#' go to `digits` when it is given.
bool has_name_form(std::string_view name, std::string_view form, std::string* digits = nullptr);

// Whether the last part of a path has the form of a game file's name, in any case:
// MAPnn.SET, MAPnn.STM, GAME0nn.SCN, KORDEQUP.EQP, MAPNAMES.STR, each also with the
// "~" of its backup copy behind it.
bool has_game_file_form(std::string_view path);

// A file as the system tells files apart: its device and inode.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

// The files of the current folder whose names have a game file's form, as they are
// reached from there (a symbolic link counts as the file it leads to).
std::vector<FileId> game_files_in_current_folder();
// The same for the folder `folder`, and for the folder open as `folder_fd`.
std::vector<FileId> game_files_in_folder(const std::string& folder);
std::vector<FileId> game_files_in_folder(int folder_fd);

// Why a file that is no game file (a listing, a picture, a document) may not be
// written at a name. Every writer of such a file asks this one question first, of the
// name as an OutputFile resolved it (OutputFile::refusal, output_file.h), so that none
// of them ever replaces a game file or the backup that undoes a run.
enum class OutputRefusal : unsigned char {
  none,
  game_file_name,           // the name has a game file's form, or its backup's, in any case
  leads_to_game_file_name,  // a symbolic link whose final target (after every link) has such a name
  game_file,  // the file there is one of the game files of one of `folders` (a link, a hard link)
};

}  // namespace kord
