// The screen service: a shadow of the 80 x 25 screen, drawn on the terminal.
#include "platform/screen/screen_service.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <string>

#include "platform/text/cp437.h"
#include "platform/screen/field_editor.h"

namespace kord {
namespace {

// Holds the picture as an 80 x 25 array of cells and sends it to the terminal, so the picture can
// be drawn again after a resize. Callers count lines and columns from 1; the array counts from 0.
// Drawing changes the cells first, then redraw() or a few direct puts pass them on. Keys come
// through next_key(), which handles resizes and aliases before the accept loops see them. The
// remembered cursor is shared by all these paths and put back after each full redraw.
bool too_small(TerminalSize size) { return size.lines < kScreenLines || size.columns < kScreenColumns; }

// The notice for a terminal of `size`: the longest form that fits its width, each
// naming the size the screen needs, and the narrowest cut to the window at the last.
std::string too_small_notice(TerminalSize size) {
  const std::string now = std::to_string(size.columns) + " X " + std::to_string(size.lines);
  const std::string forms[] = {
      "TERMINAL TOO SMALL: NEED 80 X 25, NOW " + now,
      "TOO SMALL: NEED 80 X 25, NOW " + now,
      "TOO SMALL: NEED 80 X 25",
      "TOO SMALL: 80 X 25",
      "NEED 80 X 25",
      "80 X 25",
      "80X25",
  };
  for (const std::string& form : forms) {
    if (static_cast<int>(form.size()) <= size.columns) {
      return form;
    }
  }
  return forms[std::size(forms) - 1].substr(0, static_cast<std::size_t>(std::max(size.columns, 0)));
}

// The kind is tested first, so an input item ignores its own attribute. An output item is promoted
// to frame only from normal; one marked message stays message.
Attr attr_of(const Item& item) {
  if (is_input(item.kind)) {
    return Attr::input;
  }
  if (item.kind == Kind::output && item.attr == Attr::normal) {
    return Attr::frame;
  }
  return item.attr;
}

}  // namespace

ScreenService::ScreenService(Terminal& terminal) : terminal_(terminal) {}

void ScreenService::enable_function_keys(int first, int count) {
  for (int n = first; n < first + count; ++n) {
    assert(n >= 0 && n < static_cast<int>(enabled_.size()) && "key number out of range");
    enabled_.set(static_cast<std::size_t>(n));
  }
}

void ScreenService::disable_function_keys(int first, int count) {
  for (int n = first; n < first + count; ++n) {
    assert(n >= 0 && n < static_cast<int>(enabled_.size()) && "key number out of range");
    enabled_.reset(static_cast<std::size_t>(n));
  }
}

// The range test comes first because bitset::test throws for a number past its end, and a negative
// number would convert to a huge one.
bool ScreenService::is_enabled(int key_number) const {
  return key_number >= 0 && key_number < static_cast<int>(enabled_.size()) &&
         enabled_.test(static_cast<std::size_t>(key_number));
}

namespace {

// A field in the message attribute off line 25 (the troop editor's page hint) is a
// band only while it has something to say: blank, it is blank in the normal
// attribute. Line 25 keeps its band, which marks the message line on every screen.
bool is_blank_badge(const Item& item, Attr attr, std::string_view text) {
  return attr == Attr::message && item.kind == Kind::output && item.line != kScreenLines &&
         text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

void ScreenService::draw_item(std::size_t index, const Item& item, std::string_view text) {
  const Attr attr = is_blank_badge(item, attr_of(item), text) ? Attr::normal : attr_of(item);
  auto& line = cells_[static_cast<std::size_t>(item.line - 1)];
  for (int i = 0; i < item.width && item.column + i <= kScreenColumns; ++i) {
    const char c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
    std::optional<Paint> paint = painter_ ? painter_(index, text, i) : std::nullopt;
    line[static_cast<std::size_t>(item.column - 1 + i)] = {static_cast<std::uint8_t>(c), attr, paint};
  }
  const int gap = item.column + item.width;
  if (painter_ && gap <= kScreenColumns &&
      !covered_[static_cast<std::size_t>(item.line - 1)].test(static_cast<std::size_t>(gap - 1))) {
    line[static_cast<std::size_t>(gap - 1)] = {' ', Attr::normal, painter_(index, text, item.width)};
  }
}

void ScreenService::put_cell(int line, int column, const Cell& cell) {
  if (cell.paint) {
    terminal_.put_painted(line, column, cell.ch, cell.attr, *cell.paint);
  } else {
    terminal_.put(line, column, cell.ch, cell.attr);
  }
}

// Sends the whole shadow screen; the backend only transmits what changed. A terminal
// smaller than the screen gets a notice instead, until it grows: the notice in the
// message attribute, the rest of the terminal blank in the normal one.
void ScreenService::redraw() {
  const TerminalSize size = terminal_.size();
  if (too_small(size)) {
    const std::string notice = too_small_notice(size);
    for (int line = 1; line <= size.lines; ++line) {
      for (int column = 1; column <= size.columns; ++column) {
        const bool in_notice = line == 1 && column <= static_cast<int>(notice.size());
        if (in_notice) {
          terminal_.put(line, column, static_cast<std::uint8_t>(notice[static_cast<std::size_t>(column - 1)]),
                        Attr::message);
        } else {
          terminal_.put(line, column, ' ', Attr::normal);
        }
      }
    }
    terminal_.move_cursor(1, 1);
    terminal_.flush();
    return;
  }
  for (int line = 1; line <= kScreenLines; ++line) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      put_cell(line, column,
               cells_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)]);
    }
  }
  // Putting every cell leaves the terminal's cursor after the last one; the user's
  // cursor goes back where it was (in the field being edited, after a resize too).
  terminal_.move_cursor(cursor_line_, cursor_column_);
  terminal_.flush();
}

