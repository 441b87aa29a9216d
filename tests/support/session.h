// Session tests: the whole program in-process, on the scripted terminal, in a fresh
// temporary directory that is the current directory while the test runs.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/files/listing_file.h"
#include "platform/screen/scripted_terminal.h"
#include "support/bytes.h"

namespace kord::test {

// The POSIX file service with call counts and an injected failure: the n-th read or
// write (counted from 1 over the whole run) fails with the given status. A listing
// counts as the game's files do: its open (of a name or of a spool file) is an
// open, each of its lines a write, its end a close.
class CountingFileService final : public FileService {
 public:
  int file_exists(std::string_view name, FileDetails& details) override;
  int open_file(std::string_view name, OpenMode mode, int& handle) override;
  int handle_details(int handle, FileDetails& details) override;
  int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) override;
  int write_file(int handle, std::uint64_t offset, std::uint32_t count, const std::uint8_t* buffer) override;
  int flush_file(int handle) override;
  int close_file(int handle) override;
  int back_up_file(std::string_view name, int handle) override;
  int open_listing(std::string_view name, int& handle) override;
  int open_spool(std::string_view folder, std::string& name, int& handle) override;
  int remove_file(std::string_view name) override;

  void fail_transfer(int nth, int status) { fail_at_ = nth, fail_status_ = status; }
  // The n-th write alone (counted from 1 over the whole run) fails with `status`.
  void fail_write(int nth, int status) { fail_write_at_ = nth, fail_write_status_ = status; }
  void fail_close(int status) { close_status_ = status; }
  // Every flush from now on fails with `status`.
  void fail_flush(int status) { flush_status_ = status; }
  // Every backup copy from now on fails with `status` and writes nothing, as in a
  // read-only folder (which does not stop root).
  void fail_backup(int status) { backup_status_ = status; }
  // Every open from now on fails with `status` (as root no file permission stops one).
  void fail_open(int status) { open_status_ = status; }
  // From now on every open of `name` (of any file when it is empty) for reading and
  // writing fails with EACCES, as for a file without write permission, which does not
  // stop root.
  void refuse_writing(std::string name = "") { refused_writing_ = std::move(name), refusing_writing_ = true; }
  // From now on an open of `name` opens `path` instead, as if another program had put
  // that file in its place between the look-up and the open.
  void open_instead(std::string name, std::string path) {
    instead_of_ = std::move(name), instead_ = std::move(path);
  }

  int exists_calls = 0, opens = 0, reads = 0, writes = 0, flushes = 0, closes = 0;
  int read_write_opens = 0;  // of the opens, those asked for reading and writing
  int details_calls = 0;
  // The calls on open files, in order, one letter each: o open, r read, w write,
  // f flush, c close, b backup copy.
  std::string calls;
  int open_handles = 0;              // opened and not yet closed
  std::vector<std::string> removed;  // the files removed, in order
  // The backup copies asked for, in order: of which file, after how many writes.
  struct BackupCall {
    std::string name;
    int writes_before = 0;
    friend bool operator==(const BackupCall&, const BackupCall&) = default;
  };
  std::vector<BackupCall> backups;

 private:
  // Counts an open and passes on the injected failure or else what `open` gives.
  template <typename Open>
  int counted_open(int& handle, Open open);

  PosixFileService posix_;
  int transfers_ = 0;
  int fail_at_ = 0;
  int fail_status_ = 0;
  int fail_write_at_ = 0;
  int fail_write_status_ = 0;
  int close_status_ = 0;
  int flush_status_ = 0;
  int open_status_ = 0;
  int backup_status_ = 0;
  bool refusing_writing_ = false;
  std::string refused_writing_;
  std::string instead_of_;
  std::string instead_;
};

// Makes a temporary directory the current one for its lifetime.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

class Session {
 public:
  Session();

  ScriptedTerminal terminal;
  CountingFileService files;

  // Runs the program until the run ends and returns its exit code.
  int run();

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

}  // namespace kord::test
