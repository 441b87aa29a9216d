// Session tests: the whole program in-process, on the scripted terminal, in a fresh
// temporary directory that is the current directory while the test runs.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/files/listing_file.h"
#include "platform/screen/screen_record.h"
#include "platform/screen/scripted_terminal.h"
#include "support/bytes.h"
#include "support/counting_file_service.h"
#include "support/temp_dir.h"

namespace kord::test {

class Session {
 public:
  Session();

  ScriptedTerminal terminal;
  CountingFileService files;

  // Runs the program until the run ends and returns its exit code.
  int run();
  // The same for a script that may go on past the end of the run: a check queued
  // after a key whose fault ends the run is never reached.
  int run_until_it_ends();
  // The usual end of a test: Esc on the menu, and the run ends with exit code 0. A
  // failure names the line of the test that called it (std::source_location is not in
  // every standard library the build supports; both compilers give these built-ins).
  void end_with_esc(const char* file = __builtin_FILE(), int line = __builtin_LINE());

  // Types a map number over the menu's field and presses a function key.
  void open_editor(std::string_view map_number, int function_key);

  std::filesystem::path file(std::string_view name) const { return dir_.path() / name; }
  void write(std::string_view name, const Bytes& bytes) const { write_bytes(file(name), bytes); }
  Bytes read(std::string_view name) const { return read_bytes(file(name)); }
  // A stand-in printer command that copies the listing it is given to the returned
  // path; it takes one argument, the listing's absolute name, as lp and lpr do.
  std::filesystem::path install_fake_printer(bool succeeds = true);
  // A printer command that runs `body` as a shell script; "$1" is the listing.
  void install_printer_script(std::string_view body);
  // Empty: the program's own choice of lp or lpr on PATH.
  const std::string& printer_command() const { return printer_command_; }
  std::chrono::milliseconds printer_time_limit = kPrinterTimeLimit;
  bool backup = true;  // false: the run of --no-backup

 private:
  TempDir dir_;
  std::string printer_command_;
};

// Sets an environment variable for its lifetime (unsets it for nullptr) and puts
// the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Writes an executable shell script.
void write_script(const std::filesystem::path& path, std::string_view body);

// The 25 lines of the screen as the terminal shows them now, line 1 first.
std::vector<std::string> screen_lines(const ScriptedTerminal& terminal);

}  // namespace kord::test
