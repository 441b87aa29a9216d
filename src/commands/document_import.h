// `kordedit import`: the game files that a JSON document of export describes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "commands/command.h"
#include "commands/command_output.h"
#include "platform/files/file_service.h"
#include "platform/files/game_folder.h"

namespace kord::commands {

// The document name that means standard input.
constexpr std::string_view kStandardInput = "-";

struct ImportArguments {
  std::filesystem::path file;  // the document, absolute; "-" for standard input
  bool backup = true;          // copy each file replaced to NAME~ first
  bool dry_run = false;        // say what would be written, write nothing
};

constexpr std::array kImportOptions{
    kFolderOption,
    OptionSpec{.key = "dry-run",
               .long_name = "--dry-run",
               .help = "check, and say what each file would get; write nothing"},
    OptionSpec{
        .key = "no-backup", .long_name = "--no-backup", .help = "make no NAME~ copy of a file replaced"},
};

constexpr CommandInfo kImportCommand{
    .name = "import",
    .synopsis = "FILE|- [-C DIR] [--dry-run] [--no-backup]",
    .summary = "write the game files a JSON document describes",
    .description =
        "Writes the game files that FILE, a document written by export, describes\n"
        "('-': the document on standard input). The whole document is checked\n"
        "first; then every file is written beside its name and synced, each file\n"
        "replaced is copied to NAME~ (not with --no-backup), and only then are they\n"
        "renamed into place, one after another. A failure before the first rename\n"
        "changes no game file. A file whose bytes would stay the same is left as it\n"
        "is. A relative FILE is taken from the folder the command starts in, not\n"
        "from DIR.\n"
        "Exit status: 0 when the files are written (or, with --dry-run, would be);\n"
        "1 when the document or a game file is refused or a write fails; 2 for a\n"
        "mistake in the command line or a folder that cannot be used; 128 + N when\n"
        "signal N ends it (its temporary files removed, no game file changed\n"
        "unless the renames had begun).\n",
    .options = kImportOptions,
};

// Reads import's arguments; a mistake gives false and the reason in `error`.
bool parse_import_arguments(const ParsedArguments& parsed, ImportArguments& args, std::string& error);

// The most a document may hold: a 16 MB game file of numbers written out takes less.
constexpr std::uintmax_t kMaxDocumentSize = 256 * 1024 * 1024;

// Reads the document, checks and encodes every file it describes and checks every
// game file of the current folder it would replace, then writes them through
// `folder` (opened here on the current folder) all or nothing as kImportCommand
// says, the backups through `files`. A game file found under another case of its
// name (map05.set) is the one replaced. Status 1, with nothing written, for a
// document with a mistake, a file the editors would refuse (one larger than a game
// file can be), or a file that may not be replaced (no write permission, a link out
// of the folder or to another game file, one that changed since it was checked); a
// rename that fails after others stops there, and the message names those written.
int import_game_files(const ImportArguments& args, GameFolder& folder, FileService& files,
                      const CommandIo& io);

// import_game_files on the POSIX files of the current folder.
int run_import(const ImportArguments& args, const CommandIo& io);

}  // namespace kord::commands
