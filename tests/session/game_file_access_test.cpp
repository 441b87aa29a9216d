// What the editors open as a game file and how: devices, FIFOs and sockets are not game
// files; a file that can only be read, or that links to a file in another folder, is
// shown, paged and listed but never written; files that are only read are opened for
// reading only.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"
#include "support/listing_lines.h"
#include "support/ordinary_user.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kReadOnly = "FILE IS READ ONLY";

// 71 zones with x = 80 and y = zone % 50 (a second zone page), 40 Axis units (a second
// unit page) and 2 Allied ones.
Bytes scenario_file() {
  Bytes b = scenario_bytes(71, 3, 40, 2);
  for (int z = 1; z <= 71; ++z) {
    put16(b, static_cast<std::size_t>(119 + 4 * (z - 1)), 80);
    put16(b, static_cast<std::size_t>(121 + 4 * (z - 1)), z % 50);
  }
  return b;
}

// `count` names, "NAME <n>" followed by NUL bytes, from offset 2 behind the count.
Bytes names_file(int count) {
  Bytes b(2 + 20 * static_cast<std::size_t>(count), 0);
  put16(b, 0, count);
  for (int n = 1; n <= count; ++n) {
    put_text(b, 2 + 20 * static_cast<std::size_t>(n - 1), "NAME " + std::to_string(n));
  }
  return b;
}

// `count` equipment entries of 50 bytes from offset 2, entry n named "TYPE <n>".
Bytes equipment_file(int count) {
  Bytes b(2 + 50 * static_cast<std::size_t>(count), 0);
  for (int n = 1; n <= count; ++n) {
    put_text(b, 2 + 50 * static_cast<std::size_t>(n - 1), "TYPE " + std::to_string(n));
  }
  return b;
}

MapFiles small_map() {
  MapFiles map(5, 8);
  map.fill_distinct();
  return map;
}

// Every game file of map 000, in the current directory.
void write_game_files() {
  const MapFiles map = small_map();
  write_bytes("MAP00.SET", map.set);
  write_bytes("MAP00.STM", map.movement);
  write_bytes("GAME000.SCN", scenario_file());
  write_bytes("KORDEQUP.EQP", equipment_file(30));
  write_bytes("MAPNAMES.STR", names_file(70));
}

std::vector<std::pair<std::string, Bytes>> game_files() {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const char* name : {"MAP00.SET", "MAP00.STM", "GAME000.SCN", "KORDEQUP.EQP", "MAPNAMES.STR"}) {
    if (fs::is_regular_file(name)) {
      files.emplace_back(name, read_bytes(name));
    }
  }
  return files;
}

// Puts a listening socket at `name`, closed when the test case ends.
struct SocketFile {
  explicit SocketFile(const char* name) : fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
    bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~SocketFile() { ::close(fd); }
  SocketFile(const SocketFile&) = delete;
  SocketFile& operator=(const SocketFile&) = delete;
  int fd;
  bool bound = false;
};

struct EditorFile {
  const char* editor;
  int key;
  const char* file;
};
constexpr EditorFile kEditorFiles[] = {
    {"terrain", key::kF2, "MAP00.SET"},      {"terrain", key::kF2, "MAP00.STM"},
    {"scenario", key::kF3, "MAP00.SET"},     {"scenario", key::kF3, "GAME000.SCN"},
    {"troops", key::kF4, "MAP00.SET"},       {"troops", key::kF4, "GAME000.SCN"},
    {"equipment", key::kF5, "KORDEQUP.EQP"}, {"names", key::kF6, "MAPNAMES.STR"},
};

// A device, a FIFO or a socket in a game file's place is no game file: the editor goes
// back to the menu with "CANNOT FIND FILE", having opened, read and written nothing.
TEST(GameFileAccess, ADeviceAFifoOrASocketIsNotAGameFile) {
  enum class Kind { zero_device, null_device, fifo, socket };
  for (const EditorFile& e : kEditorFiles) {
    for (Kind kind : {Kind::zero_device, Kind::null_device, Kind::fifo, Kind::socket}) {
      SCOPED_TRACE(std::string(e.editor) + ", " + e.file + " as kind " +
                   std::to_string(static_cast<int>(kind)));
      Session s;
      write_game_files();
      fs::remove(e.file);
      std::unique_ptr<SocketFile> socket;
      switch (kind) {
        case Kind::zero_device:
          fs::create_symlink("/dev/zero", e.file);
          break;
        case Kind::null_device:
          fs::create_symlink("/dev/null", e.file);
          break;
        case Kind::fifo:
          ASSERT_EQ(::mkfifo(e.file, 0600), 0);
          break;
        case Kind::socket:
          socket = std::make_unique<SocketFile>(e.file);
          ASSERT_TRUE(socket->bound);
          break;
      }
      const auto before = game_files();
      s.open_editor("000", e.key);
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.line(25), pad("CANNOT FIND FILE", 80));
        EXPECT_EQ(s.terminal.text_at(16, 27, 17), "Enter map number:");
        EXPECT_EQ(s.files.open_handles, 0);
      });
      s.terminal.press(key::kEsc);
      s.run();
      EXPECT_EQ(s.files.writes, 0);
      EXPECT_EQ(game_files(), before);
    }
  }
}

