// The backup before a save: the first save of a game file in a run copies the file as
// the run found it to NAME~, before any byte of the save is written; later saves
// leave the copy alone, a refused save copies nothing, a copy that cannot be written
// lets the save go on with "NO BACKUP", and --no-backup copies nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor_cases.h"

namespace kord::test {
namespace {

namespace fs = std::filesystem;

struct Case {
  const Editor& editor;
  std::vector<std::string> files;       // the game files its save writes
  std::array<const char*, 2> messages;  // line 25 after the first save and the second
};

const Case kCases[] = {
    {kTerrain, {"MAP00.SET", "MAP00.STM"}, {"MAP SAVED", "MAP SAVED"}},
    {kScenario, {"GAME000.SCN"}, {"TROOPS SAVED", "TROOPS SAVED"}},
    {kTroops, {"GAME000.SCN"}, {"TROOPS SAVED", "TROOPS SAVED"}},
    {kNames, {"MAPNAMES.STR"}, {"NAME 47 ADDED", "NAME 48 ADDED"}},
};

std::string backup_of(const std::string& file) { return file + "~"; }

std::map<std::string, Bytes> contents(const Session& s, const std::vector<std::string>& files) {
  std::map<std::string, Bytes> bytes;
  for (const std::string& f : files) {
    bytes[f] = s.read(f);
  }
  return bytes;
}

std::set<std::string> folder_entries(const Session& s) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(s.file(""))) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// What tells whether a file was written or replaced: its inode and modification time.
struct Stamp {
  ino_t inode = 0;
  timespec modified{};
  bool operator==(const Stamp& o) const {
    return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

Stamp stamp_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_ino, st.st_mtim};
}

mode_t mode_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// The editor's value typed and saved with F2, and line 25 checked after the save.
void save(Session& s, const Case& c, const std::string& message, const std::function<void()>& after = {}) {
  c.editor.type_value(s);
  s.terminal.press(key::kF2);
  s.terminal.then([&s, message, after] {
    EXPECT_EQ(s.terminal.line(25), pad(message, 80));
    EXPECT_EQ(s.files.open_handles, 0);
    if (after) {
      after();
    }
  });
}

TEST(SaveBackup, TheFirstSaveCopiesTheFileAsTheRunFoundItAndTheSecondLeavesTheCopy) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.editor.name);
    Session s;
    c.editor.write_files(s);
    for (const std::string& f : c.files) {
      s.write(backup_of(f), Bytes{1, 2, 3});  // a backup from an earlier run
      ASSERT_EQ(::chmod(s.file(f).c_str(), 0640), 0);
    }
    const std::set<std::string> before = folder_entries(s);
    const std::map<std::string, Bytes> found = contents(s, c.files);
    std::map<std::string, Stamp> copies;
    s.open_editor("000", c.editor.key);
    save(s, c, c.messages[0], [&] {
      EXPECT_NE(contents(s, c.files), found) << "the save changed the files";
      for (const std::string& f : c.files) {
        SCOPED_TRACE(f);
        EXPECT_EQ(s.read(backup_of(f)), found.at(f));
        EXPECT_EQ(mode_of(s.file(backup_of(f))), 0640u);
        copies[f] = stamp_of(s.file(backup_of(f)));
      }
      // Every file of the save, both of a map's, is copied before the first write.
      ASSERT_EQ(s.files.backups.size(), c.files.size());
      for (std::size_t i = 0; i < c.files.size(); ++i) {
        EXPECT_EQ(s.files.backups[i].writes_before, 0) << c.files[i];
      }
      // And marked, after its copy and before the first write; the marks go once every
      // write is made and every file of the save closed.
      using Mark = CountingFileService::MarkCall;
      const auto& marks = s.files.marks;
      ASSERT_EQ(marks.size(), 2 * c.files.size());
      for (std::size_t i = 0; i < c.files.size(); ++i) {
        SCOPED_TRACE(c.files[i]);
        const auto& put = marks[i];
        const auto& removed = marks[c.files.size() + i];
        EXPECT_TRUE(put.call == Mark::put && put.name == c.files[i] && put.mark == SaveMark::backup_before &&
                    put.writes_before == 0 && put.status == 0);
        EXPECT_TRUE(removed.call == Mark::remove && removed.name == c.files[i] && removed.status == 0);
        EXPECT_EQ(removed.writes_before, s.files.writes);
        EXPECT_GE(removed.closes_before, put.closes_before + static_cast<int>(c.files.size()));
      }
    });
    save(s, c, c.messages[1], [&] {
      EXPECT_EQ(s.files.backups.size(), c.files.size()) << "the second save asks for no copy";
      for (const std::string& f : c.files) {
        EXPECT_EQ(s.read(backup_of(f)), found.at(f)) << f;
        EXPECT_EQ(stamp_of(s.file(backup_of(f))), copies.at(f)) << f << ": the copy is not touched";
      }
    });
    s.end_with_esc();
    EXPECT_EQ(folder_entries(s), before) << "the copies replaced the old ones; no temporary file is left";
  }
}

