// A game file that a command could not read, as check and render report it.
#pragma once

#include <string>
#include <string_view>

#include "formats/game_file_io.h"

namespace kord::commands {

// A stable name for the step that failed: "cannot_find", "cannot_open", "read_error",
// "cannot_close", "too_large".
std::string_view read_failure_kind(formats::FileStep step);

// Why: "not a regular file", the size of a file too large to be a game file, or the
// system's words for the status ("No such file or directory").
std::string read_failure_reason(const formats::FileRead& read);

}  // namespace kord::commands
