// Block transfers and the other calls of the file service on the transfer fields.
#include "platform/files/block_transfer.h"

#include <cassert>
#include <cerrno>
#include <cstdio>

#include "platform/run_control.h"
#include "platform/screen/screen_record.h"

namespace kord {
namespace {

std::int16_t as_status(int status) { return static_cast<std::int16_t>(status); }

// No caller asks for more than the buffer holds; should one ever do, the transfer
// fails with a report instead of running over the buffer.
int checked_count(const FileTransfer& t) {
  assert(t.transfer_count >= 1 && t.transfer_count <= kTransferBufferSize &&
         "a transfer moves 1 to 2048 bytes");
  return t.transfer_count >= 1 && t.transfer_count <= kTransferBufferSize ? 0 : EINVAL;
}

[[noreturn]] void fail(FileTransfer& t, std::string_view action) {
  t.screen.report_and_leave(transfer_report(action, t.file_name, t.file_status));
  end_run();
}

}  // namespace

FileTransfer::~FileTransfer() {
  if (file_handle >= 0) {
    service.close_file(file_handle);
  }
}

int file_exists(FileTransfer& t) {
  t.file_status = as_status(t.service.file_exists(t.file_name, t.file_details));
  return t.file_status;
}

int open_file(FileTransfer& t, OpenMode mode) {
  int handle = -1;
  t.file_status = as_status(t.service.open_file(t.file_name, mode, handle));
  if (t.file_status == 0) {
    t.file_handle = handle;
    t.read_only = mode == OpenMode::read;
    t.written = false;
  }
  return t.file_status;
}

int open_file_details(FileTransfer& t) {
  t.file_status = as_status(t.service.handle_details(t.file_handle, t.file_details));
  return t.file_status;
}

int close_file(FileTransfer& t) {
  if (t.written) {
    t.written = false;
    t.file_status = as_status(t.service.flush_file(t.file_handle));
    if (t.file_status != 0) {
      fail(t, "WRITING");  // the handle is closed as the run ends
    }
  }
  t.file_status = as_status(t.service.close_file(t.file_handle));
  t.file_handle = -1;  // released even when the close reports a failure
  return t.file_status;
}

void read_block(FileTransfer& t) {
  int status = checked_count(t);
  if (status == 0) {
    status = t.service.read_file(t.file_handle, t.file_offset, t.transfer_count, t.transfer_buffer.data());
  }
  t.file_status = as_status(status);
  if (t.file_status != 0) {
    fail(t, "READING");
  }
}

void write_block(FileTransfer& t) {
  int status = checked_count(t);
  if (status == 0) {
    t.written = true;
    status = t.service.write_file(t.file_handle, t.file_offset, t.transfer_count, t.transfer_buffer.data());
  }
  t.file_status = as_status(status);
  if (t.file_status != 0) {
    fail(t, "WRITING");
  }
}

std::string transfer_report(std::string_view action, std::string_view file_name, std::int16_t status) {
  const int magnitude = status < 0 ? -static_cast<int>(status) : status;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%c%04d", status < 0 ? '-' : '+', magnitude % 10000);
  // The name field without its trailing blanks, so that the line fits 80 columns.
  std::string name = pad(file_name, kFileNameWidth);
  name.erase(name.find_last_not_of(' ') + 1);
  return "ERROR " + std::string(action) + " FILE " + name + "\n" + "FILE STATUS IS: " + digits + "\n";
}

}  // namespace kord
