// The ncurses backend on a pseudo-terminal: the bytes each terminal sends for a
// key decode to the right command, unknown sequences are consumed whole, and the
// screen goes out in the locale's characters.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/run.h"
#include "platform/run_control.h"
#include "platform/screen/colours.h"
#include "platform/screen/key_sequences.h"
#include "platform/screen/ncurses_terminal.h"
#include "platform/screen/screen_record.h"
#include "platform/screen/screen_service.h"
#include "platform/text/cp437.h"
#include "session/terrain_fixture.h"
#include "shell/main_menu_screen.h"
#include "terrain/map_screen.h"

// ncurses keeps some tables for the life of the process; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libncurses\nleak:libtinfo\n"; }

namespace kord {

void PrintTo(const KeyEvent& key, std::ostream* os) {
  *os << "{type " << static_cast<int>(key.type) << ", number " << key.number << ", ch "
      << static_cast<std::uint32_t>(key.ch) << "}";
}

namespace {

// The Debian package that holds a terminal description: these come with the base
// system, the others (putty, nsterm, ...) with ncurses-term.
std::string_view description_package(const std::string& term) {
  static const std::string kBase =
      " ansi cons25 cons25-debian cygwin dumb Eterm Eterm-color hurd linux mach mach-bold"
      " mach-color mach-gnu mach-gnu-color pcansi rxvt rxvt-basic rxvt-m rxvt-unicode"
      " rxvt-unicode-256color screen screen-256color screen-256color-bce screen-bce screen-s"
      " screen-w screen.xterm-256color sun tmux tmux-256color vt100 vt102 vt220 vt52 wsvt25"
      " wsvt25m xterm xterm-256color xterm-color xterm-debian xterm-mono xterm-r5 xterm-r6"
      " xterm-vt220 xterm-xfree86 ";
  return kBase.find(" " + term + " ") != std::string::npos ? "ncurses-base" : "ncurses-term";
}

// Empty when there is a terminal description of that name, else the one line that
// says which is missing and where it comes from. infocmp reads the same database as
// the backend, and asking it leaves the backend's state alone.
std::string missing_description(const std::string& term) {
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "infocmp";
  std::string name = term;
  char* argv[] = {program.data(), name.data(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, "infocmp", &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned == ENOENT) {
    return "infocmp missing (Debian package ncurses-bin)";
  }
  if (spawned != 0) {
    return std::string("infocmp did not start: ") + std::strerror(spawned);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return std::string("infocmp could not be waited for: ") + std::strerror(errno);
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    return {};
  }
  return "terminal description " + term + " missing (Debian package " +
         std::string(description_package(term)) + ")";
}

// A pseudo-terminal with the backend on its slave side; the test types on the master
// side and reads what the backend draws. open_pty makes one.
class PtyTerminal {
 public:
  PtyTerminal() = default;
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  ~PtyTerminal() {
    terminal_.reset();
    stop_ = true;
    if (reader_.joinable()) {
      reader_.join();
    }
    if (in_ != nullptr) {
      std::fclose(in_);
    }
    if (saved_stdout_ >= 0) {
      std::fflush(stdout);
      ::dup2(saved_stdout_, STDOUT_FILENO);
      ::close(saved_stdout_);
    } else if (out_ != nullptr) {
      std::fclose(out_);
    }
    if (master_ >= 0) {
      ::close(master_);
    }
  }

  // Opens the pseudo-terminal at the size given and the backend on it: empty, or the
  // line that says what failed. With `on_standard_output` the backend writes to
  // standard output, put on the pseudo-terminal until the end of the test, as the
  // program's backend does.
  std::string open(const TerminalSetting& setting, int lines, int columns, bool on_standard_output = false) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
      return std::string("no pseudo-terminal: ") + std::strerror(errno);
    }
    winsize size{};
    size.ws_row = static_cast<unsigned short>(lines);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master_, TIOCSWINSZ, &size);
    const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave < 0) {
      return std::string("the pseudo-terminal's slave side did not open: ") + std::strerror(errno);
    }
    if (on_standard_output) {
      std::fflush(stdout);
      saved_stdout_ = ::dup(STDOUT_FILENO);
      ::dup2(slave, STDOUT_FILENO);
      out_ = stdout;
    } else {
      out_ = ::fdopen(slave, "w");
    }
    if (out_ == nullptr) {
      ::close(slave);
      return std::string("no stream on the pseudo-terminal: ") + std::strerror(errno);
    }
    in_ = ::fdopen(::dup(slave), "r");
    if (on_standard_output) {
      ::close(slave);
    }
    if (in_ == nullptr) {
      return std::string("no stream on the pseudo-terminal: ") + std::strerror(errno);
    }
    reader_ = std::thread([this] { read_output(); });
    std::string error;
    terminal_ = NcursesTerminal::open(in_, out_, setting, error);
    if (terminal_ == nullptr) {
      return "the backend did not open under TERM=" + setting.term + ": " + error;
    }
    return {};
  }

  NcursesTerminal& terminal() { return *terminal_; }
  // The descriptor of the terminal's side of the pseudo-terminal.
  int terminal_fd() const { return ::fileno(out_); }

  void type(std::string_view bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Everything drawn so far. A marker written after it comes back through the
  // pseudo-terminal behind it, so once the marker is read all of it has arrived.
  std::string output() {
    const std::string marker = "<sync " + std::to_string(++syncs_) + ">";
    std::fflush(out_);
    EXPECT_EQ(::write(::fileno(out_), marker.data(), marker.size()), static_cast<ssize_t>(marker.size()));
    for (int i = 0; i < 5000; ++i) {
      {
        std::lock_guard lock(mutex_);
        if (const std::size_t at = output_.find(marker); at != std::string::npos) {
          output_.erase(at, marker.size());
          return output_;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the output did not arrive within 5 s";
    std::lock_guard lock(mutex_);
    return output_;
  }

 private:
  void read_output() {
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    while (!stop_) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) {
        std::lock_guard lock(mutex_);
        output_.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  int master_ = -1;
  int saved_stdout_ = -1;  // standard output as it was, while the backend writes to it
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  std::unique_ptr<NcursesTerminal> terminal_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
  int syncs_ = 0;
};

// The backend on a new pseudo-terminal of `lines` x `columns`, or none and the one
// line that says why: a test takes it with ASSERT_TRUE(pty) << why.
struct OpenedPty {
  std::unique_ptr<PtyTerminal> pty;
  std::string why;
};

OpenedPty open_pty(const TerminalSetting& setting, int lines = 25, int columns = 80,
                   bool on_standard_output = false) {
  if (std::string missing = missing_description(setting.term); !missing.empty()) {
    return {nullptr, std::move(missing)};
  }
  auto pty = std::make_unique<PtyTerminal>();
  if (std::string why = pty->open(setting, lines, columns, on_standard_output); !why.empty()) {
    return {nullptr, std::move(why)};
  }
  return {std::move(pty), {}};
}

// The precondition of the tests below names what is missing, and nothing when all is there.
TEST(TerminalDescriptionCheck, NamesAMissingDescriptionAndItsPackage) {
  EXPECT_EQ(missing_description("no-such-terminal-9"),
            "terminal description no-such-terminal-9 missing (Debian package ncurses-term)");
  EXPECT_EQ(missing_description("xterm-256color"), "");
  EXPECT_EQ(description_package("putty"), "ncurses-term");
  EXPECT_EQ(description_package("nsterm"), "ncurses-term");
  EXPECT_EQ(description_package("linux"), "ncurses-base");
  EXPECT_EQ(description_package("rxvt-unicode"), "ncurses-base");
}

// A decoding that goes wrong must fail the test, not hang it.
class TerminalBackend : public ::testing::Test {
 protected:
  void SetUp() override { ::alarm(60); }
  void TearDown() override { ::alarm(0); }
};

std::string describe(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\x1b') {
      out += "ESC ";
    } else {
      out += c;
    }
  }
  return out;
}

constexpr const char* kTerms[] = {"xterm-256color", "tmux-256color", "screen",
                                  "linux",          "putty",         "rxvt-unicode"};

// Types the bytes and a trailing 'z': the bytes give `expected`, and the 'z' is
// still there after them, so the sequence was consumed whole and no more.
void expect_key(PtyTerminal& pty, std::string_view bytes, const KeyEvent& expected) {
  SCOPED_TRACE(describe(bytes));
  pty.type(std::string(bytes) + "z");
  EXPECT_EQ(pty.terminal().read_key(), expected);
  EXPECT_EQ(pty.terminal().read_key(), KeyEvent::character(U'z'));
}

// The bytes that terminals send for the command keys, written out here on their
// own so that a row missing from the backend's table shows.
struct Sent {
  std::string_view bytes;
  int key_number;
};
constexpr Sent kSentEverywhere[] = {
    {"\x1bOP", key::kF1},          {"\x1bOQ", key::kF2},          {"\x1bOR", key::kF3},
    {"\x1bOS", key::kF4},          {"\x1b[11~", key::kF1},        {"\x1b[12~", key::kF2},
    {"\x1b[13~", key::kF3},        {"\x1b[14~", key::kF4},        {"\x1b[[A", key::kF1},
    {"\x1b[[B", key::kF2},         {"\x1b[[C", key::kF3},         {"\x1b[[D", key::kF4},
    {"\x1b[[E", key::kF5},         {"\x1b[15~", key::kF5},        {"\x1b[17~", key::kF6},
    {"\x1b[18~", key::kF7},        {"\x1b[19~", key::kF8},        {"\x1b[20~", key::kF9},
    {"\x1b[21~", key::kF10},       {"\x1b[23~", key::kF11},       {"\x1b[24~", key::kF12},
    {"\x1b[1;2S", key::kShiftF4},  {"\x1b[15;2~", key::kShiftF5}, {"\x1b[17;2~", key::kShiftF6},
    {"\x1b[18;2~", key::kShiftF7}, {"\x1b[19;2~", key::kShiftF8}, {"\x1bO1;2S", key::kShiftF4},
    {"\x1bO2S", key::kShiftF4},
};
// Where Shift-Fn arrives as F(n+10): everywhere but macOS Terminal.
constexpr Sent kSentShiftAsF10[] = {
    {"\x1b[26~", key::kShiftF4}, {"\x1b[28~", key::kShiftF5}, {"\x1b[29~", key::kShiftF6},
    {"\x1b[31~", key::kShiftF7}, {"\x1b[32~", key::kShiftF8},
};
constexpr Sent kSentAlt[] = {
    {"\0331", key::kF1},      {"\0332", key::kF2},      {"\0333", key::kF3},      {"\0334", key::kF4},
    {"\0335", key::kF5},      {"\0336", key::kF6},      {"\0337", key::kF7},      {"\0338", key::kF8},
    {"\0339", key::kF9},      {"\x1b-", key::kF11},     {"\x1b=", key::kF12},     {"\x1b$", key::kShiftF4},
    {"\x1b%", key::kShiftF5}, {"\x1b^", key::kShiftF6}, {"\x1b&", key::kShiftF7}, {"\x1b*", key::kShiftF8},
};

TEST_F(TerminalBackend, EveryKeyAsEveryTerminalSendsItUnderEveryTerm) {
  for (const char* term : kTerms) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    for (const auto& sent : {std::span<const Sent>(kSentEverywhere), std::span<const Sent>(kSentShiftAsF10),
                             std::span<const Sent>(kSentAlt)}) {
      for (const Sent& key : sent) {
        expect_key(*pty, key.bytes, KeyEvent::function(key.key_number));
      }
    }
  }
}

TEST_F(TerminalBackend, EveryTableRowGivesItsKeyUnderEveryTerm) {
  for (const char* term : kTerms) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    for (const KeySequence& row : kKeySequences) {
      if (holds(row.reading, Reading::usual)) {
        expect_key(*pty, row.bytes, KeyEvent::function(row.key_number));
      }
    }
  }
}

