// The terminal backend on wide ncurses: code page 437 through the locale, key
// decoding, and the terminal restored on every way out.
#pragma once

#include <memory>
#include <string>

#include "platform/screen/terminal.h"

namespace kord {

class NcursesTerminal final : public Terminal {
 public:
  // Starts full-screen mode on standard input and output. Returns null, with a
  // message in `error`, when the terminal type is unknown.
  static std::unique_ptr<NcursesTerminal> open(std::string& error);
  ~NcursesTerminal() override;

  TerminalSize size() const override;
  void put(int line, int column, std::uint8_t ch, Attr attr) override;
  void move_cursor(int line, int column) override;
  void flush() override;
  KeyEvent read_key() override;
  void beep() override;
  void leave_and_report(std::string_view report) override;

  struct State;

 private:
  explicit NcursesTerminal(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace kord
