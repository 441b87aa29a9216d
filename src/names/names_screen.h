// The names screen as a table: sixty cells of an entry number and a name, in three
// columns of twenty that fill column by column.
#pragma once

#include <array>
#include <cstddef>

#include "lists/list_screen.h"

namespace kord::names_screen {

constexpr int kRows = 20;
constexpr int kColumns = 3;
constexpr int kCells = kRows * kColumns;
constexpr int kFirstCellLine = 3;
constexpr int kColumnStep = 26;

inline constexpr auto kKeys = list_screen::words_at<80>(
    1,
    {{1, "ESC-EXIT"}, {18, "F2-ADD"}, {26, "F3-MENU"}, {42, "F7-PREV"}, {50, "F8-NEXT"}, {72, "F12-PRINT"}});

constexpr std::size_t kStart = 2;
constexpr std::size_t kNewName = 3;
constexpr std::size_t kFirstCell = 4;
constexpr std::size_t kItems = kFirstCell + 2 * kCells + 2;
constexpr std::size_t kMessage = kItems - 1;

// Cell k of the page (0 for its first entry) is in row k mod 20 of column k / 20.
constexpr std::size_t number_item(int k) { return kFirstCell + 2 * static_cast<std::size_t>(k); }
constexpr std::size_t name_item(int k) { return number_item(k) + 1; }

constexpr auto build() {
  using namespace list_screen;
  LayoutBuilder<kItems> table;
  auto add = [&](const Item& item) { table.add(item); };
  add(text(1, 5, "Kordvalmaresch Scenario Editor - City and River Names"));
  add(text(2, 1, "START #                   NEW NAME:"));
  add(hexadecimal(2, 9, 3));
  add(input(2, 37, 20));
  for (int k = 0; k < kCells; ++k) {
    const int line = kFirstCellLine + k % kRows;
    const int column = 1 + kColumnStep * (k / kRows);
    add(output(line, column, 3));
    add(output(line, column + 4, 20));
  }
  add(text(24, 1, view(kKeys)));
  add(message_line());
  const auto items = table.done();
  if (items[kNewName].column != 37) {
    throw "the item indices do not match the table";  // fails the constant evaluation
  }
  return items;
}

inline constexpr auto kLayout = build();
static_assert(fits_screen(kLayout));
static_assert(list_screen::list_screen_ok(kLayout, kStart, kMessage), "START # and line 25 at their indices");

}  // namespace kord::names_screen