TEST_F(TerminalBackend, MacosTerminalReadsTheShiftedCodesTwoKeysOn) {
  struct Case {
    TerminalSetting setting;
    std::string_view bytes;
    int key_number;
  };
  const Case cases[] = {
      {{"nsterm", ""}, "\x1b[25~", key::kShiftF5},
      {{"nsterm", ""}, "\x1b[26~", key::kShiftF6},
      {{"nsterm-256color", ""}, "\x1b[28~", key::kShiftF7},
      {{"nsterm", ""}, "\x1b[29~", key::kShiftF8},
      {{"xterm-256color", "Apple_Terminal"}, "\x1b[25~", key::kShiftF5},
      {{"xterm-256color", "Apple_Terminal"}, "\x1b[29~", key::kShiftF8},
      // Elsewhere the same bytes are Shift-F6, as rxvt and the Linux console send it.
      {{"xterm-256color", ""}, "\x1b[29~", key::kShiftF6},
      {{"linux", ""}, "\x1b[26~", key::kShiftF4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.term + " " + c.setting.term_program);
    auto [pty, why] = open_pty(c.setting);
    ASSERT_TRUE(pty) << why;
    expect_key(*pty, c.bytes, KeyEvent::function(c.key_number));
  }
  // Everything else reads as everywhere.
  auto [pty, why] = open_pty({.term = "nsterm", .term_program = ""});
  ASSERT_TRUE(pty) << why;
  for (const auto& sent : {std::span<const Sent>(kSentEverywhere), std::span<const Sent>(kSentAlt)}) {
    for (const Sent& key : sent) {
      expect_key(*pty, key.bytes, KeyEvent::function(key.key_number));
    }
  }
}

TEST_F(TerminalBackend, ShiftedCodesWithNoCommandDoNothingOnMacos) {
  auto [pty, why] = open_pty({.term = "nsterm", .term_program = ""});
  ASSERT_TRUE(pty) << why;
  expect_key(*pty, "\x1b[31~", KeyEvent::of(KeyType::ignored));
  expect_key(*pty, "\x1b[32~", KeyEvent::of(KeyType::ignored));
}

TEST_F(TerminalBackend, UnknownSequencesMouseReportsAndAltChordsAreConsumedWhole) {
  const std::string_view sequences[] = {
      "\x1b[99~",            // no such key
      "\x1b[1;5P",           // Ctrl-F1, which some descriptions call F25
      "\x1b[M !!",           // an X10 mouse report
      "\x1b[M\x7f\x7f\x7f",  // one with bytes that look like keys
      "\x1b[<0;12;5M",       // an SGR mouse press
      "\x1b[<0;12;5m",       // and its release
      "\x1bOx",              // an unknown SS3 key
      "\x1bx",               // Alt+x
      "\x1b\x1b[A",          // Alt+Up as some terminals send it
      "\x1b[[Z",             // an unknown Linux console key
      "\x1b[?1;2c",          // a device attributes answer
  };
  for (const char* term : kTerms) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    for (std::string_view bytes : sequences) {
      expect_key(*pty, bytes, KeyEvent::of(KeyType::ignored));
    }
  }
}

TEST_F(TerminalBackend, AnUnfinishedSequenceGivesBackTheKeyAfterIt) {
  auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""});
  ASSERT_TRUE(pty) << why;
  // Esc [ 1 then a carriage return: the sequence ends before the Enter.
  pty->type("\x1b[1\r");
  EXPECT_EQ(pty->terminal().read_key(), KeyEvent::of(KeyType::ignored));
  EXPECT_EQ(pty->terminal().read_key(), KeyEvent::of(KeyType::enter));
}

TEST_F(TerminalBackend, ALoneEscIsEscAndKeysAfterItStayKeys) {
  auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""});
  ASSERT_TRUE(pty) << why;
  pty->type("\x1b");
  EXPECT_EQ(pty->terminal().read_key(), KeyEvent::function(key::kEsc));
  expect_key(*pty, "\x1bOQ", KeyEvent::function(key::kF2));
}

