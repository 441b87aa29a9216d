// `kordedit import`: the game files that a JSON document of export describes.
// Only its arguments are read so far: its body (run_import) is not written yet.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "commands/command.h"

namespace kord::commands {

struct ImportArguments {
  std::filesystem::path file;  // the document, absolute
};

constexpr std::array kImportOptions{kFolderOption};

constexpr CommandInfo kImportCommand{
    .name = "import",
    .synopsis = "FILE [-C DIR]",
    .summary = "write the game files a JSON document describes",
    .description =
        "Writes the game files that FILE, a document written by export, describes:\n"
        "a missing file is created, an existing one replaced whole at once, keeping\n"
        "its permissions. A document with a mistake is refused before anything is\n"
        "written. Exit status: 0 when the files are written, 1 when they are not,\n"
        "2 for a mistake in the command line.\n"
        "A relative FILE is taken from the folder the command starts in,\n"
        "not from DIR.\n",
    .options = kImportOptions,
};

// Reads import's arguments; a mistake gives false and the reason in `error`.
bool parse_import_arguments(const ParsedArguments& parsed, ImportArguments& args, std::string& error);

}  // namespace kord::commands
