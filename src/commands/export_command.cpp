// `kordedit export`: its arguments.
#include "commands/export_command.h"

namespace kord::commands {

bool parse_export_arguments(const ParsedArguments& parsed, ExportArguments& args, std::string& error) {
  args.lists = parsed.has_flag("lists");
  if (args.lists) {
    if (!parsed.operands.empty()) {
      error = "--lists writes the lists, not a map: give a MAP or --lists, not both";
      return false;
    }
  } else {
    if (parsed.operands.size() != 1) {
      error = parsed.operands.empty() ? "which map? Give its number (map 5 is 005), or --lists"
                                      : "one map at a time, not " + std::to_string(parsed.operands.size());
      return false;
    }
    if (!is_map_number(parsed.operands[0])) {
      error = bad_map_number(parsed.operands[0]);
      return false;
    }
    args.map = parsed.operands[0];
  }
  const std::string_view output = parsed.value_or("output", "");
  if (output == kStandardOutput) {
    args.output = kStandardOutput;
    return true;
  }
  args.output = from_start_folder(!output.empty() ? std::string(output)
                                  : args.lists    ? std::string("lists.json")
                                                  : "map" + args.map + ".json");
  return true;
}

}  // namespace kord::commands