TEST_F(TerminalBackend, TerminfoNumbersAboveF12MeanNothing) {
  // linux calls Esc [ 25 ~ (Shift-F3 there) F13 and xterm calls Esc [ 1;2P F13.
  auto [linux_pty, linux_why] = open_pty({.term = "linux", .term_program = ""});
  ASSERT_TRUE(linux_pty) << linux_why;
  expect_key(*linux_pty, "\x1b[25~", KeyEvent::of(KeyType::ignored));
  expect_key(*linux_pty, "\x1b[33~", KeyEvent::of(KeyType::ignored));
  auto [xterm_pty, xterm_why] = open_pty({.term = "xterm-256color", .term_program = ""});
  ASSERT_TRUE(xterm_pty) << xterm_why;
  expect_key(*xterm_pty, "\x1b[1;2P", KeyEvent::of(KeyType::ignored));
}

TEST_F(TerminalBackend, EditingKeysStillDecode) {
  auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""});
  ASSERT_TRUE(pty) << why;
  expect_key(*pty, "\x1b[5~", KeyEvent::of(KeyType::page_up));
  expect_key(*pty, "\x1b[6~", KeyEvent::of(KeyType::page_down));
  expect_key(*pty, "\x1bOD", KeyEvent::of(KeyType::left));
  expect_key(*pty, "\x1b[Z", KeyEvent::of(KeyType::back_tab));
  expect_key(*pty, "\t", KeyEvent::of(KeyType::tab));
  expect_key(*pty, "\x7f", KeyEvent::of(KeyType::backspace));
}

// The editing keys as each terminal family sends them, written out here on their own:
// cursor keys in normal and application mode, and each family's Home and End.
struct Family {
  const char* name;
  const char* term;  // a TERM of this family
  std::vector<std::pair<std::string_view, KeyType>> keys;
};

std::vector<std::pair<std::string_view, KeyType>> with_common_keys(
    std::vector<std::pair<std::string_view, KeyType>> keys) {
  for (const auto& key : std::initializer_list<std::pair<std::string_view, KeyType>>{
           {"\x1b[2~", KeyType::insert},
           {"\x1b[3~", KeyType::delete_char},
           {"\x1b[5~", KeyType::page_up},
           {"\x1b[6~", KeyType::page_down},
           {"\x1b[Z", KeyType::back_tab},
           {"\x1b[A", KeyType::up},
           {"\x1b[B", KeyType::down},
           {"\x1b[C", KeyType::right},
           {"\x1b[D", KeyType::left},
       }) {
    keys.push_back(key);
  }
  return keys;
}

const std::vector<std::pair<std::string_view, KeyType>> kApplicationArrows = {{"\x1bOA", KeyType::up},
                                                                              {"\x1bOB", KeyType::down},
                                                                              {"\x1bOC", KeyType::right},
                                                                              {"\x1bOD", KeyType::left}};

std::vector<std::pair<std::string_view, KeyType>> joined(
    std::vector<std::pair<std::string_view, KeyType>> a,
    const std::vector<std::pair<std::string_view, KeyType>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Family>& families() {
  static const std::vector<Family> kFamilies = {
      {"xterm", "xterm-256color",
       with_common_keys(joined({{"\x1b[H", KeyType::home},
                                {"\x1b[F", KeyType::end},
                                {"\x1bOH", KeyType::home},
                                {"\x1bOF", KeyType::end}},
                               kApplicationArrows))},
      {"VTE", "vte-256color",
       with_common_keys(joined({{"\x1b[H", KeyType::home},
                                {"\x1b[F", KeyType::end},
                                {"\x1bOH", KeyType::home},
                                {"\x1bOF", KeyType::end}},
                               kApplicationArrows))},
      {"rxvt", "rxvt-unicode",
       with_common_keys(joined({{"\x1b[7~", KeyType::home}, {"\x1b[8~", KeyType::end}}, kApplicationArrows))},
      {"PuTTY", "putty",
       with_common_keys(joined({{"\x1b[1~", KeyType::home}, {"\x1b[4~", KeyType::end}}, kApplicationArrows))},
      {"Linux console", "linux", with_common_keys({{"\x1b[1~", KeyType::home}, {"\x1b[4~", KeyType::end}})},
      {"screen", "screen",
       with_common_keys(joined({{"\x1b[1~", KeyType::home}, {"\x1b[4~", KeyType::end}}, kApplicationArrows))},
      {"tmux", "tmux-256color",
       with_common_keys(joined({{"\x1b[1~", KeyType::home}, {"\x1b[4~", KeyType::end}}, kApplicationArrows))},
  };
  return kFamilies;
}

// Whatever TERM says, each family's editing keys arrive: vt100 in xterm, xterm in rxvt
// or PuTTY over ssh, and every other pairing.
TEST_F(TerminalBackend, EditingKeysOfEveryFamilyUnderATermOfAnother) {
  std::vector<const char*> terms = {"vt100"};
  for (const Family& family : families()) {
    terms.push_back(family.term);
  }
  for (const char* term : terms) {
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    for (const Family& family : families()) {
      if (std::string_view(family.term) == term) {
        continue;
      }
      SCOPED_TRACE(std::string(family.name) + "'s keys under TERM=" + term);
      for (const auto& [bytes, key] : family.keys) {
        expect_key(*pty, bytes, KeyEvent::of(key));
      }
    }
  }
}

TEST_F(TerminalBackend, EveryEditingRowGivesItsKeyUnderEveryTerm) {
  for (const char* term : kTerms) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    for (const EditingSequence& row : kEditingSequences) {
      expect_key(*pty, row.bytes, KeyEvent::of(row.key));
    }
  }
}

TEST_F(TerminalBackend, UnknownTermIsRefusedByName) {
  std::FILE* in = std::fopen("/dev/null", "r");
  std::FILE* out = std::fopen("/dev/null", "w");
  std::string error;
  EXPECT_EQ(NcursesTerminal::open(in, out, {.term = "no-such-terminal-9", .term_program = ""}, error),
            nullptr);
  EXPECT_NE(error.find("no-such-terminal-9"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(NcursesTerminal::open(in, out, {.term = "", .term_program = ""}, error), nullptr);
  EXPECT_NE(error.find("TERM"), std::string::npos) << error;
  std::fclose(in);
  std::fclose(out);
}

// The locale of one test, put back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* previous = std::getenv(name)) {
      previous_ = previous;
    }
    ::setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    available_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  bool available() const { return available_; }

 private:
  std::string previous_;
  bool available_ = false;
};

// An Alt chord's second byte may come late over a slow link: it still counts within
// 100 ms, unless the user's ESCDELAY says otherwise.
TEST_F(TerminalBackend, TheByteAfterEscCountsFor100MsUnlessEscdelaySaysOtherwise) {
  if (std::getenv("ESCDELAY") == nullptr) {
    auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""});
    ASSERT_TRUE(pty) << why;
    EXPECT_EQ(pty->terminal().escape_delay(), 100);
  }
  {
    const ScopedVariable delay("ESCDELAY", "300");
    auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""});
    ASSERT_TRUE(pty) << why;
    EXPECT_EQ(pty->terminal().escape_delay(), 300);
  }
}

TEST_F(TerminalBackend, Utf8LocaleDrawsUnicodeBoxLinesEvenForPutty) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.available());
  for (const char* term : {"putty", "linux", "xterm-256color"}) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    pty->terminal().put(1, 1, 0xDA, Attr::frame);
    pty->terminal().put(1, 2, 0xC4, Attr::frame);
    pty->terminal().put(1, 3, 0x82, Attr::normal);  // é
    pty->terminal().flush();
    const std::string out = pty->output();
    EXPECT_NE(out.find("\u250c\u2500"), std::string::npos);
    EXPECT_NE(out.find("\u00e9"), std::string::npos);
    EXPECT_EQ(out.find('\x0e'), std::string::npos) << "shift-out line drawing";
    EXPECT_EQ(out.find("\x1b(0"), std::string::npos) << "VT100 line drawing";
  }
}

