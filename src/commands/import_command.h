// `kordedit import`: the game files that a JSON document of export describes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "commands/command.h"
#include "commands/output.h"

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

// The most a document may hold: a 16 MB game file of numbers written out takes less.
constexpr std::uintmax_t kMaxDocumentSize = 256 * 1024 * 1024;

// Reads the document, checks and encodes every file it describes, and only then
// writes them into the current folder, each replaced whole at once (replace_file). A
// game file found under another case of its name (map05.set) is the one replaced.
// Status 1, with nothing written, for a document with a mistake or a file that may
// not be replaced (one without write permission, a link out of the folder); a write
// that fails after others stops there, and the message names those already written.
int run_import(const ImportArguments& args, const CommandIo& io);

}  // namespace kord::commands
