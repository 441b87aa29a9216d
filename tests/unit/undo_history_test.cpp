#include "shell/undo_history.h"

#include <gtest/gtest.h>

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