TEST_F(TerminalBackend, CLocaleDrawsLineDrawingSetAndQuestionMarks) {
  ScopedLocale locale("C");
  auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""});
  ASSERT_TRUE(pty) << why;
  pty->terminal().put(1, 1, 0xC4, Attr::frame);
  pty->terminal().put(1, 2, 0x82, Attr::normal);  // é: not in this locale
  pty->terminal().put(1, 3, 0x01, Attr::normal);  // the smiley glyph
  pty->terminal().flush();
  const std::string out = pty->output();
  // The line-drawing set is switched in, 'q' (its horizontal line) drawn, and
  // switched out again.
  const std::size_t in = out.find("\x1b(0");
  ASSERT_NE(in, std::string::npos) << describe(out);
  const std::size_t line = out.find('q', in);
  EXPECT_LT(line, out.find("\x1b(B", in)) << describe(out);
  EXPECT_NE(out.find("??"), std::string::npos) << describe(out);
  EXPECT_EQ(out.find('\x01'), std::string::npos);
  EXPECT_EQ(out.find("\xc3\xa9"), std::string::npos);
}

TEST_F(TerminalBackend, TheBottomRightCellIsDrawn) {
  for (const char* term : kTerms) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    pty->terminal().put(25, 80, 'X', Attr::message);
    pty->terminal().put(26, 81, 'Y', Attr::message);  // outside: dropped, not a crash
    pty->terminal().flush();
    const std::string out = pty->output();
    EXPECT_NE(out.find('X'), std::string::npos) << describe(out);
    EXPECT_EQ(out.find('Y'), std::string::npos);
  }
}

TEST_F(TerminalBackend, ATinyTerminalTakesEveryCellWithoutFailing) {
  auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""}, 1, 1);
  ASSERT_TRUE(pty) << why;
  EXPECT_EQ(pty->terminal().size().lines, 1);
  EXPECT_EQ(pty->terminal().size().columns, 1);
  pty->terminal().put(1, 1, 'T', Attr::message);
  pty->terminal().put(1, 2, 'E', Attr::message);
  pty->terminal().move_cursor(25, 80);
  pty->terminal().flush();
  EXPECT_NE(pty->output().find('T'), std::string::npos);
}

// A shell's exported LINES and COLUMNS go stale when the window is resized.
TEST_F(TerminalBackend, TheSizeIsTheWindowsEvenWhenLinesAndColumnsAreExported) {
  const ScopedVariable lines("LINES", "40");
  const ScopedVariable columns("COLUMNS", "132");
  auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""}, 30, 90);
  ASSERT_TRUE(pty) << why;
  EXPECT_EQ(pty->terminal().size().lines, 30);
  EXPECT_EQ(pty->terminal().size().columns, 90);
}

TEST_F(TerminalBackend, LeaveSequenceEndsFullScreenMode) {
  auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""});
  ASSERT_TRUE(pty) << why;
  const std::string leave = pty->terminal().leave_sequence();
  EXPECT_NE(leave.find("\x1b[?1049l"), std::string::npos) << describe(leave);  // rmcup
  EXPECT_EQ(leave.find("$<"), std::string::npos);
}

std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Alt chords in a stock xterm: "Meta Sends Escape" (mode 1036) is saved and turned on
// at the start and the saved setting put back when the terminal is left, by the
// normal way out and by the bytes a crash writes. The Linux console has no such mode.
TEST_F(TerminalBackend, MetaSendsEscapeIsOnWhileRunningAndRestoredAtTheEnd) {
  const std::string on = "\x1b[?1036s\x1b[?1036h";
  const std::string restore = "\x1b[?1036r";
  for (const char* term : {"xterm-256color", "xterm", "vt100", "rxvt-unicode", "putty", "tmux-256color"}) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    const std::string started = pty->output();
    EXPECT_EQ(count_of(started, on), 1u) << describe(started);
    EXPECT_EQ(count_of(started, restore), 0u);
    const std::string leave = pty->terminal().leave_sequence();
    EXPECT_TRUE(leave.ends_with(restore)) << describe(leave) << ": after the rest of the way out";
    pty->terminal().leave_and_report("");
    pty->terminal().leave_and_report("");  // a second leave sends nothing more
    const std::string ended = pty->output();
    EXPECT_EQ(count_of(ended, restore), 1u) << describe(ended);
    EXPECT_GT(ended.rfind(restore), ended.rfind(on));
  }
  auto [pty, why] = open_pty({.term = "linux", .term_program = ""});
  ASSERT_TRUE(pty) << why;
  pty->terminal().leave_and_report("");
  const std::string all = pty->output();
  EXPECT_EQ(all.find("1036"), std::string::npos) << describe(all);
  EXPECT_EQ(pty->terminal().leave_sequence().find("1036"), std::string::npos);
}

// The parameters of every SGR sequence (Esc [ ... m) in the output, in order; an
// empty parameter list is a 0.
std::vector<int> sgr_parameters(std::string_view out) {
  std::vector<int> parameters;
  for (std::size_t at = out.find("\x1b["); at != std::string_view::npos; at = out.find("\x1b[", at + 1)) {
    const std::size_t end = out.find_first_not_of("0123456789;", at + 2);
    if (end == std::string_view::npos || out[end] != 'm') {
      continue;
    }
    const std::string_view list = out.substr(at + 2, end - at - 2);
    std::size_t from = 0;
    for (;;) {
      const std::size_t semicolon = list.find(';', from);
      const std::string_view one =
          list.substr(from, semicolon == std::string_view::npos ? semicolon : semicolon - from);
      parameters.push_back(one.empty() ? 0 : std::stoi(std::string(one)));
      if (semicolon == std::string_view::npos) {
        break;
      }
      from = semicolon + 1;
    }
  }
  return parameters;
}

// A colour parameter: a foreground or background colour, or their defaults.
bool is_colour(int p) { return (p >= 30 && p <= 49) || (p >= 90 && p <= 97) || (p >= 100 && p <= 107); }

bool has(const std::vector<int>& parameters, int p) {
  return std::find(parameters.begin(), parameters.end(), p) != parameters.end();
}

// One cell of `attr` on a fresh screen of the terminal: the SGR parameters sent.
std::vector<int> parameters_of(const TerminalSetting& setting, Attr attr) {
  auto [pty, why] = open_pty(setting);
  if (!pty) {
    ADD_FAILURE() << why;
    return {};
  }
  pty->terminal().put(3, 3, 'A', attr);
  pty->terminal().flush();
  return sgr_parameters(pty->output());
}

TEST_F(TerminalBackend, NoColorAndTerminalsWithoutColourGetThePlainLooks) {
  struct Case {
    TerminalSetting setting;
    const Looks* looks;
  };
  const Case cases[] = {
      {{.term = "xterm-256color", .term_program = "", .no_color = ""}, &kColourLooks},
      {{.term = "tmux-256color", .term_program = "", .no_color = ""}, &kColourLooks},
      {{.term = "linux", .term_program = "", .no_color = ""}, &kPlainLooks},
      {{.term = "putty", .term_program = "", .no_color = ""}, &kPlainLooks},
      {{.term = "xterm-256color", .term_program = "", .no_color = "1"}, &kPlainLooks},
      {{.term = "linux", .term_program = "", .no_color = "true"}, &kPlainLooks},
      {{.term = "vt100", .term_program = "", .no_color = ""}, &kPlainLooks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.term + " NO_COLOR=" + c.setting.no_color);
    auto [pty, why] = open_pty(c.setting);
    ASSERT_TRUE(pty) << why;
    EXPECT_EQ(&pty->terminal().looks(), c.looks);
  }
}

