// A file service that hands every call to the POSIX one, for test services that
// watch or change only a few calls.
#pragma once

#include <string>

#include "platform/files/file_service.h"

namespace kord::test {

class ForwardingFileService : public FileService {
 public:
  int file_exists(std::string_view name, FileDetails& details) override {
    return posix_.file_exists(name, details);
  }
  int open_file(std::string_view name, OpenMode mode, int& handle) override {
    return posix_.open_file(name, mode, handle);
  }
  int write_access(std::string_view name) override { return posix_.write_access(name); }
  int handle_details(int handle, FileDetails& details) override {
    return posix_.handle_details(handle, details);
  }
  int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) override {
    return posix_.read_file(handle, offset, count, buffer);
  }
  int write_file(int handle, std::uint64_t offset, std::uint32_t count, const std::uint8_t* buffer) override {
    return posix_.write_file(handle, offset, count, buffer);
  }
  int flush_file(int handle) override { return posix_.flush_file(handle); }
  int close_file(int handle) override { return posix_.close_file(handle); }
  int back_up_file(std::string_view name, int handle) override { return posix_.back_up_file(name, handle); }
  int put_save_mark(std::string_view name, SaveMark mark) override {
    return posix_.put_save_mark(name, mark);
  }
  int find_save_mark(std::string_view name, SaveMark& mark) override {
    return posix_.find_save_mark(name, mark);
  }
  int remove_save_mark(std::string_view name) override { return posix_.remove_save_mark(name); }
  int open_listing(std::string_view name, int& handle) override { return posix_.open_listing(name, handle); }
  int open_spool(std::string_view folder, std::string& name, int& handle) override {
    return posix_.open_spool(folder, name, handle);
  }
  int remove_file(std::string_view name) override { return posix_.remove_file(name); }

 private:
  // One instance serves every call, so a handle from open_file, open_listing or open_spool goes
  // back to the object that issued it.
  PosixFileService posix_;
};

}  // namespace kord::test
