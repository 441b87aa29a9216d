// The session test harness.
#include "support/session.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "app/run.h"

namespace kord::test {

int CountingFileService::file_exists(std::string_view name, FileDetails& details) {
  ++exists_calls;
  return posix_.file_exists(name, details);
}

int CountingFileService::open_file(std::string_view name, int& handle) {
  ++opens;
  if (open_status_ != 0) {
    return open_status_;
  }
  const int status = posix_.open_file(name, handle);
  open_handles += status == 0 ? 1 : 0;
  return status;
}

int CountingFileService::read_file(int handle, std::uint64_t offset, std::uint32_t count,
                                   std::uint8_t* buffer) {
  ++reads;
  if (++transfers_ == fail_at_) {
    return fail_status_;
  }
  return posix_.read_file(handle, offset, count, buffer);
}

int CountingFileService::write_file(int handle, std::uint64_t offset, std::uint32_t count,
                                    const std::uint8_t* buffer) {
  ++writes;
  if (++transfers_ == fail_at_) {
    return fail_status_;
  }
  return posix_.write_file(handle, offset, count, buffer);
}

int CountingFileService::close_file(int handle) {
  ++closes;
  --open_handles;
  const int status = posix_.close_file(handle);
  return close_status_ != 0 ? close_status_ : status;
}

TempDir::TempDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kordedit-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary directory");
  }
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

Session::Session() = default;

int Session::run() {
  RunOptions options;
  options.printer_command = printer_command_.c_str();
  const int code = kord::run(terminal, files, options);
  // A run that ended early would skip the checks still queued: that must fail.
  EXPECT_EQ(terminal.keys_left(), 0u) << "the run ended before the script did";
  return code;
}

void Session::open_editor(std::string_view map_number, int function_key) {
  terminal.type(map_number);
  terminal.function(function_key);
}

std::filesystem::path Session::install_fake_printer(bool succeeds) {
  const std::filesystem::path printed = dir_.path() / "printed.txt";
  const std::filesystem::path script = dir_.path() / "fake-lp";
  std::ofstream out(script);
  out << "#!/bin/sh\n"
      << "[ \"$1\" = \"--\" ] || exit 9\n"
      << (succeeds ? "cp \"$2\" '" + printed.string() + "'\n"
                   : "echo 'lp: no default destination' >&2; exit 1\n");
  out.close();
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  printer_command_ = script.string();
  return printed;
}

}  // namespace kord::test
