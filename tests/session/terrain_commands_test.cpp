#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/screen/screen_record.h"
#include "support/bytes.h"
#include "support/listing_lines.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

TEST(TerrainCommands, F9FillsTheCoveredCellsFromTheirIconsAndF2WritesThem) {
  Session s;
  MapFiles map(45, 40);
  map.icon(0, 1, 0x1E);
  map.icon(37, 44, 0xE7);
  map.icon(2, 2, 0xE6);  // no rule: the cell keeps its values
  map.owner(2, 2, 42);
  map.icon(38, 1, 0x1E);  // the last two rows are not covered
  map.icon(39, 1, 0x1E);
  map.name(38, 1, 0x77);
  editor_on(s, map);
  s.terminal.press(key::kF9);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("MAP RESET", 80));
    EXPECT_EQ(s.terminal.text_at(1, 73, 5), "NAMES");
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "  4");
  });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  MapFiles expected = map;
  expected.name(0, 1, 4);
  expected.move(0, 1, 9);
  expected.road(0, 1, 0x22);
  expected.name(37, 44, 3);
  expected.move(37, 44, 8);
  expected.city(37, 44, 1);
  expected.owner(37, 44, 10);
  // Every other covered cell has icon 0, which no rule lists.
  EXPECT_EQ(s.read("MAP00.SET"), expected.set);
  EXPECT_EQ(s.read("MAP00.STM"), expected.movement);
}

TEST(TerrainCommands, F9UsesWhatWasTypedJustBefore) {
  Session s;
  MapFiles map(45, 40);
  editor_on(s, map);
  s.terminal.press(key::kF4);  // icons
  go_to_cell(s.terminal, 0, 3);
  s.terminal.type(" 7B");
  s.terminal.type(" 3d");  // stored as " 3D" as it is typed: rule 26
  s.terminal.type("1E ");  // left-aligned: no rule
  s.terminal.type(" 1e");  // " 1E": rule 7
  s.terminal.then([&] {
    EXPECT_EQ(window_cell(s.terminal, 0, 4), " 3D");
    EXPECT_EQ(window_cell(s.terminal, 0, 6), " 1E");
  });
  s.terminal.press(key::kF9);
  s.terminal.press(key::kShiftF4);  // names
  s.terminal.then([&] {
    EXPECT_EQ(window_cell(s.terminal, 0, 3), "  5");
    EXPECT_EQ(window_cell(s.terminal, 0, 4), "  4");
    EXPECT_EQ(window_cell(s.terminal, 0, 5), "   ");
    EXPECT_EQ(window_cell(s.terminal, 0, 6), "  4");
  });
  s.terminal.press(key::kShiftF4);  // moves
  s.terminal.then([&] {
    EXPECT_EQ(window_cell(s.terminal, 0, 3), " 12");
    EXPECT_EQ(window_cell(s.terminal, 0, 6), "  9");
  });
  s.terminal.press(key::kShiftF4);  // road
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 6), "22 "); });
  s.terminal.press(key::kF3);
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET"), map.set) << "F9 alone writes nothing";
  EXPECT_EQ(s.read("MAP00.STM"), map.movement);
}

TEST(TerrainCommands, F11ResetsTheMapAndDropsWhatWasJustTyped) {
  Session s;
  MapFiles map(45, 40);
  map.fill_distinct();
  editor_on(s, map);
  go_to_cell(s.terminal, 0, 0);
  s.terminal.type("  1  2");
  s.terminal.press(key::kF11);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("MAP RESET", 80));
    EXPECT_EQ(s.terminal.text_at(1, 73, 7), "ICONS  ");
    EXPECT_EQ(window_cell(s.terminal, 0, 0), " 81");
    EXPECT_EQ(window_cell(s.terminal, 20, 18), " 81");
  });
  // Rows 19 to 39: rows 38 and 39 are blank, icons included.
  for (int n = 0; n < 19; ++n) {
    s.terminal.press(key::kF8);
  }
  s.terminal.then([&] {
    EXPECT_EQ(window_cell(s.terminal, 18, 0), " 81");
    EXPECT_EQ(window_cell(s.terminal, 19, 0), "   ");
    EXPECT_EQ(window_cell(s.terminal, 20, 5), "   ");
  });
  s.terminal.press(key::kF4);  // owner
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 3), "   "); });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  const Bytes set = s.read("MAP00.SET");
  const Bytes movement = s.read("MAP00.STM");
  for (int r = 0; r < 40; ++r) {
    for (int c = 0; c < 45; ++c) {
      SCOPED_TRACE(r * 100 + c);
      ASSERT_EQ(get16(set, map.icon_at(r, c)), r <= 37 ? 0x81 : 0);
      if (c == 0) {
        ASSERT_EQ(get16(set, map.name_at(r, c)), get16(map.set, map.name_at(r, c))) << "column 0 stays";
        continue;
      }
      ASSERT_EQ(get16(set, map.name_at(r, c)), 0);
      ASSERT_EQ(set[map.road_at(r, c)], 0);
      ASSERT_EQ(set[map.owner_at(r, c)], 0);
      ASSERT_EQ(set[map.city_at(r, c)], 0);
      ASSERT_EQ(get16(movement, map.move_at(r, c)), 0);
    }
  }
}

