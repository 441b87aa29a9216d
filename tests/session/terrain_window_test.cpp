#include <gtest/gtest.h>

#include <vector>

#include "platform/screen/screen_record.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

// The window's origin as the screen shows it: the first row and column numbers.
std::pair<int, int> origin(const ScriptedTerminal& t) {
  return {std::stoi(t.text_at(3, 1, 3)), std::stoi(t.text_at(2, 5, 3))};
}

std::vector<KeyEvent> times(int n, int function_key) {
  return std::vector<KeyEvent>(static_cast<std::size_t>(n), KeyEvent::function(function_key));
}

// The left operand is taken by value and extended, so a chain of + gives one list in the order
// written and leaves its operands as they were.
std::vector<KeyEvent> operator+(std::vector<KeyEvent> a, const std::vector<KeyEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(TerrainWindow, FirstEntryShowsTheNamesLayerFromTheTopLeft) {
  Session s;
  MapFiles map(45, 40);
  map.name(0, 1, 0x2A);
  editor_on(s, map);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.line(1),
              pad("    Kordvalmaresch Scenerio Editor     Map: 000  X:  39  Y:  44   TYPE: NAMES", 80));
    EXPECT_EQ(t.line(2),
              pad("    000 001 002 003 004 005 006 007 008 009 010 011 012 013 014 015 016 017 018", 80));
    for (int i = 0; i < 21; ++i) {
      char number[4];
      std::snprintf(number, sizeof number, "%03d", i);
      EXPECT_EQ(t.text_at(3 + i, 1, 4), std::string(number) + " ");
    }
    EXPECT_EQ(window_cell(t, 0, 1), " 2A");
    EXPECT_EQ(t.line(24), "ESC-EXIT F1-HELP F2-SAVE F3-MENU F4-TYPE F5-LEFT F6-RIGHT F7-UP F8-DOWN F12-PRNT");
    EXPECT_EQ(message_of(t), std::string(80, ' '));
    EXPECT_EQ(t.attr_at(1, 5), Attr::normal);
    EXPECT_EQ(t.attr_at(1, 45), Attr::frame) << "output fields";
    EXPECT_EQ(t.attr_at(2, 5), Attr::frame);
    EXPECT_EQ(t.attr_at(3, 1), Attr::frame);
    EXPECT_EQ(t.attr_at(3, 5), Attr::input);
    EXPECT_EQ(t.attr_at(23, 77), Attr::input);
    EXPECT_EQ(t.attr_at(25, 1), Attr::message);
    EXPECT_EQ(t.cursor_line(), 3);
    EXPECT_EQ(t.cursor_column(), 5);
  });
  s.end_with_esc();
}

TEST(TerrainWindow, F4AndShiftF4StepThroughTheLayers) {
  Session s;
  editor_on(s, MapFiles(5, 5));
  auto expect_type = [&](const char* label) {
    s.terminal.then([&s, label] { EXPECT_EQ(s.terminal.text_at(1, 73, 7), pad(label, 7)); });
  };
  for (const char* label : {"ICONS", "OWNER", "CITY", "ROAD", "MOVES", "NAMES"}) {
    s.terminal.press(key::kF4);
    expect_type(label);
  }
  for (const char* label : {"MOVES", "ROAD", "CITY", "OWNER", "ICONS", "NAMES"}) {
    s.terminal.press(key::kShiftF4);
    expect_type(label);
  }
  s.terminal.press(key::kF4);
  s.terminal.press(key::kShiftF4);
  expect_type("NAMES");
  s.end_with_esc();
}

