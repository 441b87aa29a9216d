// One run of the program on a terminal and a file service: start-up, the main
// menu with the five editors, and the exit code.
#pragma once

#include "platform/files/file_service.h"
#include "platform/screen/terminal.h"

namespace kord {

class ListingFile;

struct RunOptions {
  // The command that prints a "PRN" listing; tests put a stand-in here.
  const char* printer_command = "lp";
};

// Runs until end_run and returns the exit code: the last file status, never 0 for
// a failure.
int run(Terminal& terminal, FileService& files, const RunOptions& options = {});

// The process exit code of a file status.
int exit_code_of(int file_status);

}  // namespace kord
