// An output resolved once and written through its folder's descriptor: new files,
// kept permissions and owner, links, failures that leave the old file and no
// temporary file, and a name that changes between the check and the write.
#include "platform/files/output_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/temporary_files.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord {
namespace {

using test::Bytes;

std::set<std::string> folder_entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct stat stat_of(const char* path) {
  struct stat st {};
  EXPECT_EQ(::stat(path, &st), 0) << path;
  return st;
}

// Sets the umask for the lifetime of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

// `bytes` put at `path` through one OutputFile; the status of the open or of the
// replacement.
int put(const char* path, const Bytes& bytes) {
  OutputFile output;
  if (const int status = output.open(path); status != 0) {
    return status;
  }
  return output.replace(bytes).status;
}

TEST(OutputFile, CreatesAMissingFileWithTheModeTheUmaskLeaves) {
  test::TempDir dir;
  struct Case {
    mode_t mask;
    mode_t mode;
  };
  for (const Case& c : {Case{022, 0644}, {027, 0640}, {0, 0666}, {077, 0600}}) {
    SCOPED_TRACE(c.mode);
    const Umask umask(c.mask);
    const Bytes bytes{1, 2, 3, 0, 255};
    ASSERT_EQ(put("map.png", bytes), 0);
    EXPECT_EQ(test::read_bytes("map.png"), bytes);
    EXPECT_EQ(stat_of("map.png").st_mode & 07777, c.mode);
    EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"map.png"});
    std::filesystem::remove("map.png");
  }
}

TEST(OutputFile, ReplacingKeepsTheOldModeAndPutsANewFileInPlace) {
  test::TempDir dir;
  const Umask umask(022);
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}, mode_t{0444}}) {
    SCOPED_TRACE(mode);
    test::write_bytes("map.json", Bytes(300, 0xAA));
    ASSERT_EQ(::chmod("map.json", mode), 0);
    const ino_t old_inode = stat_of("map.json").st_ino;
    // A reader that has the old file open keeps reading the old bytes.
    std::FILE* reader = std::fopen("map.json", "rb");
    ASSERT_NE(reader, nullptr);

    const Bytes bytes(17, 0x42);
    ASSERT_EQ(put("map.json", bytes), 0);
    EXPECT_EQ(test::read_bytes("map.json"), bytes);
    const struct stat st = stat_of("map.json");
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_NE(st.st_ino, old_inode);
    EXPECT_EQ(std::fgetc(reader), 0xAA);
    std::fclose(reader);
    EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"map.json"});
    std::filesystem::remove("map.json");
  }
}

TEST(OutputFile, ReplacingKeepsTheOldOwnerWhereItMay) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file to another owner";
  }
  test::TempDir dir;
  test::write_bytes("lists.json", Bytes(10, 1));
  ASSERT_EQ(::chown("lists.json", 4321, 8765), 0);
  ASSERT_EQ(put("lists.json", Bytes(3, 2)), 0);
  const struct stat st = stat_of("lists.json");
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
}

TEST(OutputFile, ALinkStaysALinkAndTheFileItsChainEndsAtIsReplaced) {
  test::TempDir dir;
  std::filesystem::create_directories("store/pictures");
  test::write_bytes("store/pictures/map.png", Bytes(8, 1));
  ASSERT_EQ(::chmod("store/pictures/map.png", 0640), 0);
  std::filesystem::create_symlink("pictures/map.png", "store/latest.png");
  std::filesystem::create_symlink("store/latest.png", "map.png");
  const Bytes bytes{9, 8, 7};
  ASSERT_EQ(put("map.png", bytes), 0);
  EXPECT_TRUE(std::filesystem::is_symlink("map.png"));
  EXPECT_TRUE(std::filesystem::is_symlink("store/latest.png"));
  EXPECT_EQ(test::read_bytes("store/pictures/map.png"), bytes);
  EXPECT_EQ(stat_of("store/pictures/map.png").st_mode & 07777, 0640u);
  EXPECT_EQ(folder_entries(dir.path() / "store/pictures"), std::set<std::string>{"map.png"});
}

