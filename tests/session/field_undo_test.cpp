// Undo and redo of typed fields in the scenario editor and of NEW NAME in the names
// editor.
#include <gtest/gtest.h>

#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord::test {
namespace {

TEST(ScenarioUndo, UndoesTypedFieldsPastTwoSavesAndTheNextSaveWritesTheFirstBytes) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(44, 39));
  Bytes before = scenario_bytes(3, 0, 0, 0);
  for (std::size_t at = 0; at < 8; ++at) {
    put8(before, at, static_cast<int>(10 + at));  // the countries among them
  }
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  std::string shown;
  s.terminal.then([&] { shown = s.terminal.text_at(3, 16, 35); });
  tab(s, 3);  // country 4, line 3 column 25
  s.terminal.type("77");
  s.terminal.press(key::kF2);
  tab(s, 4);
  s.terminal.type("66");  // country 5
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(3, 25, 5), "77 66");
    EXPECT_NE(s.read("GAME000.SCN"), before);
  });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("UNDONE: FIELD 3,28", 80)); });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("UNDONE: FIELD 3,25", 80));
    EXPECT_EQ(s.terminal.text_at(3, 16, 35), shown);
  });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("NOTHING TO UNDO", 80)); });
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.read("GAME000.SCN"), before); });
  s.terminal.press(key::kRedo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("REDONE: FIELD 3,25", 80));
    EXPECT_EQ(s.terminal.text_at(3, 25, 2), "77");
  });
  s.terminal.press(key::kF3);
  s.terminal.press(key::kEsc);
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.read("GAME000.SCN"), before) << "a redo that was not saved writes nothing";
}

TEST(NamesUndo, UndoesAndRedoesNewNameAndBringsAnAddedNameBack) {
  Session s;
  Bytes names(2 + 20, 0);
  put16(names, 0, 1);
  put_text(names, 2, "KIEV");
  s.write("MAPNAMES.STR", names);
  s.open_editor("000", key::kF6);
  s.terminal.key(KeyEvent::of(KeyType::tab));
  s.terminal.type("SMOLENSK");
  s.terminal.enter();
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("UNDONE: NEW NAME", 80));
    EXPECT_EQ(s.terminal.text_at(2, 37, 20), std::string(20, ' '));
  });
  s.terminal.press(key::kRedo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("REDONE: NEW NAME", 80));
    EXPECT_EQ(s.terminal.text_at(2, 37, 20), pad("SMOLENSK", 20));
  });
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(2, 37, 20), std::string(20, ' ')); });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("UNDONE: NEW NAME", 80));
    EXPECT_EQ(s.terminal.text_at(2, 37, 20), pad("SMOLENSK", 20));
  });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("NOTHING TO UNDO", 80)); });
  s.terminal.press(key::kEsc);
  EXPECT_EQ(s.run(), 0);
}

}  // namespace
}  // namespace kord::test

namespace kord::test {
namespace {

TEST(ScenarioUndo, AnObjectiveThatShowsBlankComesBackWholePastASave) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(44, 39));
  Bytes before = scenario_bytes(0, 0, 0, 0);
  put16(before, 37, 100);  // objective 1: x 100 shows blank and does not end the list
  put16(before, 39, 7);
  put16(before, 41, 3);  // objective 2
  put16(before, 43, 4);
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  tab(s, 26);  // objective 1's x
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.cursor_line(), 11);
    EXPECT_EQ(s.terminal.text_at(11, 5, 5), "  , 7");
  });
  s.terminal.type("12");
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_NE(s.read("GAME000.SCN"), before); });
  s.terminal.press(key::kUndo);
  s.terminal.press(key::kF2);
  s.terminal.press(key::kEsc);
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.read("GAME000.SCN"), before);
}

}  // namespace
}  // namespace kord::test
