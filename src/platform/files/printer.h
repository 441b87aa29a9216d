// The printer command that takes a listing under the name "PRN": found on the absolute
// folders of PATH only, and run on the spool file without a shell, under a time limit.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kord {

// The folder for spool files: TMPDIR when it is an absolute folder, else /tmp. An
// absolute spool name can never be taken for an option by the printer command.
std::string spool_folder();

// Runs `command path` without a shell, its output captured, for at most `limit`.
// True when it exited 0 in time. A termination signal stops it at once; the run
// then ends at its next wait for a key.
bool run_printer(const std::string& command, const std::string& path, std::chrono::milliseconds limit,
                 std::string& output);

// The absolute path of the first of `commands` that is an executable file: an
// absolute command as it is, a bare name looked for in the absolute folders of
// `path_variable` only (an empty, "." or other relative entry is skipped; no PATH
// means the system's default one). Empty when there is none.
std::string find_printer_command(const std::vector<std::string>& commands, const char* path_variable);

}  // namespace kord
