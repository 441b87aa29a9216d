// The ncurses backend. The only file that includes <curses.h>.
#include "platform/screen/ncurses_terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "platform/screen/cp437.h"

namespace kord {

struct NcursesTerminal::State {
  SCREEN* screen = nullptr;
  bool utf8 = false;
  bool left = false;
  std::array<attr_t, 4> attrs{};
  std::array<short, 4> pairs{};
};

namespace {

// How long ncurses waits for the rest of an escape sequence. Its default of a
// second would make Esc feel dead; a user's ESCDELAY setting wins.
constexpr int kEscDelayMs = 25;

enum Pair : short { kFramePair = 1, kInputPair = 2, kMessagePair = 3 };

// Code page 437 box-drawing bytes and their VT100 line-drawing fallback, for
// terminals whose locale cannot show the Unicode characters.
chtype acs_of(std::uint8_t ch) {
  switch (ch) {
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return ACS_ULCORNER;
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return ACS_URCORNER;
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return ACS_LLCORNER;
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return ACS_LRCORNER;
    case 0xC4: case 0xCD: return ACS_HLINE;
    case 0xB3: case 0xBA: return ACS_VLINE;
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return ACS_LTEE;
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return ACS_RTEE;
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return ACS_TTEE;
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return ACS_BTEE;
    case 0xC5: case 0xCE: case 0xD8: case 0xD7: return ACS_PLUS;
    case 0xB0: case 0xB1: case 0xB2: return ACS_CKBOARD;
    case 0xDB: return ACS_BLOCK;
    default: return 0;
  }
}

}  // namespace

std::unique_ptr<NcursesTerminal> NcursesTerminal::open(std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set";
    return nullptr;
  }
  if (std::getenv("ESCDELAY") == nullptr) {
    ESCDELAY = kEscDelayMs;
  }
  auto state = std::make_unique<State>();
  // newterm, unlike initscr, returns instead of exiting on an unknown type.
  state->screen = newterm(nullptr, stdout, stdin);
  if (state->screen == nullptr) {
    error = std::string("unknown terminal type \"") + term + "\"";
    return nullptr;
  }
  const char* codeset = nl_langinfo(CODESET);
  state->utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  if (std::getenv("ESCDELAY") == nullptr) {
    set_escdelay(kEscDelayMs);
  }
  state->attrs = {A_NORMAL, A_BOLD, A_REVERSE, A_BOLD | A_UNDERLINE};
  if (has_colors()) {
    start_color();
    use_default_colors();
    init_pair(kFramePair, COLOR_CYAN, -1);
    init_pair(kInputPair, COLOR_BLACK, COLOR_CYAN);
    init_pair(kMessagePair, COLOR_YELLOW, -1);
    state->attrs = {A_NORMAL, A_NORMAL, A_NORMAL, A_BOLD};
    state->pairs = {0, kFramePair, kInputPair, kMessagePair};
  }
  return std::unique_ptr<NcursesTerminal>(new NcursesTerminal(std::move(state)));
}

NcursesTerminal::NcursesTerminal(std::unique_ptr<State> state) : state_(std::move(state)) {}

NcursesTerminal::~NcursesTerminal() {
  leave_and_report("");
  delscreen(state_->screen);
}

TerminalSize NcursesTerminal::size() const { return {LINES, COLS}; }

void NcursesTerminal::put(int line, int column, std::uint8_t ch, Attr attr) {
  if (line < 1 || column < 1 || line > LINES || column > COLS) {
    return;
  }
  const auto index = static_cast<std::size_t>(attr);
  const attr_t a = state_->attrs[index];
  const short pair = state_->pairs[index];
  const char32_t u = cp437_to_unicode(ch);
  cchar_t cell{};
  if (u < 0x80) {
    const wchar_t w[2] = {static_cast<wchar_t>(u), L'\0'};
    setcchar(&cell, w, a, pair, nullptr);
  } else if (state_->utf8) {
    const wchar_t w[2] = {static_cast<wchar_t>(u), L'\0'};
    setcchar(&cell, w, a, pair, nullptr);
  } else if (const chtype acs = acs_of(ch); acs != 0) {
    // Line drawing through the terminal's own alternate character set.
    mvaddch(line - 1, column - 1, acs | a | static_cast<chtype>(COLOR_PAIR(pair)));
    return;
  } else {
    // The locale may still show the character (Latin-1 letters, say); otherwise '?'.
    char mb[MB_LEN_MAX];
    std::mbstate_t ps{};
    const wchar_t w0 = static_cast<wchar_t>(u);
    const bool shown = std::wcrtomb(mb, w0, &ps) != static_cast<std::size_t>(-1);
    const wchar_t w[2] = {shown ? w0 : L'?', L'\0'};
    setcchar(&cell, w, a, pair, nullptr);
  }
  // Writing the bottom-right cell reports an error with scrolling off, but the cell
  // is drawn; the error is of no interest.
  mvadd_wch(line - 1, column - 1, &cell);
}

