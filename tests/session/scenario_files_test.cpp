// The scenario file's handling: missing, unopenable, refused and shrunk files, transfers
// per load and save, failures, files of 64 KiB and more, and line 25 while a file loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/run.h"
#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"
#include "support/forwarding_file_service.h"

namespace kord::test {
namespace {

TEST(ScenarioFiles, MissingFilesGoBackToTheMenuWithTheirMessage) {
  struct Case {
    const char* name;
    bool map, scenario;
    Bytes map_bytes;
    const char* message;
  };
  for (const Case& c : {Case{"no map set file", false, true, {}, "CANNOT OPEN FILE "},
                        Case{"no scenario file", true, false, map_set_bytes(1, 1), "CANNOT FIND FILE "},
                        Case{"a map set file without its size words", true, true, Bytes(104, 0),
                             "MAP SET FILE IS TOO SHORT FOR ITS SIZE VALUES"}}) {
    SCOPED_TRACE(c.name);
    Session s;
    if (c.map) {
      s.write("MAP00.SET", c.map_bytes);
    }
    if (c.scenario) {
      s.write("GAME000.SCN", scenario_bytes(0, 0, 0, 0));
    }
    s.open_editor("000", key::kF3);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad(c.message, 80));
      EXPECT_EQ(s.terminal.text_at(16, 45, 3), "000");
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.terminal.enter();
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), blank(80)); });
    s.terminal.press(key::kEsc);
    s.run();
  }
}

// Files whose counts do not fit are refused before anything is shown or written, by
// both editors of the scenario file.
TEST(ScenarioFiles, FilesWhoseCountsDoNotFitAreRefused) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
    bool troop_editor_too = true;  // the troop editor has no use for the zones
  };
  Bytes negative_zones = scenario_bytes(0, 4, 0, 0);
  put16(negative_zones, 117, -1);
  Bytes negative_axis = scenario_bytes(0, 4, 0, 0);
  put8(negative_axis, 33, 1);
  put8(negative_axis, 35, -3);  // A = 1 + (-3)
  Bytes negative_allied = scenario_bytes(0, 30, 0, 0);
  put8(negative_allied, 34, -1);
  Bytes units_in_side_values = scenario_bytes(0, 0, 1, 0);
  put8(units_in_side_values, 33, 2);  // two Axis units in a file with room for one
  Bytes zones_past_the_end = scenario_bytes(2, 0, 0, 0);
  put16(zones_past_the_end, 117, 3);
  const std::vector<Case> cases = {
      {"shorter than the fixed part", Bytes(118, 0), "SCENARIO FILE IS SHORTER THAN ITS FIXED PART"},
      {"a negative zone count", negative_zones, "SCENARIO FILE HAS A NEGATIVE ZONE COUNT", false},
      {"a negative Axis count", negative_axis, "SCENARIO FILE HAS A NEGATIVE UNIT COUNT"},
      {"a negative Allied count", negative_allied, "SCENARIO FILE HAS A NEGATIVE UNIT COUNT"},
      {"units before the end of the side values", units_in_side_values,
       "SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS"},
      {"zones running into the units", zones_past_the_end, "SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS"},
  };
  for (const Case& c : cases) {
    for (int editor : {key::kF3, key::kF4}) {
      if (editor == key::kF4 && !c.troop_editor_too) {
        continue;
      }
      SCOPED_TRACE(std::string(c.name) + (editor == key::kF3 ? ", scenario editor" : ", troop editor"));
      Session s;
      s.write("MAP00.SET", map_set_bytes(1, 1));
      s.write("GAME000.SCN", c.bytes);
      s.open_editor("000", editor);
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.line(25), pad(c.message, 80));
        EXPECT_EQ(s.terminal.text_at(16, 27, 17), "Enter map number:");
        EXPECT_EQ(s.files.open_handles, 0);
      });
      s.terminal.press(key::kF2);  // F2 on the menu: the terrain editor's key, not a save
      s.terminal.press(key::kEsc);
      s.run();
      EXPECT_EQ(s.files.writes, 0);
      EXPECT_EQ(s.read("GAME000.SCN"), c.bytes);
    }
  }
}

