#include "shell/undo_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/cp437.h"

namespace kord {
namespace {

TEST(UndoHistory, StepsBackAndForwardAndANewChangeDropsWhatWasUndone) {
  UndoHistory<int> history;
  EXPECT_EQ(history.undo(), nullptr);
  history.record("A", 1);
  history.record("B", 2);
  ASSERT_NE(history.undo(), nullptr);
  EXPECT_EQ(history.redo()->label, "B");
  EXPECT_EQ(history.redo(), nullptr);
  EXPECT_EQ(history.undo()->label, "B");
  EXPECT_EQ(history.undo()->label, "A");
  EXPECT_EQ(history.undo(), nullptr);
  EXPECT_EQ(history.redo()->label, "A");
  history.record("C", 3);
  EXPECT_EQ(history.redo(), nullptr) << "B is gone";
  EXPECT_EQ(history.size(), 2u);
  EXPECT_EQ(history.undo()->change, 3);
}

TEST(UndoHistory, ForgettingChangesKeepsThePointReachedAmongTheOthers) {
  UndoHistory<int> history;
  for (int k = 1; k <= 5; ++k) {
    history.record(std::to_string(k), k);
  }
  history.undo();  // 5
  history.undo();  // 4
  history.forget([](int k) { return k % 2 == 0; });
  EXPECT_EQ(history.size(), 3u);
  EXPECT_EQ(history.redo()->change, 5);
  EXPECT_EQ(history.undo()->change, 5);
  EXPECT_EQ(history.undo()->change, 3);
}

TEST(UndoHistory, KeepsTheLatestChangesUpToItsLimit) {
  UndoHistory<std::size_t> history;
  for (std::size_t k = 1; k <= UndoHistory<std::size_t>::kMaxChanges + 5; ++k) {
    history.record("", k);
  }
  EXPECT_EQ(history.size(), UndoHistory<std::size_t>::kMaxChanges);
  std::size_t last = 0;
  while (const auto* entry = history.undo()) {
    last = entry->change;
  }
  EXPECT_EQ(last, 6u);
}

// Words a save rewrote go with the latest change of a field that caused them: its undo
// puts their words before back after its own field, its redo the words written.
TEST(FieldHistory, WordsASaveRewroteGoBackWithTheChangeThatCausedThem) {
  const Item fields[] = {{.line = 1, .column = 1, .width = 3, .kind = Kind::numeric_input},
                         {.line = 1, .column = 5, .width = 3, .kind = Kind::numeric_input},
                         {.line = 1, .column = 9, .width = 3, .kind = Kind::numeric_input}};
  ScreenRecord screen(fields);
  const std::int64_t kept[] = {6, 150, 9};
  for (std::size_t i = 0; i < 3; ++i) {
    screen.set_number(i, kept[i]);
  }
  FieldHistory history;
  const auto label = [](std::size_t item) { return std::to_string(item); };
  const StoredValue stored = [&](std::size_t item) { return std::optional(kept[item]); };
  for (const auto& [item, typed] : {std::pair{std::size_t{0}, "  0"}, {std::size_t{2}, " 12"}}) {
    const FieldsBefore before(screen);
    screen.set_typed(item, typed);
    history.record_accept(before, screen, label, stored);
  }
  history.saved();
  // Only fields 0 and 1 make the save rewrite words; field 2's change is later.
  const auto caused = [](std::size_t item) { return item < 2; };
  history.rewritten({{.item = 1, .before = 150, .after = 0}}, caused);
  history.rewritten({{.item = 1, .before = 0, .after = 5}}, caused);  // keeps 150 before
  history.rewritten({{.item = 2, .before = 1, .after = 2}}, [](std::size_t) { return false; });

  std::vector<std::pair<std::size_t, std::int64_t>> put;
  const PutBack put_back = [&](std::size_t item, std::int64_t value) { put.emplace_back(item, value); };
  EXPECT_EQ(history.undo(screen, put_back), "UNDONE: 2");
  EXPECT_EQ(put, (std::vector<std::pair<std::size_t, std::int64_t>>{{2, 9}}));
  put.clear();
  EXPECT_EQ(history.undo(screen, put_back), "UNDONE: 0");
  EXPECT_EQ(put, (std::vector<std::pair<std::size_t, std::int64_t>>{{0, 6}, {1, 150}}));
  put.clear();
  EXPECT_EQ(history.redo(screen, put_back), "REDONE: 0");
  EXPECT_EQ(put, (std::vector<std::pair<std::size_t, std::int64_t>>{{1, 5}}));
  EXPECT_TRUE(screen.edited(0));
}

// "00" typed over a blank 0 shows blank again after the accept, but the field is
// edited, and the next save writes it: that is a change to undo.
TEST(FieldHistory, AFieldTheAcceptMadeEditedIsAChangeThoughItShowsTheSame) {
  const Item fields[] = {
      {.line = 1, .column = 1, .width = 2, .kind = Kind::numeric_input, .form = Form::blank_when_zero}};
  ScreenRecord screen(fields);
  screen.set_number(0, 0);
  FieldHistory history;
  const FieldsBefore before(screen);
  screen.set_text(0, "00");
  screen.finish_accept(before.texts);
  ASSERT_EQ(screen.text(0), "  ");
  ASSERT_TRUE(screen.edited(0));
  history.record_accept(
      before, screen, [](std::size_t) { return "X"; },
      [](std::size_t) { return std::optional<std::int64_t>(0); });
  EXPECT_EQ(history.changes().size(), 1u);
  EXPECT_EQ(history.undo(screen, [](std::size_t, std::int64_t) {}), "UNDONE: X");
  EXPECT_FALSE(screen.edited(0));
}

TEST(Cp437FoldCase, CapitalsWhereTheCodePageHasBothCases) {
  struct Case {
    std::uint8_t small;
    std::uint8_t folded;
  };
  for (const Case& c : {Case{'a', 'A'},
                        {'z', 'Z'},
                        {'A', 'A'},
                        {'1', '1'},
                        {0x81, 0x9A},
                        {0x82, 0x90},
                        {0x84, 0x8E},
                        {0x86, 0x8F},
                        {0x87, 0x80},
                        {0x91, 0x92},
                        {0x94, 0x99},
                        {0xA4, 0xA5},
                        {0xE5, 0xE4},
                        {0xED, 0xE8},
                        {0x85, 0x85},
                        {0xE1, 0xE1},
                        {0x00, 0x00},
                        {0x01, 0x01}}) {
    SCOPED_TRACE(static_cast<int>(c.small));
    EXPECT_EQ(cp437_fold_case(c.small), c.folded);
  }
  EXPECT_TRUE(cp437_contains("K\x99LN", "k\x94l"));
  EXPECT_TRUE(cp437_contains("SMOLENSK", ""));
  EXPECT_FALSE(cp437_contains("SMOLENSK", "smolensky"));
}

}  // namespace
}  // namespace kord
