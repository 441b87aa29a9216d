// The narrow interface between the screen service and a real or scripted terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/screen/palettes.h"

namespace kord {

// Display attributes of the screen; each backend picks its own colours.
enum class Attr : std::uint8_t {
  normal,   // plain text
  frame,    // frame characters and output fields
  input,    // input fields
  message,  // the message line on line 25 (and the troop editor's page hint)
};

// The colours that a screen gives a cell of its own, where the terminal shows colours:
// its background, and its text in `text` or, with none, in black or white, whichever
// reads better on the background.
struct Paint {
  Rgb background;
  std::optional<Rgb> text;
  friend bool operator==(const Paint&, const Paint&) = default;
};

// What one key press means to the program, after the backend decoded it.
enum class KeyType : std::uint8_t {
  character,  // a printable character, `ch` holds its Unicode code point
  enter,
  function,  // Esc and the function keys; `number` is the key number (Esc 0, F1-F9
             // 1-9, Shift-F4-Shift-F8 14-18, F11 91, F12 92, others as decoded)
  tab,
  back_tab,
  left,
  right,
  up,
  down,
  home,
  end,
  backspace,
  delete_char,
  insert,
  page_up,
  page_down,
  resize,   // the terminal changed size; the screen is drawn again
  ignored,  // a sequence the program has no use for, consumed whole
};

struct KeyEvent {
  KeyType type = KeyType::ignored;
  int number = 0;
  char32_t ch = 0;

  static constexpr KeyEvent character(char32_t c) { return {KeyType::character, 0, c}; }
  static constexpr KeyEvent function(int n) { return {KeyType::function, n, 0}; }
  static constexpr KeyEvent of(KeyType t) { return {t, 0, 0}; }
  friend constexpr bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Key numbers of the keys the program enables.
namespace key {
constexpr int kEsc = 0;
constexpr int kF1 = 1;
constexpr int kF2 = 2;
constexpr int kF3 = 3;
constexpr int kF4 = 4;
constexpr int kF5 = 5;
constexpr int kF6 = 6;
constexpr int kF7 = 7;
constexpr int kF8 = 8;
constexpr int kF9 = 9;
constexpr int kF10 = 10;
constexpr int kShiftF4 = 14;
constexpr int kShiftF5 = 15;
constexpr int kShiftF6 = 16;
constexpr int kShiftF7 = 17;
constexpr int kShiftF8 = 18;
constexpr int kF11 = 91;
constexpr int kF12 = 92;
// Alt+O, which the terrain window takes for its overview of the whole map.
constexpr int kAltO = 20;
// Editing commands that some editors take as well as their function keys: undo and
// redo (Alt+U, Alt+E) and find (Ctrl+W, Ctrl+F).
constexpr int kUndo = 41;
constexpr int kRedo = 42;
constexpr int kFind = 43;
}  // namespace key

struct TerminalSize {
  int lines = 0;
  int columns = 0;
};

// A character terminal of at least 80 x 25 cells, addressed 1-based like the
// screen tables. Characters are code page 437 bytes; the backend maps them.
class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual TerminalSize size() const = 0;
  // Puts one code page 437 character at (line, column).
  virtual void put(int line, int column, std::uint8_t ch, Attr attr) = 0;
  virtual void move_cursor(int line, int column) = 0;
  // Makes everything put since the last flush visible.
  virtual void flush() = 0;
  // Waits for the next key.
  virtual KeyEvent read_key() = 0;
  virtual void beep() = 0;
  // Whether put_painted shows colours: not on a terminal without them, nor when the
  // user asked for none (NO_COLOR).
  virtual bool shows_colours() const { return false; }
  // Puts a character in colours of its own; a terminal that shows none puts it in
  // `attr` as put does.
  virtual void put_painted(int line, int column, std::uint8_t ch, Attr attr, const Paint& /*paint*/) {
    put(line, column, ch, attr);
  }
  // Leaves full-screen mode for good, restoring the terminal, and prints a report
  // (UTF-8 lines) so that it stays on the terminal after the run. Idempotent.
  virtual void leave_and_report(std::string_view report) = 0;
};

}  // namespace kord