TEST(ScenarioFiles, ALoadAndASaveAreEachOneOpenTheirTransfersAndOneClose) {
  struct Case {
    const char* name;
    int zones, gap;
    int load_reads;   // map size, 12 fixed groups, the zone page, 2 side groups, trailing
    int save_writes;  // 12 fixed groups, 2 side groups, trailing
  };
  for (const Case& c : {Case{"no zones, no trailing bytes", 0, 0, 1 + 12 + 0 + 2 + 0, 12 + 2 + 0},
                        Case{"zones and trailing bytes", 90, 5, 1 + 12 + 1 + 2 + 1, 12 + 2 + 1}}) {
    SCOPED_TRACE(c.name);
    Session s;
    s.write("MAP00.SET", map_set_bytes(1, 1));
    s.write("GAME000.SCN", scenario_bytes(c.zones, c.gap, 0, 0));
    s.open_editor("000", key::kF3);
    s.terminal.then([&] {
      EXPECT_EQ(s.files.opens, 2);
      EXPECT_EQ(s.files.closes, 2);
      EXPECT_EQ(s.files.reads, c.load_reads);
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(s.files.opens, 3);
      EXPECT_EQ(s.files.closes, 3);
      EXPECT_EQ(s.files.reads, c.load_reads) << "a save reads nothing";
      EXPECT_EQ(s.files.writes, c.save_writes);
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.end_with_esc();
  }
}

// The file is cut between the load and F2. The save writes the fixed part, the side
// values and the trailing bytes at the places of the load, so it refuses a file that is
// no longer as it was read, before it writes anything, and the screen stays as typed.
TEST(ScenarioFiles, ASaveRefusesAFileThatShrankSinceTheLoad) {
  // 5 zones, 3 trailing bytes, 2 Axis units: P = 139, the trailing bytes end at 150,
  // the file at 178.
  const Bytes before = scenario_bytes(5, 3, 2, 0);
  ASSERT_EQ(before.size(), 178u);
  struct Case {
    const char* name;
    std::size_t size;
  };
  for (const Case& c : {Case{"the last trailing byte gone", 149}, Case{"cut inside the side values", 140},
                        Case{"cut inside the fixed part", 100}, Case{"emptied", 0},
                        Case{"only the unit records gone", 150}}) {
    SCOPED_TRACE(c.name);
    Session s;
    s.write("MAP00.SET", map_set_bytes(1, 1));
    s.write("GAME000.SCN", before);
    s.open_editor("000", key::kF3);
    tab(s, 11);  // Turns
    s.terminal.type("12");
    s.terminal.then([&] { std::filesystem::resize_file(s.file("GAME000.SCN"), c.size); });
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad("FILE CHANGED SINCE IT WAS READ", 80));
      EXPECT_EQ(s.terminal.text_at(4, 5, 13), "Turns    : 12") << "the editor keeps its screen as typed";
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.end_with_esc();
    EXPECT_EQ(s.terminal.keys_left(), 0u) << "every step of the script ran";
    EXPECT_EQ(s.files.writes, 0);
    EXPECT_EQ(s.read("GAME000.SCN"),
              Bytes(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(c.size)));
  }
}

// The file is cut between the load and a page change: F8 and F7 refuse a file that is no
// longer as it was read, even when it still holds the zones of the new page, and the
// page shown stays.
TEST(ScenarioFiles, APageChangeRefusesAFileThatShrankSinceTheLoad) {
  // 71 zones, each x at least 1: zone 71 is the 4 bytes at 399, zone 70 ends at 399,
  // and the side values end the file at 411.
  Bytes before = scenario_bytes(71, 0, 0, 0);
  for (int z = 1; z <= 71; ++z) {
    put16(before, static_cast<std::size_t>(119 + 4 * (z - 1)), 80);
    put16(before, static_cast<std::size_t>(121 + 4 * (z - 1)), z % 50);
  }
  ASSERT_EQ(before.size(), 411u);
  struct Case {
    const char* name;
    bool back;  // F8 first, then the cut and F7
    std::size_t size;
    const char* row_14;  // the grid's first pair, of the page shown before the key
  };
  for (const Case& c :
       {Case{"F8, zone 71 cut short", false, 402, "80, 1"},
        Case{"F8, cut inside the fixed part", false, 50, "80, 1"},
        Case{"F8, only the side values gone", false, 403, "80, 1"},
        Case{"F7, zone 70 cut short", true, 398, "80,21"}, Case{"F7, zone 71 gone", true, 399, "80,21"}}) {
    SCOPED_TRACE(c.name);
    Session s;
    s.write("MAP00.SET", map_set_bytes(1, 1));
    s.write("GAME000.SCN", before);
    s.open_editor("000", key::kF3);
    if (c.back) {
      s.terminal.press(key::kF8);
    }
    s.terminal.then([&] { std::filesystem::resize_file(s.file("GAME000.SCN"), c.size); });
    s.terminal.press(c.back ? key::kF7 : key::kF8);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad("FILE CHANGED SINCE IT WAS READ", 80));
      EXPECT_EQ(s.terminal.text_at(14, 5, 5), c.row_14);
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.end_with_esc();
    EXPECT_EQ(s.terminal.keys_left(), 0u) << "every step of the script ran";
    EXPECT_EQ(s.files.writes, 0);
    EXPECT_EQ(s.read("GAME000.SCN"),
              Bytes(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(c.size)));
  }
}

