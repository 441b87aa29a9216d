// The bytes that common terminals send for the command keys and the editing keys, one
// row per sequence and the terminals it comes from, and the second key of every command
// key.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen/terminal.h"

namespace kord {

// Where a row holds. Most terminals agree; macOS Terminal sends the codes that
// rxvt and the Linux console use for Shift-F3 to Shift-F6 for Shift-F5 to Shift-F8,
// two keys further on, so those bytes have two readings and only one is in force.
enum class Reading : std::uint8_t {
  every,  // in every terminal
  usual,  // everywhere but macOS Terminal
  apple,  // macOS Terminal only
};

struct KeySequence {
  std::string_view bytes;
  int key_number;
  Reading reading;
  std::string_view terminals;  // where these bytes come from
};

// Where the bytes of a row come from.
namespace terminals {
inline constexpr std::string_view kXtermFamily =
    "xterm, VTE (GNOME Terminal), Konsole, Windows Terminal, macOS Terminal, tmux, screen";
inline constexpr std::string_view kModifierFamily = "xterm, VTE, Konsole, Windows Terminal, tmux";
inline constexpr std::string_view kOlderVte = "older VTE and Konsole";
inline constexpr std::string_view kRxvtPutty = "rxvt, PuTTY";
inline constexpr std::string_view kLinuxConsole = "Linux console";
inline constexpr std::string_view kAll = "all";
inline constexpr std::string_view kShiftAsF10 = "rxvt, Linux console, PuTTY";
inline constexpr std::string_view kMacos = "macOS Terminal";
}  // namespace terminals

// The ncurses backend defines every row of the reading in force, whatever the
// terminal description says, so the same key gives the same command everywhere.
inline constexpr std::array kKeySequences{
    KeySequence{"\x1bOP", key::kF1, Reading::every, terminals::kXtermFamily},
    KeySequence{"\x1bOQ", key::kF2, Reading::every, terminals::kXtermFamily},
    KeySequence{"\x1bOR", key::kF3, Reading::every, terminals::kXtermFamily},
    KeySequence{"\x1bOS", key::kF4, Reading::every, terminals::kXtermFamily},
    KeySequence{"\x1b[11~", key::kF1, Reading::every, terminals::kRxvtPutty},
    KeySequence{"\x1b[12~", key::kF2, Reading::every, terminals::kRxvtPutty},
    KeySequence{"\x1b[13~", key::kF3, Reading::every, terminals::kRxvtPutty},
    KeySequence{"\x1b[14~", key::kF4, Reading::every, terminals::kRxvtPutty},
    KeySequence{"\x1b[[A", key::kF1, Reading::every, terminals::kLinuxConsole},
    KeySequence{"\x1b[[B", key::kF2, Reading::every, terminals::kLinuxConsole},
    KeySequence{"\x1b[[C", key::kF3, Reading::every, terminals::kLinuxConsole},
    KeySequence{"\x1b[[D", key::kF4, Reading::every, terminals::kLinuxConsole},
    KeySequence{"\x1b[[E", key::kF5, Reading::every, terminals::kLinuxConsole},
    KeySequence{"\x1b[15~", key::kF5, Reading::every, terminals::kAll},
    KeySequence{"\x1b[17~", key::kF6, Reading::every, terminals::kAll},
    KeySequence{"\x1b[18~", key::kF7, Reading::every, terminals::kAll},
    KeySequence{"\x1b[19~", key::kF8, Reading::every, terminals::kAll},
    KeySequence{"\x1b[20~", key::kF9, Reading::every, terminals::kAll},
    KeySequence{"\x1b[21~", key::kF10, Reading::every, terminals::kAll},
    KeySequence{"\x1b[23~", key::kF11, Reading::every, terminals::kAll},
    KeySequence{"\x1b[24~", key::kF12, Reading::every, terminals::kAll},
    KeySequence{"\x1b[1;2S", key::kShiftF4, Reading::every, terminals::kModifierFamily},
    KeySequence{"\x1b[15;2~", key::kShiftF5, Reading::every, terminals::kModifierFamily},
    KeySequence{"\x1b[17;2~", key::kShiftF6, Reading::every, terminals::kModifierFamily},
    KeySequence{"\x1b[18;2~", key::kShiftF7, Reading::every, terminals::kModifierFamily},
    KeySequence{"\x1b[19;2~", key::kShiftF8, Reading::every, terminals::kModifierFamily},
    KeySequence{"\x1bO1;2S", key::kShiftF4, Reading::every, terminals::kOlderVte},
    KeySequence{"\x1bO2S", key::kShiftF4, Reading::every, terminals::kOlderVte},
    // Shift-Fn arrives as F(n+10).
    KeySequence{"\x1b[26~", key::kShiftF4, Reading::usual, terminals::kShiftAsF10},
    KeySequence{"\x1b[28~", key::kShiftF5, Reading::usual, terminals::kShiftAsF10},
    KeySequence{"\x1b[29~", key::kShiftF6, Reading::usual, terminals::kShiftAsF10},
    KeySequence{"\x1b[31~", key::kShiftF7, Reading::usual, terminals::kShiftAsF10},
    KeySequence{"\x1b[32~", key::kShiftF8, Reading::usual, terminals::kShiftAsF10},
    // Shift-Fn arrives as F(n+8).
    KeySequence{"\x1b[25~", key::kShiftF5, Reading::apple, terminals::kMacos},
    KeySequence{"\x1b[26~", key::kShiftF6, Reading::apple, terminals::kMacos},
    KeySequence{"\x1b[28~", key::kShiftF7, Reading::apple, terminals::kMacos},
    KeySequence{"\x1b[29~", key::kShiftF8, Reading::apple, terminals::kMacos},
};

// The editing keys, as the terminals send them in either mode of their cursor keys.
// The ncurses backend defines these too, so that a TERM of another terminal (vt100 in
// xterm, xterm over ssh from rxvt or PuTTY) loses none of them.
struct EditingSequence {
  std::string_view bytes;
  KeyType key;
  std::string_view terminals;  // where these bytes come from
};

namespace terminals {
inline constexpr std::string_view kEveryFamily = "xterm, VTE, rxvt, PuTTY, Linux console, screen, tmux";
inline constexpr std::string_view kNormalCursor =
    "xterm, VTE, rxvt, PuTTY, Linux console, screen, tmux: normal mode";
inline constexpr std::string_view kApplicationCursor =
    "xterm, VTE, rxvt, PuTTY, screen, tmux: application mode";
inline constexpr std::string_view kXtermHomeEnd = "xterm, VTE, Konsole, Windows Terminal: normal mode";
inline constexpr std::string_view kXtermApplicationHomeEnd = "xterm, VTE, Konsole: application mode";
inline constexpr std::string_view kRxvtHomeEnd = "rxvt";
inline constexpr std::string_view kVt220HomeEnd = "PuTTY, Linux console, screen, tmux";
}  // namespace terminals

inline constexpr std::array kEditingSequences{
    EditingSequence{"\x1b[A", KeyType::up, terminals::kNormalCursor},
    EditingSequence{"\x1b[B", KeyType::down, terminals::kNormalCursor},
    EditingSequence{"\x1b[C", KeyType::right, terminals::kNormalCursor},
    EditingSequence{"\x1b[D", KeyType::left, terminals::kNormalCursor},
    EditingSequence{"\x1bOA", KeyType::up, terminals::kApplicationCursor},
    EditingSequence{"\x1bOB", KeyType::down, terminals::kApplicationCursor},
    EditingSequence{"\x1bOC", KeyType::right, terminals::kApplicationCursor},
    EditingSequence{"\x1bOD", KeyType::left, terminals::kApplicationCursor},
    EditingSequence{"\x1b[H", KeyType::home, terminals::kXtermHomeEnd},
    EditingSequence{"\x1b[F", KeyType::end, terminals::kXtermHomeEnd},
    EditingSequence{"\x1bOH", KeyType::home, terminals::kXtermApplicationHomeEnd},
    EditingSequence{"\x1bOF", KeyType::end, terminals::kXtermApplicationHomeEnd},
    EditingSequence{"\x1b[7~", KeyType::home, terminals::kRxvtHomeEnd},
    EditingSequence{"\x1b[8~", KeyType::end, terminals::kRxvtHomeEnd},
    EditingSequence{"\x1b[1~", KeyType::home, terminals::kVt220HomeEnd},
    EditingSequence{"\x1b[4~", KeyType::end, terminals::kVt220HomeEnd},
    EditingSequence{"\x1b[2~", KeyType::insert, terminals::kEveryFamily},
    EditingSequence{"\x1b[3~", KeyType::delete_char, terminals::kEveryFamily},
    EditingSequence{"\x1b[5~", KeyType::page_up, terminals::kEveryFamily},
    EditingSequence{"\x1b[6~", KeyType::page_down, terminals::kEveryFamily},
    EditingSequence{"\x1b[Z", KeyType::back_tab, terminals::kEveryFamily},
};

// A second key for every command key, for terminals that keep F1, F10, F11 or a
// Shift-F key for themselves: Alt with a digit or sign, sent as Esc and the
// character by every common terminal (macOS Terminal once "Use Option as Meta key"
// is on). Shift-F4 to Shift-F8 are Alt+Shift+4 to 8 as a US keyboard types them.
struct SecondKey {
  char chord;  // the character after Esc
  int key_number;
};

inline constexpr std::array kSecondKeys{
    SecondKey{'1', key::kF1},      SecondKey{'2', key::kF2},      SecondKey{'3', key::kF3},
    SecondKey{'4', key::kF4},      SecondKey{'5', key::kF5},      SecondKey{'6', key::kF6},
    SecondKey{'7', key::kF7},      SecondKey{'8', key::kF8},      SecondKey{'9', key::kF9},
    SecondKey{'-', key::kF11},     SecondKey{'=', key::kF12},     SecondKey{'$', key::kShiftF4},
    SecondKey{'%', key::kShiftF5}, SecondKey{'^', key::kShiftF6}, SecondKey{'&', key::kShiftF7},
    SecondKey{'*', key::kShiftF8},
};

// The Alt chords of the keys that the terrain window alone takes: Alt+0 for F10 (the
// terrain colours), and Alt+O for the overview of the whole map, which has no
// function key. Alt+Shift+O is no chord: Esc O begins the keys that xterm sends in
// its application mode.
inline constexpr std::array kChordKeys{
    SecondKey{'0', key::kF10},
    SecondKey{'o', key::kAltO},
};

// The editing commands on Alt chords, as nano has them: Alt+U undoes, Alt+E redoes,
// with Shift or without. Ctrl+Z and Ctrl+Y stay the terminal's: Ctrl+Z suspends the
// program for the shell's job control, and Ctrl+Y is the delayed suspend of BSD and
// macOS terminals.
inline constexpr std::array kEditChords{
    SecondKey{'u', key::kUndo},
    SecondKey{'U', key::kUndo},
    SecondKey{'e', key::kRedo},
    SecondKey{'E', key::kRedo},
};

// Find is a control character, as in nano (Ctrl+W) and most other programs (Ctrl+F).
inline constexpr std::array<char32_t, 2> kFindControls{0x17, 0x06};

// The reading in force: macOS Terminal's when TERM names it (nsterm...) or it set
// TERM_PROGRAM, the usual one everywhere else.
Reading reading_for(std::string_view term, std::string_view term_program);

// True when a row holds under the reading in force.
constexpr bool holds(Reading row, Reading in_force) { return row == Reading::every || row == in_force; }

// The name of a key number as the user knows it: "F1", "Shift-F4", "Esc", "Alt+O".
std::string_view key_name(int key_number);

// After an Esc that had more bytes waiting: tells where the sequence it began ends,
// so that an unknown sequence, a mouse report or an Alt chord is consumed whole and
// nothing after it is lost.
class SequenceSkipper {
 public:
  enum class Step : std::uint8_t {
    more,      // the character belongs to the sequence, which goes on
    last,      // the character belongs to the sequence and ends it
    not_part,  // the character is not part of the sequence, which ended before it
  };
  Step feed(char32_t ch);
  // A key that the library decoded arrived inside the sequence: only a mouse
  // report's bytes can look like one (0x7F as Backspace, say).
  Step feed_decoded_key();

 private:
  enum class State : std::uint8_t { start, csi_first, csi, ss3, x10_mouse, linux_f };
  State state_ = State::start;
  int length_ = 0;
  int mouse_bytes_ = 0;
};

}  // namespace kord