TEST(SaveBackup, ARunWithoutBackupsCopiesNothing) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.editor.name);
    Session s;
    s.backup = false;
    c.editor.write_files(s);
    const std::set<std::string> before = folder_entries(s);
    s.open_editor("000", c.editor.key);
    save(s, c, c.messages[0]);
    save(s, c, c.messages[1]);
    s.end_with_esc();
    EXPECT_TRUE(s.files.backups.empty());
    EXPECT_EQ(folder_entries(s), before);
  }
}

// A copy that cannot be written does not stop the save: its message says "NO BACKUP".
// The copy is tried again at the next save of the file, and once it can be written it
// holds the file as that save found it, not as the run found it: that save's message
// and every later one of the run say so. Root writes in a read-only folder all the same,
// so the file service stands in for one there.
TEST(SaveBackup, ACopyThatCannotBeWrittenLetsTheSaveGoOnWithNoBackup) {
  enum class Way { read_only_file_system, folder_without_write_permission };
  for (const Way way : {Way::read_only_file_system, Way::folder_without_write_permission}) {
    if (way == Way::folder_without_write_permission && ::geteuid() == 0) {
      continue;  // no folder permission stops root
    }
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.editor.name) + (way == Way::read_only_file_system ? ", EROFS" : ", r-x"));
      Session s;
      c.editor.write_files(s);
      const std::set<std::string> before = folder_entries(s);
      const std::map<std::string, Bytes> found = contents(s, c.files);
      std::map<std::string, Bytes> first_saved;
      if (way == Way::read_only_file_system) {
        s.files.fail_every(Call::backup, EROFS);
      } else {
        fs::permissions(s.file(""), fs::perms::owner_read | fs::perms::owner_exec);
      }
      s.open_editor("000", c.editor.key);
      save(s, c, std::string(c.messages[0]) + "; NO BACKUP", [&] {
        EXPECT_EQ(s.files.backups.size(), c.files.size());
        EXPECT_EQ(folder_entries(s), before) << "no copy, no temporary file";
        first_saved = contents(s, c.files);
        EXPECT_NE(first_saved, found) << "saved all the same";
        s.files.stop_failing(Call::backup);
        fs::permissions(s.file(""), fs::perms::owner_all);
      });
      const std::string late = std::string(c.messages[1]) + "; BACKUP MADE AFTER AN EARLIER SAVE";
      save(s, c, late, [&] {
        for (const std::string& f : c.files) {
          EXPECT_EQ(s.read(backup_of(f)), first_saved.at(f)) << f;
        }
      });
      const std::string third = c.editor.name == std::string("names") ? "NAME 49 ADDED" : c.messages[1];
      save(s, c, third + "; BACKUP MADE AFTER AN EARLIER SAVE", [&] {
        for (const std::string& f : c.files) {
          EXPECT_EQ(s.read(backup_of(f)), first_saved.at(f)) << f << ": the later copy is kept";
        }
      });
      s.terminal.press(key::kEsc);
      EXPECT_EQ(s.run(), 0) << "a missing copy is no failed transfer";
    }
  }
}

