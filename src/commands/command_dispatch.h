// The command-line commands as a whole: which words are commands, their list for
// kordedit --help, and one run of a command from its arguments to its exit status.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "commands/command_output.h"

namespace kord::commands {

// Whether `word` is the name of a command ("check", "render", "export", "import").
bool is_command(std::string_view word);

// The lines of kordedit --help that list the commands, one a line.
std::string commands_overview();

// The help of one command, as `kordedit COMMAND --help` prints it; empty for a word
// that is no command.
std::string command_help(std::string_view name);

// Runs `kordedit COMMAND ARGS...`; args[0] is the command's name. A command's
// --help goes to io.out with status 0; a mistake in the command line is one
// "kordedit: COMMAND: ..." line with status 2; then the command changes to the -C
// folder (status 1 when it cannot) and runs. Whatever it wrote to io.out is flushed,
// and a failed write there is reported, status 1.
int run_command(std::span<const std::string_view> args, const CommandIo& io);

}  // namespace kord::commands
