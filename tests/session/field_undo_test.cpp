// Undo and redo of typed fields in the scenario editor and of NEW NAME in the names
// editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  s.end_with_esc();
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
  s.end_with_esc();
}

}  // namespace
}  // namespace kord::test

namespace kord::test {
namespace {

// A field whose word its two digits cannot show, typed over, saved and undone: the next
// save writes the word the file held, and the screen shows the pair as before.
TEST(ScenarioUndo, AWordTheFieldCannotShowComesBackWholePastASave) {
  struct Word {
    std::size_t at;
    int value;
  };
  struct Case {
    const char* name;
    int zones;
    std::vector<Word> words;
    int field;  // tabs from the first input field
    const char* typed;
    int line, column;        // where the screen shows the pairs to check
    const char* after_undo;  // what it shows there after the undo
  };
  const Case cases[] = {
      // Objective 1: x 100 shows blank and does not end the list.
      {"objective x 100", 0, {{37, 100}, {39, 7}, {41, 3}, {43, 4}}, 26, "12", 11, 5, "  , 7"},
      // Zone 1 at 119: x 150 shows 50.
      {"zone x 150", 2, {{119, 150}, {121, 5}, {123, 3}, {125, 4}}, 66, "12", 14, 5, "50, 5   3, 4"},
      // Zone 2 at 123: y -7 (0xFFF9) shows 7.
      {"zone y -7", 2, {{119, 3}, {121, 4}, {123, 5}, {125, -7}}, 69, "12", 14, 5, " 3, 4   5, 7"},
      // Zone 1's x typed 0 ends the list at the save, so zones 2 and 3 show blank; the
      // undo lists them again.
      {"zone x 150 that a save made the end",
       3,
       {{119, 150}, {121, 5}, {123, 3}, {125, 4}, {127, 6}, {129, 8}},
       66,
       " 0",
       14,
       5,
       "50, 5   3, 4   6, 8"},
      // Objective 2's x typed 0 ends the list: the save writes it and every later pair
      // as (0, 0), objective 3 (150, -7) and objective 5 (9, 3) after the end of the
      // file's list too. The undo gives them back.
      {"objective pairs that a save of an earlier x 0 wrote as zeros",
       0,
       {{37, 5}, {39, 5}, {41, 6}, {43, 6}, {45, 150}, {47, -7}, {53, 9}, {55, 3}},
       28,
       "00",
       11,
       5,
       " 5, 5   6, 6  50, 7    ,      ,  "},
      // Objective 2's y typed: the file's list ends at objective 4, and the save writes
      // objective 5 (9, 3) after it as (0, 0).
      {"an objective pair after the file's end that a save wrote as zeros",
       0,
       {{37, 5}, {39, 5}, {41, 6}, {43, 6}, {53, 9}, {55, 3}},
       29,
       "00",
       11,
       5,
       " 5, 5   6, 6    ,      ,  "},
      // Objective 2's x, 0 and shown blank, typed "00": the field shows blank still but
      // is edited, and the save writes objective 2's y 7 and objective 3 (9, 3), hidden
      // after the end, as zeros.
      {"hidden objective words that a save of an x typed as shown wrote as zeros",
       0,
       {{37, 5}, {39, 5}, {41, 0}, {43, 7}, {45, 9}, {47, 3}},
       28,
       "00",
       11,
       5,
       " 5, 5    ,      ,  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.write("MAP00.SET", map_set_bytes(44, 39));
    Bytes before = scenario_bytes(c.zones, 0, 0, 0);
    for (const Word& w : c.words) {
      put16(before, w.at, w.value);
    }
    s.write("GAME000.SCN", before);
    s.open_editor("000", key::kF3);
    tab(s, c.field);
    s.terminal.type(c.typed);
    s.terminal.press(key::kF2);
    s.terminal.then([&] { EXPECT_NE(s.read("GAME000.SCN"), before); });
    s.terminal.press(key::kUndo);
    s.terminal.then([&] {
      const std::string shown = c.after_undo;
      EXPECT_EQ(s.terminal.text_at(c.line, c.column, static_cast<int>(shown.size())), shown);
    });
    s.terminal.press(key::kF2);
    s.end_with_esc();
    EXPECT_EQ(s.read("GAME000.SCN"), before);
  }
}

// The redo of an x 0 that a save made the end of the objectives blanks the pairs
// after it again, and the next save writes what the first one did; undone once more,
// the file's words come back.
TEST(ScenarioUndo, RedoOfAnObjectiveThatEndedTheListBlanksTheLaterPairsAgain) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(44, 39));
  Bytes before = scenario_bytes(0, 0, 0, 0);
  for (const auto& [at, value] : {std::pair{37, 5}, {39, 5}, {41, 6}, {43, 6}, {45, 150}, {47, -7}}) {
    put16(before, static_cast<std::size_t>(at), value);
  }
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  tab(s, 28);  // objective 2's x
  s.terminal.type("00");
  s.terminal.press(key::kF2);
  Bytes saved;
  s.terminal.then([&] { saved = s.read("GAME000.SCN"); });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(11, 5, 19), " 5, 5   6, 6  50, 7"); });
  s.terminal.press(key::kRedo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("REDONE: FIELD 11,12", 80));
    EXPECT_EQ(s.terminal.text_at(11, 5, 19), " 5, 5    ,      ,  ");
  });
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.read("GAME000.SCN"), saved);
    EXPECT_NE(saved, before);
  });
  s.terminal.press(key::kUndo);
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), before);
}

}  // namespace
}  // namespace kord::test
