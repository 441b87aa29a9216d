// Screen layouts: ordered tables of items that read like the screens they draw.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/screen/terminal.h"

namespace kord {

constexpr int kScreenLines = 25;
constexpr int kScreenColumns = 80;

enum class Kind : unsigned char {
  text,                // fixed text, drawn in the normal attribute unless told
  output,              // a field that is shown, never edited
  alphanumeric_input,  // an input field that takes any character
  numeric_input,       // an input field that takes digits only
  hexadecimal_input,   // an input field that takes blanks, digits and A to F; a typed
                       // a to f is stored as its capital
  digits_input,        // an input field that takes any character but holds a number,
                       // each character standing for the digit in its place (the map
                       // number, the owner and city cells of the map)
};

// How a numeric field shows its number: both right-align the magnitude with leading
// zeros as spaces and keep only the last digits of a wider number; they differ for 0.
enum class Form : unsigned char {
  plain,            // text as it stands (text items, alphanumeric fields)
  zero_suppressed,  // 0 shows as a single 0
  blank_when_zero,  // 0 shows as spaces
};

struct Item {
  int line = 1;
  int column = 1;
  int width = 1;
  Kind kind = Kind::text;
  std::string_view text = {};  // code page 437 bytes; a text item's content
  Form form = Form::plain;
  Attr attr = Attr::normal;  // the attribute of text and output items; input fields
                             // always use Attr::input
};

using Layout = std::span<const Item>;

constexpr bool is_input(Kind kind) {
  return kind == Kind::alphanumeric_input || kind == Kind::numeric_input || kind == Kind::hexadecimal_input ||
         kind == Kind::digits_input;
}

// True when every item lies inside the 80 x 25 screen and no text is longer than
// its item; screen tables check it with static_assert.
template <typename Items>
constexpr bool fits_screen(const Items& items) {
  for (const Item& item : items) {
    if (item.line < 1 || item.line > kScreenLines || item.column < 1 || item.width < 1 ||
        item.column + item.width - 1 > kScreenColumns ||
        item.text.size() > static_cast<std::size_t>(item.width)) {
      return false;
    }
  }
  return true;
}

// True when no two fields (items that are not text) of a line share a column: a field
// widened into its neighbour fails the screen table's static_assert. Text items may lie
// under fields, as a line's labels do.
template <typename Items>
constexpr bool items_apart(const Items& items) {
  // One cell per screen position, so that the check takes as many steps as the fields
  // have characters: a pairwise check of a 374-item table runs past the compilers'
  // limits on constant evaluation.
  std::array<bool, static_cast<std::size_t>(kScreenLines * kScreenColumns)> taken{};
  for (const Item& item : items) {
    if (item.kind == Kind::text) {
      continue;
    }
    for (int column = item.column; column < item.column + item.width; ++column) {
      if (item.line < 1 || item.line > kScreenLines || column < 1 || column > kScreenColumns) {
        return false;  // off the screen: fits_screen says why
      }
      bool& cell = taken[static_cast<std::size_t>((item.line - 1) * kScreenColumns + column - 1)];
      if (cell) {
        return false;
      }
      cell = true;
    }
  }
  return true;
}

// Item constructors that read like the rows of a screen table. Screen headers bring
// them in with `using namespace items;` inside their own namespace.
namespace items {
constexpr Item text(int line, int column, std::string_view content, Attr attr = Attr::normal) {
  return {.line = line,
          .column = column,
          .width = static_cast<int>(content.size()),
          .kind = Kind::text,
          .text = content,
          .attr = attr};
}
constexpr Item output(int line, int column, int width, Form form = Form::plain, Attr attr = Attr::normal) {
  return {.line = line, .column = column, .width = width, .kind = Kind::output, .form = form, .attr = attr};
}
constexpr Item input(int line, int column, int width) {
  return {.line = line, .column = column, .width = width, .kind = Kind::alphanumeric_input};
}
constexpr Item numeric(int line, int column, int width, Form form) {
  return {.line = line, .column = column, .width = width, .kind = Kind::numeric_input, .form = form};
}
constexpr Item hexadecimal(int line, int column, int width) {
  return {.line = line, .column = column, .width = width, .kind = Kind::hexadecimal_input};
}
constexpr Item digits(int line, int column, int width) {
  return {.line = line, .column = column, .width = width, .kind = Kind::digits_input};
}
// Line 25, where every screen shows its messages.
constexpr Item message_line() {
  return {.line = 25, .column = 1, .width = 80, .kind = Kind::output, .attr = Attr::message};
}
}  // namespace items

// Builds a screen table of exactly N items in a constant expression: adding more, or
// finishing with fewer, fails the build.
template <std::size_t N>
class LayoutBuilder {
 public:
  constexpr void add(const Item& item) {
    if (count_ == N) {
      throw "more items than the table holds";  // fails the constant evaluation
    }
    items_[count_++] = item;
  }
  constexpr std::size_t size() const { return count_; }
  constexpr std::array<Item, N> done() const {
    if (count_ != N) {
      throw "fewer items than the table holds";  // fails the constant evaluation
    }
    return items_;
  }

 private:
  std::array<Item, N> items_{};
  std::size_t count_ = 0;
};

// The index of the field (an item that is not text) at a line and column, or the
// size of the table when there is none; screen tables name their fields with it.
template <typename Items>
constexpr std::size_t field_at(const Items& items, int line, int column) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].line == line && items[i].column == column && items[i].kind != Kind::text) {
      return i;
    }
  }
  return items.size();
}

}  // namespace kord
