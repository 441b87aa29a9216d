#include <gtest/gtest.h>

#include "platform/screen/screen_record.h"
#include "support/bytes.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

TEST(TerrainUndo, UndoesAndRedoesATypedCellUpToTheEndsOfTheHistory) {
  Session s;
  MapFiles map(45, 40);
  map.name(0, 1, 0x12);
  editor_on(s, map);
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type(" 7B");
  s.terminal.enter();
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("UNDONE: CELL 0,1 NAMES", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), " 12");
  });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("NOTHING TO UNDO", 80)); });
  s.terminal.press(key::kRedo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("REDONE: CELL 0,1 NAMES", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), " 7B");
  });
  s.terminal.press(key::kRedo);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("NOTHING TO REDO", 80)); });
  // A new change after an undo leaves nothing to redo.
  s.terminal.press(key::kUndo);
  go_to_cell(s.terminal, 0, 2);
  s.terminal.type("  1");
  s.terminal.enter();
  s.terminal.press(key::kRedo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("NOTHING TO REDO", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 2), "  1");
    EXPECT_EQ(window_cell(s.terminal, 0, 1), " 12");
  });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  MapFiles expected = map;
  expected.name(0, 2, 1);
  EXPECT_EQ(s.read("MAP00.SET"), expected.set);
}

TEST(TerrainUndo, UndoesEachCellOfOneAcceptOnItsOwnAndShowsItsLayer) {
  Session s;
  MapFiles map(45, 40);
  editor_on(s, map);
  s.terminal.press(key::kF4);  // icons
  s.terminal.type("  1  2");   // cells (0, 0) and (0, 1) in one accept
  s.terminal.press(key::kF4);  // owner: the typing is stored first
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("UNDONE: CELL 0,1 ICONS", 80));
    EXPECT_EQ(s.terminal.text_at(1, 73, 5), "ICONS");
    EXPECT_EQ(window_cell(s.terminal, 0, 0), "  1");
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "   ");
  });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("UNDONE: CELL 0,0 ICONS", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 0), "   ");
  });
  s.terminal.press(key::kF3);
  s.end_with_esc();
}

TEST(TerrainUndo, TypingThatF10OrTheOverviewStoresIsUndoneToo) {
  for (const int k : {key::kF10, key::kAltO}) {
    SCOPED_TRACE(k);
    Session s;
    MapFiles map(45, 40);
    editor_on(s, map);
    go_to_cell(s.terminal, 0, 2);
    s.terminal.type("  9");
    s.terminal.press(k);
    if (k == key::kAltO) {
      s.terminal.press(key::kEsc);  // back from the overview
    }
    s.terminal.press(key::kUndo);
    s.terminal.then([&] {
      EXPECT_EQ(message_of(s.terminal), pad("UNDONE: CELL 0,2 NAMES", 80));
      EXPECT_EQ(window_cell(s.terminal, 0, 2), "   ");
    });
    s.terminal.press(key::kF3);
    s.end_with_esc();
  }
}

TEST(TerrainUndo, UndoesAndRedoesTheWholeMapCommands) {
  Session s;
  MapFiles map(45, 40);
  map.icon(0, 1, 0x1E);  // F9: name 4, move 9, road 0x22
  map.name(3, 3, 0x55);
  editor_on(s, map);
  s.terminal.press(key::kF9);
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("UNDONE: F9", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "   ");
  });
  s.terminal.press(key::kRedo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("REDONE: F9", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "  4");
  });
  s.terminal.press(key::kF11);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(1, 73, 5), "ICONS"); });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("UNDONE: F11", 80));
    EXPECT_EQ(s.terminal.text_at(1, 73, 5), "NAMES");
    EXPECT_EQ(window_cell(s.terminal, 3, 3), " 55");
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "  4");
  });
  s.terminal.press(key::kRedo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("REDONE: F11", 80));
    EXPECT_EQ(s.terminal.text_at(1, 73, 5), "ICONS");
  });
  s.terminal.press(key::kUndo);  // F11
  s.terminal.press(key::kUndo);  // F9
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
  EXPECT_EQ(s.read("MAP00.STM"), map.movement);
}

TEST(TerrainUndo, UndoPastSavesGivesBackTheBytesOfTheFirstLoad) {
  Session s;
  MapFiles map(45, 40);
  map.fill_distinct();
  map.name(0, 1, 0x9234);  // more than three hexadecimal digits show
  editor_on(s, map);
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type("  1");
  s.terminal.press(key::kF2);
  s.terminal.press(key::kF4);  // icons
  go_to_cell(s.terminal, 2, 5);
  s.terminal.type("ABC");
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_NE(s.read("MAP00.SET"), map.set); });
  s.terminal.press(key::kUndo);
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("UNDONE: CELL 0,1 NAMES", 80));
    EXPECT_EQ(s.terminal.text_at(1, 73, 5), "NAMES");
  });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
  EXPECT_EQ(s.read("MAP00.STM"), map.movement);
}

}  // namespace
}  // namespace kord::test