// A 70,000-byte file: 16,400 zones put the side values at 65,719, beyond the reach of the
// low 16 bits of the size.
TEST(ScenarioFiles, FilesOfSixtyFourKibibytesAndMoreArePlacedByTheirFullSize) {
  constexpr int kZones = 16400;
  constexpr std::size_t kP = 119 + 4 * kZones;  // 65,719
  const int gap = 70000 - static_cast<int>(kP) - 8 - 14 * 3;
  Bytes b = scenario_bytes(kZones, gap, 2, 1);
  ASSERT_EQ(b.size(), 70000u);
  for (int z = 1; z <= kZones; ++z) {
    put16(b, static_cast<std::size_t>(119 + 4 * (z - 1)), z % 90 + 1);
  }
  put16(b, kP, 321);         // Prestige Axis
  put8(b, kP + 7, 8);        // Naval trn Allied
  put8(b, kP + 8, 9);        // the first trailing byte: "Unknown 1:" value 3
  put8(b, kP + 8 + 11, 14);  // the twelfth
  Session s;
  s.write("MAP00.SET", map_set_bytes(1, 1));
  s.write("GAME000.SCN", b);
  s.open_editor("000", key::kF3);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(13, 37, 3), "400") << "16,400 in a three-digit field";
    EXPECT_EQ(s.terminal.text_at(5, 22, 5), "  321");
    EXPECT_EQ(s.terminal.text_at(9, 38, 4), "   8");
    EXPECT_EQ(s.terminal.text_at(21, 21, 2), " 9");
    EXPECT_EQ(s.terminal.text_at(21, 54, 2), "14");
  });
  tab(s, 16);  // Prestige Axis
  s.terminal.type("00123");
  s.terminal.press(key::kF2);
  s.end_with_esc();
  Bytes expected = b;
  put16(expected, kP, 123);
  put8(expected, 25, 9);  // the byte 25 rule
  EXPECT_EQ(s.read("GAME000.SCN"), expected);
}

// Both editors read the map size words as unsigned: 40,123 read as signed would be
// -25,413 and show as "413".
TEST(ScenarioFiles, TheMapSizeWordsAreUnsigned) {
  for (int editor : {key::kF3, key::kF4}) {
    SCOPED_TRACE(editor == key::kF3 ? "scenario editor" : "troop editor");
    Session s;
    s.write("MAP00.SET", map_set_bytes(40123, 40456));  // Y:, then X:
    s.write("GAME000.SCN", scenario_bytes(0, 0, 0, 0));
    s.open_editor("000", editor);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(1, 50, 14), "X: 456  Y: 123"); });
    s.end_with_esc();
  }
}