TEST(TerrainWindow, MovesAndTheirRefusals) {
  struct Case {
    const char* what;
    std::vector<KeyEvent> keys;  // the last one is the move under test
    int row, column;
    const char* message;
  };
  const KeyEvent page_up = KeyEvent::of(KeyType::page_up);
  const KeyEvent page_down = KeyEvent::of(KeyType::page_down);
  const Case cases[] = {
      {"F5 at column 0", times(1, key::kF5), 0, 0, "CANNOT GO FURTHER LEFT"},
      {"F7 at row 0", times(1, key::kF7), 0, 0, "CANNOT GO FURTHER UP"},
      {"F6 then F8", times(1, key::kF6) + times(1, key::kF8), 1, 1, ""},
      {"Shift-F5 at column 18", times(18, key::kF6) + times(1, key::kShiftF5), 0, 18,
       "CANNOT GO FURTHER LEFT"},
      {"F5 at column 18", times(18, key::kF6) + times(1, key::kF5), 0, 17, ""},
      {"Shift-F5 at column 19", times(1, key::kShiftF6) + times(1, key::kShiftF5), 0, 0, ""},
      {"Shift-F7 at row 20", times(20, key::kF8) + times(1, key::kShiftF7), 20, 0, "CANNOT GO FURTHER UP"},
      {"Shift-F7 at row 21", times(1, key::kShiftF8) + times(1, key::kShiftF7), 0, 0, ""},
      {"Shift-F8 at row 79", times(3, key::kShiftF8) + times(16, key::kF8) + times(1, key::kShiftF8), 100, 0,
       ""},
      {"Shift-F8 at row 80", times(3, key::kShiftF8) + times(17, key::kF8) + times(1, key::kShiftF8), 80, 0,
       "CANNOT GO FURTHER DOWN"},
      {"F8 at row 99", times(4, key::kShiftF8) + times(15, key::kF8), 99, 0, ""},
      {"F8 at row 99 moves to 100", times(4, key::kShiftF8) + times(16, key::kF8), 100, 0, ""},
      {"F8 at row 100", times(4, key::kShiftF8) + times(17, key::kF8), 100, 0, "CANNOT GO FURTHER DOWN"},
      {"F6 at column 100", times(5, key::kShiftF6) + times(6, key::kF6), 0, 100, "CANNOT GO FURTHER RIGHT"},
      {"Shift-F6 at column 93", times(4, key::kShiftF6) + times(17, key::kF6) + times(1, key::kShiftF6), 0,
       93, "CANNOT GO FURTHER RIGHT"},
      {"Shift-F6 at column 92", times(4, key::kShiftF6) + times(16, key::kF6) + times(1, key::kShiftF6), 0,
       111, ""},
      {"F6 at column 111", times(4, key::kShiftF6) + times(16, key::kF6) + times(2, key::kShiftF6), 0, 111,
       "CANNOT GO FURTHER RIGHT"},
      {"PageDown", {page_down}, 21, 0, ""},
      {"PageDown then PageUp", {page_down, page_up}, 0, 0, ""},
      {"PageUp at row 0", {page_up}, 0, 0, "CANNOT GO FURTHER UP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    editor_on(s, MapFiles(45, 40));
    for (const KeyEvent& k : c.keys) {
      s.terminal.key(k);
    }
    s.terminal.then([&] {
      EXPECT_EQ(origin(s.terminal), std::pair(c.row, c.column));
      EXPECT_EQ(message_of(s.terminal), pad(c.message, 80));
    });
    s.terminal.enter();
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')) << "for one display"; });
    s.end_with_esc();
  }
}

TEST(TerrainWindow, PageKeysActAsShiftF7AndShiftF8InTheWindowOnly) {
  Session s;
  editor_on(s, MapFiles(45, 40));
  s.terminal.key(KeyEvent::of(KeyType::page_down));
  s.terminal.press(key::kF1);
  s.terminal.key(KeyEvent::of(KeyType::page_down));  // leaves the help screen, moves nothing
  s.terminal.then([&] { EXPECT_EQ(origin(s.terminal), std::pair(21, 0)); });
  s.end_with_esc();
}

TEST(TerrainWindow, TypedValuesStayInTheMapWhenTheWindowMoves) {
  Session s;
  editor_on(s, MapFiles(45, 40));
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type("ABC");
  s.terminal.press(key::kF5);  // refused: the window and the typed value stay
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("CANNOT GO FURTHER LEFT", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "ABC");
  });
  s.terminal.press(key::kF6);
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 0), "ABC"); });
  s.terminal.press(key::kF5);
  s.terminal.then([&] {
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "ABC");
    EXPECT_EQ(message_of(s.terminal), std::string(80, ' '));
  });
  s.end_with_esc();
}

TEST(TerrainWindow, ATwoCharacterLayerKeepsTheFirstTwoTypedCharacters) {
  Session s;
  editor_on(s, MapFiles(45, 40));
  s.terminal.press(key::kF4);
  s.terminal.press(key::kF4);  // owner
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type("123");
  // Enter and a refused move show the screen again as typed, without building the
  // window anew; a move that is made builds it from MapTable.
  s.terminal.enter();
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 1), "123"); });
  s.terminal.press(key::kF5);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("CANNOT GO FURTHER LEFT", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "123");
  });
  s.terminal.press(key::kF6);
  s.terminal.press(key::kF5);
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 1), "12 "); });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET")[5'523 + 1], 12);
}

TEST(TerrainWindow, TheLayerOutlivesTheVisitButTheWindowAndEditsDoNot) {
  Session s;
  MapFiles map(45, 40);
  map.road(0, 1, 0x7D);
  editor_on(s, map);
  for (int n = 0; n < 4; ++n) {
    s.terminal.press(key::kF4);  // road
  }
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type("11");
  s.terminal.press(key::kF8);
  s.terminal.press(key::kF6);
  s.terminal.press(key::kF3);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')) << "F3 leaves no message"; });
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(1, 73, 7), pad("ROAD", 7));
    EXPECT_EQ(origin(s.terminal), std::pair(0, 0));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "7D ") << "the unsaved edit is gone";
  });
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
}

