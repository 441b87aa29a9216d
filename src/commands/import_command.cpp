// `kordedit import`: its arguments.
#include "commands/import_command.h"

namespace kord::commands {

bool parse_import_arguments(const ParsedArguments& parsed, ImportArguments& args, std::string& error) {
  if (parsed.operands.size() != 1) {
    error = parsed.operands.empty() ? "which document? Give the file that export wrote"
                                    : "one document at a time, not " + std::to_string(parsed.operands.size());
    return false;
  }
  args.file = from_start_folder(parsed.operands[0]);
  return true;
}

}  // namespace kord::commands
