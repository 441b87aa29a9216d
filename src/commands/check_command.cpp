// `kordedit check`: its arguments, and the checks of the game files.
#include "commands/check_command.h"

namespace kord::commands {

bool parse_check_arguments(const ParsedArguments& parsed, CheckArguments& args, std::string& error) {
  for (const std::string& operand : parsed.operands) {
    if (!is_map_number(operand)) {
      error = bad_map_number(operand);
      return false;
    }
    args.maps.push_back(operand);
  }
  args.json = parsed.has_flag("json");
  args.strict = parsed.has_flag("strict");
  return true;
}

int run_check(const CheckArguments& /*args*/, const CommandIo& io) {
  // NOT BUILT YET: the checks come with the formats library. Until then check
  // refuses to run rather than report a folder as sound.
  print_error(io, "check is not built yet");
  return kFailure;
}

}  // namespace kord::commands