// The name leads to a regular file when it is looked up and to a device or a FIFO when
// it is opened: the open file itself is checked.
TEST(GameFileAccess, AFileThatIsNoRegularFileOnceOpenIsRefused) {
  for (const EditorFile& e : kEditorFiles) {
    for (const char* instead : {"/dev/zero", "a-fifo"}) {
      SCOPED_TRACE(std::string(e.editor) + ", " + e.file + " opened as " + instead);
      Session s;
      write_game_files();
      ASSERT_EQ(::mkfifo("a-fifo", 0600), 0);
      s.files.open_instead(e.file, instead);
      const auto before = game_files();
      s.open_editor("000", e.key);
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.line(25), pad("CANNOT FIND FILE", 80));
        EXPECT_EQ(s.terminal.text_at(16, 27, 17), "Enter map number:");
        EXPECT_EQ(s.files.open_handles, 0);
      });
      s.terminal.press(key::kEsc);
      s.run();
      EXPECT_EQ(s.files.writes, 0);
      EXPECT_EQ(game_files(), before);
    }
  }
}

// What one editor shows of its file, how it pages, and what F2 would change.
struct ReadOnlyCase {
  const char* editor;
  int key;
  std::function<std::string(const Session&)> shown;  // a value read from the file
  std::string first;                                 // that value on entry
  int page_key;                                      // pages or scrolls
  std::string paged;                                 // the value after it
  std::function<void(Session&)> type_value;
};

const std::vector<ReadOnlyCase>& read_only_cases() {
  static const std::vector<ReadOnlyCase> cases = {
      {"terrain", key::kF2,
       [](const Session& s) { return s.terminal.text_at(3, 1, 3) + window_cell(s.terminal, 0, 1); }, "000  2",
       key::kF8, "001  7",
       [](Session& s) {
         go_to_cell(s.terminal, 0, 2);
         s.terminal.type("  9");
       }},
      {"scenario", key::kF3, [](const Session& s) { return s.terminal.text_at(14, 5, 5); }, "80, 1", key::kF8,
       "80,21",
       [](Session& s) {
         tab(s, 11);
         s.terminal.type("12");
       }},
      {"troops", key::kF4, [](const Session& s) { return s.terminal.text_at(6, 5, 3); }, "  1", key::kF8,
       " 37", [](Session& s) { s.terminal.type("  7"); }},
      {"names", key::kF6, [](const Session& s) { return s.terminal.text_at(3, 1, 10); }, "  1 NAME 1",
       key::kF8, " 3D NAME 6",
       [](Session& s) {
         tab(s, 1);
         s.terminal.type("Zeta");
       }},
  };
  return cases;
}

// Runs an editor on files it can only read: line 25 says so on entry, the file is shown
// and paged, and F2 answers "FILE IS READ ONLY" and writes nothing.
void expect_read_only_editor(Session& s, const ReadOnlyCase& c) {
  const auto before = game_files();
  s.open_editor("000", c.key);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad(kReadOnly, 80)) << "on entry";
    EXPECT_EQ(c.shown(s), c.first);
  });
  s.terminal.press(c.page_key);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), blank(80));
    EXPECT_EQ(c.shown(s), c.paged);
  });
  c.type_value(s);
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad(kReadOnly, 80)) << "at F2";
    EXPECT_EQ(s.files.open_handles, 0);
  });
  s.end_with_esc();
  EXPECT_EQ(s.files.writes, 0);
  EXPECT_EQ(game_files(), before);
}

// As for a file without write permission, which does not stop root: every open of the
// file for reading and writing fails with EACCES.
TEST(GameFileAccess, AFileThatCanOnlyBeReadIsShownPagedAndNeverWritten) {
  struct Case {
    const ReadOnlyCase& editor;
    const char* file;
  };
  const auto& e = read_only_cases();
  for (const Case& c : {Case{e[0], "MAP00.SET"}, Case{e[0], "MAP00.STM"}, Case{e[1], "GAME000.SCN"},
                        Case{e[2], "GAME000.SCN"}, Case{e[3], "MAPNAMES.STR"}}) {
    SCOPED_TRACE(std::string(c.editor.editor) + ", " + c.file);
    Session s;
    write_game_files();
    s.files.refuse_writing(c.file);
    expect_read_only_editor(s, c.editor);
  }
}

// A game file that is a symbolic link to a file in another folder, as an unpacked
// archive may hold, is read only: an edit never reaches the file it leads to. The game
// files are in game/; the links lead to the folder above it and to one below it.
TEST(GameFileAccess, ALinkToAFileInAnotherFolderIsReadOnly) {
  struct Case {
    const ReadOnlyCase& editor;
    const char* file;
  };
  const auto& e = read_only_cases();
  for (const Case& c : {Case{e[0], "MAP00.SET"}, Case{e[0], "MAP00.STM"}, Case{e[1], "GAME000.SCN"},
                        Case{e[2], "GAME000.SCN"}, Case{e[3], "MAPNAMES.STR"}}) {
    for (const char* folder : {"..", "below"}) {
      SCOPED_TRACE(std::string(c.editor.editor) + ", " + c.file + " in " + folder);
      Session s;
      fs::create_directories(s.file("game/below"));
      fs::current_path(s.file("game"));
      write_game_files();
      const fs::path target = fs::path(folder) / "victim";
      fs::rename(c.file, target);
      fs::create_symlink(target, c.file);
      const Bytes victim = read_bytes(target);
      expect_read_only_editor(s, c.editor);
      EXPECT_EQ(read_bytes(target), victim);
      EXPECT_TRUE(fs::is_symlink(c.file));
    }
  }
}

