// The words for a failed read of a game file.
#include "commands/file_reading.h"

#include <cstring>

#include "formats/number_text.h"

namespace kord::commands {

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
  // The step decides here, before the status is looked at, because the message needs the size.
  if (read.outcome.failed == formats::FileStep::too_large) {
    return formats::with_thousands(static_cast<long long>(read.details.size)) +
           " bytes, more than a game file can hold (" + formats::with_thousands(formats::kMaxGameFileSize) +
           ")";
  }
  // This status has its own wording and must be caught before strerror, which explains system
  // error numbers.
  if (read.outcome.status == kNotRegularFile) {
    return "not a regular file";
  }
  return std::strerror(read.outcome.status);
}

}  // namespace kord::commands
