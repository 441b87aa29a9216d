// Game files found as DOS found them: the name as built first, else the one file
// whose name differs from it only in case.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/file_service.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord {
namespace {

using test::Bytes;

// The rows that create two files differing only in case need a file system that tells case apart.
TEST(DosFileNames, ChoosesTheFileByNameThenByNameIgnoringCase) {
  struct Case {
    std::vector<std::string> files;  // each holds its own name as its bytes
    std::string asked;
    std::string used;  // empty: the file is missing
  };
  const Case cases[] = {
      {{"MAP05.SET"}, "MAP05.SET", "MAP05.SET"},
      {{"map05.set"}, "MAP05.SET", "map05.set"},
      {{"Map05.Set"}, "MAP05.SET", "Map05.Set"},
      {{"MAP05.SET", "map05.set"}, "MAP05.SET", "MAP05.SET"},  // the exact name wins
      {{"map05.set", "Map05.Set"}, "MAP05.SET", ""},           // two matches: neither
      {{"map05.set"}, "MAP06.SET", ""},
      {{"map05.setx"}, "MAP05.SET", ""},
      {{"kordequp.eqp", "mapnames.str"}, "KORDEQUP.EQP", "kordequp.eqp"},
      {{"mapnames.str"}, "MAPNAMES.STR", "mapnames.str"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked + " among " + std::to_string(c.files.size()) + " files, first " + c.files[0]);
    // A new directory for each row, made before its files are written, keeps an earlier row's
    // names from counting as matches.
    test::TempDir dir;
    for (const std::string& name : c.files) {
      // The bytes show which file was opened: MAP05.SET and map05.set are both 9 long, so the size
      // alone could not tell them apart.
      test::write_bytes(name, Bytes(name.begin(), name.end()));
    }
    PosixFileService files;
    FileDetails details;
    const int exists = files.file_exists(c.asked, details);
    int handle = -1;
    // The existence check and the open are separate calls, and each must settle on the same file
    // or on none.
    const int opened = files.open_file(c.asked, OpenMode::read_write, handle);
    if (c.used.empty()) {
      EXPECT_EQ(exists, ENOENT);
      EXPECT_EQ(opened, ENOENT);
      continue;
    }
    ASSERT_EQ(exists, 0);
    EXPECT_EQ(details.size, c.used.size());
    ASSERT_EQ(opened, 0);
    Bytes read(c.used.size());
    EXPECT_EQ(files.read_file(handle, 0, static_cast<std::uint32_t>(read.size()), read.data()), 0);
    EXPECT_EQ(read, Bytes(c.used.begin(), c.used.end()));
    EXPECT_EQ(files.close_file(handle), 0);
  }
}

TEST(DosFileNames, WritesGoToTheFileFoundAndCreateNothing) {
  test::TempDir dir;
  test::write_bytes("game005.scn", Bytes{1, 2, 3, 4});
  PosixFileService files;
  int handle = -1;
  ASSERT_EQ(files.open_file("GAME005.SCN", OpenMode::read_write, handle), 0);
  const std::uint8_t byte = 9;
  // One byte at offset 2 replaces the 3. The bytes around it and the length stay, so the open must
  // not have truncated the file.
  ASSERT_EQ(files.write_file(handle, 2, 1, &byte), 0);
  ASSERT_EQ(files.close_file(handle), 0);
  EXPECT_EQ(test::read_bytes("game005.scn"), (Bytes{1, 2, 9, 4}));
  // Holds only where the file system tells case apart; elsewhere game005.scn would answer to this
  // name too.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "GAME005.SCN"));
}

TEST(DosFileNames, NamesWithADirectoryAreTakenAsTheyStand) {
  test::TempDir dir;
  std::filesystem::create_directory("sub");
  test::write_bytes("sub/map05.set", Bytes{1});
  // sub/map05.set differs only in case and would be the one match, yet a name with a directory
  // comes back unchanged.
  EXPECT_EQ(dos_file_name("sub/MAP05.SET"), "sub/MAP05.SET");
  EXPECT_EQ(dos_file_name(""), "");
}

}  // namespace
}  // namespace kord
