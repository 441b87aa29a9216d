// The session test harness.
#include "support/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

template <typename Open>
int CountingFileService::counted_open(int& handle, Open open) {
  ++opens;
  calls += 'o';
  if (open_status_ != 0) {
    return open_status_;
  }
  const int status = open(handle);
  open_handles += status == 0 ? 1 : 0;
  return status;
}

int CountingFileService::open_file(std::string_view name, OpenMode mode, int& handle) {
  read_write_opens += mode == OpenMode::read_write ? 1 : 0;
  const bool refused = mode == OpenMode::read_write && refusing_writing_ &&
                       (refused_writing_.empty() || name == refused_writing_);
  const std::string_view opened = !instead_of_.empty() && name == instead_of_ ? instead_ : name;
  return counted_open(handle, [&](int& h) { return refused ? EACCES : posix_.open_file(opened, mode, h); });
}

int CountingFileService::handle_details(int handle, FileDetails& details) {
  ++details_calls;
  return posix_.handle_details(handle, details);
}

int CountingFileService::open_listing(std::string_view name, int& handle) {
  return counted_open(handle, [&](int& h) { return posix_.open_listing(name, h); });
}

int CountingFileService::open_spool(std::string_view folder, std::string& name, int& handle) {
  return counted_open(handle, [&](int& h) { return posix_.open_spool(folder, name, h); });
}

int CountingFileService::remove_file(std::string_view name) {
  removed.emplace_back(name);
  return posix_.remove_file(name);
}

int CountingFileService::read_file(int handle, std::uint64_t offset, std::uint32_t count,
                                   std::uint8_t* buffer) {
  ++reads;
  calls += 'r';
  if (++transfers_ == fail_at_) {
    return fail_status_;
  }
  return posix_.read_file(handle, offset, count, buffer);
}

int CountingFileService::write_file(int handle, std::uint64_t offset, std::uint32_t count,
                                    const std::uint8_t* buffer) {
  ++writes;
  calls += 'w';
  if (++transfers_ == fail_at_) {
    return fail_status_;
  }
  if (writes == fail_write_at_) {
    return fail_write_status_;
  }
  return posix_.write_file(handle, offset, count, buffer);
}

int CountingFileService::flush_file(int handle) {
  ++flushes;
  calls += 'f';
  const int status = posix_.flush_file(handle);
  return flush_status_ != 0 ? flush_status_ : status;
}

int CountingFileService::close_file(int handle) {
  ++closes;
  calls += 'c';
  --open_handles;
  const int status = posix_.close_file(handle);
  return close_status_ != 0 ? close_status_ : status;
}

int CountingFileService::back_up_file(std::string_view name, int handle) {
  backups.push_back({std::string(name), writes});
  calls += 'b';
  return backup_status_ != 0 ? backup_status_ : posix_.back_up_file(name, handle);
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
  options.printer_command = printer_command_.empty() ? nullptr : printer_command_.c_str();
  options.printer_time_limit = printer_time_limit;
  options.backup = backup;
  const int code = kord::run(terminal, files, options);
  // A run that ended early would skip the checks still queued: that must fail.
  EXPECT_EQ(terminal.keys_left(), 0u) << "the run ended before the script did";
  return code;
}

void Session::open_editor(std::string_view map_number, int function_key) {
  terminal.type(map_number);
  terminal.press(function_key);
}

std::filesystem::path Session::install_fake_printer(bool succeeds) {
  const std::filesystem::path printed = dir_.path() / "printed.txt";
  install_printer_script(succeeds ? "cp \"$1\" '" + printed.string() + "'\n"
                                  : "echo 'lp: no default destination' >&2; exit 1\n");
  return printed;
}

void Session::install_printer_script(std::string_view body) {
  const std::filesystem::path script = dir_.path() / "fake-lp";
  write_script(script, "[ $# = 1 ] || exit 9\ncase \"$1\" in /*) ;; *) exit 9 ;; esac\n" + std::string(body));
  printer_command_ = script.string();
}

void write_script(const std::filesystem::path& path, std::string_view body) {
  std::ofstream out(path);
  out << "#!/bin/sh\n" << body;
  out.close();
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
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

}  // namespace kord::test