void ScreenService::place_cursor(int line, int column) {
  cursor_line_ = line;
  cursor_column_ = column;
  terminal_.move_cursor(line, column);
}

void ScreenService::display_screen(Layout layout, const ScreenRecord& record) {
  assert(record.size() == layout.size() && "record made for another layout");
  for (auto& line : cells_) {
    line.fill(Cell{});
  }
  for (auto& line : covered_) {
    line.reset();
  }
  for (const Item& item : layout) {
    for (int c = item.column; c < item.column + item.width && c <= kScreenColumns; ++c) {
      covered_[static_cast<std::size_t>(item.line - 1)].set(static_cast<std::size_t>(c - 1));
    }
  }
  for (std::size_t i = 0; i < layout.size(); ++i) {
    draw_item(i, layout[i], record.text(i));
  }
  place_cursor(kScreenLines, 1);
  redraw();
}

KeyEvent ScreenService::next_key() {
  for (;;) {
    KeyEvent key = terminal_.read_key();
    if (key.type == KeyType::resize) {
      redraw();
      continue;
    }
    // Keys typed blind into a notice would change fields the user cannot see; only
    // a lone Esc still acts.
    if (too_small(terminal_.size()) && !(key.type == KeyType::function && key.number == key::kEsc)) {
      continue;
    }
    // The first alias of the key's type wins: with PageUp mapped to 17, the caller sees function
    // key 17, which must still be enabled to end accept_screen(). The span owns nothing, so the
    // caller's table must outlive its use here.
    for (const KeyAlias& alias : aliases_) {
      if (key.type == alias.type) {
        return KeyEvent::function(alias.number);
      }
    }
    return key;
  }
}

// Sets last_key_ only when the key ends the accept. Enter and Esc both give number 0, so only the
// class tells them apart.
bool ScreenService::ends_accept(const KeyEvent& key) {
  if (key.type == KeyType::enter) {
    last_key_ = {KeyClass::normal, 0};
    return true;
  }
  if (key.type == KeyType::function && is_enabled(key.number)) {
    last_key_ = {KeyClass::function, key.number};
    return true;
  }
  return false;
}

void ScreenService::accept_screen(Layout layout, ScreenRecord& record) {
  assert(record.size() == layout.size() && "record made for another layout");
  const std::vector<std::string> before = record.texts();
  FieldEditor editor(layout, record);
  editor.set_insert_mode(insert_mode_);
  for (;;) {
    if (editor.has_fields()) {
      place_cursor(editor.cursor_line(), editor.cursor_column());
    }
    terminal_.flush();
    const KeyEvent key = next_key();
    if (ends_accept(key)) {
      insert_mode_ = editor.insert_mode();
      record.finish_accept(before);
      return;
    }
    if (!editor.has_fields()) {
      continue;
    }
    const std::size_t item = editor.current_item();
    switch (editor.handle(key)) {
      case FieldEditor::Result::refused:
        terminal_.beep();
        break;
      case FieldEditor::Result::changed: {
        const Item& changed = layout[item];
        draw_item(item, changed, record.text(item));
        const auto& line = cells_[static_cast<std::size_t>(changed.line - 1)];
        if (!too_small(terminal_.size())) {
          // With the blank cell after the field, which a painter may colour too.
          const int last = std::min(changed.column + changed.width - (painter_ ? 0 : 1), kScreenColumns);
          for (int c = changed.column; c <= last; ++c) {
            put_cell(changed.line, c, line[static_cast<std::size_t>(c - 1)]);
          }
        }
        break;
      }
      case FieldEditor::Result::moved:
        break;
    }
  }
}

