// Whole game files in and out through the file service, with no screen: a read of
// every byte in transfers of at most 2048 bytes, and a write of the bytes that
// changed. Each returns where it failed and the service's status instead of ending
// anything.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files/file_service.h"

namespace kord::formats {

// The most bytes one transfer moves, the size of the editors' transfer buffer.
constexpr std::uint32_t kMaxTransfer = 2048;

// A file larger than this is not read whole: no game file comes near it (a 100 x 100
// map set file is 70,123 bytes), and a command must not take all memory for one.
constexpr std::uint64_t kMaxGameFileSize = 16 * 1024 * 1024;

// The step of a file session that failed.
enum class FileStep : unsigned char {
  none,
  find,  // no such file, or no regular file
  open,
  read,
  write,
  close,
  too_large,  // a read of more than its limit
  read_only,  // a write to a file that opens for reading only
  changed,    // a write to a file that is no longer the one read
};

struct FileOutcome {
  FileStep failed = FileStep::none;
  int status = 0;               // the service's status (an errno value) for the failed step
  std::uint32_t transfers = 0;  // read_file or write_file calls made
  bool ok() const { return failed == FileStep::none; }
};

// The text the editors show for a failed step: "CANNOT FIND FILE", "CANNOT OPEN FILE",
// "CANNOT CLOSE FILE", "FILE IS READ ONLY", "FILE CHANGED SINCE IT WAS READ"; "ERROR
// READING FILE" and "ERROR WRITING FILE" begin the report of a failed transfer; "FILE IS
// TOO LARGE" is the commands' own. Empty for none.
std::string_view step_message(FileStep step);

struct FileRead {
  FileOutcome outcome;
  std::vector<std::uint8_t> bytes;  // every byte of the file; empty unless outcome.ok()
  FileDetails details;              // of the file that was open, for a later write
};

// Finds `name`, opens it for reading only, reads it from offset 0 to the end of the
// open file (its size from handle_details) in transfers of at most kMaxTransfer bytes,
// and closes it. After a failed read the file is closed all the same. A file larger
// than `max_size` is not opened; one that turns out, once open, to be no regular file
// fails at the find step with kNotRegularFile, as the editors take it.
FileRead read_game_file(FileService& files, std::string_view name, std::uint64_t max_size = kMaxGameFileSize);

// Opens `name` for reading and writing, checks that it is still the file `read` gave
// (its details), writes in place each run of bytes in which `after` differs from
// `read.bytes`, then the bytes of `after` beyond their end, in transfers of at most
// kMaxTransfer bytes, flushes them to the device (a failed flush is a failed write)
// and closes it. No other byte is written; an unchanged `after` opens and closes the
// file and writes and flushes nothing. A file that opens for reading only
// fails at read_only, one changed or replaced since at changed, both with nothing
// written. A file never gets shorter: an `after` shorter than the bytes read fails at
// the write step with EINVAL before the file is opened.
FileOutcome write_changed_bytes(FileService& files, std::string_view name, const FileRead& read,
                                std::span<const std::uint8_t> after);

}  // namespace kord::formats
