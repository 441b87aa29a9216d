// Game files that another program changes, replaces or touches while an editor has
// them on screen: every save and every later page read checks that the file is still
// the one read, and a refused one writes nothing and keeps the screen as typed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor_cases.h"
#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChanged = "FILE CHANGED SINCE IT WAS READ";

// What another program does to a file. Each change leaves the others of device and
// inode, size and modification time as they were, so each is seen on its own; a byte
// rewritten in place with the modification time put back (cp -p, rsync -t, touch -r)
// leaves all three, and only the change time tells.
enum class Change { grown, replaced, touched, rewritten };

const char* change_name(Change c) {
  switch (c) {
    case Change::grown:
      return "grown";
    case Change::replaced:
      return "replaced";
    case Change::touched:
      return "touched";
    case Change::rewritten:
      return "rewritten with its time put back";
  }
  return "";
}

// The system's file times move in ticks of its coarse clock: a change made in the tick
// of the file's own last change leaves its change time as it was. Waits, by writing a
// scratch file beside it, until the clock has moved past that tick.
void wait_past_change_time(const fs::path& path) {
  struct stat file {};
  ASSERT_EQ(::stat(path.c_str(), &file), 0);
  const fs::path scratch = path.string() + ".tick";
  for (;;) {
    write_bytes(scratch, Bytes{0});
    struct stat probe {};
    ASSERT_EQ(::stat(scratch.c_str(), &probe), 0);
    if (probe.st_ctim.tv_sec != file.st_ctim.tv_sec || probe.st_ctim.tv_nsec != file.st_ctim.tv_nsec) {
      break;
    }
  }
  fs::remove(scratch);
}

void change_file(const fs::path& path, Change change) {
  wait_past_change_time(path);
  const fs::file_time_type modified = fs::last_write_time(path);
  Bytes bytes = read_bytes(path);
  switch (change) {
    case Change::grown:
      bytes.push_back(0);
      write_bytes(path, bytes);
      fs::last_write_time(path, modified);
      return;
    case Change::replaced: {
      // The same bytes and time in a new file moved over the old: only the inode differs.
      const fs::path next = path.string() + ".new";
      write_bytes(next, bytes);
      fs::last_write_time(next, modified);
      fs::rename(next, path);
      return;
    }
    case Change::touched:
      fs::last_write_time(path, modified + std::chrono::seconds(1));
      return;
    case Change::rewritten:
      bytes.back() ^= 0x01;
      write_bytes(path, bytes);
      fs::last_write_time(path, modified);
      return;
  }
}

constexpr Change kChanges[] = {Change::grown, Change::replaced, Change::touched, Change::rewritten};

// Every game file, to compare after a run.
std::vector<std::pair<std::string, Bytes>> game_files(const Session& s) {
  std::vector<std::pair<std::string, Bytes>> files;
  for (const char* name : {"MAP00.SET", "MAP00.STM", "GAME000.SCN", "MAPNAMES.STR"}) {
    if (fs::exists(s.file(name))) {
      files.emplace_back(name, s.read(name));
    }
  }
  return files;
}

TEST(GameFileIdentity, ASaveRefusesAFileChangedSinceItWasReadAndKeepsTheScreen) {
  struct Case {
    const Editor& editor;
    const char* file;  // the file another program changes
  };
  for (const Case& c :
       {Case{kTerrain, "MAP00.SET"}, Case{kTerrain, "MAP00.STM"}, Case{kScenario, "GAME000.SCN"},
        Case{kTroops, "GAME000.SCN"}, Case{kNames, "MAPNAMES.STR"}}) {
    for (Change change : kChanges) {
      SCOPED_TRACE(std::string(c.editor.name) + ", " + c.file + " " + change_name(change));
      Session s;
      c.editor.write_files(s);
      std::vector<std::pair<std::string, Bytes>> before;
      s.open_editor("000", c.editor.key);
      c.editor.type_value(s);
      s.terminal.then([&] {
        change_file(s.file(c.file), change);
        before = game_files(s);
      });
      s.terminal.press(key::kF2);
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.line(25), pad(kChanged, 80));
        EXPECT_EQ(c.editor.typed_value(s), c.editor.typed) << "the typed value stays";
        EXPECT_EQ(s.files.open_handles, 0);
      });
      s.end_with_esc();
      EXPECT_EQ(s.files.writes, 0);
      EXPECT_EQ(game_files(s), before) << "no file is written";
    }
  }
}

