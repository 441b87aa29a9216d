// Session tests: the whole program in-process, on the scripted terminal, in a fresh
// temporary directory that is the current directory while the test runs.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/files/listing_file.h"
#include "platform/screen/screen_record.h"
#include "platform/screen/scripted_terminal.h"
#include "support/bytes.h"

namespace kord::test {

// The kinds of call of the file service that a test can count and make fail.
enum class Call : unsigned char { file_exists, open, details, read, backup, write, flush, close };
constexpr std::size_t kCallKinds = 8;
// The call's name: "file_exists", "open", "details", ... "close".
std::string_view call_name(Call call);

// One call made on the file service, as the run made it.
struct CallRecord {
  Call call = Call::file_exists;
  std::string file;                // the name opened, or that of the open file the call is on
  bool listing = false;            // a call on a listing (its open, writes and close)
  OpenMode mode = OpenMode::read;  // of an open of a game file
  int status = 0;                  // what the call returned
  std::uint64_t offset = 0;        // of a read or a write
  Bytes bytes;                     // what a write that went through wrote
};

// The POSIX file service with call counts and injected failures: the n-th call of a
// kind (counted from 1 over the whole run), or every one from some moment on, fails
// with a chosen status. A failed call does nothing, except a close, which releases
// the handle as close does whatever it reports. A flush checks its handle only: the
// bytes written are in the files for the test to read either way. A listing counts as the game's files
// do: its open (of a name or of a spool file) is an open, each of its lines a write,
// its end a close.
class CountingFileService final : public FileService {
 public:
  int file_exists(std::string_view name, FileDetails& details) override;
  int open_file(std::string_view name, OpenMode mode, int& handle) override;
  // EACCES for a name that refuse_writing refuses, otherwise as the POSIX service says.
  int write_access(std::string_view name) override;
  int handle_details(int handle, FileDetails& details) override;
  int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) override;
  int write_file(int handle, std::uint64_t offset, std::uint32_t count, const std::uint8_t* buffer) override;
  int flush_file(int handle) override;
  int close_file(int handle) override;
  int back_up_file(std::string_view name, int handle) override;
  // The marks of a save under way are put, found and removed on the folder, uncounted
  // and never failed; the puts and removals are kept in `marks`.
  int put_save_mark(std::string_view name, SaveMark mark) override;
  int find_save_mark(std::string_view name, SaveMark& mark) override;
  int remove_save_mark(std::string_view name) override;
  int open_listing(std::string_view name, int& handle) override;
  int open_spool(std::string_view folder, std::string& name, int& handle) override;
  int remove_file(std::string_view name) override;

  // The n-th call of that kind kills the process at once (SIGKILL) before it is made,
  // as a crash would: for a test that runs the session in a child process.
  void kill_at(Call call, int nth) { kill_ = {.call = call, .nth = nth}; }

  // The n-th call of that kind, counted from 1 over the whole run, fails with `status`.
  void fail(Call call, int nth, int status) { faults_[index(call)] = {.nth = nth, .status = status}; }
  // Every call of that kind from now on fails with `status` (as root no file
  // permission stops an open, nor a folder's a backup copy, so a test that needs one to
  // fail says so here).
  void fail_every(Call call, int status) { faults_[index(call)] = {.every = true, .status = status}; }
  // The calls of that kind go through again.
  void stop_failing(Call call) { faults_[index(call)] = {}; }
  // From now on every open of `name` (of any file when it is empty) for reading and
  // writing fails with EACCES, as for a file without write permission, which does not
  // stop root.
  void refuse_writing(std::string name = "") { refused_writing_ = std::move(name), refusing_writing_ = true; }
  // From now on an open of `name` opens `path` instead, as if another program had put
  // that file in its place between the look-up and the open.
  void open_instead(std::string name, std::string path) {
    instead_of_ = std::move(name), instead_ = std::move(path);
  }

  // The calls made so far of one kind: one of the counts below.
  int count(Call call) const { return this->*kCounts[index(call)]; }

  int exists_calls = 0, opens = 0, reads = 0, writes = 0, flushes = 0, closes = 0;
  int read_write_opens = 0;  // of the opens, those asked for reading and writing
  int details_calls = 0;
  int backup_calls = 0;
  // The calls on open files, in order, one letter each: o open, r read, w write,
  // f flush, c close, b backup copy.
  std::string calls;
  // Every call, in order.
  std::vector<CallRecord> trace;
  int open_handles = 0;              // opened and not yet closed
  std::vector<std::string> removed;  // the files removed, in order
  // The backup copies asked for, in order: of which file, after how many writes.
  struct BackupCall {
    std::string name;
    int writes_before = 0;
    friend bool operator==(const BackupCall&, const BackupCall&) = default;
  };
  std::vector<BackupCall> backups;
  // The marks put and removed, in order, with the writes and closes made before each.
  enum class MarkCall : unsigned char { put, remove };
  struct MarkRecord {
    MarkCall call;
    std::string name;
    SaveMark mark;
    int writes_before = 0;
    int closes_before = 0;
    int status = 0;
  };
  std::vector<MarkRecord> marks;

 private:
  struct Kill {
    Call call = Call::write;
    int nth = 0;
  };
  Kill kill_;
  struct Fault {
    int nth = 0;
    bool every = false;
    int status = 0;
  };
  struct OpenFile {
    std::string name;
    bool listing;
  };
  static std::size_t index(Call call) { return static_cast<std::size_t>(call); }
  static constexpr std::array<int CountingFileService::*, kCallKinds> kCounts{
      &CountingFileService::exists_calls,  &CountingFileService::opens,
      &CountingFileService::details_calls, &CountingFileService::reads,
      &CountingFileService::backup_calls,  &CountingFileService::writes,
      &CountingFileService::flushes,       &CountingFileService::closes};
  // Counts a call and records it: the injected status when this call is to fail, 0
  // otherwise.
  int begin(Call call, CallRecord record);
  // Stores the status of the call begun last and passes it on.
  int end(int status);
  CallRecord on_handle(Call call, int handle, std::uint64_t offset = 0) const;
  // Counts an open and passes on the injected failure or else what `open` gives.
  template <typename Open>
  int counted_open(CallRecord record, int& handle, Open open);

  PosixFileService posix_;
  std::array<Fault, kCallKinds> faults_{};
  std::map<int, OpenFile> open_files_;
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
  // The same for a script that may go on past the end of the run: a check queued
  // after a key whose fault ends the run is never reached.
  int run_until_it_ends();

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
