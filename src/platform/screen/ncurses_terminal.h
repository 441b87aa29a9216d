// The terminal backend on wide ncurses: code page 437 through the locale, key
// decoding that holds in every common terminal, and the terminal restored on every
// way out.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

#include "platform/screen/terminal.h"

namespace kord {

// What the backend needs to know of the terminal it runs on.
struct TerminalSetting {
  std::string term;          // the terminal type, as in TERM
  std::string term_program;  // TERM_PROGRAM, which macOS Terminal sets
  std::string no_color{};    // NO_COLOR: any value but the empty one turns colour off
};

// A colour by the number terminals give it: 0 to 7 of the palette (8 to 15 are the
// bright forms that many terminals show for 0 to 7 in bold), two of the fixed colours
// 16 to 255 of 256-colour terminals, or the terminal's own foreground or background,
// whose colour the program cannot know.
enum class Colour : std::int16_t {
  terminal_default = -1,
  black = 0,
  red,
  green,
  yellow,
  blue,
  magenta,
  cyan,
  white,
  // Of the 6 x 6 x 6 cube, which themes leave as xterm fixes it: 0,0,175 and white.
  cube_navy = 19,
  cube_white = 231,
};

// How the backend shows one display attribute.
struct Look {
  bool bold = false;
  bool reverse = false;
  Colour foreground = Colour::terminal_default;
  Colour background = Colour::terminal_default;
  friend constexpr bool operator==(const Look&, const Look&) = default;
};

// One look per display attribute, in the order of Attr.
using Looks = std::array<Look, 4>;

// The looks must read on any terminal, light or dark, whose colours the program
// cannot ask for. So no cell puts a colour on the terminal's default background or
// the default foreground on a colour: a look names both colours or neither.
// - Neither: plain text, frames and output fields, and input fields are the
//   terminal's own foreground and background, which the user chose to read: 21:1
//   for black on white, 16.7:1 for xterm's light grey on black. Frames and output
//   fields are bold, so the box lines and the key legend keep the terminal's
//   colours; input fields are in reverse video, as forms in terminals often are.
//   A colour pair for them would cost a typed character more than 32 bytes on some
//   terminals (rxvt-unicode sends 38;5;n colours and resets them after each cell).
// - Both: on a terminal of 256 colours, messages are bold white on navy from the
//   fixed cube (231 on 19), 13:1 whatever theme the user runs. Themes redefine the
//   16 palette colours, and their blue with them: bold white on palette blue reads
//   9.4:1 in xterm but 3.4:1 in Solarized, 3.1:1 in Gruvbox and 2.4:1 in Dracula,
//   whose "blue" is light purple.
// With 8 or 16 colours, then, messages are bold reverse video, as other terminal
// programs mark their status lines: the terminal's own colours swapped read as well
// as its text does (4.1:1 in Solarized light, 9:1 on the Linux console, 13:1 in
// Dracula), more than palette blue in every palette measured but on the Linux console
// where bold shows bright white (13.3:1 there); tests/unit/terminal_looks_test.cpp
// measures them. Without colour the looks are the same.
inline constexpr Looks kColourLooks = {{
    {},                                                                                 // normal
    {.bold = true},                                                                     // frame
    {.reverse = true},                                                                  // input
    {.bold = true, .foreground = Colour::cube_white, .background = Colour::cube_navy},  // message
}};
inline constexpr Looks kPlainLooks = {{
    {},                               // normal
    {.bold = true},                   // frame
    {.reverse = true},                // input
    {.bold = true, .reverse = true},  // message
}};

// The looks for a terminal of `colours` colours (0 for none): the colour ones on a
// terminal of 256 colours, the plain ones otherwise and whenever NO_COLOR is set and
// not empty, as terminal programs commonly agree. A description of more colours than
// 256 is a direct-colour one (xterm-direct, konsole-direct: 16,777,216), where a
// colour number is a red-green-blue value: 231 and 19 there are two dark blues,
// 2.1:1, so it gets the plain looks too.
const Looks& looks_for(int colours, std::string_view no_color);

class NcursesTerminal final : public Terminal {
 public:
  // Starts full-screen mode on standard input and output, for the terminal that
  // TERM and TERM_PROGRAM name, in colour unless NO_COLOR says otherwise. Returns
  // null, with a message in `error`, when the terminal type is unknown or cannot
  // place the cursor.
  static std::unique_ptr<NcursesTerminal> open(std::string& error);
  // The same on the given streams and setting (a test's pseudo-terminal).
  static std::unique_ptr<NcursesTerminal> open(std::FILE* in, std::FILE* out, const TerminalSetting& setting,
                                               std::string& error);
  ~NcursesTerminal() override;

  TerminalSize size() const override;
  void put(int line, int column, std::uint8_t ch, Attr attr) override;
  void move_cursor(int line, int column) override;
  void flush() override;
  // Waits for the next key. A termination signal that arrived (see
  // terminal_signals.h) ends the run here, through end_run, as does input that is
  // gone for good.
  KeyEvent read_key() override;
  void beep() override;
  bool shows_colours() const override;
  void put_painted(int line, int column, std::uint8_t ch, Attr attr, const Paint& paint) override;
  // The report goes to standard error, and to the terminal too when standard error
  // is not this terminal (sent to a file, or closed).
  void leave_and_report(std::string_view report) override;

  // The bytes that take this terminal out of full-screen mode, for a crash handler
  // that cannot call the library.
  std::string leave_sequence() const;
  // How long, in milliseconds, a byte after Esc may take to make an Alt chord or a
  // key's sequence: 100, or what ESCDELAY says.
  int escape_delay() const;
  // The looks in use: kColourLooks or kPlainLooks.
  const Looks& looks() const;

  struct State;

 private:
  explicit NcursesTerminal(std::unique_ptr<State> state);
  // The next character or key code from the library, waiting as long as needed.
  int next_input(wint_t& ch);
  // Decides what an Esc was: alone, or the start of a sequence to consume whole.
  KeyEvent after_escape();
  // Ctrl-Z: the terminal in its normal mode while the process is stopped, the screen
  // back in full after.
  void suspend();

  std::unique_ptr<State> state_;
};

}  // namespace kord
