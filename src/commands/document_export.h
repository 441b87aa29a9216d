// `kordedit export`: the game files of a map, or the two lists, as one JSON document.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "commands/command.h"
#include "commands/command_output.h"
#include "platform/files/file_service.h"

namespace kord::commands {

struct ExportArguments {
  std::string map;                     // three digits; empty with --lists
  bool lists = false;                  // the equipment and names files instead of a map
  std::filesystem::path output;        // absolute, or "-" for standard output
  std::filesystem::path start_folder;  // where the command started, before -C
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
        "same files back. A relative -o name is taken from the folder the command\n"
        "starts in, not from DIR. The document never replaces a game file or its\n"
        "NAME~ backup, by its name or through a link.\n"
        "Exit status: 0 when the document is written; 1 when a game file cannot be\n"
        "read, the output name is refused or the document cannot be written; 2 for\n"
        "a mistake in the command line or a folder that cannot be entered; 128 + N\n"
        "when signal N ends it (its temporary file removed).\n",
    .options = kExportOptions,
};

// Reads export's arguments; a mistake gives false and the reason in `error`.
bool parse_export_arguments(const ParsedArguments& parsed, ExportArguments& args, std::string& error);

// Reads the map's files (or the lists) of the current folder through `files` and
// writes their document. A file that is not there is left out; none there at all, a
// file that cannot be read, an output named as a game file or that is one, or a
// document that cannot be written is status 1, and nothing is written. A file whose layout cannot be placed
// goes in as bytes, with a line on io.err that says why.
int export_game_files(const ExportArguments& args, FileService& files, const CommandIo& io);

// export_game_files on the POSIX files of the current folder.
int run_export(const ExportArguments& args, const CommandIo& io);

}  // namespace kord::commands