TEST(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  test::TempDir dir;
  const Bytes old(64, 0x5A);
  test::write_bytes("map.json", old);
  ASSERT_EQ(::chmod("map.json", 0640), 0);

  // A file size limit makes the write itself fail, as a full disk would.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  limit.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int status = put("map.json", Bytes(5000, 1));
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(status, EFBIG);
  EXPECT_EQ(test::read_bytes("map.json"), old);
  EXPECT_EQ(stat_of("map.json").st_mode & 07777, 0640u);
  EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"map.json"});
  EXPECT_EQ(temporary_files::entered(), 0);
}

TEST(OutputFile, AnEmptyFileIsAFile) {
  test::TempDir dir;
  test::write_bytes("map.json", Bytes(52, 3));
  ASSERT_EQ(put("map.json", {}), 0);
  EXPECT_TRUE(test::read_bytes("map.json").empty());
}

// The output guard on the name as it was resolved: a game file's name (or its backup's)
// in any case, at the name or at any link of its chain, a link that leads nowhere, and
// a game file reached under another name: one of `folders` (the -C and start folders
// of a command), of the name's own folder, or of the folder its last link is in. The
// status of the open goes with it, as a writer sees both.
TEST(OutputFile, TheGuardRefusesByTheNameTheLinksOfItsChainAndTheFileReached) {
  test::TempDir dir;
  std::filesystem::create_directory("game");
  test::write_bytes("game/MAP05.SET", Bytes(3, 1));
  test::write_bytes("notes.txt", Bytes(1, 2));
  std::filesystem::create_symlink("game/MAP05.SET", "pic.png");
  std::filesystem::create_symlink("step.txt", "chain.png");
  std::filesystem::create_symlink("game/kordequp.eqp~", "step.txt");  // leads nowhere yet
  test::write_bytes("plain.txt", Bytes(1, 3));
  std::filesystem::create_symlink("../plain.txt", "game/Game001.scn");
  std::filesystem::create_symlink("game/Game001.scn", "middle.png");  // ends at plain.txt
  std::filesystem::create_symlink("nowhere.txt", "dangling.png");
  std::filesystem::create_hard_link("game/MAP05.SET", "hard.png");
  std::filesystem::create_hard_link("game/MAP05.SET", "game/copy.png");
  std::filesystem::create_symlink("game/copy.png", "far.png");
  const std::vector<std::string> here{"."};
  const std::vector<std::string> both{".", "game"};
  struct Case {
    const char* path;
    const std::vector<std::string>& folders;
    int status;
    OutputRefusal refusal;
  };
  for (const Case& c : {Case{"MAP05.SET~", here, 0, OutputRefusal::game_file_name},
                        {"out/Map05.set", here, ENOENT, OutputRefusal::game_file_name},
                        {"mapnames.STR", here, 0, OutputRefusal::game_file_name},
                        {"pic.png", here, 0, OutputRefusal::leads_to_game_file_name},
                        {"chain.png", here, ENOENT, OutputRefusal::leads_to_game_file_name},
                        {"middle.png", both, 0, OutputRefusal::leads_to_game_file_name},
                        {"dangling.png", both, ENOENT, OutputRefusal::none},
                        {"hard.png", here, 0, OutputRefusal::none},
                        {"hard.png", both, 0, OutputRefusal::game_file},
                        {"game/copy.png", here, 0, OutputRefusal::game_file},
                        {"far.png", here, 0, OutputRefusal::game_file},
                        {"notes.txt", both, 0, OutputRefusal::none},
                        {"new.png", both, 0, OutputRefusal::none}}) {
    SCOPED_TRACE(c.path);
    OutputFile output;
    EXPECT_EQ(output.open(c.path), c.status);
    EXPECT_EQ(output.refusal(c.folders), c.refusal);
  }
}

