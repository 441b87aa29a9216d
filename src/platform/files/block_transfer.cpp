// Block transfers and the other calls of the file service on the transfer fields.
#include "platform/files/block_transfer.h"

#include <cassert>
#include <cerrno>

namespace kord {
namespace {

std::int16_t as_status(int status) { return static_cast<std::int16_t>(status); }

// No caller asks for more than the buffer holds; should one ever do, the transfer
// fails instead of running over the buffer.
int checked_count(const FileTransfer& t) {
  assert(t.transfer_count >= 1 && t.transfer_count <= kTransferBufferSize &&
         "a transfer moves 1 to 2048 bytes");
  return t.transfer_count >= 1 && t.transfer_count <= kTransferBufferSize ? 0 : EINVAL;
}

// One block between the transfer buffer and the file, at the record's offset and count,
// through `move` (the service's read or write): a count the buffer cannot hold fails
// before the service is called.
template <typename Move>
int transfer(FileTransfer& t, Move move) {
  int status = checked_count(t);
  if (status == 0) {
    status = move(t.file_handle, t.file_offset, t.transfer_count, t.transfer_buffer.data());
  }
  t.file_status = as_status(status);
  return t.file_status;
}

}  // namespace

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
  }
  return t.file_status;
}

int open_file_details(FileTransfer& t) {
  t.file_status = as_status(t.service.handle_details(t.file_handle, t.file_details));
  return t.file_status;
}

int flush_file(FileTransfer& t) {
  t.file_status = as_status(t.service.flush_file(t.file_handle));
  return t.file_status;
}

int close_file(FileTransfer& t) {
  t.file_status = as_status(t.service.close_file(t.file_handle));
  t.file_handle = -1;  // released even when the close reports a failure
  return t.file_status;
}

int read_block(FileTransfer& t) {
  return transfer(t, [&](int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* bytes) {
    return t.service.read_file(handle, offset, count, bytes);
  });
}

int write_block(FileTransfer& t) {
  return transfer(t, [&](int handle, std::uint64_t offset, std::uint32_t count, const std::uint8_t* bytes) {
    return t.service.write_file(handle, offset, count, bytes);
  });
}

}  // namespace kord
