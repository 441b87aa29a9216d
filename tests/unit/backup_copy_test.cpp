// The backup copy of the POSIX file service: the open file's bytes and permissions at
// NAME~ beside the name as it is spelled, an older copy replaced whole or not at all,
// no link followed, and memory that does not follow the file's size; the mark of a save
// under way, and the temporary files of a run cut short, which its put removes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/files/file_replace.h"
#include "platform/files/file_service.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

std::set<std::string> folder_entries() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct stat stat_of(const char* path) {
  struct stat st {};
  EXPECT_EQ(::stat(path, &st), 0) << path;
  return st;
}

// Opens `name` for reading and writing, as a save does, and backs it up.
int back_up(PosixFileService& files, const char* name) {
  int handle = -1;
  EXPECT_EQ(files.open_file(name, OpenMode::read_write, handle), 0) << name;
  const int status = files.back_up_file(name, handle);
  EXPECT_EQ(files.close_file(handle), 0);
  return status;
}

TEST(BackupCopy, CopiesTheFileWithItsPermissionsOverAnOlderCopy) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0604}}) {
    SCOPED_TRACE(mode);
    test::TempDir dir;
    const Bytes bytes{0, 1, 2, 0xFF, 0x7E, 0};
    test::write_bytes("MAP05.SET", bytes);
    ASSERT_EQ(::chmod("MAP05.SET", mode), 0);
    test::write_bytes("MAP05.SET~", Bytes(3000, 9));  // an older copy, larger
    ASSERT_EQ(::chmod("MAP05.SET~", 0600), 0);
    const ino_t older = stat_of("MAP05.SET~").st_ino;

    PosixFileService files;
    EXPECT_EQ(back_up(files, "MAP05.SET"), 0);
    EXPECT_EQ(test::read_bytes("MAP05.SET~"), bytes);
    EXPECT_EQ(test::read_bytes("MAP05.SET"), bytes);
    EXPECT_EQ(stat_of("MAP05.SET~").st_mode & 07777, mode);
    EXPECT_NE(stat_of("MAP05.SET~").st_ino, older) << "a new file took the old one's place";
    EXPECT_EQ(folder_entries(), (std::set<std::string>{"MAP05.SET", "MAP05.SET~"}));
  }
}

// The copy goes beside the name the file has: in the case it is spelled in, and for a
// link under the link's name, never beside the file it leads to.
TEST(BackupCopy, TheCopyTakesTheNameAsItStandsInTheFolder) {
  test::TempDir dir;
  test::write_bytes("map05.stm", Bytes{4, 4});
  test::write_bytes("store.dat", Bytes{5, 5, 5});
  fs::create_symlink("store.dat", "GAME005.SCN");
  PosixFileService files;
  EXPECT_EQ(back_up(files, "MAP05.STM"), 0);
  EXPECT_EQ(back_up(files, "GAME005.SCN"), 0);
  EXPECT_EQ(test::read_bytes("map05.stm~"), (Bytes{4, 4}));
  EXPECT_EQ(test::read_bytes("GAME005.SCN~"), (Bytes{5, 5, 5}));
  EXPECT_FALSE(fs::is_symlink("GAME005.SCN~"));
  EXPECT_EQ(folder_entries(),
            (std::set<std::string>{"map05.stm", "map05.stm~", "store.dat", "GAME005.SCN", "GAME005.SCN~"}));
}

