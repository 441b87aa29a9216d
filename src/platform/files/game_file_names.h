// The names of the game's files and the files of the current folder that carry
// them, so that nothing but an editor's save ever writes over one.
#pragma once

#include <sys/types.h>

#include <string_view>
#include <vector>

namespace kord {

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

}  // namespace kord
