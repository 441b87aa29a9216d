// One run of a command: its table entry, its arguments, its folder, its body.
#include "commands/command_dispatch.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "commands/check_command.h"
#include "commands/document_export.h"
#include "commands/document_import.h"
#include "commands/document_show.h"
#include "commands/render_command.h"

namespace kord::commands {
namespace {

template <typename Arguments>
using ParseFunction = bool (*)(const ParsedArguments&, Arguments&, std::string&);
template <typename Arguments>
using RunFunction = int (*)(const Arguments&, const CommandIo&);

// A command whose -C folder cannot be had cannot run: the line that says why, and
// the status of a command that cannot run.
template <typename Arguments>
int folder_refused(const Arguments& /*args*/, const CommandIo& io, std::string_view command,
                   const std::string& reason) {
  print_error(io, std::string(command) + ": " + reason);
  return kUsageError;
}
// check says it in its document too.
int folder_refused(const CheckArguments& args, const CommandIo& io, std::string_view /*command*/,
                   const std::string& reason) {
  return check_cannot_run(args, io, reason);
}

// Reads a command's own arguments from the parsed ones, changes to the -C folder,
// and runs the command.
template <const CommandInfo& info, typename Arguments, ParseFunction<Arguments> parse,
          RunFunction<Arguments> run>
int start(const ParsedArguments& parsed, const CommandIo& io) {
  Arguments args;
  std::string error;
  if (!parse(parsed, args, error)) {
    print_error(io, std::string(info.name) + ": " + error + " (try 'kordedit " + std::string(info.name) +
                        " --help')");
    return kUsageError;
  }
  if (parsed.has_value(kFolderOption.key)) {
    const std::string folder(parsed.value_or(kFolderOption.key, ""));
    if (::chdir(folder.c_str()) != 0) {
      return folder_refused(args, io, info.name,
                            "cannot change to the folder '" + folder + "': " + std::strerror(errno));
    }
  }
  return run(args, io);
}

struct Command {
  const CommandInfo& info;
  int (*start)(const ParsedArguments&, const CommandIo&);
};

// A command's table entry. Its body plugs in as `run`: `int run_NAME(const
// NAMEArguments&, const CommandIo&)`, called in the -C folder; its return value is
// the exit status.
template <const CommandInfo& info, typename Arguments, ParseFunction<Arguments> parse,
          RunFunction<Arguments> run>
constexpr Command command() {
  return {info, start<info, Arguments, parse, run>};
}

const std::array kCommands{
    command<kCheckCommand, CheckArguments, parse_check_arguments, run_check>(),
    command<kRenderCommand, RenderArguments, parse_render_arguments, run_render>(),
    command<kExportCommand, ExportArguments, parse_export_arguments, run_export>(),
    command<kImportCommand, ImportArguments, parse_import_arguments, run_import>(),
    command<kShowCommand, ShowArguments, parse_show_arguments, run_show>(),
};

const Command* find_command(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.info.name == name) {
      return &command;
    }
  }
  return nullptr;
}

// The synopsis of a command, one "kordedit NAME ..." per form, the first after
// `first`, the others lined up under it; a line that starts with a space goes on
// with the form above it.
std::string synopsis_lines(const CommandInfo& info, std::string_view first) {
  const std::string command = "kordedit " + std::string(info.name) + " ";
  std::string text;
  std::string_view rest = info.synopsis;
  bool is_first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    if (line.starts_with(' ')) {
      text += std::string(first.size() + command.size() - 1, ' ') + std::string(line) + "\n";
    } else {
      text += (is_first ? std::string(first) : std::string(first.size(), ' ')) + command + std::string(line) +
              "\n";
    }
    is_first = false;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return text;
}

}  // namespace

bool is_command(std::string_view word) { return find_command(word) != nullptr; }

std::string commands_overview() {
  std::size_t width = 0;
  for (const Command& command : kCommands) {
    width = std::max(width, command.info.name.size());
  }
  std::string text;
  for (const Command& command : kCommands) {
    const CommandInfo& info = command.info;
    text += "  " + std::string(info.name) + std::string(width + 2 - info.name.size(), ' ') +
            std::string(info.summary) + "\n";
  }
  return text;
}

std::string command_help(std::string_view name) {
  const Command* command = find_command(name);
  if (command == nullptr) {
    return "";
  }
  const CommandInfo& info = command->info;
  return synopsis_lines(info, "Usage: ") + "\n" + std::string(info.description) + "\nOptions:\n" +
         format_options(info.options) + "\nSee kordedit(1).\n";
}

int run_command(std::span<const std::string_view> args, const CommandIo& io) {
  const Command* command = args.empty() ? nullptr : find_command(args[0]);
  if (command == nullptr) {
    print_error(io, "no such command (try 'kordedit --help')");
    return kUsageError;
  }
  const CommandInfo& info = command->info;
  ParsedArguments parsed;
  std::string error;
  int status = kSuccess;
  const bool parsed_well = parse_arguments(args.subspan(1), info.options, parsed, error);
  if (parsed.help) {
    const std::string help = command_help(info.name);
    std::fwrite(help.data(), 1, help.size(), io.out);
  } else if (!parsed_well) {
    print_error(io, std::string(info.name) + ": " + error + " (try 'kordedit " + std::string(info.name) +
                        " --help')");
    status = kUsageError;
  } else {
    status = command->start(parsed, io);
  }
  errno = 0;
  if (std::fflush(io.out) != 0 || std::ferror(io.out) != 0) {
    print_error(io, std::string("cannot write to standard output: ") +
                        (errno != 0 ? std::strerror(errno) : "write error"));
    return kFailure;
  }
  return status;
}

}  // namespace kord::commands
