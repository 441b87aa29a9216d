// Listings in whole runs of the three editors that write them: names that would
// replace a game file, failed writes, the printer command and its time limit, and
// names that are no file to write to.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/listing_lines.h"
#include "support/session.h"

namespace kord::test {
namespace {

namespace fs = std::filesystem;

// A map of 5 x 5 cells: the size words at 101 and 103, 2-byte names from 123, then
// road, owner and city bytes and 2-byte icons, 7 bytes a cell; 2-byte moves.
void write_map_files(const Session& s) {
  Bytes set(123 + 7 * 25, 0);
  put16(set, 101, 4);
  put16(set, 103, 4);
  put16(set, 123 + 2 * 1, 0x1A);  // cell (0, 1): name 1A
  s.write("MAP00.SET", set);
  s.write("MAP00.STM", Bytes(2 * 25, 0));
}

// 25 equipment entries of 50 bytes behind a 2-byte header, named "TYPE <n>".
void write_equipment_file(const Session& s) {
  Bytes b(2 + 50 * 25, 0);
  for (int n = 1; n <= 25; ++n) {
    put_text(b, 2 + 50 * static_cast<std::size_t>(n - 1), pad("TYPE " + std::to_string(n), 20));
  }
  s.write("KORDEQUP.EQP", b);
}

// Three names of 20 bytes behind their count.
void write_names_file(const Session& s) {
  Bytes b(2 + 20 * 3, 0);
  put16(b, 0, 3);
  for (int n = 1; n <= 3; ++n) {
    put_text(b, 2 + 20 * static_cast<std::size_t>(n - 1), "NAME " + std::to_string(n));
  }
  s.write("MAPNAMES.STR", b);
}

void write_game_folder(const Session& s) {
  write_map_files(s);
  write_equipment_file(s);
  write_names_file(s);
}

// Each editor that lists: how to enter it, a change of its state before F12, and
// the check that the change is still on its screen after the listing.
struct Editor {
  const char* name;
  int function_key;
  std::function<void(ScriptedTerminal&)> change;
  std::function<void(const ScriptedTerminal&)> expect_changed;
};

const std::vector<Editor>& editors() {
  static const std::vector<Editor> all{
      {"terrain", key::kF2,
       [](ScriptedTerminal& t) {
         t.key(KeyEvent::of(KeyType::tab));  // window cell (0, 1)
         t.type("  B");
       },
       [](const ScriptedTerminal& t) {
         EXPECT_EQ(t.text_at(3, 9, 3), "  B");
         EXPECT_EQ(t.text_at(1, 73, 5), "NAMES");
       }},
      {"equipment", key::kF5, [](ScriptedTerminal& t) { t.press(key::kF8); },
       [](const ScriptedTerminal& t) {
         EXPECT_EQ(t.text_at(4, 1, 3), " 15") << "still on page 2";
         EXPECT_EQ(t.text_at(4, 5, 20), pad("TYPE 21", 20));
       }},
      {"names", key::kF6,
       [](ScriptedTerminal& t) {
         t.key(KeyEvent::of(KeyType::tab));  // NEW NAME
         t.type("Typed");
       },
       [](const ScriptedTerminal& t) {
         EXPECT_EQ(t.text_at(2, 37, 20), pad("Typed", 20));
         EXPECT_EQ(t.text_at(3, 5, 6), "NAME 1");
       }},
  };
  return all;
}

// Every entry of the folder, looked at without following links: a link's target,
// a file's bytes and its inode, a folder's name.
std::map<std::string, std::string> folder_state(const fs::path& folder) {
  std::map<std::string, std::string> state;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      state[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      struct stat st {};
      ::stat(entry.path().c_str(), &st);
      const Bytes bytes = read_bytes(entry.path());
      state[name] = std::to_string(st.st_ino) + ": " + std::string(bytes.begin(), bytes.end());
    } else {
      state[name] = "(other)";
    }
  }
  return state;
}

// Opens `editor`, changes its state, and lists to `name`.
void list_in(Session& s, const Editor& editor, std::string_view name) {
  s.open_editor("000", editor.function_key);
  editor.change(s.terminal);
  s.terminal.press(key::kF12);
  s.terminal.type(name);
  s.terminal.enter();
}

TEST(EditorListing, ANameOfAGameFileIsRefusedInEveryEditorAndNothingIsWritten) {
  struct Case {
    const char* what;
    const char* typed;
    std::function<void(const Session&)> setup;
  };
  const auto nothing = [](const Session&) {};
  const std::vector<Case> cases{
      {"the map set file", "MAP00.SET", nothing},
      {"in lower case", "map00.stm", nothing},
      {"a scenario name in mixed case, no such file", "Game017.Scn", nothing},
      {"the equipment file", "kordequp.eqp", nothing},
      {"the names file through a path", "./MAPNAMES.STR", nothing},
      {"a backup name", "MAP00.SET~", nothing},
      {"a game file's name in another folder", "sub/MAP07.SET",
       [](const Session& s) { fs::create_directory(s.file("sub")); }},
      {"a symbolic link to a game file", "link.txt",
       [](const Session& s) { fs::create_symlink("MAP00.SET", s.file("link.txt")); }},
      {"a hard link to a game file", "hard.txt",
       [](const Session& s) { fs::create_hard_link(s.file("MAPNAMES.STR"), s.file("hard.txt")); }},
      {"the file a game file leads to", "store/equipment.bin",
       [](const Session& s) {
         fs::create_directory(s.file("store"));
         fs::rename(s.file("KORDEQUP.EQP"), s.file("store/equipment.bin"));
         fs::create_symlink("store/equipment.bin", s.file("KORDEQUP.EQP"));
       }},
      {"a chain of links that ends at a game file's name in another folder, not there yet", "out.txt",
       [](const Session& s) {
         fs::create_directory(s.file("other"));
         fs::create_symlink("other/step.txt", s.file("out.txt"));
         fs::create_symlink("Map09.Stm", s.file("other/step.txt"));
       }},
      {"a link to a game file of another folder", "away.txt",
       [](const Session& s) {
         fs::create_directory(s.file("pack"));
         s.write("pack/GAME003.SCN", Bytes(10, 3));
         fs::create_symlink("pack/GAME003.SCN", s.file("away.txt"));
       }},
      {"a hard link to a backup", "old.txt",
       [](const Session& s) {
         s.write("map00.set~", Bytes(10, 7));
         fs::create_hard_link(s.file("map00.set~"), s.file("old.txt"));
       }},
  };
  for (const Editor& editor : editors()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(editor.name) + ": " + c.what);
      Session s;
      write_game_folder(s);
      c.setup(s);
      const auto before = folder_state(s.file(""));
      list_in(s, editor, c.typed);
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.line(25), pad("LISTING WOULD REPLACE A GAME FILE", 80));
        editor.expect_changed(s.terminal);
      });
      s.end_with_esc();
      EXPECT_EQ(folder_state(s.file("")), before);
    }
  }
}

