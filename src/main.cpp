// Program entry: arguments, the terminal check, and one run of the editor.
#include <unistd.h>

#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/run.h"
#include "platform/screen/ncurses_terminal.h"

namespace {

constexpr const char* kUsage =
    "Usage: kordedit [--help | --version]\n"
    "\n"
    "A full-screen editor for the data files of the wargame Kordvalmaresch. Run it in\n"
    "the folder of the game: it reads and writes, in place, the files there:\n"
    "  MAPnn.SET, MAPnn.STM   map set and map movement files (nn: the map number's last two digits)\n"
    "  GAME0nn.SCN            scenario files\n"
    "  KORDEQUP.EQP           the equipment table (read only)\n"
    "  MAPNAMES.STR           the list of city and river names\n"
    "\n"
    "On the main menu type a three-digit map number and press a key:\n"
    "  F2 terrain map   F3 scenario settings   F4 start-up troops\n"
    "  F5 equipment     F6 city and river names\n"
    "In the editors: F1 help, F2 save (or add a name), F3 back to the menu,\n"
    "F7/F8 page, F12 print a listing; Esc ends the program at once without saving.\n"
    "Alt+1 to Alt+9 work as F1 to F9, Alt+- as F11 and Alt+= as F12.\n"
    "The screen needs a terminal of at least 80 columns by 25 lines.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string arg = argv[1];
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      std::fputs(kUsage, stdout);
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
  std::signal(SIGPIPE, SIG_IGN);

  std::string error;
  auto terminal = kord::NcursesTerminal::open(error);
  if (!terminal) {
    std::fprintf(stderr, "kordedit: %s\n", error.c_str());
    return 1;
  }
  kord::PosixFileService files;
  return kord::run(*terminal, files);
}
