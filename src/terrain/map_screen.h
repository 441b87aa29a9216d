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

constexpr auto build() {
  LayoutBuilder<kItems> table;
  auto add = [&](const Item& item) { table.add(item); };
  add({.line = 1,
       .column = 5,
       .width = 67,
       .kind = Kind::text,
       .text = "Kordvalmaresch Scenerio Editor     Map:      X:      Y:       TYPE:"});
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
      add({.line = line, .column = cell_column(j), .width = 3, .kind = Kind::alphanumeric_input});
    }
  }
  add({.line = 24,
       .column = 1,
       .width = 80,
       .kind = Kind::text,
       .text = "ESC-EXIT F1-HELP F2-SAVE F3-MENU F4-TYPE F5-LEFT F6-RIGHT F7-UP F8-DOWN F12-PRNT"});
  add(items::message_line());
  return table.done();
}

inline constexpr auto kLayout = build();
static_assert(fits_screen(kLayout));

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
              is_input(kLayout[cell(20, 18)].kind));
static_assert(kLayout[kMessage].line == 25);

constexpr Item help_text(int line, int column, std::string_view text) {
  return {.line = line,
          .column = column,
          .width = static_cast<int>(text.size()),
          .kind = Kind::text,
          .text = text};
}

inline constexpr std::array kHelpLayout{
    help_text(1, 21, "Kordvalmaresch Scenerio Editor Help"),
    help_text(3, 4, "Keys:"),
    help_text(4, 10, "F1  - Help"),
    help_text(5, 10, "F2  - Save"),
    help_text(6, 10, "F3  - Return to Menu"),
    help_text(7, 10, "F4  - Toggle thru map types      (Names,Icons,Owner,City,Road,Move)"),
    help_text(8, 4, "Shift-F4  - Toggle back thru map types"),
    help_text(9, 10, "F5  - Scroll Left"),
    help_text(10, 4, "Shift-F5  - Page Left"),
    help_text(11, 10, "F6  - Scroll Right"),
    help_text(12, 4, "Shift-F6  - Page Right"),
    help_text(13, 10, "F7  - Scroll Up"),
    help_text(14, 4, "Shift-F7  - Page Up"),
    help_text(15, 10, "F8  - Scroll Down"),
    help_text(16, 4, "Shift-F8  - Page Down"),
    help_text(17, 10, "F9  - Match default names,owners,movement, and roads to icon number."),
    help_text(18, 16, "This will overlay any data in these maps."),
    help_text(19, 10, "F11 - Reset map to spaces and icons to clear"),
    help_text(20, 10, "F12 - Print map"),
};
static_assert(fits_screen(kHelpLayout));

}  // namespace kord::map_screen