TEST(EditorListing, NamesLikeGameFilesButNotOfTheirFormAreListedTo) {
  for (const char* name : {"MAP00.SET.txt", "MAP0.SET", "MAP000.SET", "GAME17.SCN", "MAPNAMES.STR~~"}) {
    SCOPED_TRACE(name);
    Session s;
    write_game_folder(s);
    list_in(s, editors()[2], name);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("PRINTED", 80)); });
    s.end_with_esc();
    EXPECT_EQ(listing_lines(read_text(s.file(name))).size(), 3u);
  }
}

TEST(EditorListing, AFailedWriteIsReportedInEveryEditor) {
  for (const Editor& editor : editors()) {
    SCOPED_TRACE(editor.name);
    Session s;
    write_game_folder(s);
    list_in(s, editor, "/dev/full");
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad("ERROR WRITING FILE OUT", 80));
      editor.expect_changed(s.terminal);
    });
    s.end_with_esc();
  }
}

TEST(EditorListing, FaultsOfTheListingFileThroughTheFileServiceAreReportedInEveryEditor) {
  struct Case {
    const char* what;
    std::function<void(CountingFileService&)> inject;  // just before F12
    const char* message;
    bool report;  // the console report of a failed open, and its key
  };
  const std::vector<Case> cases{
      {"its open", [](CountingFileService& f) { f.fail(Call::open, f.opens + 1, ENOSPC); },
       "ERROR OPENING FILE OUT", true},
      {"its first write", [](CountingFileService& f) { f.fail(Call::write, f.writes + 1, EIO); },
       "ERROR WRITING FILE OUT", false},
      {"its second write", [](CountingFileService& f) { f.fail(Call::write, f.writes + 2, ENOSPC); },
       "ERROR WRITING FILE OUT", false},
  };
  for (const Editor& editor : editors()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(editor.name) + ": " + c.what);
      Session s;
      write_game_folder(s);
      const auto before = folder_state(s.file(""));
      s.open_editor("000", editor.function_key);
      editor.change(s.terminal);
      s.terminal.then([&] { c.inject(s.files); });
      s.terminal.press(key::kF12);
      s.terminal.type("out.txt");
      s.terminal.enter();
      if (c.report) {
        s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(4, 1, 22), "ERROR OPENING FILE OUT"); });
        s.terminal.enter();
      }
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.line(25), pad(c.message, 80));
        editor.expect_changed(s.terminal);
        EXPECT_EQ(s.files.open_handles, 0) << "the listing file is closed";
      });
      s.end_with_esc();
      auto after = folder_state(s.file(""));
      after.erase("out.txt");
      EXPECT_EQ(after, before) << "no other byte written";
    }
  }
}