TEST(TerrainWindow, CellsOffTheMapButInTheTableKeepWhatIsTypedForTheVisit) {
  Session s;
  MapFiles map(5, 8);
  map.fill_distinct();
  editor_on(s, map);
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 6), "   "); });
  go_to_cell(s.terminal, 0, 6);
  s.terminal.type("  7");
  s.terminal.press(key::kF6);
  s.terminal.press(key::kF5);
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 6), "  7"); });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
  EXPECT_EQ(s.read("MAP00.STM"), map.movement);
}

TEST(TerrainWindow, CellsPastTheTableShowBlankAndDropWhatIsTyped) {
  Session s;
  MapFiles map(100, 100);
  map.fill_distinct();
  editor_on(s, map);
  s.terminal.press(key::kF4);  // icons: column 0 is written, so an alias would show in the file
  for (int n = 0; n < 4; ++n) {
    s.terminal.press(key::kShiftF6);
  }
  for (int n = 0; n < 16; ++n) {
    s.terminal.press(key::kF6);
  }
  // Columns 92 to 110: window column 8 is column 100, past the table.
  s.terminal.then([&] {
    EXPECT_EQ(origin(s.terminal), std::pair(0, 92));
    EXPECT_EQ(window_cell(s.terminal, 0, 7), "442") << "column 99: cell 99 holds icon 1 + 99 x 11";
    for (int j = 8; j < 19; ++j) {
      EXPECT_EQ(window_cell(s.terminal, 0, j), "   ");
    }
  });
  go_to_cell(s.terminal, 0, 8);
  s.terminal.type("ABC");
  s.terminal.enter();
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 8), "   ") << "blank again at once"; });
  go_to_cell(s.terminal, 20, 18);
  s.terminal.type("DEF");
  s.terminal.press(key::kF5);
  s.terminal.press(key::kF6);
  s.terminal.then([&] {
    EXPECT_EQ(window_cell(s.terminal, 0, 8), "   ");
    EXPECT_EQ(window_cell(s.terminal, 20, 18), "   ");
  });
  // Rows 100 to 120 lie past the table too.
  s.terminal.press(key::kShiftF8);
  s.terminal.press(key::kShiftF8);
  s.terminal.press(key::kShiftF8);
  s.terminal.press(key::kShiftF8);
  s.terminal.press(key::kF8);
  s.terminal.press(key::kF8);
  s.terminal.press(key::kF8);
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    EXPECT_EQ(origin(s.terminal), std::pair(88, 92));
    EXPECT_EQ(s.terminal.text_at(23, 1, 3), "108");
    EXPECT_EQ(window_cell(s.terminal, 12, 0), "   ");
    EXPECT_NE(window_cell(s.terminal, 11, 0), "   ") << "row 99";
  });
  go_to_cell(s.terminal, 12, 0);
  s.terminal.type("123");
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
  EXPECT_EQ(s.read("MAP00.STM"), map.movement);
}

TEST(TerrainWindow, F1ShowsHelpUntilAnyKey) {
  Session s;
  editor_on(s, MapFiles(45, 40));
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type("  9");
  s.terminal.press(key::kF1);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.text_at(1, 21, 35), "Kordvalmaresch Scenerio Editor Help");
    EXPECT_EQ(t.text_at(3, 4, 5), "Keys:");
    EXPECT_EQ(t.text_at(7, 10, 67), "F4  - Toggle thru map types      (Names,Icons,Owner,City,Road,Move)");
    EXPECT_EQ(t.text_at(16, 4, 21), "Shift-F8  - Page Down");
    EXPECT_EQ(t.text_at(18, 16, 41), "This will overlay any data in these maps.");
    EXPECT_EQ(t.text_at(20, 10, 15), "F12 - Print map");
    EXPECT_EQ(t.line(24), std::string(80, ' '));
    EXPECT_EQ(t.line(25), std::string(80, ' '));
    EXPECT_EQ(t.cursor_line(), 25);
    EXPECT_EQ(t.cursor_column(), 1);
  });
  s.terminal.type("x");  // any key, ignored
  s.terminal.then([&] {
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "  9");
    EXPECT_EQ(s.terminal.text_at(1, 73, 5), "NAMES");
  });
  s.terminal.press(key::kF3);
  s.end_with_esc();
}

TEST(TerrainWindow, EscEndsTheRunWithoutSaving) {
  Session s;
  MapFiles map(45, 40);
  editor_on(s, map);
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type("  9");
  s.terminal.press(key::kF9);
  s.end_with_esc();
  EXPECT_EQ(s.terminal.keys_left(), 0u);
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
  EXPECT_EQ(s.files.writes, 0);
}

}  // namespace
}  // namespace kord::test
