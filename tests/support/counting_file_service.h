// The POSIX file service with each call counted and recorded, and failures injected
// where a test asks: the one file service the tests use to watch and fail file calls.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_service.h"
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
  std::uint32_t count = 0;         // the bytes a read or a write asked for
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
  // From now on every open of `name`, for reading or for writing, fails with `status`,
  // counted as an open.
  void refuse_open(std::string name, int status) {
    refused_open_ = std::move(name), refused_open_status_ = status;
  }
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
  std::string refused_open_;
  int refused_open_status_ = 0;
  std::string instead_of_;
  std::string instead_;
};

}  // namespace kord::test
