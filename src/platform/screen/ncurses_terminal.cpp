// The ncurses backend. The only file that includes <curses.h>.
#include "platform/screen/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

#include "platform/run_control.h"
#include "platform/screen/colours.h"
#include "platform/screen/key_sequences.h"
#include "platform/screen/painted_output.h"
#include "platform/terminal_signals.h"
#include "platform/text/cp437.h"

namespace kord {

struct NcursesTerminal::State {
  SCREEN* screen = nullptr;
  std::FILE* out = nullptr;
  int input_fd = -1;
  bool utf8 = false;
  bool left = false;
  bool meta_sends_escape = false;  // mode 1036 was turned on and must be put back
  int empty_wakes = 0;             // input reported readable that gave nothing, in a row
  const Looks* looks = &kPlainLooks;
  std::array<attr_t, 4> attrs{};
  std::array<short, 4> pairs{};
  // Painted cells (put_painted): a pair for each pair of colours in use, numbered
  // after the looks' pairs, made when first needed. With 8 or 16 colours the looks
  // use none, and the colours start with the first painted cell, so that nothing
  // changes on such a terminal until a screen asks for them.
  bool paints = false;
  bool colours_started = false;
  int colours = 0;
  short next_painted_pair = 1;
  std::vector<std::pair<TerminalColours, short>> painted_pairs;
  // Painted cells that the backend draws itself after the library's update (see
  // painted_output.h), where the terminal's description has the sequences for it and
  // the terminal is standard output (see open). Until a cell is drawn, the library's
  // screen keeps what the terminal shows there, so that the library leaves it alone;
  // once drawn, the library's screens hold the cell, as it would have drawn it, for
  // the times it draws the whole screen again.
  struct PendingCell {
    cchar_t cell;
    PaintedCell painted;
  };
  std::optional<PaintedSequences> painted_sequences;
  std::map<std::pair<int, int>, PendingCell> pending;  // by line and column
};

static_assert(static_cast<std::size_t>(Attr::message) + 1 == std::tuple_size_v<Looks>,
              "one look for each display attribute");

const Looks& looks_for(int colours, std::string_view no_color) {
  return colours == 256 && no_color.empty() ? kColourLooks : kPlainLooks;
}

namespace {

// How long ncurses waits for the rest of an escape sequence. Its default of a
// second would make Esc feel dead; much less reads an Alt chord whose second byte
// comes late over a slow link (25 ms is common over ssh) as Esc, which ends the run
// without saving. A user's ESCDELAY setting wins. The same wait serves for each next
// byte of a sequence that ncurses did not know.
constexpr int kEscDelayMs = 100;
// Readable input that yields nothing this many times in a row is input gone for good.
constexpr int kEmptyWakesBeforeHangup = 100;

// The key codes given to define_key: the key number on a base far above the
// library's own codes and the ones it numbers from KEY_MAX up for the extended keys
// of a terminal description (Ctrl and Alt with arrows, say). The library keeps key
// codes in 16 bits.
constexpr int kOwnKeyBase = 0x4000;
constexpr int kOwnKeyCount = 100;
// The editing keys of the table follow, numbered by their KeyType.
constexpr int kOwnEditingBase = kOwnKeyBase + kOwnKeyCount;
constexpr int kOwnEditingCount = static_cast<int>(KeyType::ignored) + 1;

// Code page 437 box-drawing bytes and their VT100 line-drawing fallback, for
// terminals whose locale cannot show the Unicode characters.
chtype acs_of(std::uint8_t ch) {
  switch (ch) {
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6:
      return ACS_ULCORNER;
    case 0xBF:
    case 0xBB:
    case 0xB8:
    case 0xB7:
      return ACS_URCORNER;
    case 0xC0:
    case 0xC8:
    case 0xD4:
    case 0xD3:
      return ACS_LLCORNER;
    case 0xD9:
    case 0xBC:
    case 0xBE:
    case 0xBD:
      return ACS_LRCORNER;
    case 0xC4:
    case 0xCD:
      return ACS_HLINE;
    case 0xB3:
    case 0xBA:
      return ACS_VLINE;
    case 0xC3:
    case 0xCC:
    case 0xC6:
    case 0xC7:
      return ACS_LTEE;
    case 0xB4:
    case 0xB9:
    case 0xB5:
    case 0xB6:
      return ACS_RTEE;
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2:
      return ACS_TTEE;
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0:
      return ACS_BTEE;
    case 0xC5:
    case 0xCE:
    case 0xD8:
    case 0xD7:
      return ACS_PLUS;
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return ACS_CKBOARD;
    case 0xDB:
      return ACS_BLOCK;
    default:
      return 0;
  }
}

// Whether the terminal database describes `term`; defined at the end of the file.
bool has_description(const char* term, int fd);
// The sequences of the current terminal description that draw painted cells, or
// nothing when it lacks one they need; defined at the end of the file.
std::optional<PaintedSequences> painted_sequences_of_description();

// Whether the terminal's description says its colour numbers are red-green-blue
// values (the RGB capability, a flag in most descriptions, a number or a string in
// some).
bool has_direct_colours() {
  const char* s = tigetstr("RGB");
  return tigetflag("RGB") > 0 || tigetnum("RGB") > 0 ||
         (s != nullptr && s != reinterpret_cast<const char*>(-1));
}

// A string capability of the terminal description, or null when it has none.
const char* capability(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

// Every command key arrives as one of our own key codes, whatever number the
// terminal description gives it (they disagree from one TERM to the next on the
// shifted keys), and mouse reports become unknown sequences that read_key consumes.
void define_keys(Reading reading) {
  for (const KeySequence& row : kKeySequences) {
    if (holds(row.reading, reading)) {
      const std::string bytes(row.bytes);
      define_key(bytes.c_str(), 0);
      define_key(bytes.c_str(), kOwnKeyBase + row.key_number);
    }
  }
  for (const EditingSequence& row : kEditingSequences) {
    const std::string bytes(row.bytes);
    define_key(bytes.c_str(), 0);
    define_key(bytes.c_str(), kOwnEditingBase + static_cast<int>(row.key));
  }
  for (const auto& chords : {std::span<const SecondKey>(kSecondKeys), std::span<const SecondKey>(kChordKeys),
                             std::span<const SecondKey>(kEditChords)}) {
    for (const SecondKey& second : chords) {
      const char bytes[3] = {'\x1b', second.chord, '\0'};
      define_key(bytes, 0);
      define_key(bytes, kOwnKeyBase + second.key_number);
    }
  }
  if (const char* mouse = capability("kmous")) {
    define_key(mouse, 0);
  }
}

KeyEvent decode_key_code(wint_t ch) {
  switch (ch) {
    case KEY_RESIZE:
      return KeyEvent::of(KeyType::resize);
    case KEY_ENTER:
      return KeyEvent::of(KeyType::enter);
    case KEY_BTAB:
      return KeyEvent::of(KeyType::back_tab);
    case KEY_LEFT:
      return KeyEvent::of(KeyType::left);
    case KEY_RIGHT:
      return KeyEvent::of(KeyType::right);
    case KEY_UP:
      return KeyEvent::of(KeyType::up);
    case KEY_DOWN:
      return KeyEvent::of(KeyType::down);
    case KEY_HOME:
      return KeyEvent::of(KeyType::home);
    case KEY_END:
      return KeyEvent::of(KeyType::end);
    case KEY_BACKSPACE:
      return KeyEvent::of(KeyType::backspace);
    case KEY_DC:
      return KeyEvent::of(KeyType::delete_char);
    case KEY_IC:
      return KeyEvent::of(KeyType::insert);
    case KEY_PPAGE:
      return KeyEvent::of(KeyType::page_up);
    case KEY_NPAGE:
      return KeyEvent::of(KeyType::page_down);
    default:
      break;
  }
  const int code = static_cast<int>(ch);
  if (code >= kOwnKeyBase && code < kOwnKeyBase + kOwnKeyCount) {
    return KeyEvent::function(code - kOwnKeyBase);
  }
  if (code >= kOwnEditingBase && code < kOwnEditingBase + kOwnEditingCount) {
    return KeyEvent::of(static_cast<KeyType>(code - kOwnEditingBase));
  }
  // F1 to F12 of a terminal description with sequences of its own. Its higher
  // numbers mean different shifted keys in different descriptions: the table
  // above is the only source of those.
  if (code >= KEY_F(1) && code <= KEY_F(12)) {
    const int n = code - KEY_F(0);
    return KeyEvent::function(n == 11 ? key::kF11 : n == 12 ? key::kF12 : n);
  }
  return KeyEvent::of(KeyType::ignored);
}

// xterm's "Meta Sends Escape" (private mode 1036): with it Alt and a key send Esc and
// the key, as the second keys need; without it a stock xterm sends the key with its
// eighth bit set (Alt+2 types a superscript 2). The terminal's own setting is saved
// first and put back at the end (xterm's save and restore of a private mode, which
// terminals without the mode ignore with it). The Linux console has no such mode,
// always sends Esc, and reads the save as a cursor save.
constexpr std::string_view kMetaSendsEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kMetaSendsEscapeRestore = "\x1b[?1036r";

bool takes_meta_mode(std::string_view term) { return !term.starts_with("linux"); }

// A capability without its padding ("$<5>"), which only tputs understands.
std::string without_padding(const char* s) {
  std::string out;
  for (; *s != '\0'; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      const char* end = std::strchr(s, '>');
      if (end != nullptr) {
        s = end;
        continue;
      }
    }
    out.push_back(*s);
  }
  return out;
}

// The looks (ncurses_terminal.h, where their choice is explained) number colours
// as the library does.
static_assert(
    static_cast<short>(Colour::terminal_default) == -1 && static_cast<short>(Colour::black) == COLOR_BLACK &&
    static_cast<short>(Colour::red) == COLOR_RED && static_cast<short>(Colour::green) == COLOR_GREEN &&
    static_cast<short>(Colour::yellow) == COLOR_YELLOW && static_cast<short>(Colour::blue) == COLOR_BLUE &&
    static_cast<short>(Colour::magenta) == COLOR_MAGENTA && static_cast<short>(Colour::cyan) == COLOR_CYAN &&
    static_cast<short>(Colour::white) == COLOR_WHITE);

// Starts the terminal's colours and gives each look that names colours a pair of
// its own. False when the terminal cannot take them; the plain looks serve then.
bool start_colours(const Looks& looks, std::array<short, 4>& pairs) {
  if (start_color() == ERR) {
    return false;
  }
  // Pair 0, and with it every cell without colours, stays the terminal's own
  // foreground on its own background.
  use_default_colors();
  short next = 1;
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const Look& look = looks[i];
    if (look.foreground == Colour::terminal_default && look.background == Colour::terminal_default) {
      pairs[i] = 0;
      continue;
    }
    if (next >= COLOR_PAIRS ||
        init_pair(next, static_cast<short>(look.foreground), static_cast<short>(look.background)) == ERR) {
      return false;
    }
    pairs[i] = next++;
  }
  return true;
}

// An environment variable's value, or "" when it is not set.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Whether what goes to standard error shows on the terminal of `terminal_fd`: both
// are the same terminal device, or the same file. Closed, it shows nowhere.
bool standard_error_shows_on(int terminal_fd) {
  struct stat error_stat {};
  struct stat terminal_stat {};
  if (::fstat(STDERR_FILENO, &error_stat) != 0 || ::fstat(terminal_fd, &terminal_stat) != 0) {
    return false;
  }
  if (S_ISCHR(error_stat.st_mode) && S_ISCHR(terminal_stat.st_mode)) {
    return error_stat.st_rdev == terminal_stat.st_rdev;
  }
  return error_stat.st_dev == terminal_stat.st_dev && error_stat.st_ino == terminal_stat.st_ino;
}

void write_out(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

// One cell in an attribute and a colour pair.
void put_cell(const NcursesTerminal::State& state, int line, int column, std::uint8_t ch, attr_t a,
              short pair) {
  if (line < 1 || column < 1 || line > LINES || column > COLS) {
    return;
  }
  const char32_t u = cp437_to_unicode(ch);
  wchar_t w[2] = {static_cast<wchar_t>(u), L'\0'};
  if (u >= 0x80 && !state.utf8) {
    if (const chtype acs = acs_of(ch); acs != 0) {
      // Line drawing through the terminal's own alternate character set.
      mvaddch(line - 1, column - 1, acs | a | static_cast<chtype>(COLOR_PAIR(pair)));
      return;
    }
    // The locale may still show the character (Latin-1 letters, say); otherwise '?'.
    char mb[MB_LEN_MAX];
    std::mbstate_t ps{};
    if (std::wcrtomb(mb, w[0], &ps) == static_cast<std::size_t>(-1)) {
      w[0] = L'?';
    }
  }
  // In a UTF-8 locale box lines are the Unicode characters themselves, never the
  // VT100 line-drawing set, which PuTTY in UTF-8 mode shows as letters.
  cchar_t cell{};
  setcchar(&cell, w, a, pair, nullptr);
  // Writing the bottom-right cell reports an error with scrolling off, but the cell
  // is stored and drawn; the error is of no interest.
  mvadd_wch(line - 1, column - 1, &cell);
}

// Puts a window's cursor back where it was when its cells have been read or written
// elsewhere: the library moves the terminal's cursor to where stdscr's is, and takes
// curscr's for where it left the terminal's.
class KeptCursor {
 public:
  explicit KeptCursor(WINDOW* win) : win_(win) { getyx(win_, y_, x_); }
  ~KeptCursor() { wmove(win_, y_, x_); }
  KeptCursor(const KeptCursor&) = delete;
  KeptCursor& operator=(const KeptCursor&) = delete;

 private:
  WINDOW* win_;
  int y_ = 0;
  int x_ = 0;
};

// The cell that `win` holds at (y, x).
cchar_t cell_at(WINDOW* win, int y, int x) {
  const KeptCursor kept(win);
  cchar_t cell{};
  mvwin_wch(win, y, x, &cell);
  return cell;
}

// Puts `cell` at (y, x) of `win`.
void set_cell(WINDOW* win, int y, int x, const cchar_t& cell) {
  const KeptCursor kept(win);
  mvwadd_wchnstr(win, y, x, &cell, 1);
}

bool same_cell(const cchar_t& a, const cchar_t& b) {
  std::array<wchar_t, CCHARW_MAX + 1> wa{};
  std::array<wchar_t, CCHARW_MAX + 1> wb{};
  attr_t attrs_a = 0;
  attr_t attrs_b = 0;
  short short_a = 0;
  short short_b = 0;
  int pair_a = 0;
  int pair_b = 0;
  if (getcchar(&a, wa.data(), &attrs_a, &short_a, &pair_a) == ERR ||
      getcchar(&b, wb.data(), &attrs_b, &short_b, &pair_b) == ERR) {
    return false;
  }
  return std::wcscmp(wa.data(), wb.data()) == 0 && attrs_a == attrs_b && pair_a == pair_b;
}

// Whether the backend may draw a painted cell at (line, column): on the screen, and
// not the bottom-right cell, whose character may scroll the screen.
bool drawable_place(int line, int column) {
  return line >= 1 && column >= 1 && line <= LINES && column <= COLS && !(line == LINES && column == COLS);
}

// Keeps a painted cell for flush to draw, where the backend draws it itself: it has
// the terminal's sequences for it, the character goes out as it is (not through the
// line-drawing set nor the locale's own encoding), and the place is one it may draw.
// False when the library must draw it.
bool keep_painted(NcursesTerminal::State& state, int line, int column, std::uint8_t ch, short pair,
                  const Paint& paint) {
  const char32_t u = cp437_to_unicode(ch);
  if (!state.painted_sequences || !drawable_place(line, column) || (u >= 0x80 && !state.utf8)) {
    return false;
  }
  const wchar_t w[2] = {static_cast<wchar_t>(u), L'\0'};
  cchar_t cell{};
  setcchar(&cell, w, A_NORMAL, pair, nullptr);
  const int y = line - 1;
  const int x = column - 1;
  const cchar_t shown = cell_at(curscr, y, x);
  if (same_cell(shown, cell)) {
    state.pending.erase({line, column});
    mvadd_wch(y, x, &cell);
    return true;
  }
  PaintedCell painted{
      .line = line, .column = column, .text = {}, .colours = terminal_colours(paint, state.colours)};
  append_utf8(painted.text, u);
  state.pending.insert_or_assign({line, column},
                                 NcursesTerminal::State::PendingCell{cell, std::move(painted)});
  mvadd_wch(y, x, &shown);
  return true;
}

// Calls visit(y, line) for each line that has cells pending: the line as `win` holds
// it, with those cells in.
template <typename Visit>
void for_each_pending_line(const NcursesTerminal::State& state, WINDOW* win, Visit visit) {
  const KeptCursor kept(win);
  std::vector<cchar_t> line(static_cast<std::size_t>(COLS) + 1);
  for (auto it = state.pending.begin(); it != state.pending.end();) {
    const int y = it->first.first - 1;
    mvwin_wchnstr(win, y, 0, line.data(), COLS);
    for (; it != state.pending.end() && it->first.first - 1 == y; ++it) {
      line[static_cast<std::size_t>(it->first.second - 1)] = it->second.cell;
    }
    visit(y, line);
  }
}

// Puts the pending cells in stdscr, where the library's next update takes them.
void put_pending_in_stdscr(const NcursesTerminal::State& state) {
  for (const auto& [at, pending] : state.pending) {
    set_cell(stdscr, at.first - 1, at.second - 1, pending.cell);
  }
}

// Whether most lines with painted cells to draw are, painted cells and all, the line
// above or below as the terminal shows it: the window moved by a row. The library
// scrolls such lines, which costs less than drawing them again.
bool lines_moved(const NcursesTerminal::State& state) {
  const KeptCursor kept(curscr);
  std::vector<cchar_t> shown(static_cast<std::size_t>(COLS) + 1);
  int lines = 0;
  int moved = 0;
  for_each_pending_line(state, stdscr, [&](int y, const std::vector<cchar_t>& wanted) {
    ++lines;
    for (const int from : {y - 1, y + 1}) {
      if (from < 0 || from >= LINES) {
        continue;
      }
      mvwin_wchnstr(curscr, from, 0, shown.data(), COLS);
      bool same = true;
      for (int x = 0; x < COLS && same; ++x) {
        same = same_cell(wanted[static_cast<std::size_t>(x)], shown[static_cast<std::size_t>(x)]);
      }
      if (same) {
        ++moved;
        break;
      }
    }
  });
  return 2 * moved > lines;
}

// Gives the library's screens the painted cells that the backend drew, and empties
// the list. The library decides to scroll lines by comparing a hash that it keeps of
// each line it holds for the terminal with the lines to come: a line changed behind
// its back would keep the hash of what it showed before, and could have the library
// scroll it as if it had moved (a window moved down one row, say). wredrawln hashes
// the line anew, of a blank one that no line to come matches, and the line is then
// put back as the terminal shows it; the library's next update compares it cell by
// cell and has the right hash again.
void hold_drawn_cells(NcursesTerminal::State& state) {
  put_pending_in_stdscr(state);
  for_each_pending_line(state, curscr, [](int y, const std::vector<cchar_t>& line) {
    wredrawln(stdscr, y, 1);
    mvwadd_wchnstr(curscr, y, 0, line.data(), COLS);
  });
  state.pending.clear();
}

// The pair of a painted cell's colours, made the first time they are used; 0 when
// the terminal has no pair left for them (the cell is put without colours then).
short painted_pair(NcursesTerminal::State& state, const Paint& paint) {
  if (!state.colours_started) {
    if (start_color() == ERR) {
      state.paints = false;
      return 0;
    }
    use_default_colors();
    state.colours_started = true;
  }
  const TerminalColours colours = terminal_colours(paint, state.colours);
  for (const auto& [known, pair] : state.painted_pairs) {
    if (known == colours) {
      return pair;
    }
  }
  const short pair = state.next_painted_pair;
  // The extended form takes colours past 32767, the red-green-blue values of a
  // direct-colour terminal.
  if (pair <= 0 || pair >= COLOR_PAIRS || init_extended_pair(pair, colours.text, colours.background) == ERR) {
    return 0;
  }
  ++state.next_painted_pair;
  state.painted_pairs.emplace_back(colours, pair);
  return pair;
}

}  // namespace

std::unique_ptr<NcursesTerminal> NcursesTerminal::open(std::string& error) {
  return open(stdin, stdout,
              {.term = environment("TERM"),
               .term_program = environment("TERM_PROGRAM"),
               .no_color = environment("NO_COLOR")},
              error);
}

std::unique_ptr<NcursesTerminal> NcursesTerminal::open(std::FILE* in, std::FILE* out,
                                                       const TerminalSetting& setting, std::string& error) {
  if (setting.term.empty()) {
    error = "TERM is not set";
    return nullptr;
  }
  if (std::getenv("ESCDELAY") == nullptr) {
    ESCDELAY = kEscDelayMs;
  }
  // The size must be the window's own, asked of the terminal at the start and at
  // every resize. The library lets an exported LINES or COLUMNS override that answer,
  // both times, so a value a shell exported at another size would hold the screens at
  // that size; its use_env(FALSE) would stop it asking the terminal at a resize too.
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  auto state = std::make_unique<State>();
  state->out = out;
  state->input_fd = ::fileno(in);
  // newterm, unlike initscr, returns instead of exiting on an unknown type, but keeps
  // memory it never gives back; the terminal's description is looked up first.
  if (!has_description(setting.term.c_str(), ::fileno(out)) ||
      (state->screen = newterm(setting.term.c_str(), out, in)) == nullptr) {
    error = "unknown terminal type \"" + setting.term + "\" (no terminal description of that name)";
    return nullptr;
  }
  if (capability("cup") == nullptr) {
    endwin();
    delscreen(state->screen);
    error = "terminal type \"" + setting.term + "\" cannot place the cursor";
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
  define_keys(reading_for(setting.term, setting.term_program));
  if (takes_meta_mode(setting.term)) {
    write_out(out, kMetaSendsEscapeOn);
    state->meta_sends_escape = true;
  }
  // The terminal description's count, known before start_color sends anything; a
  // direct-colour one counts as kDirectColours whatever number it gives.
  state->colours = has_colors() ? std::max(tigetnum("colors"), 0) : 0;
  if (state->colours >= 8 && has_direct_colours()) {
    state->colours = std::max(state->colours, kDirectColours);
  }
  state->looks = &looks_for(state->colours, setting.no_color);
  if (state->looks == &kColourLooks && !start_colours(*state->looks, state->pairs)) {
    state->looks = &kPlainLooks;
    state->pairs = {};
  }
  state->paints = setting.no_color.empty() && state->colours >= 8;
  // The backend gives the library the cursor's place after its painted cells by
  // mvcur, which writes to standard output: on other streams (a test's terminal) the
  // library draws the painted cells itself.
  if (state->paints && out == stdout) {
    state->painted_sequences = painted_sequences_of_description();
  }
  if (state->looks == &kColourLooks) {
    state->colours_started = true;
    state->next_painted_pair =
        static_cast<short>(*std::max_element(state->pairs.begin(), state->pairs.end()) + 1);
  }
  for (std::size_t i = 0; i < state->attrs.size(); ++i) {
    const Look& look = (*state->looks)[i];
    state->attrs[i] = (look.bold ? A_BOLD : A_NORMAL) | (look.reverse ? A_REVERSE : A_NORMAL);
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
  state_->pending.erase({line, column});
  const auto index = static_cast<std::size_t>(attr);
  put_cell(*state_, line, column, ch, state_->attrs[index], state_->pairs[index]);
}

bool NcursesTerminal::shows_colours() const { return state_->paints; }

void NcursesTerminal::put_painted(int line, int column, std::uint8_t ch, Attr attr, const Paint& paint) {
  const short pair = state_->paints ? painted_pair(*state_, paint) : 0;
  if (pair == 0) {
    put(line, column, ch, attr);
    return;
  }
  if (!keep_painted(*state_, line, column, ch, pair, paint)) {
    state_->pending.erase({line, column});
    put_cell(*state_, line, column, ch, A_NORMAL, pair);
  }
}

void NcursesTerminal::move_cursor(int line, int column) {
  if (line >= 1 && column >= 1 && line <= LINES && column <= COLS) {
    move(line - 1, column - 1);
  }
}

void NcursesTerminal::flush() {
  if (!state_->pending.empty() && lines_moved(*state_)) {
    put_pending_in_stdscr(*state_);
    state_->pending.clear();
  }
  if (state_->pending.empty()) {
    refresh();
    return;
  }
  int target_y = 0;
  int target_x = 0;
  getyx(stdscr, target_y, target_x);
  // The library's update leaves the cursor where the library has it, which costs
  // nothing, and the painted cells are drawn from there. The library stops an update
  // half way when a key is waiting, leaving the cursor where it stopped: no key stops
  // these updates.
  int y = 0;
  int x = 0;
  getyx(curscr, y, x);
  const TerminalSize kept_for = size();
  typeahead(-1);
  wmove(stdscr, y, x);
  refresh();
  // The update takes a resize signalled meanwhile, and the cells were kept for the
  // old size: none is drawn, as the program draws every cell again when it reads the
  // resize that the library queues.
  if (size().lines != kept_for.lines || size().columns != kept_for.columns) {
    state_->pending.clear();
    wmove(stdscr, target_y, target_x);
    typeahead(state_->input_fd);
    return;
  }
  // A cell kept is one that the library's screen did not show; lines that the update
  // scrolled may have brought it there since.
  std::vector<PaintedCell> cells;
  for (const auto& [at, pending] : state_->pending) {
    if (!same_cell(cell_at(curscr, at.first - 1, at.second - 1), pending.cell)) {
      cells.push_back(pending.painted);
    }
  }
  const PaintedSequences& sequences = *state_->painted_sequences;
  // From the last painted cell the cursor goes where the screen wants it by mvcur,
  // which records where it leaves the cursor, as the library's next update must know;
  // but only when it moves it: cells that end where the screen wants the cursor take
  // it back where the library has it, and the library's update below moves it on.
  PaintedOutput drawn = painted_output(cells, y + 1, x + 1, COLS, sequences, false);
  if (drawn.line == target_y + 1 && drawn.column == target_x + 1) {
    drawn = painted_output(cells, y + 1, x + 1, COLS, sequences, true);
  }
  write_out(state_->out, drawn.bytes);
  // The library's screens hold the cells before any move of its own, which may write
  // the characters it holds to move the cursor over them.
  hold_drawn_cells(*state_);
  mvcur(drawn.line - 1, drawn.column - 1, target_y, target_x);
  std::fflush(stdout);
  wmove(stdscr, target_y, target_x);
  refresh();
  typeahead(state_->input_fd);
}

void NcursesTerminal::beep() { ::beep(); }

int NcursesTerminal::next_input(wint_t& ch) {
  for (;;) {
    if (terminal_signals::pending() != 0) {
      end_run();
    }
    if (terminal_signals::take_suspend()) {
      suspend();
    }
    timeout(0);
    const int kind = get_wch(&ch);
    if (kind != ERR) {
      state_->empty_wakes = 0;
      return kind;
    }
    // Nothing buffered: sleep until input or a termination signal arrives. Any
    // other signal (a resize) ends the poll early and the library reports it.
    std::array<pollfd, 3> fds{{{state_->input_fd, POLLIN, 0},
                               {terminal_signals::wake_fd(), POLLIN, 0},
                               {terminal_signals::suspend_fd(), POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), -1) <= 0) {
      continue;
    }
    const bool gone = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (fds[0].revents == 0) {
      continue;
    }
    // Readable with bytes waiting is input, even when the library made nothing of it
    // (a byte that is no character in the locale): only readable with nothing to read,
    // again and again, is a terminal that went away.
    int waiting = 0;
    if (!gone && ::ioctl(state_->input_fd, FIONREAD, &waiting) == 0 && waiting > 0) {
      state_->empty_wakes = 0;
      continue;
    }
    if (!gone && ++state_->empty_wakes <= kEmptyWakesBeforeHangup) {
      continue;
    }
    // The input is gone: give what is still buffered a last chance, then end the
    // run as a hang-up.
    timeout(0);
    if (const int last = get_wch(&ch); last != ERR) {
      return last;
    }
    terminal_signals::note_hangup();
    end_run();
  }
}

void NcursesTerminal::suspend() {
  endwin();
  if (state_->meta_sends_escape) {
    write_out(state_->out, kMetaSendsEscapeRestore);
  }
  terminal_signals::stop_now();
  if (state_->meta_sends_escape) {
    write_out(state_->out, kMetaSendsEscapeOn);
  }
  // The shell wrote over the screen meanwhile: every cell again.
  clearok(curscr, TRUE);
  refresh();
}

KeyEvent NcursesTerminal::after_escape() {
  // ncurses has already waited its escape delay for a known sequence; whatever
  // came in that time is waiting now. Nothing waiting: a lone Esc.
  wint_t ch = 0;
  timeout(0);
  int kind = get_wch(&ch);
  if (kind == ERR) {
    return KeyEvent::function(key::kEsc);
  }
  if (kind == KEY_CODE_YES && ch == KEY_RESIZE) {
    // A resize is no byte of a sequence: the Esc was alone.
    ungetch(KEY_RESIZE);
    return KeyEvent::function(key::kEsc);
  }
  SequenceSkipper skipper;
  for (;;) {
    const bool decoded = kind == KEY_CODE_YES;
    switch (decoded ? skipper.feed_decoded_key() : skipper.feed(static_cast<char32_t>(ch))) {
      case SequenceSkipper::Step::last:
        return KeyEvent::of(KeyType::ignored);
      case SequenceSkipper::Step::not_part:
        if (decoded) {
          ungetch(static_cast<int>(ch));
        } else {
          unget_wch(static_cast<wchar_t>(ch));
        }
        return KeyEvent::of(KeyType::ignored);
      case SequenceSkipper::Step::more:
        break;
    }
    timeout(get_escdelay());
    kind = get_wch(&ch);
    if (kind == ERR) {
      return KeyEvent::of(KeyType::ignored);
    }
  }
}

KeyEvent NcursesTerminal::read_key() {
  if (!state_->pending.empty()) {
    flush();
  }
  wint_t ch = 0;
  const int kind = next_input(ch);
  if (kind == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      // The terminal may have reflowed or lost what was on it: repaint every cell.
      clearok(curscr, TRUE);
    }
    return decode_key_code(ch);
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
    case 0x1B:
      return after_escape();
    default:
      break;
  }
  for (const char32_t control : kFindControls) {
    if (static_cast<char32_t>(ch) == control) {
      return KeyEvent::function(key::kFind);
    }
  }
  if (ch < 0x20 || (ch >= 0x80 && ch < 0xA0)) {
    return KeyEvent::of(KeyType::ignored);
  }
  return KeyEvent::character(static_cast<char32_t>(ch));
}

const Looks& NcursesTerminal::looks() const { return *state_->looks; }

int NcursesTerminal::escape_delay() const { return get_escdelay(); }

std::string NcursesTerminal::leave_sequence() const {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    if (const char* s = capability(name)) {
      bytes += without_padding(s);
    }
  }
  if (state_->meta_sends_escape) {
    bytes += kMetaSendsEscapeRestore;
  }
  return bytes;
}

void NcursesTerminal::leave_and_report(std::string_view report) {
  if (!state_->left) {
    state_->left = true;
    endwin();
    if (state_->meta_sends_escape) {
      write_out(state_->out, kMetaSendsEscapeRestore);
    }
  }
  if (report.empty()) {
    return;
  }
  write_out(stderr, report);
  // Standard error sent to a file or closed: the user at the terminal must still
  // learn why the run ended.
  if (!standard_error_shows_on(::fileno(state_->out))) {
    write_out(state_->out, report);
  }
}

}  // namespace kord

