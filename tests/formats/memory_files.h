// A file service over files held in memory, for the formats tests: it logs every call
// and can fail the n-th call of one kind with a chosen status.
#pragma once

#include <cerrno>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "support/bytes.h"

namespace kord::test {

class MemoryFiles final : public FileService {
 public:
  enum class Op : unsigned char { exists, open, details, read, write, flush, close, backup };

  struct Call {
    Op op;
    std::uint64_t offset = 0;
    std::uint32_t count = 0;
    friend bool operator==(const Call&, const Call&) = default;
  };

  int file_exists(std::string_view name, FileDetails& details) override;
  // A name in read_only opens for reading only; EACCES for reading and writing.
  int open_file(std::string_view name, OpenMode mode, int& handle) override;
  // EACCES for a name in read_only, ENOENT for one not in files.
  int write_access(std::string_view name) override {
    return !files.contains(std::string(name)) ? ENOENT : read_only.contains(std::string(name)) ? EACCES : 0;
  }
  // Regular files, one inode each in the order of their first look-up; every write
  // moves the modification time on.
  int handle_details(int handle, FileDetails& details) override;
  int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) override;
  int write_file(int handle, std::uint64_t offset, std::uint32_t count, const std::uint8_t* buffer) override;
  int flush_file(int handle) override;
  int close_file(int handle) override;
  // The open file's bytes as they are, to files[name + "~"].
  int back_up_file(std::string_view name, int handle) override;
  // The layouts' reads and writes make no save of an editor, and so no mark.
  int put_save_mark(std::string_view, SaveMark) override { return ENOTSUP; }
  int find_save_mark(std::string_view, SaveMark& mark) override { return mark = SaveMark::none, 0; }
  int remove_save_mark(std::string_view) override { return ENOTSUP; }
  // Listings are no game files: the layouts never write one.
  int open_listing(std::string_view, int&) override { return ENOTSUP; }
  int open_spool(std::string_view, std::string&, int&) override { return ENOTSUP; }
  int remove_file(std::string_view) override { return ENOTSUP; }

  // The `nth` call (from 1) of `op` fails with `status`, and does nothing else.
  void fail(Op op, int nth, int status) { failure_ = {op, nth, status}; }

  std::map<std::string, Bytes> files;
  std::set<std::string> read_only;
  std::vector<Call> calls;
  int open_handles = 0;

 private:
  struct Failure {
    Op op;
    int nth = 0;
    int status = 0;
  };
  // Logs the call; returns the injected status when this call is to fail.
  int log(Op op, std::uint64_t offset = 0, std::uint32_t count = 0);

  Failure failure_{Op::exists, 0, 0};
  std::map<Op, int> made_;
  FileDetails details_of(const std::string& name);

  std::map<int, std::string> handles_;
  std::map<std::string, std::uint64_t> inodes_;
  std::map<std::string, std::int64_t> writes_;
  int next_handle_ = 3;
};

}  // namespace kord::test
