// An in-memory terminal for tests: an 80 x 25 grid of cells and a script of keys.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/screen/terminal.h"

namespace kord {

// Thrown when the program asks for a key that the script does not have, so that a
// test whose keys run out fails instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the program wants a key the script does not have") {}
};

class ScriptedTerminal final : public Terminal {
 public:
  struct Cell {
    std::uint8_t ch = ' ';
    Attr attr = Attr::normal;
    std::optional<Paint> paint;  // put_painted on a terminal that shows colours
  };
  // A step of the script: a key, or a check run when the program asks for the
  // next key (so it sees the screen as the user would at that moment).
  using Step = std::variant<KeyEvent, std::function<void()>>;

  ScriptedTerminal();

  // The script.
  void key(KeyEvent event) { steps_.emplace_back(event); }
  void type(std::string_view ascii);  // one character key per byte
  void enter() { key(KeyEvent::of(KeyType::enter)); }
  // Esc or a function key, by its `key::` constant: press(key::kF2).
  void press(int key_number) { key(KeyEvent::function(key_number)); }
  void then(std::function<void()> check) { steps_.emplace_back(std::move(check)); }
  std::size_t keys_left() const { return steps_.size(); }

  // What the screen shows (as last flushed), 1-based like the screen tables.
  std::string line(int line) const;  // 80 code page 437 bytes
  std::string text_at(int line, int column, int width) const;
  Attr attr_at(int line, int column) const;
  // The colours of a cell, or none when it was put without them.
  std::optional<Paint> paint_at(int line, int column) const;
  // A terminal with colours, or (as at the start) one without them or under NO_COLOR.
  void set_colours(bool shown) { colours_ = shown; }
  int cursor_line() const { return cursor_line_; }
  int cursor_column() const { return cursor_column_; }
  int beeps() const { return beeps_; }
  bool left() const { return left_; }
  const std::string& report() const { return report_; }
  // Each text that line 25 showed, in order, one entry per change: messages shown
  // without an accept (such as "READING MAP" while a file loads) can be checked too.
  const std::vector<std::string>& line25_history() const { return line25_history_; }
  // The size the program sees; a resize event follows when the script asks for it.
  void set_size(TerminalSize size) { size_ = size; }

  TerminalSize size() const override { return size_; }
  void put(int line, int column, std::uint8_t ch, Attr attr) override;
  void move_cursor(int line, int column) override;
  void flush() override;
  KeyEvent read_key() override;
  void beep() override { ++beeps_; }
  bool shows_colours() const override { return colours_; }
  void put_painted(int line, int column, std::uint8_t ch, Attr attr, const Paint& paint) override;
  void leave_and_report(std::string_view report) override;

 private:
  using Grid = std::array<std::array<Cell, 80>, 25>;
  Grid pending_{};
  Grid shown_{};
  std::deque<Step> steps_;
  TerminalSize size_{25, 80};
  int cursor_line_ = 1;
  int cursor_column_ = 1;
  int beeps_ = 0;
  bool left_ = false;
  bool colours_ = false;
  std::string report_;
  std::vector<std::string> line25_history_;
};

}  // namespace kord
