// The terminal backend on wide ncurses: code page 437 through the locale, key
// decoding that holds in every common terminal, and the terminal restored on every
// way out.
#pragma once

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "platform/screen/terminal.h"

namespace kord {

// What the backend needs to know of the terminal it runs on.
struct TerminalSetting {
  std::string term;          // the terminal type, as in TERM
  std::string term_program;  // TERM_PROGRAM, which macOS Terminal sets
};

class NcursesTerminal final : public Terminal {
 public:
  // Starts full-screen mode on standard input and output, for the terminal that
  // TERM and TERM_PROGRAM name. Returns null, with a message in `error`, when the
  // terminal type is unknown or cannot place the cursor.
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
  void leave_and_report(std::string_view report) override;

  // The bytes that take this terminal out of full-screen mode, for a crash handler
  // that cannot call the library.
  std::string leave_sequence() const;

  struct State;

 private:
  explicit NcursesTerminal(std::unique_ptr<State> state);
  // The next character or key code from the library, waiting as long as needed.
  int next_input(wint_t& ch);
  // Decides what an Esc was: alone, or the start of a sequence to consume whole.
  KeyEvent after_escape();

  std::unique_ptr<State> state_;
};

}  // namespace kord