// A link to a file in the same folder is that file, to read and to write.
TEST(GameFileAccess, ALinkToAFileInTheSameFolderIsWritten) {
  Session s;
  write_game_files();
  fs::rename("MAPNAMES.STR", "names.kept");
  fs::create_symlink("names.kept", "MAPNAMES.STR");
  s.open_editor("000", key::kF6);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), blank(80)); });
  tab(s, 1);
  s.terminal.type("Zeta");
  s.terminal.press(key::kF2);
  s.end_with_esc();
  const Bytes names = read_bytes("names.kept");
  ASSERT_EQ(names.size(), 2u + 20 * 71);
  EXPECT_EQ(get16(names, 0), 71);
  EXPECT_EQ(std::string(names.begin() + 1402, names.begin() + 1406), "Zeta");
  EXPECT_TRUE(fs::is_symlink("MAPNAMES.STR"));
}

// The map editor is read only when either of its files is, and lists the map all the
// same; the names editor lists its file too.
TEST(GameFileAccess, AFileThatCanOnlyBeReadIsListed) {
  struct Case {
    int key;
    const char* file;
    const char* printed;
    std::size_t lines;
  };
  // The 5 x 8 map: six layers of one strip, each a title line and a line per row; 70 names.
  for (const Case& c :
       {Case{key::kF2, "MAP00.STM", "MAP PRINTED", 0}, Case{key::kF6, "MAPNAMES.STR", "PRINTED", 70}}) {
    SCOPED_TRACE(c.file);
    Session s;
    write_game_files();
    s.files.refuse_writing(c.file);
    s.open_editor("000", c.key);
    s.terminal.press(key::kF12);
    s.terminal.type("OUT.TXT");
    s.terminal.enter();
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad(c.printed, 80)); });
    s.end_with_esc();
    const auto lines = listing_lines(read_text("OUT.TXT"));
    EXPECT_FALSE(lines.empty());
    if (c.lines != 0) {
      EXPECT_EQ(lines.size(), c.lines);
    }
  }
}

// The equipment file and the map set file of the scenario and troop editors are only
// read: they are opened for reading only, and a file that allows no more works in full.
TEST(GameFileAccess, FilesThatAreOnlyReadAreOpenedForReadingOnly) {
  struct Case {
    const char* name;
    int key;
    int read_write_opens;  // at entry: the scenario file alone
  };
  for (const Case& c :
       {Case{"equipment", key::kF5, 0}, Case{"scenario", key::kF3, 1}, Case{"troops", key::kF4, 1}}) {
    SCOPED_TRACE(c.name);
    Session s;
    write_game_files();
    s.files.refuse_writing(c.key == key::kF5 ? "KORDEQUP.EQP" : "MAP00.SET");
    s.open_editor("000", c.key);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), blank(80)) << "nothing to say: the file is only read";
      EXPECT_EQ(s.files.read_write_opens, c.read_write_opens);
    });
    s.terminal.press(key::kF8);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), blank(80)); });
    if (c.key != key::kF5) {
      s.terminal.press(key::kF2);
      s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
    }
    s.end_with_esc();
  }
}

// The same with the file mode itself: a file that others may write, but not its owner,
// who runs the editor. Root would write it, so as root the case runs as nobody.
TEST(GameFileAccess, AFileWithoutWritePermissionIsReadOnly) {
  if (rerun_as_ordinary_user()) {
    return;
  }
  Session s;
  write_game_files();
  fs::permissions("MAPNAMES.STR", static_cast<fs::perms>(0446));
  expect_read_only_editor(s, read_only_cases()[3]);
}

// A file with no write permission bit at all (chmod a-w) is read only in every editor
// for every user, root included, whom the system would let write it.
TEST(GameFileAccess, AFileWithoutAnyWriteBitIsReadOnlyForRootToo) {
  struct Case {
    const ReadOnlyCase& editor;
    const char* file;
  };
  const auto& e = read_only_cases();
  for (const Case& c : {Case{e[0], "MAP00.SET"}, Case{e[0], "MAP00.STM"}, Case{e[1], "GAME000.SCN"},
                        Case{e[2], "GAME000.SCN"}, Case{e[3], "MAPNAMES.STR"}}) {
    SCOPED_TRACE(std::string(c.editor.editor) + ", " + c.file);
    Session s;
    write_game_files();
    fs::permissions(c.file, static_cast<fs::perms>(0444));
    expect_read_only_editor(s, c.editor);
  }
}

}  // namespace
}  // namespace kord::test