void ScreenService::clear_screen() {
  for (auto& line : cells_) {
    line.fill(Cell{});
  }
  console_line_ = 1;
  console_column_ = 1;
  place_cursor(1, 1);
  redraw();
}

// Function keys end the wait whether enabled or not; a key of another type is reported as Enter
// would be.
void ScreenService::accept_at(int line, int column, int /*width*/) {
  place_cursor(line, column);
  terminal_.flush();
  for (;;) {
    const KeyEvent key = next_key();
    if (key.type == KeyType::ignored) {
      continue;
    }
    last_key_ = key.type == KeyType::function ? LastKey{KeyClass::function, key.number} : LastKey{};
    return;
  }
}

void ScreenService::console_write(std::string_view text, bool end_line) {
  auto new_line = [this] {
    console_column_ = 1;
    if (++console_line_ > kScreenLines) {
      std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
      cells_.back().fill(Cell{});
      console_line_ = kScreenLines;
    }
  };
  for (char c : text) {
    if (console_column_ > kScreenColumns) {
      new_line();
    }
    cells_[static_cast<std::size_t>(console_line_ - 1)][static_cast<std::size_t>(console_column_ - 1)] = {
        static_cast<std::uint8_t>(c), Attr::normal, std::nullopt};
    ++console_column_;
  }
  if (end_line) {
    new_line();
  }
  place_cursor(console_line_, std::min(console_column_, kScreenColumns));
  redraw();
}

std::string ScreenService::console_read_line(int width) {
  std::string typed;
  for (;;) {
    place_cursor(console_line_, std::min(console_column_, kScreenColumns));
    terminal_.flush();
    const KeyEvent key = next_key();
    if (key.type == KeyType::enter) {
      break;
    }
    if (key.type == KeyType::function && key.number == key::kEsc) {
      typed.clear();
      break;
    }
    if (key.type == KeyType::backspace && !typed.empty()) {
      typed.pop_back();
      --console_column_;
      cells_[static_cast<std::size_t>(console_line_ - 1)][static_cast<std::size_t>(console_column_ - 1)] = {};
      redraw();
      continue;
    }
    // A backspace with nothing typed also lands here and does nothing.
    if (key.type != KeyType::character) {
      continue;
    }
    // A character without a code page 437 byte is refused with the same beep as one beyond the
    // width.
    const auto byte = unicode_to_cp437(key.ch);
    if (!byte || static_cast<int>(typed.size()) >= width) {
      terminal_.beep();
      continue;
    }
    typed.push_back(static_cast<char>(*byte));
    console_write(std::string_view(&typed.back(), 1), false);
  }
  // Enter and Esc both end the console line, so later output starts below the echoed text.
  console_write("", true);
  return pad(typed, static_cast<std::size_t>(width));
}

void ScreenService::mark(int line, int column, int width) {
  auto& cells = cells_[static_cast<std::size_t>(line - 1)];
  for (int c = column; c < column + width && c <= kScreenColumns; ++c) {
    Cell& cell = cells[static_cast<std::size_t>(c - 1)];
    cell.attr = Attr::message;
    cell.paint = std::nullopt;
  }
  redraw();
}

std::optional<std::string> ScreenService::read_line_at(int line, int column, int width) {
  std::string typed;
  auto& cells = cells_[static_cast<std::size_t>(line - 1)];
  const auto cell_at = [&](std::size_t i) -> Cell& {
    return cells[static_cast<std::size_t>(column - 1) + i];
  };
  for (;;) {
    place_cursor(line, std::min(column + static_cast<int>(typed.size()), kScreenColumns));
    terminal_.flush();
    const KeyEvent key = next_key();
    if (key.type == KeyType::enter) {
      return typed;
    }
    if (key.type == KeyType::function && key.number == key::kEsc) {
      return std::nullopt;
    }
    if (key.type == KeyType::backspace && !typed.empty()) {
      typed.pop_back();
      cell_at(typed.size()) = {' ', Attr::message, std::nullopt};
      redraw();
      continue;
    }
    if (key.type != KeyType::character) {
      continue;
    }
    const auto byte = unicode_to_cp437(key.ch);
    if (!byte || static_cast<int>(typed.size()) >= width ||
        column + static_cast<int>(typed.size()) > kScreenColumns) {
      terminal_.beep();
      continue;
    }
    cell_at(typed.size()) = {*byte, Attr::message, std::nullopt};
    typed.push_back(static_cast<char>(*byte));
    redraw();
  }
}

void ScreenService::report_and_leave(std::string_view report) { terminal_.leave_and_report(report); }

}  // namespace kord
