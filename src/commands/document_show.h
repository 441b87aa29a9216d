// `kordedit show`: one game file as text, the part that export writes for it, for
// git's textconv and for reading.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "commands/command.h"
#include "commands/command_output.h"
#include "formats/file_names.h"
#include "platform/files/file_service.h"

namespace kord::commands {

// A map movement file shown alone has no map size: its moves are shown as rows of
// this many words, the rest of its bytes (fewer than a row) as they are.
constexpr int kMovementRowWords = 16;

struct ShowArguments {
  std::string file;                           // as given
  std::optional<formats::GameFileKind> kind;  // --as; otherwise told by the name
};

constexpr std::array kShowOptions{
    OptionSpec{.key = "as",
               .long_name = "--as",
               .value_name = "KIND",
               .help = "map_set, map_movement, scenario, equipment or names"},
};

constexpr CommandInfo kShowCommand{
    .name = "show",
    .synopsis = "FILE [--as KIND]",
    .summary = "write one game file as text (for git diff)",
    .description =
        "Writes the game file FILE as the JSON text that export gives for it, the part\n"
        "of that file alone, to standard output: a row of a map layer, a unit or an\n"
        "entry on one line each, so that a diff shows the one that changed. Its kind\n"
        "comes from its name (MAP05.SET, GAME005.SCN, KORDEQUP.EQP, ...; also with a\n"
        "prefix up to '_', as git names its temporary files, or by the extension\n"
        "alone), or from --as. A map movement file alone has no map size: its moves\n"
        "are rows of 16 words. A file whose layout cannot be placed is shown as its\n"
        "bytes in hexadecimal, with a line on standard error that says why.\n"
        "Exit status: 0 when the text is written, 1 when the file cannot be read, 2\n"
        "for a mistake in the command line, 128 + N when signal N ends it.\n",
    .options = kShowOptions,
};

// Reads show's arguments; a mistake gives false and the reason in `error`.
bool parse_show_arguments(const ParsedArguments& parsed, ShowArguments& args, std::string& error);

// The kind of game file that a name tells, ignoring case: a game file's name, one
// after a prefix that ends in '_', or the extension of one. None for any other name.
std::optional<formats::GameFileKind> kind_of_name(std::string_view path);

// Reads the file through `files` and writes its text to io.out.
int show_game_file(const ShowArguments& args, FileService& files, const CommandIo& io);

// show_game_file on the POSIX files.
int run_show(const ShowArguments& args, const CommandIo& io);

}  // namespace kord::commands
