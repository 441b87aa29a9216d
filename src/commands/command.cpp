// What the commands share: map numbers, names from the start folder and the words for
// a failed read of a game file.
#include "commands/command.h"

#include <cstring>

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
  // The error_code overload reports failure as an empty path instead of throwing; the name is then
  // used as given.
  std::error_code ignored;
  std::filesystem::path path = std::filesystem::absolute(name, ignored);
  return path.empty() ? std::filesystem::path(name) : path;
}

std::string_view read_failure_kind(formats::FileStep step) {
  using formats::FileStep;
  switch (step) {
    case FileStep::find:
      return "cannot_find";
    case FileStep::open:
      return "cannot_open";
    case FileStep::read:
      return "read_error";
    case FileStep::close:
      return "cannot_close";
    case FileStep::too_large:
      return "too_large";
    case FileStep::none:
    case FileStep::read_only:
      break;  // no read fails so
  }
  return "file_error";
}

std::string read_failure_reason(const formats::FileRead& read) {
  if (read.outcome.failed == formats::FileStep::too_large) {
    return formats::with_thousands(static_cast<long long>(read.details.size)) +
           " bytes, more than a game file can hold (" + formats::with_thousands(formats::kMaxGameFileSize) +
           ")";
  }
  if (read.outcome.status == kNotRegularFile) {
    return "not a regular file";
  }
  return std::strerror(read.outcome.status);
}

}  // namespace kord::commands
