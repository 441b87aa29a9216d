// Program entry: arguments and commands, the terminal check, the signals, and one
// run of the editor.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "commands/command_dispatch.h"
#include "platform/screen/key_sequences.h"
#include "platform/screen/ncurses_terminal.h"
#include "platform/temporary_files.h"
#include "platform/terminal_signals.h"

namespace {

constexpr const char* kUsage =
    "Usage: kordedit [--no-backup | --help | --version]\n"
    "       kordedit COMMAND [ARGUMENTS]  (kordedit COMMAND --help tells more)\n"
    "\n"
    "A full-screen editor for the data files of the wargame Kordvalmaresch. Run it in\n"
    "the folder of the game: it reads and writes, in place, the files there:\n"
    "  MAPnn.SET, MAPnn.STM  map set and map movement files (nn: the last two digits\n"
    "                        of the map number)\n"
    "  GAME0nn.SCN           scenario file\n"
    "  KORDEQUP.EQP          equipment table (read only)\n"
    "  MAPNAMES.STR          city and river names\n"
    "As on DOS, a name also finds a file that differs only in case (map05.set for\n"
    "MAP05.SET), unless two such files are there.\n"
    "\n"
    "The first save of a file in a run first copies the file as it was to NAME~\n"
    "beside it (MAP05.SET~), so that cp MAP05.SET~ MAP05.SET undoes the run's saves;\n"
    "--no-backup makes no copy.\n"
    "\n"
    "On the main menu type a three-digit map number (map 5 is 005) and press\n"
    "  F2 terrain map  F3 scenario  F4 start-up troops  F5 equipment  F6 names\n"
    "\n"
    "Keys:\n"
    "  Esc               end the program at once, saving nothing\n"
    "  F1                terrain, troops: help; scenario: waits for one key, which it\n"
    "                    ignores; menu, equipment, names: nothing\n"
    "  F2                save (names: add the new name)\n"
    "  F3                back to the main menu\n"
    "  F4, Shift-F4      terrain: next, previous layer; troops: the other side\n"
    "  F5, F6            terrain: scroll left, right\n"
    "  Shift-F5, -F6     terrain: page left, right\n"
    "  F7, F8            terrain: scroll up, down; elsewhere: previous, next page\n"
    "  Shift-F7, -F8     terrain: page up, down (PageUp and PageDown do the same)\n"
    "  F9                terrain: fill names, moves, roads, cities, owners from icons\n"
    "                    (every row but the last two)\n"
    "  F11               terrain: clear the map (the clear icon in every row but the\n"
    "                    last two, which stay blank)\n"
    "  F12               print a listing to a file, or to the printer as PRN\n"
    "  F10 (or Alt+0)    terrain: each cell on the colour of its terrain, or not\n"
    "  Alt+O: overview   terrain: the whole map; the arrows move the window's place,\n"
    "                    Enter shows the window there, Esc or Alt+O: back\n"
    "  Alt+U, Alt+E      (terrain, scenario, troops, names' NEW NAME) undo, redo the\n"
    "                    last cell, field, F9 or F11, saved or not\n"
    "  Ctrl+W, Ctrl+F    equipment, names: find an entry by its name\n"
    "\n"
    "Every command key has a second key, for terminals that keep a function key for\n"
    "themselves. Alt must send Esc and the key: in macOS Terminal turn on \"Use Option\n"
    "as Meta key\", in xterm \"Meta Sends Escape\". Alt+Shift+4 to Alt+Shift+8 are\n"
    "Alt+$ % ^ & * on a US keyboard:\n";

constexpr const char* kCommandsHeading =
    "\n"
    "Commands, for the game files without the screen or a terminal:\n";

constexpr const char* kUsageEnd =
    "\n"
    "The screen needs a terminal of 80 columns by 25 lines; many open at 80 x 24.\n"
    "Start one with 25 lines (xterm -geometry 80x25) or resize it (resize -s 25 80).\n"
    "See kordedit(1).\n";

void print_usage() {
  // Written with fputs, as the text holds a % sign that printf would take for the start of a
  // conversion.
  std::fputs(kUsage, stdout);
  std::string line;
  for (std::size_t i = 0; i < kord::kSecondKeys.size(); ++i) {
    const kord::SecondKey& second = kord::kSecondKeys[i];
    // A cell is two blanks, the chord in 7 columns and the key name in 9, so 18 in all. A chord
    // longer than 7 characters, or a key name longer than 9 with a cell after it, would wrap the
    // unsigned subtraction and make the string constructor throw.
    const std::string chord = std::string("Alt+") + second.chord;
    const std::string key(kord::key_name(second.key_number));
    line += "  " + chord + std::string(7 - chord.size(), ' ') + key;
    // A row ends after four cells or at the last key, so ten keys would print as rows of 4, 4 and
    // 2; the last cell of a row gets no trailing blanks.
    if (i % 4 == 3 || i + 1 == kord::kSecondKeys.size()) {
      std::printf("%s\n", line.c_str());
      line.clear();
    } else {
      line += std::string(9 - key.size(), ' ');
    }
  }
  std::fputs(kCommandsHeading, stdout);
  std::fputs(kord::commands::commands_overview().c_str(), stdout);
  std::fputs(kUsageEnd, stdout);
}

// Gives a closed standard descriptor /dev/null. Left closed, its number would go to
// the next file opened, a game file, and the report of a failed transfer, written to
// standard error, would land in that file.
void open_closed_standard_descriptors() {
  // Goes upwards from 0 so that each gap is filled by its own number: with 0 and 2 closed, the
  // first open returns 0 and the second 2.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      // The lowest free number is this one, as the ones below it are open.
      ::open("/dev/null", O_RDWR);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  open_closed_standard_descriptors();
  if (argc > 1 && kord::commands::is_command(argv[1])) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    kord::temporary_files::end_commands_on_signals();
    return kord::commands::run_command(args, kord::commands::CommandIo{});
  }
  kord::RunOptions options;
  int next = 1;
  if (next < argc && std::string_view(argv[next]) == "--no-backup") {
    options.backup = false;
    ++next;
  }
  if (next < argc) {
    const std::string arg = argv[next];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      print_usage();
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::printf("kordedit %s\n", KORD_VERSION);
      return 0;
    }
    std::fprintf(stderr, "kordedit: unknown argument '%s' (try 'kordedit --help')\n", arg.c_str());
    return 2;
  }
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    std::fputs("kordedit: standard input and output must be a terminal\n", stderr);
    return 1;
  }
  std::setlocale(LC_ALL, "");
  termios shell_mode{};
  ::tcgetattr(STDIN_FILENO, &shell_mode);
  // Before the terminal opens, so that the library leaves these signals to us.
  kord::terminal_signals::install();

  std::string error;
  auto terminal = kord::NcursesTerminal::open(error);
  if (!terminal) {
    std::fprintf(stderr, "kordedit: %s\n", error.c_str());
    return 1;
  }
  kord::terminal_signals::set_crash_restore(STDOUT_FILENO, shell_mode, terminal->leave_sequence());
  kord::PosixFileService files;
  const int code = kord::run(*terminal, files, options);
  terminal.reset();
  if (const int signal = kord::terminal_signals::pending(); signal != 0) {
    return kord::terminal_signals::exit_code_of_signal(signal);
  }
  return code;
}