// The guard passes out/pic.png, a new name; before the write a program that may write
// in the folder puts a link to a game file in its place, or a link to the game folder
// in the place of out. A link at the name is either refused (the last look finds the
// name changed) or replaced as a name; the folder is the one opened. The game file is
// never written.
TEST(OutputFile, ANameThatBecameALinkToAGameFileAfterTheCheckIsNeverFollowed) {
  const Bytes game_file(165, 0x11);
  const Bytes picture(10, 0x89);
  struct Case {
    const char* what;
    OutputStep swap_at;
    bool folder;  // out swapped, not out/pic.png
    int status;
  };
  for (const Case& c : {Case{"the name, before the last look", OutputStep::last_look, false, ESTALE},
                        {"the name, after the last look", OutputStep::rename, false, 0},
                        {"the folder", OutputStep::last_look, true, 0}}) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    std::filesystem::create_directories("game");
    std::filesystem::create_directories("out");
    test::write_bytes("game/MAP05.SET", game_file);
    const std::string folders[] = {"game"};
    OutputFile output([&](OutputStep step) {
      if (step != c.swap_at) {
        return;
      }
      if (c.folder) {
        std::filesystem::rename("out", "was-out");
        std::filesystem::create_directory_symlink("game", "out");
        std::filesystem::create_symlink("MAP05.SET", "game/pic.png");
      } else {
        std::filesystem::create_symlink("../game/MAP05.SET", "out/pic.png");
      }
    });
    ASSERT_EQ(output.open("out/pic.png"), 0);
    ASSERT_EQ(output.refusal(folders), OutputRefusal::none);
    const ReplaceFailure failure = output.replace(picture);
    EXPECT_EQ(failure.status, c.status);
    EXPECT_EQ(failure.at_last_look, c.status != 0);
    EXPECT_EQ(test::read_bytes("game/MAP05.SET"), game_file);
    EXPECT_EQ(temporary_files::entered(), 0);
    const char* const written = c.folder ? "was-out/pic.png" : "out/pic.png";
    if (c.status == 0) {
      EXPECT_FALSE(std::filesystem::is_symlink(written));
      EXPECT_EQ(test::read_bytes(written), picture);
    } else {
      EXPECT_TRUE(std::filesystem::is_symlink(written));
    }
    EXPECT_EQ(folder_entries(c.folder ? "was-out" : "out"), std::set<std::string>{"pic.png"});
  }
}

// The listing's name passes the guard; before it is opened a program that may write in
// the folder puts a link to a game file, or another name of one, in its place. The
// listing opens only what was checked: the name is refused and the game file is never
// opened, so never emptied.
TEST(OutputFile, TheListingOpensOnlyTheFileTheGuardChecked) {
  const Bytes game_file(165, 0x11);
  struct Case {
    const char* what;
    bool listing_there;  // list.txt is an ordinary file when it is checked
    bool hard_link;      // swapped for a hard link of the game file, not a symbolic one
  };
  for (const Case& c : {Case{"a new name, then a link", false, false},
                        {"a file, then a link", true, false},
                        {"a file, then another name of the game file", true, true}}) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    std::filesystem::create_directories("game");
    test::write_bytes("game/MAP05.SET", game_file);
    if (c.listing_there) {
      test::write_bytes("game/list.txt", Bytes(3, 'x'));
    }
    bool swapped = false;
    PosixFileService files;
    files.set_listing_seam([&](OutputStep step) {
      if (step != OutputStep::open_in_place) {
        return;
      }
      std::filesystem::remove("game/list.txt");
      if (c.hard_link) {
        std::filesystem::create_hard_link("game/MAP05.SET", "game/list.txt");
      } else {
        std::filesystem::create_symlink("MAP05.SET", "game/list.txt");
      }
      swapped = true;
    });
    int handle = -1;
    EXPECT_EQ(files.open_listing("game/list.txt", handle), FileService::kGameFileStatus);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(test::read_bytes("game/MAP05.SET"), game_file);
  }
}

}  // namespace
}  // namespace kord
