// Whole game files in through the file service, with no screen: a read of every byte
// in transfers of at most 2048 bytes, which returns where it failed and the service's
// status instead of ending anything.
#pragma once

#include <cstdint>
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
  close,
  too_large,  // a read of more than its limit
  read_only,  // a write to a file that opens for reading only
};

struct FileOutcome {
  FileStep failed = FileStep::none;
  int status = 0;               // the service's status (an errno value) for the failed step
  std::uint32_t transfers = 0;  // read_file calls made
  bool ok() const { return failed == FileStep::none; }
};

// The text the editors show for a failed step: "CANNOT FIND FILE", "CANNOT OPEN FILE",
// "CANNOT CLOSE FILE", "FILE IS READ ONLY"; "ERROR READING FILE" begins the report of a
// failed transfer; "FILE IS TOO LARGE" is the commands' own. Empty for none.
constexpr std::string_view step_message(FileStep step) {
  switch (step) {
    case FileStep::none:
      return "";
    case FileStep::find:
      return "CANNOT FIND FILE";
    case FileStep::open:
      return "CANNOT OPEN FILE";
    case FileStep::read:
      return "ERROR READING FILE";
    case FileStep::close:
      return "CANNOT CLOSE FILE";
    case FileStep::too_large:
      return "FILE IS TOO LARGE";
    case FileStep::read_only:
      return "FILE IS READ ONLY";
  }
  return "";
}

struct FileRead {
  FileOutcome outcome;
  std::vector<std::uint8_t> bytes;  // every byte of the file; empty unless outcome.ok()
  FileDetails details;              // of the file that was open
};

// Finds `name`, opens it for reading only, reads it from offset 0 to the end of the
// open file (its size from handle_details) in transfers of at most kMaxTransfer bytes,
// and closes it. After a failed read the file is closed all the same. A file larger
// than `max_size` is not opened; one that turns out, once open, to be no regular file
// fails at the find step with kNotRegularFile, as the editors take it.
FileRead read_game_file(FileService& files, std::string_view name, std::uint64_t max_size = kMaxGameFileSize);

}  // namespace kord::formats
