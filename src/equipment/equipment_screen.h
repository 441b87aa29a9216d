// The equipment screen as a table: twenty rows of an entry number, a name, the date
// and sixteen values.
#pragma once

#include <array>
#include <cstddef>

#include "lists/list_screen.h"

namespace kord::equipment_screen {

constexpr int kRows = 20;
constexpr int kFirstRowLine = 4;
constexpr int kValueColumns = 18;  // the date's two parts and the sixteen codes

// clang-format off
inline constexpr auto kHeadings = list_screen::words_at<74>(
    5, {{5, "NAME"}, {26, "DATE"}, {32, "VL"}, {35, "MT"}, {38, "SP"}, {41, "FU"}, {44, "AM"}, {47, "IN"},
        {50, "RG"}, {53, "SA"}, {56, "HA"}, {59, "AA"}, {62, "NA"}, {65, "GD"}, {68, "AD"}, {71, "CD"},
        {74, "TT"}, {77, "ST"}});
// clang-format on
inline constexpr auto kKeys = list_screen::words_at<80>(
    1, {{1, "ESC-EXIT"}, {26, "F3-MENU"}, {42, "F7-PREV"}, {50, "F8-NEXT"}, {72, "F12-PRINT"}});

// The screen column of value column k, in the order of the headings: the date's
// parts at 26 and 29, then every third column from 32.
constexpr int value_column(int k) { return k == 0 ? 26 : k == 1 ? 29 : 32 + 3 * (k - 2); }

// The items of one row, in this order from the row's first item.
namespace row {
constexpr std::size_t kNumber = 0;
constexpr std::size_t kName = 1;
constexpr std::size_t kFirstValue = 2;  // then the other 17 value columns
constexpr std::size_t kSlash = kFirstValue + kValueColumns;
constexpr std::size_t kItems = kSlash + 1;
}  // namespace row

constexpr std::size_t kStart = 2;
constexpr std::size_t kFirstRow = 4;
constexpr std::size_t kItems = kFirstRow + kRows * row::kItems + 2;
constexpr std::size_t kMessage = kItems - 1;

constexpr std::size_t row_item(int r, std::size_t item) {
  return kFirstRow + static_cast<std::size_t>(r) * row::kItems + item;
}

constexpr auto build() {
  using namespace list_screen;
  LayoutBuilder<kItems> table;
  auto add = [&](const Item& item) { table.add(item); };
  add(text(1, 5, "Kordvalmaresch Scenario Editor - Equipment"));
  add(text(2, 1, "START #"));
  add(hexadecimal(2, 9, 3));
  add(text(3, 5, view(kHeadings)));
  for (int r = 0; r < kRows; ++r) {
    const int line = kFirstRowLine + r;
    add(output(line, 1, 3));
    add(output(line, 5, 20));
    for (int k = 0; k < kValueColumns; ++k) {
      add(output(line, value_column(k), 2));
    }
    add(text(line, 28, "/"));
  }
  add(text(24, 1, view(kKeys)));
  add(message_line());
  return table.done();
}

inline constexpr auto kLayout = build();
static_assert(fits_screen(kLayout));
static_assert(list_screen::list_screen_ok(kLayout, kStart, kMessage), "START # and line 25 at their indices");

}  // namespace kord::equipment_screen