TEST_F(TerminalBackend, WithoutColourNoColourCodeIsSent) {
  const TerminalSetting settings[] = {
      {.term = "xterm-256color", .term_program = "", .no_color = "1"},
      {.term = "linux", .term_program = "", .no_color = "1"},
      {.term = "vt100", .term_program = "", .no_color = ""},
  };
  struct Case {
    Attr attr;
    std::vector<int> wanted;  // the parameters that must be among those sent
  };
  const Case cases[] = {{Attr::frame, {1}}, {Attr::input, {7}}, {Attr::message, {1, 7}}};
  for (const TerminalSetting& setting : settings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(setting.term + " NO_COLOR=" + setting.no_color + " attribute " +
                   std::to_string(static_cast<int>(c.attr)));
      const std::vector<int> sent = parameters_of(setting, c.attr);
      EXPECT_EQ(std::count_if(sent.begin(), sent.end(), is_colour), 0);
      for (int p : c.wanted) {
        EXPECT_TRUE(has(sent, p)) << p;
      }
    }
  }
}

// Two colours of the fixed cube, as 38;5;N and 48;5;N, among the parameters.
bool has_fixed_colours(const std::vector<int>& p, int foreground, int background) {
  auto has_run = [&](int kind, int n) {
    for (std::size_t i = 0; i + 2 < p.size(); ++i) {
      if (p[i] == kind && p[i + 1] == 5 && p[i + 2] == n) {
        return true;
      }
    }
    return false;
  };
  return has_run(38, foreground) && has_run(48, background);
}

TEST_F(TerminalBackend, ColourTerminalsGetBothColoursOfTheMessagesAndNoneElsewhere) {
  for (const char* term : {"xterm-256color", "tmux-256color", "putty-256color", "rxvt-unicode-256color"}) {
    SCOPED_TRACE(term);
    const TerminalSetting setting{.term = term, .term_program = "", .no_color = ""};
    // Messages bold white (231) on navy (19), of the fixed colours.
    const std::vector<int> message = parameters_of(setting, Attr::message);
    EXPECT_TRUE(has(message, 1) && has_fixed_colours(message, 231, 19)) << ::testing::PrintToString(message);
    // Frames and output fields bold, input fields reverse video, and no colour but
    // the terminal's own.
    struct Case {
      Attr attr;
      int wanted;
    };
    for (const Case& c : {Case{Attr::frame, 1}, Case{Attr::input, 7}}) {
      const std::vector<int> sent = parameters_of(setting, c.attr);
      EXPECT_TRUE(has(sent, c.wanted)) << ::testing::PrintToString(sent);
      for (int p : sent) {
        EXPECT_TRUE(!is_colour(p) || p == 39 || p == 49) << p;
      }
    }
  }
  // With 8 or 16 colours, whose blue a theme may make unreadable, messages are bold
  // reverse video and no colour is sent; so too with direct colours, where 231 and 19
  // would be red-green-blue values (two dark blues), not the fixed cube's.
  for (const char* term : {"linux", "putty", "xterm", "rxvt-unicode", "xterm-direct", "konsole-direct"}) {
    SCOPED_TRACE(term);
    const std::vector<int> message =
        parameters_of({.term = term, .term_program = "", .no_color = ""}, Attr::message);
    EXPECT_TRUE(has(message, 1) && has(message, 7)) << ::testing::PrintToString(message);
    EXPECT_EQ(std::count_if(message.begin(), message.end(), is_colour), 0)
        << ::testing::PrintToString(message);
  }
}

// The backend, noting each time a key is asked for how many bytes the terminal has
// been sent: the screen service flushes what a key changed before it asks for the
// next one, so the differences are the bytes each key cost.
class CountingTerminal final : public Terminal {
 public:
  explicit CountingTerminal(PtyTerminal& pty) : pty_(pty) {}
  TerminalSize size() const override { return pty_.terminal().size(); }
  void put(int line, int column, std::uint8_t ch, Attr attr) override {
    pty_.terminal().put(line, column, ch, attr);
  }
  void move_cursor(int line, int column) override { pty_.terminal().move_cursor(line, column); }
  void flush() override { pty_.terminal().flush(); }
  KeyEvent read_key() override {
    sent_.push_back(pty_.output().size());
    return pty_.terminal().read_key();
  }
  void beep() override { pty_.terminal().beep(); }
  void leave_and_report(std::string_view report) override { pty_.terminal().leave_and_report(report); }
  bool shows_colours() const override { return pty_.terminal().shows_colours(); }
  void put_painted(int line, int column, std::uint8_t ch, Attr attr, const Paint& paint) override {
    pty_.terminal().put_painted(line, column, ch, attr, paint);
  }

  // The bytes of each key read since the last call but the last one.
  std::vector<std::size_t> bytes_per_key() {
    std::vector<std::size_t> bytes;
    for (std::size_t i = 1; i < sent_.size(); ++i) {
      bytes.push_back(sent_[i] - sent_[i - 1]);
    }
    sent_.clear();
    return bytes;
  }

 private:
  PtyTerminal& pty_;
  std::vector<std::size_t> sent_;
};

// The screen drawn, then `typed` and Enter: the bytes each typed character cost.
std::vector<std::size_t> typing_costs(PtyTerminal& pty, Layout layout, ScreenRecord& record,
                                      std::string_view typed) {
  CountingTerminal terminal(pty);
  ScreenService screen(terminal);
  screen.display_screen(layout, record);
  pty.type(std::string(typed) + "\r");
  screen.accept_screen(layout, record);
  return terminal.bytes_per_key();
}

// A typed character costs the changed cell with its attribute and, where the next
// character does not follow it, the cursor's move: at most 32 bytes.
TEST_F(TerminalBackend, ATypedCharacterSendsAtMost32Bytes) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.available());
  for (const char* term :
       {"xterm-256color", "tmux-256color", "screen", "linux", "putty", "rxvt-unicode", "vt100"}) {
    for (const char* no_color : {"", "1"}) {
      SCOPED_TRACE(std::string(term) + " NO_COLOR=" + no_color);
      auto [opened, why] = open_pty({.term = term, .term_program = "", .no_color = no_color});
      ASSERT_TRUE(opened) << why;
      PtyTerminal& pty = *opened;
      // The main menu's map number, with a message on line 25; its last character
      // takes the cursor back to the start of the field.
      ScreenRecord menu(main_menu_screen::kLayout);
      menu.set_text(main_menu_screen::kMapNumber, "000");
      menu.set_text(main_menu_screen::kMessage, "MAP NUMBER MUST BE NUMERIC ");
      const std::vector<std::size_t> on_menu = typing_costs(pty, main_menu_screen::kLayout, menu, "123");
      EXPECT_EQ(menu.text(main_menu_screen::kMapNumber), "123");
      // Window cells of the terrain map: the third character moves the cursor on to
      // the next cell, four columns on.
      ScreenRecord map(map_screen::kLayout);
      for (int j = 0; j < map_screen::kWindowColumns; ++j) {
        map.set_text(map_screen::cell(0, j), "  7");
      }
      const std::vector<std::size_t> on_map = typing_costs(pty, map_screen::kLayout, map, "4567");
      EXPECT_EQ(map.text(map_screen::cell(0, 0)), "456");
      EXPECT_EQ(map.text(map_screen::cell(0, 1)), "7 7");
      ASSERT_EQ(on_menu.size(), 3u);
      ASSERT_EQ(on_map.size(), 4u);
      for (const auto& costs : {on_menu, on_map}) {
        for (std::size_t bytes : costs) {
          EXPECT_LE(bytes, 32u) << ::testing::PrintToString(costs);
          EXPECT_GT(bytes, 0u) << "the character was drawn";
        }
      }
      RecordProperty(std::string(term) + (*no_color != 0 ? " NO_COLOR" : "") + " menu",
                     ::testing::PrintToString(on_menu));
      RecordProperty(std::string(term) + (*no_color != 0 ? " NO_COLOR" : "") + " map",
                     ::testing::PrintToString(on_map));
    }
  }
}

