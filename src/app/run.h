// One run of the program on a terminal and a file service: start-up, the main
// menu with the five editors, and the exit code.
#pragma once

#include <chrono>

#include "platform/files/file_service.h"
#include "platform/files/listing_file.h"
#include "platform/screen/terminal.h"

namespace kord {

struct RunOptions {
  // The command that prints a "PRN" listing, an absolute path; tests put a stand-in
  // here. None: lp, or lpr when there is no lp, from the absolute folders of PATH.
  const char* printer_command = nullptr;
  // How long the printer command may take.
  std::chrono::milliseconds printer_time_limit = kPrinterTimeLimit;
  // The first save of each game file in the run copies it to NAME~ first
  // (--no-backup: no copy).
  bool backup = true;
};

// Runs until end_run and returns the exit code: the last file status, never 0 for
// a failure.
int run(Terminal& terminal, FileService& files, const RunOptions& options = {});

// The process exit code of a file status.
int exit_code_of(int file_status);

}  // namespace kord
