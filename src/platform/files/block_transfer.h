// The transfer fields of the common record and the calls made with them:
// file_exists, open_file, open_file_details, close_file, read_block and write_block.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/files/file_service.h"
#include "platform/screen/screen_service.h"

namespace kord {

constexpr std::uint32_t kTransferBufferSize = 2048;
constexpr std::size_t kFileNameWidth = 64;

// One set of transfer fields serves every editor, so at most one data file is open
// at a time.
struct FileTransfer {
  FileTransfer(FileService& service, ScreenService& screen) : service(service), screen(screen) {}
  FileTransfer(const FileTransfer&) = delete;
  FileTransfer& operator=(const FileTransfer&) = delete;
  // A handle still open when the record goes (an editor unwound mid-phase) is closed.
  ~FileTransfer();

  FileService& service;
  ScreenService& screen;  // for the report of a failed transfer

  std::string file_name;  // the bare name; the report pads it to its 64 characters
  int file_handle = -1;
  std::uint64_t file_offset = 0;
  std::uint32_t transfer_count = kTransferBufferSize;
  std::array<std::uint8_t, kTransferBufferSize> transfer_buffer{};
  FileDetails file_details;
  bool read_only = false;  // the open file was opened for reading only
  std::int16_t file_status = 0;
  bool written = false;  // a block was written since the open: the close flushes first
};

// Each stores its status in file_status and returns it.
int file_exists(FileTransfer& t);
int open_file(FileTransfer& t, OpenMode mode = OpenMode::read_write);
// Replaces file_details with the details of the open file itself.
int open_file_details(FileTransfer& t);
// A file that was written is flushed to the device before it is closed; a failed
// flush is a failed write (the report, and the run ends), as the bytes may never
// reach the file. A file that was only read is closed at once.
int close_file(FileTransfer& t);

// Reads transfer_count bytes at file_offset into transfer_buffer. On failure the
// run ends after a two-line report on the console; the status is the exit code.
void read_block(FileTransfer& t);
// Writes the first transfer_count bytes of transfer_buffer at file_offset, with the
// same failure handling.
void write_block(FileTransfer& t);

// The report of a failed transfer: "ERROR READING FILE " (or WRITING) and the
// 64-character name field without its trailing blanks, then "FILE STATUS IS: " and
// the signed four-digit status.
std::string transfer_report(std::string_view action, std::string_view file_name, std::int16_t status);

}  // namespace kord