// The fatal report goes to standard error; when that is not the terminal the user
// looks at, to the terminal as well, so that it is seen once whatever the redirection.
TEST_F(TerminalBackend, TheReportReachesTheTerminalWhereverStandardErrorGoes) {
  struct Case {
    const char* standard_error;
    std::size_t on_terminal;
    std::size_t in_file;
  };
  const std::string report = "ERROR WRITING FILE MAP05.SET\nFILE STATUS IS: +0027\n";
  for (const Case& c : {Case{"a file", 1, 1}, {"this terminal", 1, 0}, {"closed", 1, 0}}) {
    SCOPED_TRACE(c.standard_error);
    auto [pty, why] = open_pty({.term = "xterm-256color", .term_program = ""});
    ASSERT_TRUE(pty) << why;
    char name[] = "/tmp/kordedit-stderr-XXXXXX";
    const int file = ::mkstemp(name);
    ASSERT_GE(file, 0);
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const std::string_view where = c.standard_error;
    if (where == "a file") {
      ::dup2(file, STDERR_FILENO);
    } else if (where == "this terminal") {
      ::dup2(pty->terminal_fd(), STDERR_FILENO);
    } else {
      ::close(STDERR_FILENO);
    }
    pty->terminal().leave_and_report(report);
    ::dup2(saved, STDERR_FILENO);
    std::clearerr(stderr);
    ::close(saved);
    const std::string shown = pty->output();
    EXPECT_EQ(count_of(shown, "ERROR WRITING FILE MAP05.SET"), c.on_terminal) << describe(shown);
    EXPECT_EQ(count_of(shown, "FILE STATUS IS: +0027"), c.on_terminal);
    EXPECT_LT(shown.rfind("\x1b[?1049l"), shown.find("ERROR WRITING")) << "full-screen mode left first";
    std::string written(200, '\0');
    const ssize_t n = ::pread(file, written.data(), written.size(), 0);
    written.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(count_of(written, report), c.in_file);
    ::close(file);
    ::unlink(name);
  }
}

// The chords of the keys that only the terrain window takes.
TEST_F(TerminalBackend, AltZeroIsF10AndAltOTheOverviewUnderEveryTerm) {
  for (const char* term : kTerms) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    expect_key(*pty,
               "\x1b"
               "0",
               KeyEvent::function(key::kF10));
    expect_key(*pty, "\x1bo", KeyEvent::function(key::kAltO));
  }
}

// A painted cell on a fresh screen of the terminal: the SGR parameters sent.
std::vector<int> painted_parameters(const TerminalSetting& setting, const Paint& paint) {
  auto [pty, why] = open_pty(setting);
  if (!pty) {
    ADD_FAILURE() << why;
    return {};
  }
  pty->terminal().put_painted(3, 3, 'A', Attr::input, paint);
  pty->terminal().flush();
  return sgr_parameters(pty->output());
}

const Paint kGreenPaint{Rgb{200, 218, 140}, {}};

// Without colours, or under NO_COLOR, a painted cell is put in its attribute: no
// colour code at all.
TEST_F(TerminalBackend, WithoutColourAPaintedCellSendsNoColourCode) {
  for (const TerminalSetting& setting :
       {TerminalSetting{.term = "vt100", .term_program = "", .no_color = ""},
        TerminalSetting{.term = "xterm-256color", .term_program = "", .no_color = "1"},
        TerminalSetting{.term = "linux", .term_program = "", .no_color = "1"}}) {
    SCOPED_TRACE(setting.term + " NO_COLOR=" + setting.no_color);
    auto [pty, why] = open_pty(setting);
    ASSERT_TRUE(pty) << why;
    EXPECT_FALSE(pty->terminal().shows_colours());
    const std::vector<int> sent = painted_parameters(setting, kGreenPaint);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), is_colour), 0) << ::testing::PrintToString(sent);
    EXPECT_TRUE(has(sent, 7)) << "the input look";
  }
}

// With 256 colours the fixed ones (38;5;n and 48;5;n), with 8 the palette's.
TEST_F(TerminalBackend, APaintedCellTakesTheColoursOfItsTerminal) {
  struct Case {
    const char* term;
    int colours;
  };
  for (const Case& c : {Case{"xterm-256color", 256}, Case{"linux", 8}}) {
    SCOPED_TRACE(c.term);
    const TerminalSetting setting{.term = c.term, .term_program = "", .no_color = ""};
    const TerminalColours wanted = terminal_colours(kGreenPaint, c.colours);
    const std::vector<int> sent = painted_parameters(setting, kGreenPaint);
    const auto holds_run = [&](std::vector<int> run) {
      return std::search(sent.begin(), sent.end(), run.begin(), run.end()) != sent.end();
    };
    if (c.colours == 256) {
      EXPECT_TRUE(holds_run({38, 5, wanted.text})) << ::testing::PrintToString(sent);
      EXPECT_TRUE(holds_run({48, 5, wanted.background})) << ::testing::PrintToString(sent);
    } else {
      EXPECT_TRUE(has(sent, 30 + wanted.text)) << ::testing::PrintToString(sent);
      EXPECT_TRUE(has(sent, 40 + wanted.background)) << ::testing::PrintToString(sent);
    }
    EXPECT_FALSE(has(sent, 7)) << "no reverse video on a painted cell";
  }
}

// The cells of a screen as a terminal of 256 colours shows them.
struct ShownCell {
  std::uint8_t ch = ' ';
  Attr attr = Attr::normal;
  std::optional<TerminalColours> colours;
  friend bool operator==(const ShownCell&, const ShownCell&) = default;
};
using ShownScreen = std::array<std::array<ShownCell, 80>, 25>;

ShownScreen shown(const ScriptedTerminal& t) {
  ShownScreen screen;
  for (int line = 1; line <= 25; ++line) {
    for (int column = 1; column <= 80; ++column) {
      ShownCell& cell = screen[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)];
      cell.ch = static_cast<std::uint8_t>(t.text_at(line, column, 1)[0]);
      cell.attr = t.attr_at(line, column);
      if (const std::optional<Paint> paint = t.paint_at(line, column)) {
        cell.colours = terminal_colours(*paint, 256);
      }
    }
  }
  return screen;
}

std::size_t utf8_length(std::uint8_t ch) {
  const char32_t u = cp437_to_unicode(ch);
  return u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
}

std::size_t digits(int n) { return std::to_string(n).size(); }

// The fewest bytes that take a terminal of xterm-256color's description from one
// screen to the next, with its own strings for each change: each run of changed cells
// placed by "ESC [ line ; column H" (or by writing the unchanged cells before it, when
// that is shorter), each character in UTF-8, and at each change of look between cells
// written one after the other, "ESC [ 38;5;t m" and "ESC [ 48;5;b m" for the colours
// that change, "ESC [ 39;49 m" from colours to none, "ESC [ m" to plain text, and
// "ESC [ 1m" or "ESC [ 7m" for bold or reverse video.
std::size_t least_output(const ShownScreen& before, const ShownScreen& after) {
  std::size_t bytes = 0;
  std::optional<ShownCell> look;  // the look of the last cell written
  const auto look_cost = [&](const ShownCell& cell) -> std::size_t {
    if (look && look->attr == cell.attr && look->colours == cell.colours) {
      return 0;
    }
    const bool was_painted = look && look->colours;
    const bool had_attr = look && !look->colours && look->attr != Attr::normal;
    if (cell.colours) {
      const bool text = !was_painted || look->colours->text != cell.colours->text;
      const bool background = !was_painted || look->colours->background != cell.colours->background;
      return (had_attr ? 3 : 0) + (text ? 7 + digits(cell.colours->text) : 0) +
             (background ? 7 + digits(cell.colours->background) : 0);
    }
    return (was_painted ? 8 : 0) + (had_attr ? 3 : 0) + (cell.attr == Attr::normal ? 0 : 4);
  };
  for (int line = 1; line <= 25; ++line) {
    const auto& from = before[static_cast<std::size_t>(line - 1)];
    const auto& to = after[static_cast<std::size_t>(line - 1)];
    int written_to = 0;  // the last column written on this line, 0 for none
    for (int column = 1; column <= 80; ++column) {
      const ShownCell& cell = to[static_cast<std::size_t>(column - 1)];
      if (from[static_cast<std::size_t>(column - 1)] == cell) {
        continue;
      }
      if (written_to != column - 1) {
        const std::size_t address = 4 + digits(line) + digits(column);
        std::size_t rewrite = written_to == 0 ? address : 0;
        for (int c = written_to + 1; written_to != 0 && c < column; ++c) {
          rewrite += utf8_length(to[static_cast<std::size_t>(c - 1)].ch);
        }
        bytes += std::min(address, rewrite);
      }
      bytes += look_cost(cell) + utf8_length(cell.ch);
      look = cell;
      written_to = column;
    }
  }
  return bytes;
}