// Last in the file: <term.h> defines a macro for every capability name (lines,
// columns, bell and hundreds more), which would rewrite the code above.
#include <term.h>

namespace kord {
namespace {

bool has_description(const char* term, int fd) {
  TERMINAL* const current = cur_term;
  int found = 0;
  if (setupterm(term, fd, &found) != OK) {
    return false;
  }
  del_curterm(cur_term);
  set_curterm(current);
  return true;
}

// A parameterized capability with its parameters filled in, without padding; "" when
// the terminal's description has none.
template <typename... Numbers>
std::string filled(const char* name, Numbers... numbers) {
  const char* s = capability(name);
  const char* out = s != nullptr ? tiparm(s, numbers...) : nullptr;
  return out != nullptr ? without_padding(out) : std::string();
}

// The shorter of a one-step move made `count` times and the move by a count.
std::string moved(const char* step, const char* by, int count) {
  const std::string one = filled(step);
  std::string steps;
  for (int i = 0; i < count && !one.empty(); ++i) {
    steps += one;
  }
  const std::string counted = filled(by, count);
  if (steps.empty() || (!counted.empty() && counted.size() < steps.size())) {
    return counted;
  }
  return steps;
}

std::optional<PaintedSequences> painted_sequences_of_description() {
  const char* reset = capability("sgr0");
  // The cells' moves are made in their colours, which a terminal without msgr (moves
  // safe in standout) may not allow; the library draws the cells there.
  if (capability("cup") == nullptr || capability("setaf") == nullptr || capability("setab") == nullptr ||
      reset == nullptr || tigetflag("msgr") <= 0) {
    return std::nullopt;
  }
  // sgr0 ends the cells' colours. The library sends op before it, but on the terminals
  // that take setaf and setab (ECMA-48 renditions) sgr0 resets the colours with the
  // rest, and op would cost a typed character 8 bytes more. The update leaves the
  // terminal's character set as it found it: of sgr0 only the rendition's reset is
  // wanted then (ESC ( B ESC [ m is ESC [ m here).
  std::string plain = without_padding(reset);
  for (const std::string_view tail : {std::string_view("\x1b[m"), std::string_view("\x1b[0m")}) {
    if (plain.size() > tail.size() && plain.ends_with(tail)) {
      plain = std::string(tail);
    }
  }
  return PaintedSequences{
      .address = [](int line, int column) { return filled("cup", line - 1, column - 1); },
      .to_column = [](int column) { return filled("hpa", column - 1); },
      .left = [](int count) { return moved("cub1", "cub", count); },
      .right = [](int count) { return moved("cuf1", "cuf", count); },
      .text_colour = [](int colour) { return filled("setaf", colour); },
      .background = [](int colour) { return filled("setab", colour); },
      .plain = plain,
  };
}

}  // namespace
}  // namespace kord
