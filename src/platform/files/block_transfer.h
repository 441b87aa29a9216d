// The transfer fields of the common record and the calls made with them:
// file_exists, open_file, open_file_details, close_file, read_block and write_block.
// Each call stores the service's status and returns it; what a failure means is the
// data-file session's to say (shell/data_file.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/files/file_service.h"

namespace kord {

constexpr std::uint32_t kTransferBufferSize = 2048;
constexpr std::size_t kFileNameWidth = 64;

// One set of transfer fields serves every editor: each call finds in them the file
// and the range it works on.
struct FileTransfer {
  explicit FileTransfer(FileService& service) : service(service) {}
  FileTransfer(const FileTransfer&) = delete;
  FileTransfer& operator=(const FileTransfer&) = delete;

  FileService& service;

  std::string file_name;  // the bare name; the report pads it to its 64 characters
  int file_handle = -1;
  std::uint64_t file_offset = 0;
  std::uint32_t transfer_count = kTransferBufferSize;
  std::array<std::uint8_t, kTransferBufferSize> transfer_buffer{};
  FileDetails file_details;
  bool read_only = false;  // the open file was opened for reading only
  std::int16_t file_status = 0;
};

// Each stores its status in file_status and returns it.
int file_exists(FileTransfer& t);
int open_file(FileTransfer& t, OpenMode mode = OpenMode::read_write);
// Replaces file_details with the details of the open file itself.
int open_file_details(FileTransfer& t);
// Puts the bytes written to the open file on the device (fdatasync).
int flush_file(FileTransfer& t);
int close_file(FileTransfer& t);

// Reads transfer_count bytes at file_offset into transfer_buffer.
[[nodiscard]] int read_block(FileTransfer& t);
// Writes the first transfer_count bytes of transfer_buffer at file_offset.
[[nodiscard]] int write_block(FileTransfer& t);

}  // namespace kord
