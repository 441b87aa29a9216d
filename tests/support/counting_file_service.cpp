#include "support/counting_file_service.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kord::test {

std::string_view call_name(Call call) {
  constexpr std::array<std::string_view, kCallKinds> kNames = {"file_exists", "open",  "details", "read",
                                                               "backup",      "write", "flush",   "close"};
  return kNames[static_cast<std::size_t>(call)];
}

namespace {

CallRecord record_of(Call call, std::string_view file, bool listing = false) {
  CallRecord record;
  record.call = call;
  record.file = file;
  record.listing = listing;
  return record;
}

}  // namespace

int CountingFileService::begin(Call call, CallRecord record) {
  const int nth = ++(this->*kCounts[index(call)]);
  if (kill_.nth == nth && kill_.call == call) {
    ::kill(::getpid(), SIGKILL);  // as a crash or a kill -9 ends a run: at once, nothing more done
  }
  trace.push_back(std::move(record));
  const Fault& fault = faults_[index(call)];
  return fault.every || nth == fault.nth ? fault.status : 0;
}

int CountingFileService::end(int status) {
  trace.back().status = status;
  return status;
}

CallRecord CountingFileService::on_handle(Call call, int handle, std::uint64_t offset) const {
  const auto open = open_files_.find(handle);
  CallRecord record = open != open_files_.end() ? record_of(call, open->second.name, open->second.listing)
                                                : record_of(call, "");
  record.offset = offset;
  return record;
}

int CountingFileService::file_exists(std::string_view name, FileDetails& details) {
  if (const int injected = begin(Call::file_exists, record_of(Call::file_exists, name))) {
    return end(injected);
  }
  return end(posix_.file_exists(name, details));
}

template <typename Open>
int CountingFileService::counted_open(CallRecord record, int& handle, Open open) {
  calls += 'o';
  const std::string name = record.file;
  const bool listing = record.listing;
  if (const int injected = begin(Call::open, std::move(record))) {
    return end(injected);
  }
  const int status = open(handle);
  if (status == 0) {
    ++open_handles;
    open_files_[handle] = {name, listing};
  }
  return end(status);
}

int CountingFileService::open_file(std::string_view name, OpenMode mode, int& handle) {
  read_write_opens += mode == OpenMode::read_write ? 1 : 0;
  const bool refused = mode == OpenMode::read_write && refusing_writing_ &&
                       (refused_writing_.empty() || name == refused_writing_);
  const std::string_view opened = !instead_of_.empty() && name == instead_of_ ? instead_ : name;
  CallRecord record = record_of(Call::open, name);
  record.mode = mode;
  return counted_open(std::move(record), handle, [&](int& h) {
    if (refused_open_status_ != 0 && name == refused_open_) {
      return refused_open_status_;
    }
    return refused ? EACCES : posix_.open_file(opened, mode, h);
  });
}

int CountingFileService::write_access(std::string_view name) {
  if (refusing_writing_ && (refused_writing_.empty() || name == refused_writing_)) {
    return EACCES;
  }
  return posix_.write_access(name);
}

int CountingFileService::handle_details(int handle, FileDetails& details) {
  if (const int injected = begin(Call::details, on_handle(Call::details, handle))) {
    return end(injected);
  }
  return end(posix_.handle_details(handle, details));
}

int CountingFileService::open_listing(std::string_view name, int& handle) {
  return counted_open(record_of(Call::open, name, true), handle,
                      [&](int& h) { return posix_.open_listing(name, h); });
}

int CountingFileService::open_spool(std::string_view folder, std::string& name, int& handle) {
  // The spool file's name is known once it is made.
  const int status = counted_open(record_of(Call::open, folder, true), handle,
                                  [&](int& h) { return posix_.open_spool(folder, name, h); });
  if (status == 0) {
    trace.back().file = name;
    open_files_[handle].name = name;
  }
  return status;
}

int CountingFileService::remove_file(std::string_view name) {
  removed.emplace_back(name);
  return posix_.remove_file(name);
}

int CountingFileService::read_file(int handle, std::uint64_t offset, std::uint32_t count,
                                   std::uint8_t* buffer) {
  calls += 'r';
  CallRecord record = on_handle(Call::read, handle, offset);
  record.count = count;
  if (const int injected = begin(Call::read, std::move(record))) {
    return end(injected);
  }
  return end(posix_.read_file(handle, offset, count, buffer));
}

int CountingFileService::write_file(int handle, std::uint64_t offset, std::uint32_t count,
                                    const std::uint8_t* buffer) {
  calls += 'w';
  CallRecord record = on_handle(Call::write, handle, offset);
  record.count = count;
  if (const int injected = begin(Call::write, std::move(record))) {
    return end(injected);
  }
  const int status = posix_.write_file(handle, offset, count, buffer);
  if (status == 0) {
    trace.back().bytes.assign(buffer, buffer + count);
  }
  return end(status);
}

int CountingFileService::flush_file(int handle) {
  calls += 'f';
  if (const int injected = begin(Call::flush, on_handle(Call::flush, handle))) {
    return end(injected);
  }
  // What a test sees of a file does not depend on its bytes being on the device, and a
  // sync for every save would take most of the time of the session tests; so a flush
  // of an open handle succeeds without one.
  return end(open_files_.contains(handle) ? 0 : EBADF);
}

int CountingFileService::close_file(int handle) {
  calls += 'c';
  const int injected = begin(Call::close, on_handle(Call::close, handle));
  --open_handles;
  open_files_.erase(handle);
  const int status = posix_.close_file(handle);
  return end(injected != 0 ? injected : status);
}

int CountingFileService::back_up_file(std::string_view name, int handle) {
  backups.push_back({std::string(name), writes});
  calls += 'b';
  if (const int injected = begin(Call::backup, on_handle(Call::backup, handle))) {
    return end(injected);
  }
  return end(posix_.back_up_file(name, handle));
}

int CountingFileService::put_save_mark(std::string_view name, SaveMark mark) {
  const int status = posix_.put_save_mark(name, mark);
  marks.push_back({MarkCall::put, std::string(name), mark, writes, closes, status});
  return status;
}

int CountingFileService::find_save_mark(std::string_view name, SaveMark& mark) {
  return posix_.find_save_mark(name, mark);
}

int CountingFileService::remove_save_mark(std::string_view name) {
  const int status = posix_.remove_save_mark(name);
  marks.push_back({MarkCall::remove, std::string(name), SaveMark::none, writes, closes, status});
  return status;
}

}  // namespace kord::test
