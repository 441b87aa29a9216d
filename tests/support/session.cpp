// The session test harness.
#include "support/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "app/run.h"

namespace kord::test {

Session::Session() = default;

int Session::run() {
  const int code = run_until_it_ends();
  // A run that ended early would skip the checks still queued: that must fail.
  EXPECT_EQ(terminal.keys_left(), 0u) << "the run ended before the script did";
  return code;
}

int Session::run_until_it_ends() {
  RunOptions options;
  // The pointer borrows from printer_command_, which must stay unchanged during the run.
  options.printer_command = printer_command_.empty() ? nullptr : printer_command_.c_str();
  options.printer_time_limit = printer_time_limit;
  options.backup = backup;
  return kord::run(terminal, files, options);
}

void Session::end_with_esc(const char* file, int line) {
  terminal.press(key::kEsc);
  EXPECT_EQ(run(), 0) << "ended at " << file << ":" << line;
}

void Session::open_editor(std::string_view map_number, int function_key) {
  terminal.type(map_number);
  terminal.press(function_key);
}

std::filesystem::path Session::install_fake_printer(bool succeeds) {
  const std::filesystem::path printed = dir_.path() / "printed.txt";
  // The quotes keep a path with spaces in one piece. With succeeds false nothing is copied, so the
  // returned path never comes to exist.
  install_printer_script(succeeds ? "cp \"$1\" '" + printed.string() + "'\n"
                                  : "echo 'lp: no default destination' >&2; exit 1\n");
  return printed;
}

void Session::install_printer_script(std::string_view body) {
  const std::filesystem::path script = dir_.path() / "fake-lp";
  // The guard exits with 9 unless there is exactly one argument and it starts with a slash, so a
  // wrong call shows as a printer failure.
  write_script(script, "[ $# = 1 ] || exit 9\ncase \"$1\" in /*) ;; *) exit 9 ;; esac\n" + std::string(body));
  printer_command_ = script.string();
}

void write_script(const std::filesystem::path& path, std::string_view body) {
  std::ofstream out(path);
  out << "#!/bin/sh\n" << body;
  // Closed before it is run: the text must be flushed, and Linux refuses to execute a file still
  // open for writing.
  out.close();
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // Copied before the change, since setenv may invalidate the pointer from getenv. The optional
  // keeps "unset" apart from "set to empty".
  if (const char* old = std::getenv(name)) {
    previous_ = old;
  }
  if (value != nullptr) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (previous_) {
    ::setenv(name_.c_str(), previous_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

std::vector<std::string> screen_lines(const ScriptedTerminal& terminal) {
  std::vector<std::string> lines;
  for (int line = 1; line <= 25; ++line) {
    lines.push_back(terminal.line(line));
  }
  return lines;
}

}  // namespace kord::test