void NcursesTerminal::move_cursor(int line, int column) {
  if (line >= 1 && column >= 1 && line <= LINES && column <= COLS) {
    move(line - 1, column - 1);
  }
}

void NcursesTerminal::flush() { refresh(); }

void NcursesTerminal::beep() { ::beep(); }

KeyEvent NcursesTerminal::read_key() {
  for (;;) {
    wint_t ch = 0;
    const int kind = get_wch(&ch);
    if (kind == ERR) {
      continue;
    }
    if (kind == KEY_CODE_YES) {
      switch (ch) {
        case KEY_RESIZE: return KeyEvent::of(KeyType::resize);
        case KEY_ENTER: return KeyEvent::of(KeyType::enter);
        case KEY_BTAB: return KeyEvent::of(KeyType::back_tab);
        case KEY_LEFT: return KeyEvent::of(KeyType::left);
        case KEY_RIGHT: return KeyEvent::of(KeyType::right);
        case KEY_UP: return KeyEvent::of(KeyType::up);
        case KEY_DOWN: return KeyEvent::of(KeyType::down);
        case KEY_HOME: return KeyEvent::of(KeyType::home);
        case KEY_END: return KeyEvent::of(KeyType::end);
        case KEY_BACKSPACE: return KeyEvent::of(KeyType::backspace);
        case KEY_DC: return KeyEvent::of(KeyType::delete_char);
        case KEY_IC: return KeyEvent::of(KeyType::insert);
        case KEY_PPAGE: return KeyEvent::of(KeyType::page_up);
        case KEY_NPAGE: return KeyEvent::of(KeyType::page_down);
        default: break;
      }
      if (ch >= KEY_F(1) && ch <= KEY_F(12)) {
        const int n = static_cast<int>(ch) - KEY_F(0);
        return KeyEvent::function(n == 11 ? 91 : n == 12 ? 92 : n);
      }
      // Most terminal descriptions number Shift-F1 to Shift-F12 as F13 to F24.
      if (ch >= KEY_F(16) && ch <= KEY_F(20)) {
        return KeyEvent::function(static_cast<int>(ch) - KEY_F(16) + 14);
      }
      return KeyEvent::of(KeyType::ignored);
    }
    switch (ch) {
      case L'\r':
      case L'\n':
        return KeyEvent::of(KeyType::enter);
      case L'\t':
        return KeyEvent::of(KeyType::tab);
      case 0x7F:
      case 0x08:
        return KeyEvent::of(KeyType::backspace);
      case 0x1B: {
        // A lone Esc quits; an Esc with more bytes already waiting begins a sequence
        // that ncurses did not know, or an Alt chord: consume it all, without effect.
        nodelay(stdscr, TRUE);
        wint_t next = 0;
        bool more = false;
        while (get_wch(&next) != ERR) {
          more = true;
        }
        nodelay(stdscr, FALSE);
        return more ? KeyEvent::of(KeyType::ignored) : KeyEvent::function(0);
      }
      default:
        break;
    }
    if (ch < 0x20) {
      return KeyEvent::of(KeyType::ignored);
    }
    return KeyEvent::character(static_cast<char32_t>(ch));
  }
}

void NcursesTerminal::leave_and_report(std::string_view report) {
  if (!state_->left) {
    state_->left = true;
    endwin();
  }
  if (!report.empty()) {
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
  }
}

}  // namespace kord