TEST(EditorListing, AFailedCloseOfTheListingFileIsAFailedWrite) {
  Session s;
  write_game_folder(s);
  s.open_editor("000", key::kF2);
  s.terminal.then([&] { s.files.fail(Call::close, s.files.closes + 1, EIO); });
  s.terminal.press(key::kF12);
  s.terminal.type("out.txt");
  s.terminal.enter();
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("ERROR WRITING FILE OUT", 80)); });
  s.end_with_esc();
  EXPECT_FALSE(listing_lines(read_text(s.file("out.txt"))).empty()) << "the lines written stay";
}

// A folder of its own with executable printer scripts that note in `ran` that they ran.
struct PrinterFolder {
  PrinterFolder(const Session& s, const std::string& folder, std::initializer_list<const char*> commands)
      : path(s.file(folder)) {
    fs::create_directories(path);
    for (const char* command : commands) {
      write_script(path / command, std::string("echo ") + command + " >> '" + s.file("ran").string() +
                                       "'\ncommand -p cp \"$1\" '" + s.file("printed.txt").string() + "'\n");
    }
  }
  fs::path path;
};

TEST(EditorListing, PrnUsesLpOrElseLprFromTheAbsoluteFoldersOfPathOnly) {
  struct Case {
    const char* what;
    std::function<std::string(const Session&)> path;  // PATH for the run
    const char* ran;                                  // which command ran, "" none
    const char* message;
  };
  const std::vector<Case> cases{
      {"no printer command at all",
       [](const Session& s) { return PrinterFolder(s, "empty", {}).path.string(); }, "",
       "PRINTER NOT AVAILABLE"},
      {"lp in the game folder, PATH with . and an empty entry",
       [](const Session& s) {
         PrinterFolder(s, "", {"lp", "lpr"});
         return ".::" + PrinterFolder(s, "empty", {}).path.string();
       },
       "", "PRINTER NOT AVAILABLE"},
      {"lp in a relative folder of PATH",
       [](const Session& s) {
         PrinterFolder(s, "bin", {"lp"});
         return std::string("bin:") + PrinterFolder(s, "empty", {}).path.string();
       },
       "", "PRINTER NOT AVAILABLE"},
      {"lpr only",
       [](const Session& s) {
         PrinterFolder(s, "bin", {"lp"});  // relative: skipped
         return "bin:" + PrinterFolder(s, "abs", {"lpr"}).path.string();
       },
       "lpr\n", "PRINTED"},
      {"lp before lpr, whatever the order of the folders",
       [](const Session& s) {
         return PrinterFolder(s, "one", {"lpr"}).path.string() + ":" +
                PrinterFolder(s, "two", {"lp"}).path.string();
       },
       "lp\n", "PRINTED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    write_game_folder(s);
    const ScopedEnv path("PATH", c.path(s).c_str());
    list_in(s, editors()[2], "PRN");  // no report and no key to wait for either way
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad(c.message, 80));
      editors()[2].expect_changed(s.terminal);
    });
    s.end_with_esc();
    if (*c.ran == '\0') {
      EXPECT_FALSE(fs::exists(s.file("ran")));
    } else {
      EXPECT_EQ(read_text(s.file("ran")), c.ran);
      EXPECT_EQ(listing_lines(read_text(s.file("printed.txt"))).size(), 3u);
    }
  }
}