// The counting terminal that types each key only when the program asks for it, so
// that no key waits while the screen is drawn (ncurses leaves drawing off while input
// waits, which would move output from one key to the next).
class FeedingTerminal final : public Terminal {
 public:
  FeedingTerminal(PtyTerminal& pty, std::vector<std::string> keys) : pty_(pty), keys_(std::move(keys)) {}
  TerminalSize size() const override { return pty_.terminal().size(); }
  void put(int line, int column, std::uint8_t ch, Attr attr) override {
    pty_.terminal().put(line, column, ch, attr);
  }
  void put_painted(int line, int column, std::uint8_t ch, Attr attr, const Paint& paint) override {
    pty_.terminal().put_painted(line, column, ch, attr, paint);
  }
  bool shows_colours() const override { return pty_.terminal().shows_colours(); }
  void move_cursor(int line, int column) override { pty_.terminal().move_cursor(line, column); }
  void flush() override { pty_.terminal().flush(); }
  KeyEvent read_key() override {
    const std::string out = pty_.output();
    outputs_.push_back(out.substr(last_size_));
    last_size_ = out.size();
    if (next_ < keys_.size()) {
      pty_.type(keys_[next_++]);
    }
    return pty_.terminal().read_key();
  }
  void beep() override { pty_.terminal().beep(); }
  void leave_and_report(std::string_view report) override { pty_.terminal().leave_and_report(report); }

  // What was sent between one key's read and the next one's: outputs()[i + 1] is the
  // cost of key i.
  const std::vector<std::string>& outputs() const { return outputs_; }

 private:
  PtyTerminal& pty_;
  std::vector<std::string> keys_;
  std::size_t next_ = 0;
  std::size_t last_size_ = 0;
  std::vector<std::string> outputs_;
};

// A key of a measured run: its bytes on the pseudo-terminal, its name, and the event
// the scripted terminal gets for it.
struct MeasuredKey {
  const char* bytes;
  const char* name;
  KeyEvent event;
};

// What each key of a run cost: the bytes sent, and the least output of its change.
struct KeyCost {
  std::string name;
  std::size_t bytes = 0;
  std::size_t least = 0;
};

// Runs the keys on the map with the terrain colours on, first on the scripted
// terminal to know each screen and then over the pseudo-terminal under
// xterm-256color in a UTF-8 locale, which gives the bytes; the run opens the map
// with F2 first and ends with Esc.
std::vector<KeyCost> measure(const test::MapFiles& map, std::span<const MeasuredKey> keys) {
  std::vector<ShownScreen> screens;
  {
    test::Session s;
    s.terminal.set_colours(true);
    map.write_to(s);
    s.terminal.press(key::kF2);
    s.terminal.then([&] { screens.push_back(shown(s.terminal)); });
    for (const MeasuredKey& k : keys) {
      s.terminal.key(k.event);
      s.terminal.then([&] { screens.push_back(shown(s.terminal)); });
    }
    s.terminal.press(key::kEsc);
    EXPECT_EQ(s.run(), 0);
  }
  // The backend writes to standard output, as the program's does, until the run is
  // over: nothing of the test's may be printed before.
  std::vector<std::string> outputs;
  int status = -1;
  {
    test::Session s;
    map.write_to(s);
    auto [opened, why] = open_pty({.term = "xterm-256color", .term_program = "", .no_color = ""}, 25, 80,
                                  /*on_standard_output=*/true);
    if (!opened) {
      ADD_FAILURE() << why;
      return {};
    }
    std::vector<std::string> typed{"\x1bOQ"};
    for (const MeasuredKey& k : keys) {
      typed.emplace_back(k.bytes);
    }
    typed.emplace_back("\x1b");
    FeedingTerminal terminal(*opened, typed);
    status = kord::run(terminal, s.files);
    outputs = terminal.outputs();
  }
  EXPECT_EQ(status, 0);
  // The menu's first read, then one a key: key i cost outputs[i + 1]; F2 is the first.
  if (outputs.size() != keys.size() + 2 || screens.size() != keys.size() + 1) {
    ADD_FAILURE() << outputs.size() << " reads, " << screens.size() << " screens";
    return {};
  }
  std::vector<KeyCost> costs;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    costs.push_back({keys[i].name, outputs[i + 2].size(), least_output(screens[i], screens[i + 1])});
    if (std::getenv("KORD_SHOW_OUTPUT") != nullptr) {
      std::printf("%s: %s\n", keys[i].name, describe(outputs[i + 2]).c_str());
    }
  }
  return costs;
}

// A map of bands of terrain that change every 4 columns and 3 rows, as often as on a
// busy real map: clear, fields, woods, water, hills and river, a road across, a city.
test::MapFiles banded_map(int columns, int rows) {
  test::MapFiles map(columns, rows);
  constexpr int kIcons[] = {0x81, 0x8, 0x4B, 0x9A, 0x5B, 0x1F};
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.columns; ++c) {
      map.icon(r, c, kIcons[static_cast<std::size_t>((r / 3 + c / 4) % 6)]);
    }
  }
  for (int c = 0; c < map.columns; ++c) {
    map.road(12, c, 0x22);
  }
  map.city(12, 20, 1);
  return map;
}

void record(const KeyCost& cost) {
  const std::string figure = std::to_string(cost.bytes) + " bytes, least " + std::to_string(cost.least);
  ::testing::Test::RecordProperty(cost.name, figure);
  std::printf("%-9s %s\n", cost.name.c_str(), figure.c_str());
}

// A direct-colour terminal takes colour numbers as red-green-blue values: a painted
// cell gets the very colours it has on a terminal of 256 colours, as red, green and
// blue in the description's own form, never a fixed colour's number (which there
// would be a dark blue) nor a palette colour. Black text goes as 0,1,0: the number 0
// would be the palette's black. Fields (200,218,140) show on cube colour 186 =
// 215,215,135 in black; water (24,64,156) on cube colour 25 = 0,95,175 in white. The
// colours in parts (38:2::r:g:b) go as two sequences, the others may go as one.
TEST_F(TerminalBackend, ADirectColourTerminalGetsTheCubeColoursAsRedGreenBlue) {
  struct Case {
    const char* term;
    Rgb paint;
    const char* text;
    const char* background;
  };
  for (const Case& c : {
           Case{"xterm-direct", {200, 218, 140}, "\x1b[38:2::0:1:0m", "\x1b[48:2::215:215:135m"},
           Case{"xterm-direct", {24, 64, 156}, "\x1b[38:2::255:255:255m", "\x1b[48:2::0:95:175m"},
           Case{"konsole-direct", {200, 218, 140}, "\x1b[38;2;0;1;0;", "48;2;215;215;135m"},
           Case{"xterm-direct256", {24, 64, 156}, "\x1b[38:2::255:255:255m", "\x1b[48:2::0:95:175m"},
       }) {
    SCOPED_TRACE(std::string(c.term) + " " + describe(c.background));
    // On standard output, as the program's backend; nothing is printed until it is back.
    std::string why;
    bool shows_colours = false;
    std::string out;
    {
      auto opened = open_pty({.term = c.term, .term_program = "", .no_color = ""}, 25, 80,
                             /*on_standard_output=*/true);
      why = opened.why;
      if (opened.pty) {
        shows_colours = opened.pty->terminal().shows_colours();
        opened.pty->terminal().put_painted(3, 3, 'A', Attr::input, Paint{c.paint, {}});
        opened.pty->terminal().flush();
        out = opened.pty->output();
      }
    }
    ASSERT_EQ(why, "");
    EXPECT_TRUE(shows_colours);
    EXPECT_NE(out.find(c.text), std::string::npos) << describe(out);
    EXPECT_NE(out.find(c.background), std::string::npos) << describe(out);
    const std::vector<int> sent = sgr_parameters(out);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](int p) { return p >= 30 && p <= 37; }), 0)
        << "no palette text colour: " << describe(out);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](int p) { return p >= 40 && p <= 47; }), 0)
        << "no palette background: " << describe(out);
    EXPECT_EQ(out.find("38;5;"), std::string::npos) << describe(out);
    EXPECT_EQ(out.find("48;5;"), std::string::npos) << describe(out);
  }
}

