// The terrain editor's screens as tables: the map window of 21 rows by 19 cells with
// its row and column numbers, and the help screen.
#pragma once

#include <array>
#include <cstddef>

#include "platform/screen/layout.h"

namespace kord::map_screen {

using namespace items;

constexpr int kWindowRows = 21;
constexpr int kWindowColumns = 19;
constexpr int kFirstWindowLine = 3;

// Window cell j of a line starts at screen column 5 + 4 j; so do the column numbers.
constexpr int cell_column(int j) { return 5 + 4 * j; }

// Items before the window lines: the title, its four fields, the column numbers.
constexpr std::size_t kHeadItems = 5 + kWindowColumns;
// Each window line: its row number, then its cells.
constexpr std::size_t kLineItems = 1 + kWindowColumns;
constexpr std::size_t kItems = kHeadItems + kWindowRows * kLineItems + 2;

// The window's cells take hexadecimal digits in the names, icons, moves and road
// layers and any character in the decimal owner and city layers; the two tables are
// alike in everything else.
constexpr auto build(Kind cell_kind) {
  LayoutBuilder<kItems> table;
  auto add = [&](const Item& item) { table.add(item); };
  add(text(1, 5, "Kordvalmaresch Scenerio Editor     Map:      X:      Y:       TYPE:"));
  add(output(1, 45, 3));                         // map number as typed
  add(output(1, 53, 3, Form::zero_suppressed));  // max_row
  add(output(1, 61, 3, Form::zero_suppressed));  // max_column
  add(output(1, 73, 7));                         // TYPE label
  for (int j = 0; j < kWindowColumns; ++j) {
    add(output(2, cell_column(j), 3));
  }
  for (int i = 0; i < kWindowRows; ++i) {
    const int line = kFirstWindowLine + i;
    add(output(line, 1, 3));
    for (int j = 0; j < kWindowColumns; ++j) {
      add({.line = line, .column = cell_column(j), .width = 3, .kind = cell_kind});
    }
  }
  add(text(24, 1, "ESC-EXIT F1-HELP F2-SAVE F3-MENU F4-TYPE F5-LEFT F6-RIGHT F7-UP F8-DOWN F12-PRNT"));
  add(items::message_line());
  return table.done();
}

inline constexpr auto kLayout = build(Kind::hexadecimal_input);
inline constexpr auto kDecimalLayout = build(Kind::digits_input);
static_assert(fits_screen(kLayout) && fits_screen(kDecimalLayout));

inline constexpr std::size_t kMapNumber = 1;
inline constexpr std::size_t kMaxRow = 2;
inline constexpr std::size_t kMaxColumn = 3;
inline constexpr std::size_t kType = 4;
constexpr std::size_t column_number(int j) { return 5 + static_cast<std::size_t>(j); }
constexpr std::size_t row_number(int i) { return kHeadItems + static_cast<std::size_t>(i) * kLineItems; }
constexpr std::size_t cell(int i, int j) { return row_number(i) + 1 + static_cast<std::size_t>(j); }
inline constexpr std::size_t kMessage = kItems - 1;

static_assert(kLayout[kType].column == 73 && kLayout[column_number(18)].column == 77);
static_assert(kLayout[row_number(20)].line == 23 && kLayout[row_number(20)].column == 1);
static_assert(kLayout[cell(20, 18)].line == 23 && kLayout[cell(20, 18)].column == 77 &&
              kLayout[cell(20, 18)].kind == Kind::hexadecimal_input &&
              kDecimalLayout[cell(20, 18)].kind == Kind::digits_input);
static_assert(kLayout[kMessage].line == 25);

inline constexpr std::array kHelpLayout{
    text(1, 21, "Kordvalmaresch Scenerio Editor Help"),
    text(3, 4, "Keys:"),
    text(4, 10, "F1  - Help"),
    text(5, 10, "F2  - Save"),
    text(6, 10, "F3  - Return to Menu"),
    text(7, 10, "F4  - Toggle thru map types      (Names,Icons,Owner,City,Road,Move)"),
    text(8, 4, "Shift-F4  - Toggle back thru map types"),
    text(9, 10, "F5  - Scroll Left"),
    text(10, 4, "Shift-F5  - Page Left"),
    text(11, 10, "F6  - Scroll Right"),
    text(12, 4, "Shift-F6  - Page Right"),
    text(13, 10, "F7  - Scroll Up"),
    text(14, 4, "Shift-F7  - Page Up"),
    text(15, 10, "F8  - Scroll Down"),
    text(16, 4, "Shift-F8  - Page Down"),
    text(17, 10, "F9  - Match default names,owners,movement, and roads to icon number."),
    text(18, 16, "This will overlay any data in these maps."),
    text(19, 10, "F11 - Reset map to spaces and icons to clear"),
    text(20, 10, "F12 - Print map"),
};
static_assert(fits_screen(kHelpLayout));

}  // namespace kord::map_screen
