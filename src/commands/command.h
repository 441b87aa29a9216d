// What every command-line command shares: its description for the help texts, the
// exit statuses, the folder option, the map number operand and the words of a game
// file it could not read.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "commands/command_arguments.h"
#include "formats/game_file_io.h"

namespace kord::commands {

// Exit statuses, one rule for every command: 0 when all is well; 1 when a file or a
// document is refused (a problem found, a name that would replace a game file, a
// write that failed); 2 for a mistake in the command line or a command that cannot
// run at all (a -C folder that cannot be entered). A signal that ends a command
// gives 128 + the signal.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// A command as its help texts show it.
struct CommandInfo {
  std::string_view name;         // "check"
  std::string_view synopsis;     // the operands and options after the name; one line per
                                 // form, a line that starts with a space going on with the last
  std::string_view summary;      // one line for kordedit --help, at most 50 characters
  std::string_view description;  // the paragraphs of kordedit COMMAND --help, each line ended by "\n"
  std::span<const OptionSpec> options;
};

// -C DIR, which every command takes. The command line is read first, then the
// command changes to DIR; names given on the command line (files, -o) are taken
// from the folder the command was started in.
constexpr OptionSpec kFolderOption{.key = "folder",
                                   .short_name = "-C",
                                   .value_name = "DIR",
                                   .help = "the folder of the game files (default: the current folder)"};

// The usage mistake for a map operand that is not a map number.
std::string bad_map_number(std::string_view text);

// The one MAP operand of a command that works on one map, into `map`; false with the
// usage mistake in `error` when there is none (`missing` says what to give), more
// than one, or one that is not a map number.
bool take_map_operand(const ParsedArguments& parsed, std::string_view missing, std::string& map,
                      std::string& error);

// `name` as a path from the folder the command was started in (absolute, so that it
// still names the same file after the change to the -C folder).
std::filesystem::path from_start_folder(std::string_view name);

// A game file that a command could not read: a stable name for the step that failed, "cannot_find",
// "cannot_open", "read_error", "cannot_close", "too_large".
std::string_view read_failure_kind(formats::FileStep step);

// Why: "not a regular file", the size of a file too large to be a game file, or the
// system's words for the status ("No such file or directory").
std::string read_failure_reason(const formats::FileRead& read);

}  // namespace kord::commands
