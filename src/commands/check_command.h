// `kordedit check`: the game files of a folder checked without the editor, found by
// the editors' rules, each read once and checked, and what is missing beside them.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "commands/check_report.h"
#include "commands/command.h"
#include "commands/command_output.h"
#include "platform/files/file_service.h"

namespace kord::commands {

struct CheckArguments {
  std::vector<std::string> maps;  // three-digit map numbers; none: every file of the folder
  bool json = false;              // one JSON document instead of lines
  bool strict = false;            // warnings count as problems
};

constexpr std::array kCheckOptions{
    kFolderOption,
    OptionSpec{.key = "json", .long_name = "--json", .help = "write one JSON document instead of lines"},
    OptionSpec{.key = "strict", .long_name = "--strict", .help = "count warnings as problems"},
};

constexpr CommandInfo kCheckCommand{
    .name = "check",
    .synopsis = "[-C DIR] [--json] [--strict] [MAP ...]",
    .summary = "check the game files of a folder or of some maps",
    .description =
        "Checks the game files of a folder, or only those of the maps named (three\n"
        "digits, as on the menu), without a screen: every problem that the editors\n"
        "would refuse, in their words and with the numbers behind it, and warnings\n"
        "for what they take but a user should know about. One line a problem,\n"
        "grouped by file, then the counts; with --json one JSON document. It never\n"
        "writes a file.\n"
        "Exit status: 0 when there is no problem; 1 when there is one (or, with\n"
        "--strict, a warning); 2 for a mistake in the command line or a folder\n"
        "that cannot be checked, and with --json the document says why then too;\n"
        "128 + N when signal N ends it.\n",
    .options = kCheckOptions,
};

// Reads check's arguments; a mistake gives false and the reason in `error`.
bool parse_check_arguments(const ParsedArguments& parsed, CheckArguments& args, std::string& error);

// Checks the game files of the current folder and writes the report to io.out; the
// exit status.
int run_check(const CheckArguments& args, const CommandIo& io);

// A check that cannot run at all, because its folder is missing or cannot be read:
// `reason` as the line on the error stream and, with --json, as the `error` of the
// document on io.out; the exit status, kCheckCannotRun.
int check_cannot_run(const CheckArguments& args, const CommandIo& io, std::string_view reason);

// Checks the game files among `entries`, the names in the current folder: those of
// the maps named (three-digit map numbers), or with none named every game file. Each
// file is read once, whole, through `files`, and nothing is written. A map named that
// has no file at all is a problem of its map set file.
CheckReport check_folder(FileService& files, std::span<const std::string> entries,
                         std::span<const std::string> maps);

}  // namespace kord::commands