// F7 and F8 in the scenario editor read a zone page; F4, F7 and F8 in the troop editor
// read a unit page. A file changed since it was read is refused before the page changes.
TEST(GameFileIdentity, APageChangeRefusesAFileChangedSinceItWasReadAndKeepsThePage) {
  struct Case {
    const Editor& editor;
    std::optional<int> before_key;  // a page change made before the file is changed
    int key;
    std::function<std::string(const Session&)> page;  // what tells the page shown
  };
  const auto zone_page = [](const Session& s) { return s.terminal.text_at(14, 5, 5); };
  const auto unit_page = [](const Session& s) {
    return s.terminal.text_at(6, 5, 3) + s.terminal.text_at(1, 73, 7);
  };
  const Case cases[] = {
      {kScenario, std::nullopt, key::kF8, zone_page}, {kScenario, key::kF8, key::kF7, zone_page},
      {kTroops, std::nullopt, key::kF8, unit_page},   {kTroops, key::kF8, key::kF7, unit_page},
      {kTroops, std::nullopt, key::kF4, unit_page},
  };
  for (const Case& c : cases) {
    for (Change change : kChanges) {
      SCOPED_TRACE(std::string(c.editor.name) + ", F" + std::to_string(c.key) + ", " + change_name(change));
      Session s;
      c.editor.write_files(s);
      s.open_editor("000", c.editor.key);
      if (c.before_key) {
        s.terminal.press(*c.before_key);
      }
      std::string page;
      int reads = 0;
      c.editor.type_value(s);
      s.terminal.then([&] {
        page = c.page(s);
        reads = s.files.reads;
        change_file(s.file("GAME000.SCN"), change);
      });
      s.terminal.press(c.key);
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.line(25), pad(kChanged, 80));
        EXPECT_EQ(c.page(s), page) << "the page stays";
        EXPECT_EQ(c.editor.typed_value(s), c.editor.typed) << "the typed value stays";
        EXPECT_EQ(s.files.reads, reads) << "nothing is read";
        EXPECT_EQ(s.files.open_handles, 0);
      });
      s.end_with_esc();
      EXPECT_EQ(s.files.writes, 0);
    }
  }
  // The pages the checks above compare with.
  Session s;
  write_scenario(s);
  s.open_editor("000", key::kF4);
  s.terminal.then(
      [&] { EXPECT_EQ(s.terminal.text_at(6, 5, 3) + s.terminal.text_at(1, 73, 7), "  1AXIS   "); });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(6, 5, 3), " 37"); });
  s.end_with_esc();
}

// After its own save an editor knows the file as it left it: the next page change and
// the next save go.
TEST(GameFileIdentity, AfterItsOwnSaveAnEditorGoesOnWithTheFile) {
  struct Case {
    const Editor& editor;
    std::vector<int> keys;  // after the first save, each followed by a check of line 25
    std::vector<const char*> messages;
  };
  const Case cases[] = {
      {kTerrain, {key::kF2}, {"MAP SAVED"}},
      {kScenario, {key::kF8, key::kF2}, {"", "TROOPS SAVED"}},
      {kTroops, {key::kF8, key::kF2, key::kF7, key::kF4}, {"", "TROOPS SAVED", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor.name);
    Session s;
    c.editor.write_files(s);
    s.open_editor("000", c.editor.key);
    c.editor.type_value(s);
    s.terminal.press(key::kF2);
    s.terminal.then([&] { EXPECT_NE(s.terminal.line(25), pad(kChanged, 80)); });
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      s.terminal.press(c.keys[k]);
      s.terminal.then([&, k] { EXPECT_EQ(s.terminal.line(25), pad(c.messages[k], 80)) << "key " << k; });
    }
    s.end_with_esc();
    EXPECT_GT(s.files.writes, 0);
  }
  // Two names added one after the other, each after the count the other left.
  Session s;
  s.write("MAPNAMES.STR", names_file(2));
  s.open_editor("000", key::kF6);
  for (const char* name : {"Alpha", "Beta"}) {
    tab(s, 1);
    s.terminal.type(name);
    s.terminal.press(key::kF2);
    s.terminal.then([&] { EXPECT_NE(s.terminal.line(25), pad(kChanged, 80)); });
  }
  s.end_with_esc();
  const Bytes names = s.read("MAPNAMES.STR");
  ASSERT_EQ(names.size(), 2u + 20 * 4);
  EXPECT_EQ(get16(names, 0), 4);
  EXPECT_EQ(std::string(names.begin() + 42, names.begin() + 47), "Alpha");
  EXPECT_EQ(std::string(names.begin() + 62, names.begin() + 66), "Beta");
}

// A map save opens and checks both files before it writes either: when one of them
// cannot be written, neither is, and the editor keeps its screen.
TEST(GameFileIdentity, AMapSaveWritesBothFilesOrNeither) {
  struct Case {
    const char* name;
    std::function<void(Session&)> at_save;
    const char* message;
  };
  const Case cases[] = {
      {"a movement file that cannot be opened", [](Session& s) { s.files.fail_every(Call::open, EIO); },
       "CANNOT OPEN FILE "},
      {"a movement file opened for reading only", [](Session& s) { s.files.refuse_writing("MAP00.STM"); },
       "FILE IS READ ONLY"},
      {"a map set file opened for reading only", [](Session& s) { s.files.refuse_writing("MAP00.SET"); },
       "FILE IS READ ONLY"},
      {"a movement file deleted", [](Session& s) { fs::remove(s.file("MAP00.STM")); }, "CANNOT FIND FILE "},
      {"a FIFO in the movement file's place",
       [](Session& s) {
         fs::remove(s.file("MAP00.STM"));
         ASSERT_EQ(::mkfifo(s.file("MAP00.STM").c_str(), 0600), 0);
       },
       "CANNOT FIND FILE "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    MapFiles map(5, 8);
    map.fill_distinct();
    map.write_to(s);
    s.open_editor("000", key::kF2);
    go_to_cell(s.terminal, 0, 1);
    s.terminal.type("  9");
    s.terminal.press(key::kF4);  // the icons layer: a map set file edit too
    go_to_cell(s.terminal, 2, 2);
    s.terminal.type("  A");
    s.terminal.then([&] { c.at_save(s); });
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad(c.message, 80));
      EXPECT_EQ(window_cell(s.terminal, 2, 2), "  A") << "the editor keeps its screen";
      EXPECT_EQ(s.files.open_handles, 0) << "neither file stays open";
    });
    s.terminal.press(key::kEsc);
    s.run();
    EXPECT_EQ(s.files.writes, 0);
    EXPECT_EQ(s.read("MAP00.SET"), map.set);
    if (fs::is_regular_file(s.file("MAP00.STM"))) {
      EXPECT_EQ(s.read("MAP00.STM"), map.movement);
    }
  }
}

}  // namespace
}  // namespace kord::test