TEST(EditorListing, APrinterCommandThatTakesTooLongIsStoppedAndItsSpoolFileRemoved) {
  struct Case {
    const char* what;
    const char* script;  // after it noted its listing's name in spool-name
    int limit_ms;        // the time limit of the run
    const char* message;
  };
  // A printer that never ends is stopped at the limit. One that ends at once but
  // leaves a child that holds its output counts as done when it ends: waiting for
  // its output to close would run into the limit, far shorter than the child's sleep.
  for (const Case& c : {Case{"a printer that never ends", "sleep 30\n", 200, "PRINTER NOT AVAILABLE"},
                        Case{"a printer whose child keeps its output open",
                             "sleep 30 &\necho $! > leftover\nexit 0\n", 10'000, "MAP PRINTED"}}) {
    SCOPED_TRACE(c.what);
    Session s;
    write_game_folder(s);
    fs::create_directory(s.file("tmp"));
    const ScopedEnv tmpdir("TMPDIR", s.file("tmp").c_str());
    s.install_printer_script("echo \"$1\" > '" + s.file("spool-name").string() + "'\n" + c.script);
    s.printer_time_limit = std::chrono::milliseconds(c.limit_ms);
    list_in(s, editors()[0], "PRN");
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad(c.message, 80));
      editors()[0].expect_changed(s.terminal);
    });
    s.end_with_esc();
    if (fs::exists(s.file("leftover"))) {
      ::kill(std::stoi(read_text(s.file("leftover"))), SIGKILL);
    }
    const std::string spool = read_text(s.file("spool-name"));
    EXPECT_EQ(spool.rfind(s.file("tmp").string() + "/", 0), 0u) << spool;
    EXPECT_TRUE(fs::is_empty(s.file("tmp"))) << "the spool file is removed";
  }
}

TEST(EditorListing, AFifoAsTheNameIsAFailedOpenNotAWait) {
  for (const Editor& editor : editors()) {
    SCOPED_TRACE(editor.name);
    Session s;
    write_game_folder(s);
    ASSERT_EQ(::mkfifo(s.file("pipe").c_str(), 0600), 0);
    list_in(s, editor, "pipe");
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(4, 1, 22), "ERROR OPENING FILE OUT");
      EXPECT_EQ(s.terminal.text_at(5, 1, 18), "FILE STATUS IS: 30");
      EXPECT_EQ(s.terminal.text_at(6, 1, 20), "PRESS A KEY TO GO ON");
    });
    s.terminal.enter();  // the key the report waits for
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad("ERROR OPENING FILE OUT", 80));
      editor.expect_changed(s.terminal);
    });
    s.end_with_esc();
  }
}

}  // namespace
}  // namespace kord::test