// A link put at NAME~ is itself replaced: the copy never writes where it leads, which
// could be the game file itself.
TEST(BackupCopy, ALinkAtTheBackupNameIsReplacedNotFollowed) {
  test::TempDir dir;
  test::write_bytes("MAPNAMES.STR", Bytes{1, 2});
  fs::create_symlink("MAPNAMES.STR", "MAPNAMES.STR~");
  test::write_bytes("MAP05.SET", Bytes{3});
  test::write_bytes("other", Bytes{7, 7});
  fs::create_symlink("other", "MAP05.SET~");
  const ino_t names_inode = stat_of("MAPNAMES.STR").st_ino;
  PosixFileService files;
  EXPECT_EQ(back_up(files, "MAPNAMES.STR"), 0);
  EXPECT_EQ(back_up(files, "MAP05.SET"), 0);
  EXPECT_FALSE(fs::is_symlink("MAPNAMES.STR~"));
  EXPECT_FALSE(fs::is_symlink("MAP05.SET~"));
  EXPECT_EQ(test::read_bytes("MAPNAMES.STR~"), (Bytes{1, 2}));
  EXPECT_EQ(test::read_bytes("MAP05.SET~"), (Bytes{3}));
  EXPECT_EQ(test::read_bytes("other"), (Bytes{7, 7}));
  EXPECT_EQ(stat_of("MAPNAMES.STR").st_ino, names_inode) << "the game file stays where it was";
  EXPECT_EQ(test::read_bytes("MAPNAMES.STR"), (Bytes{1, 2}));
}

// A copy that cannot be written whole leaves the older copy as it was and no
// temporary file: here the write fails as on a full disk.
TEST(BackupCopy, AFailedCopyLeavesTheOlderCopyAndNoTemporaryFile) {
  test::TempDir dir;
  test::write_bytes("GAME005.SCN", Bytes(5000, 0x33));
  const Bytes older(50, 0x44);
  test::write_bytes("GAME005.SCN~", older);
  PosixFileService files;
  int handle = -1;
  ASSERT_EQ(files.open_file("GAME005.SCN", OpenMode::read_write, handle), 0);

  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  limit.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int status = files.back_up_file("GAME005.SCN", handle);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(files.close_file(handle), 0);

  EXPECT_EQ(status, EFBIG);
  EXPECT_EQ(test::read_bytes("GAME005.SCN~"), older);
  EXPECT_EQ(test::read_bytes("GAME005.SCN"), Bytes(5000, 0x33));
  EXPECT_EQ(folder_entries(), (std::set<std::string>{"GAME005.SCN", "GAME005.SCN~"}));
}

