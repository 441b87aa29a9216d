// Game file names by their form, and the game files of the current folder.
#include "platform/files/game_name_forms.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support/bytes.h"
#include "support/session.h"

namespace kord {
namespace {

TEST(GameNameForms, GameFileFormsInAnyCaseAndTheirBackups) {
  struct Case {
    const char* name;
    bool game_file;
  };
  for (const Case& c : {Case{"MAP00.SET", true},     {"map99.stm", true},
                        {"Map05.Set~", true},        {"GAME017.SCN", true},
                        {"game000.scn~", true},      {"KordEqup.Eqp", true},
                        {"mapnames.str", true},      {"../other/MAP12.SET", true},
                        {"dir/MAPNAMES.STR/", true}, {"MAP0.SET", false},
                        {"MAP000.SET", false},       {"MAPAB.SET", false},
                        {"GAME117.SCN", false},      {"GAME17.SCN", false},
                        {"MAP00.SET.txt", false},    {"MAP00.SET~~", false},
                        {"MAP00.SEX", false},        {"MAP00.SET/x", false},
                        {"KORDEQUP.EQP ", false},    {"", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(has_game_file_form(c.name), c.game_file);
  }
}

FileId id_of(const char* name) {
  struct stat st {};
  EXPECT_EQ(::stat(name, &st), 0) << name;
  return FileId{st.st_dev, st.st_ino};
}

TEST(GameNameForms, TheGameFilesOfTheFolderAreFoundByTheirNamesAndLinksFollowed) {
  test::TempDir dir;
  std::filesystem::create_directory("elsewhere");
  test::write_bytes("elsewhere/names", test::Bytes(2, 0));
  test::write_bytes("map03.set", test::Bytes(1, 1));
  test::write_bytes("KORDEQUP.EQP~", test::Bytes(1, 2));
  test::write_bytes("notes.txt", test::Bytes(1, 3));
  test::write_bytes("MAP03.SET.bak", test::Bytes(1, 4));
  std::filesystem::create_symlink("elsewhere/names", "MAPNAMES.STR");
  std::filesystem::create_symlink("nowhere", "MAP04.STM");  // leads nowhere: no file
  std::vector<FileId> found = game_files_in_current_folder();
  std::vector<FileId> expected{id_of("map03.set"), id_of("KORDEQUP.EQP~"), id_of("elsewhere/names")};
  const auto order = [](const FileId& a, const FileId& b) { return a.inode < b.inode; };
  std::sort(found.begin(), found.end(), order);
  std::sort(expected.begin(), expected.end(), order);
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace kord
