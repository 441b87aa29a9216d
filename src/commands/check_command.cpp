// `kordedit check`: its arguments.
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

}  // namespace kord::commands
