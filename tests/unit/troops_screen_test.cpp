// The troop screen table: where each slot's fields stand and the order they are visited.
#include <gtest/gtest.h>

#include <vector>

#include "troops/troop_screen.h"

namespace kord {
namespace {

namespace ts = troop_screen;

TEST(TroopScreen, SlotsFillColumnOneThenColumnTwo) {
  struct Case {
    int slot;
    int line;
    int number_column;
  };
  for (const Case& c : {Case{1, 6, 5}, Case{18, 23, 5}, Case{19, 6, 41}, Case{36, 23, 41}}) {
    SCOPED_TRACE(c.slot);
    const Item& number = ts::kLayout[ts::field(c.slot, ts::Column::number)];
    EXPECT_EQ(number.line, c.line);
    EXPECT_EQ(number.column, c.number_column);
    EXPECT_EQ(number.kind, Kind::output);
    // TYP TRN LOD are three-character hexadecimal fields, then six two-digit numbers.
    const int shift = c.number_column - 5;
    // Each pair is a start column and a width for the left half; shift moves it for the right
    // half, so TYP stands at 9 or 45.
    const std::vector<std::pair<int, int>> columns = {{9, 3},  {13, 3}, {17, 3}, {21, 2}, {24, 2},
                                                      {27, 2}, {30, 2}, {33, 2}, {36, 2}};
    for (std::size_t k = 0; k < columns.size(); ++k) {
      // The cast relies on the Column values following number in the same order as this list.
      const Item& item = ts::kLayout[ts::field(c.slot, static_cast<ts::Column>(k + 1))];
      EXPECT_EQ(item.line, c.line);
      EXPECT_EQ(item.column, columns[k].first + shift);
      EXPECT_EQ(item.width, columns[k].second);
      EXPECT_EQ(item.kind, k < 3 ? Kind::hexadecimal_input : Kind::numeric_input);
      EXPECT_EQ(item.form, k < 3 ? Form::plain : Form::blank_when_zero);
    }
  }
}

// The position of an item in kLayout is its place in the visiting order, so reordering the table
// changes how the cursor moves.
TEST(TroopScreen, InputFieldsAreVisitedDownColumnOneThenDownColumnTwo) {
  std::vector<std::pair<int, int>> order;  // line, column of each TYP field in item order
  for (const Item& item : ts::kLayout) {
    if (item.kind == Kind::hexadecimal_input && (item.column == 9 || item.column == 45)) {
      order.emplace_back(item.line, item.column);
    }
  }
  ASSERT_EQ(order.size(), 36u);
  for (int slot = 1; slot <= 36; ++slot) {
    // Slot 19 gives 6 + 18 % 18 = 6 and column 45: back to the top line, in the second column.
    EXPECT_EQ(order[static_cast<std::size_t>(slot - 1)],
              std::make_pair(6 + (slot - 1) % 18, slot <= 18 ? 9 : 45));
  }
}

TEST(TroopScreen, ThePageHintUsesTheMessageAttribute) {
  const Item& hint = ts::kLayout[ts::kHint];
  EXPECT_EQ(hint.line, 5);
  EXPECT_EQ(hint.column, 75);
  EXPECT_EQ(hint.width, 4);
  EXPECT_EQ(hint.attr, Attr::message);
  for (const Item& item : ts::kHelpLayout) {
    EXPECT_EQ(item.kind, Kind::text) << "the help screen has no fields";
    // Keeps the help text on lines below 25.
    EXPECT_LT(item.line, 25);
  }
}

}  // namespace
}  // namespace kord