// A save that is refused writes nothing and copies nothing: a map save refused for one
// of its files copies neither.
TEST(SaveBackup, ARefusedSaveCopiesNothing) {
  struct Refusal {
    const Case& c;
    const char* file;
    bool read_only;  // refused as read only, else as changed since it was read
    const char* message;
  };
  const Refusal refusals[] = {
      {kCases[0], "MAP00.STM", true, "FILE IS READ ONLY"},
      {kCases[0], "MAP00.SET", true, "FILE IS READ ONLY"},
      {kCases[0], "MAP00.SET", false, "FILE CHANGED SINCE IT WAS READ"},
      {kCases[1], "GAME000.SCN", false, "FILE CHANGED SINCE IT WAS READ"},
      {kCases[2], "GAME000.SCN", true, "FILE IS READ ONLY"},
      {kCases[3], "MAPNAMES.STR", false, "FILE CHANGED SINCE IT WAS READ"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(std::string(r.c.editor.name) + ", " + r.file + ", " + r.message);
    Session s;
    r.c.editor.write_files(s);
    const std::set<std::string> before = folder_entries(s);
    s.open_editor("000", r.c.editor.key);
    s.terminal.then([&] {
      if (r.read_only) {
        s.files.refuse_writing(r.file);
      } else {
        fs::last_write_time(s.file(r.file), fs::last_write_time(s.file(r.file)) + std::chrono::seconds(1));
      }
    });
    save(s, r.c, r.message);
    s.end_with_esc();
    EXPECT_TRUE(s.files.backups.empty());
    EXPECT_EQ(s.files.writes, 0);
    EXPECT_EQ(folder_entries(s), before);
  }
}

// The hidden temporary files of a backup copy or a mark that a run cut short left beside
// a game file go at the next save of that file, its first of the run or a later one;
// those of other files stay.
TEST(SaveBackup, TheNextSaveOfAFileRemovesTheTemporaryFilesACutShortRunLeft) {
  for (const Case& c : kCases) {
    for (const int saves : {1, 2}) {
      SCOPED_TRACE(std::string(c.editor.name) + ", " + std::to_string(saves) + " saves");
      Session s;
      c.editor.write_files(s);
      const std::set<std::string> before = folder_entries(s);
      s.write(".OTHER.SET~.a1B2c3", Bytes{1});
      s.open_editor("000", c.editor.key);
      if (saves == 2) {
        save(s, c, c.messages[0]);
      }
      s.terminal.then([&] {
        for (const std::string& f : c.files) {
          s.write("." + f + "~.a1B2c3", Bytes{1});
          s.write("." + f + ".SAVING.Zz9yY8", Bytes{2});
        }
      });
      save(s, c, c.messages[saves - 1]);
      s.end_with_esc();
      std::set<std::string> expected = before;
      for (const std::string& f : c.files) {
        expected.insert(f + "~");
      }
      expected.insert(".OTHER.SET~.a1B2c3");
      EXPECT_EQ(folder_entries(s), expected);
    }
  }
}

// The troop editor's save of a side without units writes nothing, so it copies
// nothing either.
TEST(SaveBackup, ASaveThatWritesNothingCopiesNothing) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(1, 1));
  s.write("GAME000.SCN", scenario_bytes(0, 0, 0, 0));
  const std::set<std::string> before = folder_entries(s);
  s.open_editor("000", key::kF4);
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
  s.end_with_esc();
  EXPECT_EQ(s.files.writes, 0);
  EXPECT_TRUE(s.files.backups.empty());
  EXPECT_EQ(folder_entries(s), before);
}

}  // namespace
}  // namespace kord::test
