// A save cut short at one of its writes, as by a crash or kill -9 (the file service
// kills the process there): the files it writes keep their marks, the next run's
// editor says so on entry, and its save leaves NAME~ as the file was before the run
// that was cut short, then removes the marks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "editor_cases.h"

namespace kord::test {
namespace {

namespace fs = std::filesystem;

struct EditorFiles {
  const Editor& editor;
  std::vector<std::string> files;  // the files its save writes; the first is named on entry
  const char* saved;               // line 25 after the next run's save (of a names file
                                   // added to in full once before: one more)
};

const EditorFiles kEditors[] = {
    {kTerrain, {"MAP00.SET", "MAP00.STM"}, "MAP SAVED"},
    {kScenario, {"GAME000.SCN"}, "TROOPS SAVED"},
    {kTroops, {"GAME000.SCN"}, "TROOPS SAVED"},
    {kNames, {"MAPNAMES.STR"}, "NAME 47 ADDED"},
};

struct Cut {
  const char* name;
  bool backups;       // the run that is cut short makes backups
  bool saved_before;  // it saved once in full before the save that is cut short
  int write;          // the write of that save that the kill comes at, from 1
};

const Cut kCuts[] = {
    {"the first save, at its first write", true, false, 1},
    {"the first save, at its second write", true, false, 2},
    {"the second save, at its first write", true, true, 1},
    {"a run without backups, at its first write", false, false, 1},
};

std::map<std::string, Bytes> contents(const Session& s, const std::vector<std::string>& files,
                                      const std::string& behind = "") {
  std::map<std::string, Bytes> bytes;
  for (const std::string& f : files) {
    bytes[f] = fs::exists(s.file(f + behind)) ? s.read(f + behind) : Bytes{};
  }
  return bytes;
}

bool has_mark(const Session& s, const std::string& file) { return fs::exists(s.file(file + ".SAVING")); }

// The visit and the saves of the run that is cut short, in a child process.
void cut_short(Session& s, const EditorFiles& e, const Cut& cut) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    s.backup = cut.backups;
    s.open_editor("000", e.editor.key);
    if (cut.saved_before) {
      e.editor.type_value(s);
      s.terminal.press(key::kF2);
    }
    e.editor.type_value(s);
    s.terminal.then([&] { s.files.kill_at(Call::write, s.files.writes + cut.write); });
    s.terminal.press(key::kF2);
    s.terminal.press(key::kEsc);
    s.run_until_it_ends();
    ::_exit(99);  // the kill did not come
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not cut short";
}

TEST(InterruptedSave, TheNextRunSaysSoAndItsSaveKeepsTheBackup) {
  for (const EditorFiles& e : kEditors) {
    for (const Cut& cut : kCuts) {
      SCOPED_TRACE(std::string(e.editor.name) + ": " + cut.name);
      Session s;
      e.editor.write_files(s);
      for (const std::string& f : e.files) {
        s.write(f + "~", Bytes{1, 2, 3});  // an earlier run's backup
      }
      const std::map<std::string, Bytes> found = contents(s, e.files);
      cut_short(s, e, cut);
      // A run without backups leaves the earlier one.
      const std::map<std::string, Bytes> backup = cut.backups ? found : contents(s, e.files, "~");
      for (const std::string& f : e.files) {
        EXPECT_TRUE(has_mark(s, f)) << f;
        EXPECT_EQ(s.read(f + "~"), backup.at(f)) << f;
      }

      const std::string first = e.files.front();
      const std::string entry = cut.backups
                                    ? "LAST SAVE WAS INTERRUPTED; " + first + "~ IS THE FILE BEFORE IT"
                                    : "LAST SAVE WAS INTERRUPTED; NO BACKUP OF " + first + " BEFORE IT";
      std::string saved = e.saved;
      if (&e.editor == &kNames && cut.saved_before) {
        saved = "NAME 48 ADDED";
      }
      saved += cut.backups ? "" : "; NO BACKUP";
      s.open_editor("000", e.editor.key);
      s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad(entry, 80)); });
      e.editor.type_value(s);
      s.terminal.press(key::kF2);
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.line(25), pad(saved, 80));
        for (const std::string& f : e.files) {
          EXPECT_FALSE(has_mark(s, f)) << f << ": the save removed the mark";
        }
      });
      // A second visit of the same run: no mark, nothing to say; the backup stays.
      s.terminal.press(key::kF3);
      s.open_editor("000", e.editor.key);
      s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("", 80)); });
      e.editor.type_value(s);
      s.terminal.press(key::kF2);
      s.end_with_esc();
      EXPECT_TRUE(s.files.backups.empty()) << "no save of the run copies the file";
      EXPECT_EQ(contents(s, e.files, "~"), backup) << "NAME~ is the file as it was before the run cut short";
      EXPECT_NE(contents(s, e.files), found) << "the saves went through";
    }
  }
}

// A file in lower case has its backup and its mark in lower case too: the entry
// message names the backup as it is spelled, so that the cp it asks for finds it.
TEST(InterruptedSave, TheEntryMessageSpellsTheBackupAsTheFolderDoes) {
  struct Case {
    const char* mark;   // the mark's one line
    const char* entry;  // line 25 on entry
  };
  for (const Case& c : {Case{"A SAVE OF map00.set IS UNDER WAY; map00.set~ IS THE FILE BEFORE IT\n",
                             "LAST SAVE WAS INTERRUPTED; map00.set~ IS THE FILE BEFORE IT"},
                        Case{"A SAVE OF map00.set IS UNDER WAY; NO BACKUP HOLDS THE FILE BEFORE IT\n",
                             "LAST SAVE WAS INTERRUPTED; NO BACKUP OF map00.set BEFORE IT"}}) {
    SCOPED_TRACE(c.mark);
    Session s;
    kTerrain.write_files(s);
    fs::rename(s.file("MAP00.SET"), s.file("map00.set"));
    fs::rename(s.file("MAP00.STM"), s.file("map00.stm"));
    const std::string mark = c.mark;
    s.write("map00.set.SAVING", Bytes(mark.begin(), mark.end()));
    s.open_editor("000", kTerrain.key);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad(c.entry, 80)); });
    s.end_with_esc();
  }
}

}  // namespace
}  // namespace kord::test
