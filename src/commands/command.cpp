// What the commands share: map numbers and names from the start folder.
#include "commands/command.h"

#include "formats/number_text.h"

namespace kord::commands {

std::string bad_map_number(std::string_view text) {
  return "'" + std::string(text) + "' is not a map number: three digits, as on the menu (map 5 is 005)";
}

bool take_map_operand(const ParsedArguments& parsed, std::string_view missing, std::string& map,
                      std::string& error) {
  if (parsed.operands.size() != 1) {
    error = parsed.operands.empty() ? std::string(missing)
                                    : "one map at a time, not " + std::to_string(parsed.operands.size());
    return false;
  }
  if (!formats::is_decimal3(parsed.operands[0])) {
    error = bad_map_number(parsed.operands[0]);
    return false;
  }
  map = parsed.operands[0];
  return true;
}

std::filesystem::path from_start_folder(std::string_view name) {
  std::error_code ignored;
  std::filesystem::path path = std::filesystem::absolute(name, ignored);
  return path.empty() ? std::filesystem::path(name) : path;
}

}  // namespace kord::commands