// The most memory a process took, in KiB, that backs up a file of `size` bytes, all of
// them a hole but for its last: a child process makes the copy, so that its peak is its
// own and starts where this process stands.
long peak_of_copy(std::uint64_t size) {
  test::TempDir dir;
  {
    test::write_bytes("MAP05.SET", Bytes{});
    EXPECT_EQ(::truncate("MAP05.SET", static_cast<off_t>(size)), 0);
  }
  const pid_t child = ::fork();
  if (child == 0) {
    PosixFileService files;
    int handle = -1;
    const bool copied = files.open_file("MAP05.SET", OpenMode::read_write, handle) == 0 &&
                        files.back_up_file("MAP05.SET", handle) == 0;
    ::_exit(copied ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  EXPECT_EQ(::wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy of " << size << " bytes failed";
  EXPECT_EQ(fs::file_size("MAP05.SET~"), size);
  return usage.ru_maxrss;
}

TEST(BackupCopy, TheCopyTakesNoMoreMemoryForALargerFile) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  const long small = peak_of_copy(kMiB);
  const long large = peak_of_copy(96 * kMiB);
  // A copy held whole in memory would take 96 MiB more; a block at a time takes none.
  EXPECT_LT(large - small, 8 * 1024) << small << " KiB for 1 MiB, " << large << " KiB for 96 MiB";
}

TEST(BackupCopy, TemporaryFilesAreKnownByTheirWholeName) {
  struct Case {
    const char* entry;
    bool temporary;
  };
  const Case cases[] = {
      {".MAP05.SET~.a1B2c3", true},   {".MAP05.SET~.Zz9yY8", true},  {".MAP05.SET~.a1B2c", false},
      {".MAP05.SET~.a1B2c34", false}, {".MAP05.SET~.a1-2c3", false}, {"MAP05.SET~.a1B2c3", false},
      {".MAP06.SET~.a1B2c3", false},  {".MAP05.SET~_a1B2c3", false}, {".MAP05.SET.a1B2c3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_temporary_of(c.entry, "MAP05.SET~"), c.temporary) << c.entry;
  }
}

// A temporary file is one that the removal of stale ones knows for one, private to
// its owner, and never a name already there.
TEST(BackupCopy, AMadeTemporaryFileIsANewPrivateFileThatCountsAsATemporaryOfItsName) {
  test::TempDir dir;
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    std::string temporary;
    int fd = -1;
    ASSERT_EQ(make_temporary(AT_FDCWD, "MAP05.SET~", temporary, fd), 0);
    ::close(fd);
    EXPECT_TRUE(is_temporary_of(temporary, "MAP05.SET~")) << temporary;
    struct stat st {};
    ASSERT_EQ(::lstat(temporary.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    names.insert(temporary);
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(remove_stale_temporaries("MAP05.SET~"), 3);
}

// The put of a mark removes the temporary files that a run cut short during a backup
// copy or the put of a mark left beside the file, and nothing else.
TEST(SaveMark, ItsPutRemovesTheStaleTemporaryFilesOfTheFile) {
  test::TempDir dir;
  test::write_bytes("MAP05.SET", Bytes{1});
  for (const char* stale : {".MAP05.SET~.a1B2c3", ".MAP05.SET~.QQ0000", ".MAP05.SET.SAVING.x9Y8z7"}) {
    test::write_bytes(stale, Bytes{2});
  }
  for (const char* kept : {".MAP06.SET~.a1B2c3", ".MAP05.SET~.a1B2c", "MAP05.SET~"}) {
    test::write_bytes(kept, Bytes{3});
  }
  fs::create_directory(".MAP05.SET~.folder");
  fs::create_symlink("MAP05.SET", ".MAP05.SET~.link00");
  PosixFileService files;
  EXPECT_EQ(files.put_save_mark("MAP05.SET", SaveMark::backup_before), 0);
  EXPECT_EQ(folder_entries(),
            (std::set<std::string>{"MAP05.SET", "MAP05.SET.SAVING", ".MAP06.SET~.a1B2c3", ".MAP05.SET~.a1B2c",
                                   "MAP05.SET~", ".MAP05.SET~.folder", ".MAP05.SET~.link00"}));
  EXPECT_EQ(test::read_bytes("MAP05.SET"), Bytes{1});
}

// A mark says what it was put with until it is removed; no mark, a folder or a link
// at its name, and one whose text says nothing of the backup, are told apart.
TEST(SaveMark, FindTellsWhatThePutSaid) {
  struct Case {
    const char* name;
    std::function<void()> make;  // what lies at MAP05.SET.SAVING
    SaveMark found;
  };
  PosixFileService files;
  const Case cases[] = {
      {"no mark", [] {}, SaveMark::none},
      {"a mark with its backup", [&] { files.put_save_mark("MAP05.SET", SaveMark::backup_before); },
       SaveMark::backup_before},
      {"a mark without", [&] { files.put_save_mark("MAP05.SET", SaveMark::no_backup); }, SaveMark::no_backup},
      {"a mark of the name in another case",
       [&] { files.put_save_mark("map05.set", SaveMark::backup_before); }, SaveMark::backup_before},
      {"an empty mark", [] { test::write_bytes("MAP05.SET.SAVING", Bytes{}); }, SaveMark::no_backup},
      {"a folder", [] { fs::create_directory("MAP05.SET.SAVING"); }, SaveMark::none},
      {"a link", [] { fs::create_symlink("MAP05.SET", "MAP05.SET.SAVING"); }, SaveMark::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::write_bytes("MAP05.SET", Bytes{1});
    c.make();
    SaveMark mark = SaveMark::backup_before;
    EXPECT_EQ(files.find_save_mark("MAP05.SET", mark), 0);
    EXPECT_EQ(mark, c.found);
    if (c.found != SaveMark::none) {
      EXPECT_EQ(files.remove_save_mark("MAP05.SET"), 0);
      EXPECT_EQ(files.find_save_mark("MAP05.SET", mark), 0);
      EXPECT_EQ(mark, SaveMark::none) << "removed";
    }
  }
}

}  // namespace
}  // namespace kord
