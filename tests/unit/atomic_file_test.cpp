// Replacing a file whole: new files, kept permissions and owner, links, and
// failures that leave the old file and no temporary file behind.
#include "commands/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "support/bytes.h"
#include "support/session.h"

namespace kord::commands {
namespace {

using test::Bytes;

// Exercises replace_file on the real file system. Each test works in its own TempDir, so the plain
// relative names resolve there, and then compares the bytes, what stat reports, or the folder's
// listing, where a forgotten temporary file would appear as an extra name. The umask, the file
// size limit and the signal handling belong to the whole process, so tests that change them put
// them back for those that follow.
std::set<std::string> folder_entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Follows links, so for a link it describes the target. A failed stat marks the test as failed but
// returns a zeroed struct and lets it go on.
struct stat stat_of(const char* path) {
  struct stat st {};
  EXPECT_EQ(::stat(path, &st), 0) << path;
  return st;
}

// Sets the umask for the lifetime of the object.
class Umask {
 public:
  // umask returns the mask it replaces, which is what the destructor restores.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

TEST(AtomicFile, CreatesAMissingFileWithTheModeTheUmaskLeaves) {
  test::TempDir dir;
  struct Case {
    mode_t mask;
    mode_t mode;
  };
  // The expected mode is 0666 without the mask's bits: 027 takes away group write and all access
  // for others, which leaves 0640.
  for (const Case& c : {Case{022, 0644}, {027, 0640}, {0, 0666}, {077, 0600}}) {
    SCOPED_TRACE(c.mode);
    const Umask umask(c.mask);
    const Bytes bytes{1, 2, 3, 0, 255};
    std::string error;
    ASSERT_TRUE(replace_file("MAP05.SET", bytes, error)) << error;
    EXPECT_EQ(test::read_bytes("MAP05.SET"), bytes);
    EXPECT_EQ(stat_of("MAP05.SET").st_mode & 07777, c.mode);
    EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"MAP05.SET"});
    // Without this the next case would replace a file and keep its mode instead of creating one
    // under the new mask.
    std::filesystem::remove("MAP05.SET");
  }
}

TEST(AtomicFile, ReplacingKeepsTheOldModeAndPutsANewFileInPlace) {
  test::TempDir dir;
  const Umask umask(022);
  // None of these is 0644, the mode a new file would get under this umask, so a mode that was not
  // carried over shows. 0444 covers a file that is itself read-only.
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}, mode_t{0444}}) {
    SCOPED_TRACE(mode);
    test::write_bytes("GAME005.SCN", Bytes(300, 0xAA));
    ASSERT_EQ(::chmod("GAME005.SCN", mode), 0);
    const ino_t old_inode = stat_of("GAME005.SCN").st_ino;
    // A reader that has the old file open keeps reading the old bytes.
    std::FILE* reader = std::fopen("GAME005.SCN", "rb");
    ASSERT_NE(reader, nullptr);

    // Shorter than the old 300 bytes, so a leftover tail would be noticed.
    const Bytes bytes(17, 0x42);
    std::string error;
    ASSERT_TRUE(replace_file("GAME005.SCN", bytes, error)) << error;
    EXPECT_EQ(test::read_bytes("GAME005.SCN"), bytes);
    const struct stat st = stat_of("GAME005.SCN");
    EXPECT_EQ(st.st_mode & 07777, mode);
    // The open reader keeps the old inode in use, so its number cannot be given to the new file
    // and the comparison is reliable.
    EXPECT_NE(st.st_ino, old_inode);
    // Nothing was read from the stream before the replacement, so this byte comes from the file
    // now and not from a buffer.
    EXPECT_EQ(std::fgetc(reader), 0xAA);
    std::fclose(reader);
    EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"GAME005.SCN"});
    std::filesystem::remove("GAME005.SCN");
  }
}

TEST(AtomicFile, ReplacingKeepsTheOldOwnerWhereItMay) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file to another owner";
  }
  test::TempDir dir;
  test::write_bytes("MAPNAMES.STR", Bytes(10, 1));
  // Numeric ids need no matching accounts on the machine.
  ASSERT_EQ(::chown("MAPNAMES.STR", 4321, 8765), 0);
  std::string error;
  ASSERT_TRUE(replace_file("MAPNAMES.STR", Bytes(3, 2), error)) << error;
  const struct stat st = stat_of("MAPNAMES.STR");
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
}

TEST(AtomicFile, ALinkStaysALinkAndItsFileIsReplaced) {
  test::TempDir dir;
  std::filesystem::create_directory("store");
  test::write_bytes("store/MAP05.STM", Bytes(8, 1));
  ASSERT_EQ(::chmod("store/MAP05.STM", 0640), 0);
  std::filesystem::create_symlink("store/MAP05.STM", "MAP05.STM");
  const Bytes bytes{9, 8, 7};
  std::string error;
  ASSERT_TRUE(replace_file("MAP05.STM", bytes, error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink("MAP05.STM"));
  // Read through the target's own path: had the link been swapped for a plain file, this would
  // still show the old bytes.
  EXPECT_EQ(test::read_bytes("store/MAP05.STM"), bytes);
  EXPECT_EQ(stat_of("store/MAP05.STM").st_mode & 07777, 0640u);
  EXPECT_EQ(folder_entries(dir.path() / "store"), std::set<std::string>{"MAP05.STM"});
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  test::TempDir dir;
  const Bytes old(64, 0x5A);
  test::write_bytes("MAP05.SET", old);
  ASSERT_EQ(::chmod("MAP05.SET", 0640), 0);

  // A file size limit makes the write itself fail, as a full disk would.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  // The new content of 5000 bytes cannot fit under 100. Only the soft limit is lowered, so it can
  // be raised again without privileges.
  limit.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string error;
  // The result is kept and checked only after the limit is lifted, so that the limit cannot cut
  // short anything the test framework writes to a file.
  const bool replaced = replace_file("MAP05.SET", Bytes(5000, 1), error);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(replaced);
  EXPECT_EQ(error, "MAP05.SET: File too large");
  EXPECT_EQ(test::read_bytes("MAP05.SET"), old);
  EXPECT_EQ(stat_of("MAP05.SET").st_mode & 07777, 0640u);
  EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"MAP05.SET"});
}

TEST(AtomicFile, RefusesWhatItCannotReplace) {
  test::TempDir dir;
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("nowhere/file", "dangling");
  struct Case {
    const char* path;
    const char* error;
  };
  // In order: a folder that does not exist, a path that is a directory, and a link whose target is
  // missing.
  const Case cases[] = {
      {"missing/MAP05.SET",
       "missing/MAP05.SET: cannot make a temporary file in missing: No such file or directory"},
      {"folder", "folder: not a regular file"},
      {"dangling", "dangling: cannot follow the link: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_FALSE(replace_file(c.path, Bytes{1}, error));
    EXPECT_EQ(error, c.error);
  }
  // The same two entries as before: no temporary file remains, and the missing folder was not
  // created.
  EXPECT_EQ(folder_entries(dir.path()), (std::set<std::string>{"dangling", "folder"}));
  EXPECT_TRUE(std::filesystem::is_empty("folder"));
}

TEST(AtomicFile, AnEmptyFileIsAFile) {
  test::TempDir dir;
  test::write_bytes("KORDEQUP.EQP", Bytes(52, 3));
  std::string error;
  // Empty content must truncate the file to nothing, not count as nothing to do.
  ASSERT_TRUE(replace_file("KORDEQUP.EQP", {}, error)) << error;
  EXPECT_TRUE(test::read_bytes("KORDEQUP.EQP").empty());
}

}  // namespace
}  // namespace kord::commands
