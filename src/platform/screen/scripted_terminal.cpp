// The scripted terminal used by the session tests.
#include "platform/screen/scripted_terminal.h"

namespace kord {

// Plays a queue of keys and checks as the keyboard and keeps the screen in two grids. Output goes
// to the pending grid, flush() copies it to the shown one, and the text and attribute queries read
// only the latter. The cursor is not buffered and changes at once.
ScriptedTerminal::ScriptedTerminal() = default;

void ScriptedTerminal::type(std::string_view ascii) {
  for (char c : ascii) {
    key(KeyEvent::character(static_cast<unsigned char>(c)));
  }
}

std::string ScriptedTerminal::line(int line) const { return text_at(line, 1, 80); }

// Columns past 80 are left out, so the result can be shorter than asked: width 5 at column 78
// gives 3 characters.
std::string ScriptedTerminal::text_at(int line, int column, int width) const {
  std::string out;
  for (int c = column; c < column + width && c <= 80; ++c) {
    out += static_cast<char>(shown_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(c - 1)].ch);
  }
  return out;
}

Attr ScriptedTerminal::attr_at(int line, int column) const {
  return shown_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)].attr;
}

std::optional<Paint> ScriptedTerminal::paint_at(int line, int column) const {
  return shown_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)].paint;
}

void ScriptedTerminal::put(int line, int column, std::uint8_t ch, Attr attr) {
  if (line < 1 || line > size_.lines || column < 1 || column > size_.columns || line > 25 || column > 80) {
    return;
  }
  pending_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)] = {ch, attr,
                                                                                        std::nullopt};
  // Like a real terminal, writing a cell leaves the cursor just after it.
  cursor_line_ = line;
  cursor_column_ = column + 1;
}

void ScriptedTerminal::put_painted(int line, int column, std::uint8_t ch, Attr attr, const Paint& paint) {
  put(line, column, ch, attr);
  if (colours_ && line >= 1 && line <= size_.lines && column >= 1 && column <= size_.columns && line <= 25 &&
      column <= 80) {
    pending_[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)].paint = paint;
  }
}

void ScriptedTerminal::move_cursor(int line, int column) {
  cursor_line_ = line;
  cursor_column_ = column;
}

void ScriptedTerminal::flush() {
  shown_ = pending_;
  std::string last = line(25);
  // Only neighbouring repeats are merged: A, A, B, A is recorded as A, B, A.
  if (line25_history_.empty() || line25_history_.back() != last) {
    line25_history_.push_back(std::move(last));
  }
}

KeyEvent ScriptedTerminal::read_key() {
  for (;;) {
    if (steps_.empty()) {
      throw ScriptExhausted();
    }
    // Taken off the queue before it runs, so a check sees keys_left() without itself and may add
    // further steps.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (auto* check = std::get_if<std::function<void()>>(&step)) {
      (*check)();
      continue;
    }
    return std::get<KeyEvent>(step);
  }
}

void ScriptedTerminal::leave_and_report(std::string_view report) {
  left_ = true;
  report_ += report;
}

}  // namespace kord