// A resize that the library takes in the update that draws painted cells, before
// the backend draws them: the cells were kept for the old size, and none is drawn (the
// program draws every cell again when it reads the resize, which the library queues),
// nor is anything addressed past the new size, the cursor's place either. The
// backend writes to standard output, as the program's does, where mvcur takes the
// cursor to its place: nothing of the test's may be printed until it is closed.
TEST_F(TerminalBackend, PaintedCellsKeptForASizeThatChangedInTheUpdateAreNotDrawn) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.available());
  std::string why;
  std::string out;
  int columns = 0;
  {
    auto opened = open_pty({.term = "xterm-256color", .term_program = "", .no_color = ""}, 25, 80,
                           /*on_standard_output=*/true);
    why = opened.why;
    if (opened.pty) {
      NcursesTerminal& terminal = opened.pty->terminal();
      terminal.flush();
      const std::size_t started = opened.pty->output().size();
      terminal.put_painted(3, 3, 'y', Attr::input, kGreenPaint);
      terminal.put_painted(3, 75, 'w', Attr::input, kGreenPaint);
      terminal.put_painted(20, 5, 'x', Attr::input, kGreenPaint);
      terminal.put_painted(10, 30, 'z', Attr::input, kGreenPaint);
      terminal.move_cursor(20, 70);
      winsize size{};
      size.ws_row = 10;
      size.ws_col = 30;
      if (::ioctl(opened.pty->terminal_fd(), TIOCSWINSZ, &size) != 0 || std::raise(SIGWINCH) != 0) {
        why = std::string("no resize: ") + std::strerror(errno);
      }
      terminal.flush();
      columns = terminal.size().columns;
      out = opened.pty->output().substr(started);
    }
  }
  ASSERT_TRUE(why.empty()) << why;
  EXPECT_EQ(columns, 30);
  for (const char kept : {'y', 'w', 'x', 'z'}) {
    EXPECT_EQ(out.find(kept), std::string::npos) << kept << " drawn for the old size: " << describe(out);
  }
  for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    int line = 0;
    int column = 0;
    char final = 0;
    if (std::sscanf(out.c_str() + at, "\x1b[%d;%d%c", &line, &column, &final) == 3 && final == 'H') {
      EXPECT_TRUE(line <= 10 && column <= 30) << describe(out.substr(at));
    }
  }
}

// Typing and window moves with the terrain colours on cost what they cost without
// them: a typed character at most 32 bytes, even where it changes its cell's colour,
// and a window move at most 1.25 times the least output of its change. The backend
// draws the painted cells itself, sending only the colours that change, in one
// sequence, after the library has drawn the rest; a move by one row it leaves to the
// library, which scrolls the rows that stay on the screen.
TEST_F(TerminalBackend, TerrainColoursCostOfTypingAndWindowMoves) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.available());
  const MeasuredKey keys[] = {
      {"\x1b[21~", "F10", KeyEvent::function(key::kF10)},
      {"\x1bOS", "F4", KeyEvent::function(key::kF4)},
      {"9", "9", KeyEvent::character(U'9')},
      {"A", "A", KeyEvent::character(U'A')},
      {"4", "4", KeyEvent::character(U'4')},
      {"5", "5", KeyEvent::character(U'5')},
      {"\t", "Tab", KeyEvent::of(KeyType::tab)},
      {"\x1bOC", "Right", KeyEvent::of(KeyType::right)},
      {"\x1bOB", "Down", KeyEvent::of(KeyType::down)},
      {"\x1b[17~", "F6", KeyEvent::function(key::kF6)},
      {"\x1b[19~", "F8", KeyEvent::function(key::kF8)},
      {"\x1b[18~", "F7", KeyEvent::function(key::kF7)},
      {"\x1b[15~", "F5", KeyEvent::function(key::kF5)},
      {"\x1b[6~", "PageDown", KeyEvent::of(KeyType::page_down)},
  };
  for (const KeyCost& cost : measure(banded_map(45, 40), keys)) {
    SCOPED_TRACE(cost.name);
    record(cost);
    if (cost.name.size() == 1) {
      EXPECT_LE(cost.bytes, 32u) << "a typed character";
      EXPECT_GT(cost.bytes, 0u) << "drawn at once";
    } else if (cost.name == "Tab" || cost.name == "Right" || cost.name == "Down") {
      EXPECT_LE(cost.bytes, 32u) << "a cursor move redraws no cell";
      EXPECT_GT(cost.bytes, 0u) << "the cursor moved";
    } else if (cost.name == "F7" || cost.name == "F8") {
      EXPECT_LT(cost.bytes, cost.least / 2) << "a move by a row scrolls the rows it keeps";
    } else if (cost.name != "F10" && cost.name != "F4") {
      EXPECT_LE(static_cast<double>(cost.bytes), 1.25 * static_cast<double>(cost.least)) << "a window move";
    }
  }
}

// The overview of a 45 x 40 and a 100 x 100 map, a move of its rectangle, and the
// way back: each drawn in under 16 KB, a move of the rectangle in at most 1.25 times
// the least output of its change, as a move of the window.
TEST_F(TerminalBackend, TheOverviewIsDrawnInUnder16KB) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.available());
  const MeasuredKey keys[] = {
      {"\x1b[21~", "F10", KeyEvent::function(key::kF10)}, {"\x1bo", "Alt+O", KeyEvent::function(key::kAltO)},
      {"\x1bOC", "Right", KeyEvent::of(KeyType::right)},  {"\x1bOB", "Down", KeyEvent::of(KeyType::down)},
      {"\r", "Enter", KeyEvent::of(KeyType::enter)},
  };
  for (const auto& [columns, rows] : {std::pair{45, 40}, std::pair{100, 100}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    for (KeyCost cost : measure(banded_map(columns, rows), keys)) {
      cost.name = std::to_string(columns) + "x" + std::to_string(rows) + " " + cost.name;
      record(cost);
      EXPECT_LT(cost.bytes, 16u * 1024u);
      EXPECT_GT(cost.bytes, 0u) << "drawn";
      if (cost.name.ends_with("Right") || cost.name.ends_with("Down")) {
        EXPECT_LE(static_cast<double>(cost.bytes), 1.25 * static_cast<double>(cost.least)) << "a move";
      }
    }
  }
}

}  // namespace
}  // namespace kord

namespace kord {
namespace {

TEST_F(TerminalBackend, AltUAndAltEUndoAndRedoAndCtrlWAndCtrlFFind) {
  struct Case {
    const char* bytes;
    int key_number;
  };
  for (const char* term : {"xterm-256color", "tmux-256color", "linux"}) {
    SCOPED_TRACE(term);
    auto [pty, why] = open_pty({.term = term, .term_program = ""});
    ASSERT_TRUE(pty) << why;
    for (const Case& c : {Case{"\x1bu", key::kUndo}, Case{"\x1bU", key::kUndo},
                          Case{"\x1b"
                               "e",
                               key::kRedo},
                          Case{"\x1b"
                               "E",
                               key::kRedo},
                          Case{"\x17", key::kFind}, Case{"\x06", key::kFind}}) {
      SCOPED_TRACE(c.bytes);
      expect_key(*pty, c.bytes, KeyEvent::function(c.key_number));
    }
  }
}

}  // namespace
}  // namespace kord
