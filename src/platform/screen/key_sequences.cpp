// Choosing the reading of the key table, key names, and where an escape sequence ends.
#include "platform/screen/key_sequences.h"

namespace kord {

Reading reading_for(std::string_view term, std::string_view term_program) {
  if (term.starts_with("nsterm") || term_program == "Apple_Terminal") {
    return Reading::apple;
  }
  return Reading::usual;
}

std::string_view key_name(int key_number) {
  switch (key_number) {
    case key::kEsc:
      return "Esc";
    case key::kF1:
      return "F1";
    case key::kF2:
      return "F2";
    case key::kF3:
      return "F3";
    case key::kF4:
      return "F4";
    case key::kF5:
      return "F5";
    case key::kF6:
      return "F6";
    case key::kF7:
      return "F7";
    case key::kF8:
      return "F8";
    case key::kF9:
      return "F9";
    case key::kF10:
      return "F10";
    case key::kF11:
      return "F11";
    case key::kF12:
      return "F12";
    case key::kShiftF4:
      return "Shift-F4";
    case key::kShiftF5:
      return "Shift-F5";
    case key::kShiftF6:
      return "Shift-F6";
    case key::kShiftF7:
      return "Shift-F7";
    case key::kShiftF8:
      return "Shift-F8";
    case key::kAltO:
      return "Alt+O";
    case key::kUndo:
      return "Alt+U";
    case key::kRedo:
      return "Alt+E";
    case key::kFind:
      return "Ctrl+W";
    default:
      return "?";
  }
}

namespace {

// A sequence longer than this is no key; stop swallowing input.
constexpr int kLongestSequence = 64;

constexpr bool is_parameter(char32_t ch) { return ch >= 0x30 && ch <= 0x3F; }
constexpr bool is_intermediate(char32_t ch) { return ch >= 0x20 && ch <= 0x2F; }
constexpr bool is_final(char32_t ch) { return ch >= 0x40 && ch <= 0x7E; }

}  // namespace

SequenceSkipper::Step SequenceSkipper::feed(char32_t ch) {
  if (++length_ > kLongestSequence) {
    return Step::not_part;
  }
  switch (state_) {
    case State::start:
      if (ch == U'[') {
        state_ = State::csi_first;
        return Step::more;
      }
      if (ch == U'O') {
        state_ = State::ss3;
        return Step::more;
      }
      // Esc Esc: the second begins the sequence of an Alt chord on a key that
      // itself sends one (Alt+Up in some terminals).
      if (ch == U'\x1b') {
        return Step::more;
      }
      return Step::last;  // Alt and one character
    case State::csi_first:
      if (ch == U'M') {
        // An X10 mouse report: three bytes follow, whatever they are.
        state_ = State::x10_mouse;
        return Step::more;
      }
      if (ch == U'[') {
        state_ = State::linux_f;  // the Linux console's Esc [ [ letter
        return Step::more;
      }
      state_ = State::csi;
      [[fallthrough]];
    case State::csi:
      // Parameters (an SGR mouse report's "<0;12;5" among them), intermediates,
      // then one final character.
      if (is_parameter(ch) || is_intermediate(ch)) {
        return Step::more;
      }
      return is_final(ch) ? Step::last : Step::not_part;
    case State::ss3:
      if (is_parameter(ch)) {
        return Step::more;  // "Esc O 1;2S" and "Esc O 2S"
      }
      return is_final(ch) ? Step::last : Step::not_part;
    case State::x10_mouse:
      // Its bytes are 32 plus a button or a coordinate, never a control character:
      // a report cut short hands the key after it back.
      if (ch < 0x20) {
        return Step::not_part;
      }
      return ++mouse_bytes_ == 3 ? Step::last : Step::more;
    case State::linux_f:
      return is_final(ch) ? Step::last : Step::not_part;
  }
  return Step::not_part;
}

SequenceSkipper::Step SequenceSkipper::feed_decoded_key() {
  if (state_ == State::x10_mouse) {
    return feed(U' ');
  }
  // Alt with a key the library knows is one chord; after other bytes the key is
  // the next key.
  return state_ == State::start ? Step::last : Step::not_part;
}

}  // namespace kord
