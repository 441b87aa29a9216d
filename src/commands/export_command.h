// `kordedit export`: the game files of a map, or the two lists, as one JSON document.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "commands/command.h"
#include "commands/output.h"
#include "platform/files/file_service.h"

namespace kord::commands {

struct ExportArguments {
  std::string map;               // three digits; empty with --lists
  bool lists = false;            // the equipment and names files instead of a map
  std::filesystem::path output;  // absolute, or "-" for standard output
};

constexpr std::array kExportOptions{
    kFolderOption,
    OptionSpec{.key = "output",
               .short_name = "-o",
               .value_name = "FILE",
               .help = "the file to write, '-' for standard output (default: mapNNN.json)"},
    OptionSpec{.key = "lists",
               .long_name = "--lists",
               .help = "the equipment and names files instead of a map (to lists.json)"},
};

constexpr CommandInfo kExportCommand{
    .name = "export",
    .synopsis = "MAP [-C DIR] [-o FILE|-]\n--lists [-C DIR] [-o FILE|-]",
    .summary = "write a map's files, or the lists, as JSON",
    .description =
        "Writes the map set, map movement and scenario files of the map MAP (three\n"
        "digits, as on the menu), or with --lists the equipment and names files, as\n"
        "one JSON document that holds every byte of them, so that import gives the\n"
        "same files back. Exit status: 0 when the document is written, 1 when it is\n"
        "not, 2 for a mistake in the command line.\n"
        "A relative -o name is taken from the folder the command starts in,\n"
        "not from DIR.\n",
    .options = kExportOptions,
};

// Reads export's arguments; a mistake gives false and the reason in `error`.
bool parse_export_arguments(const ParsedArguments& parsed, ExportArguments& args, std::string& error);

// Reads the map's files (or the lists) of the current folder through `files` and
// writes their document. A file that is not there is left out; none there at all, a
// file that cannot be read, an output named as a game file or that is one, or a
// document that cannot be written is status 1, and nothing is written. A file whose layout cannot be placed goes in as bytes, with a
// line on io.err that says why.
int export_game_files(const ExportArguments& args, FileService& files, const CommandIo& io);

// export_game_files on the POSIX files of the current folder.
int run_export(const ExportArguments& args, const CommandIo& io);

}  // namespace kord::commands