// Both editors: a refused open of the map set file at entry, and of the scenario file at
// a save or a page load, goes back to the menu; the run then ends with the open's status.
TEST(ScenarioFiles, AFileThatCannotBeOpenedSendsTheUserBackToTheMenu) {
  struct Case {
    const char* name;
    int editor;
    std::optional<int> key;  // none: the open at entry fails
  };
  for (const Case& c :
       {Case{"scenario editor, entry", key::kF3, std::nullopt},
        Case{"scenario editor, F2", key::kF3, key::kF2}, Case{"scenario editor, F8", key::kF3, key::kF8},
        Case{"troop editor, entry", key::kF4, std::nullopt}, Case{"troop editor, F2", key::kF4, key::kF2},
        Case{"troop editor, F4", key::kF4, key::kF4}, Case{"troop editor, F8", key::kF4, key::kF8}}) {
    SCOPED_TRACE(c.name);
    Session s;
    const Bytes before = scenario_bytes(71, 0, 40, 2);  // a second zone page and unit page
    s.write("MAP00.SET", map_set_bytes(1, 1));
    s.write("GAME000.SCN", before);
    if (!c.key) {
      s.files.fail_every(Call::open, 13);
    }
    s.open_editor("000", c.editor);
    if (c.key) {
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.text_at(1, 5, 14), "Kordvalmaresch") << "the editor's screen is up";
        s.files.fail_every(Call::open, 13);
      });
      s.terminal.press(*c.key);
    }
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad("CANNOT OPEN FILE ", 80));
      EXPECT_EQ(s.terminal.text_at(16, 27, 21), "Enter map number: 000");
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.terminal.press(key::kEsc);
    EXPECT_EQ(s.run(), 13);
    EXPECT_EQ(s.terminal.keys_left(), 0u) << "every step of the script ran";
    EXPECT_EQ(s.files.writes, 0);
    EXPECT_EQ(s.read("GAME000.SCN"), before);
  }
}

// "READING MAP" is on the menu once per start of an editor, and not at its page loads
// or saves; the editor's screen follows it with an empty message line.
TEST(ScenarioFiles, ReadingMapIsShownOncePerStartOfEitherEditor) {
  struct Case {
    int editor;
    std::vector<int> keys;  // in the editor, before F3
  };
  for (const Case& c :
       {Case{key::kF3, {key::kF8, key::kF7, key::kF2}}, Case{key::kF4, {key::kF8, key::kF4, key::kF2}}}) {
    SCOPED_TRACE(c.editor);
    Session s;
    s.write("MAP00.SET", map_set_bytes(1, 1));
    s.write("GAME000.SCN", scenario_bytes(71, 0, 40, 2));
    s.open_editor("000", c.editor);
    for (int key : c.keys) {
      s.terminal.press(key);
    }
    s.terminal.press(key::kF3);
    s.terminal.press(c.editor);  // a second start
    s.terminal.press(key::kF3);
    s.end_with_esc();
    EXPECT_EQ(s.terminal.keys_left(), 0u) << "every step of the script ran";
    const std::vector<std::string>& shown = s.terminal.line25_history();
    std::vector<std::size_t> reading;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == pad("READING MAP", 80)) {
        reading.push_back(i);
      }
    }
    ASSERT_EQ(reading.size(), 2u);
    const auto saved = std::find(shown.begin(), shown.end(), pad("TROOPS SAVED", 80)) - shown.begin();
    EXPECT_LT(reading[0], static_cast<std::size_t>(saved));
    EXPECT_GT(reading[1], static_cast<std::size_t>(saved));
    for (std::size_t i : reading) {
      ASSERT_LT(i + 1, shown.size());
      EXPECT_EQ(shown[i + 1], blank(80));
    }
  }
}

// Shows the main menu's line 25 as it stands when the scenario file is first looked at.
class WatchingFileService final : public ForwardingFileService {
 public:
  explicit WatchingFileService(const ScriptedTerminal& terminal) : terminal_(terminal) {}
  int file_exists(std::string_view name, FileDetails& details) override {
    if (name == "MAP00.SET") {
      line_25 = terminal_.line(25);
    }
    return ForwardingFileService::file_exists(name, details);
  }

  std::string line_25;

 private:
  const ScriptedTerminal& terminal_;
};

TEST(ScenarioFiles, TheMenuShowsReadingMapWhileTheFilesAreRead) {
  for (int editor : {key::kF3, key::kF4}) {
    SCOPED_TRACE(editor);
    TempDir dir;
    write_bytes(dir.path() / "MAP00.SET", map_set_bytes(1, 1));
    write_bytes(dir.path() / "GAME000.SCN", scenario_bytes(0, 0, 0, 0));
    ScriptedTerminal terminal;
    WatchingFileService files(terminal);
    terminal.press(editor);
    terminal.then([&] {
      EXPECT_EQ(files.line_25, pad("READING MAP", 80));
      EXPECT_EQ(terminal.text_at(1, 5, 14), "Kordvalmaresch") << "the editor's screen is up";
    });
    terminal.press(key::kF3);
    terminal.then([&] { EXPECT_EQ(terminal.line(25), blank(80)) << "the message is cleared after loading"; });
    terminal.press(key::kEsc);
    EXPECT_EQ(run(terminal, files, RunOptions{}), 0);
  }
}

}  // namespace
}  // namespace kord::test