TEST(TerrainCommands, F12PrintsEveryLayerWithWhatWasTyped) {
  Session s;
  MapFiles map(45, 40);
  map.owner(0, 1, 7);
  editor_on(s, map);
  s.terminal.press(key::kF4);
  s.terminal.press(key::kF4);  // owner
  go_to_cell(s.terminal, 0, 2);
  s.terminal.type("33");
  s.terminal.press(key::kF12);
  s.terminal.then(
      [&] { EXPECT_NE(s.terminal.line(2).find("ENTER OUTPUT NAME (PRN=PRINTER)"), std::string::npos); });
  s.terminal.type("MAP.TXT");
  s.terminal.enter();
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("MAP PRINTED", 80));
    EXPECT_EQ(s.terminal.text_at(1, 73, 5), "OWNER");
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "07 ");
    EXPECT_EQ(window_cell(s.terminal, 0, 2), "33 ");
  });
  s.end_with_esc();
  const auto lines = listing_lines(read_text(s.file("MAP.TXT")));
  ASSERT_EQ(lines.size(), 738u);
  EXPECT_EQ(lines[2 * 123 + 1], "OWNER MAP");
  EXPECT_EQ(lines[2 * 123 + 4], "000     07  33");
  EXPECT_EQ(s.files.opens, 3)
      << "the two map files at entry and the listing file; printing opens neither map file";
}

TEST(TerrainCommands, F12ReportsWhatBecameOfTheListing) {
  struct Case {
    const char* what;
    const char* typed;  // the output name, Enter follows
    int printer;        // 0 none, 1 a working one, 2 a failing one
    const char* message;
  };
  for (const Case& c :
       {Case{"no name", "", 0, ""}, Case{"the printer", "PRN", 1, "MAP PRINTED"},
        Case{"a printer that fails", "PRN", 2, "PRINTER NOT AVAILABLE"},
        Case{"a name that cannot be created", "no/such/dir/MAP.TXT", 0, "ERROR OPENING FILE OUT"}}) {
    SCOPED_TRACE(c.what);
    Session s;
    std::filesystem::path printed;
    if (c.printer != 0) {
      printed = s.install_fake_printer(c.printer == 1);
    }
    editor_on(s, MapFiles(5, 5));
    go_to_cell(s.terminal, 0, 1);
    s.terminal.type("  A");
    s.terminal.press(key::kF12);
    s.terminal.type(c.typed);
    s.terminal.enter();
    if (std::string(c.message) == "ERROR OPENING FILE OUT") {
      s.terminal.then([&] {
        EXPECT_NE(s.terminal.line(4).find("ERROR OPENING FILE OUT"), std::string::npos);
        EXPECT_NE(s.terminal.line(5).find("FILE STATUS IS: 35"), std::string::npos);
      });
      s.terminal.enter();  // the key the report waits for
    }
    s.terminal.then([&] {
      EXPECT_EQ(message_of(s.terminal), pad(c.message, 80));
      EXPECT_EQ(window_cell(s.terminal, 0, 1), "  A");
      EXPECT_EQ(s.terminal.text_at(1, 73, 5), "NAMES");
    });
    s.end_with_esc();
    if (c.printer == 1) {
      const auto lines = listing_lines(read_text(printed));
      ASSERT_EQ(lines.size(), 6u * (3 + 5));
      EXPECT_EQ(lines[4], "000       A");
    }
  }
}

}  // namespace
}  // namespace kord::test
