// `kordedit check`: its arguments, and the check of the current folder.
#include "commands/check_command.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "formats/number_text.h"

namespace kord::commands {

bool parse_check_arguments(const ParsedArguments& parsed, CheckArguments& args, std::string& error) {
  for (const std::string& operand : parsed.operands) {
    if (!formats::is_decimal3(operand)) {
      error = bad_map_number(operand);
      return false;
    }
    args.maps.push_back(operand);
  }
  args.json = parsed.has_flag("json");
  args.strict = parsed.has_flag("strict");
  return true;
}

int run_check(const CheckArguments& args, const CommandIo& io) {
  std::vector<std::string> entries;
  std::error_code failure;
  for (std::filesystem::directory_iterator it(".", failure), end; !failure && it != end;
       it.increment(failure)) {
    entries.push_back(it->path().filename().string());
  }
  if (failure) {
    return check_cannot_run(args, io, "cannot read the folder: " + failure.message());
  }
  std::sort(entries.begin(), entries.end());
  PosixFileService files;
  const CheckReport report = check_folder(files, entries, args.maps);
  std::string error;
  const bool written = args.json
                           ? write_json(io, kStandardOutput, report_document(report, args.strict), error)
                           : write_document(io, kStandardOutput, report_lines(report), error);
  if (!written) {
    print_error(io, "check: " + error);
    return kFailure;
  }
  return check_status(report, args.strict);
}

int check_cannot_run(const CheckArguments& args, const CommandIo& io, std::string_view reason) {
  print_error(io, "check: " + std::string(reason));
  std::string error;
  if (args.json && !write_json(io, kStandardOutput, cannot_run_document(reason, args.strict), error)) {
    print_error(io, "check: " + error);
  }
  return kCheckCannotRun;
}

}  // namespace kord::commands
