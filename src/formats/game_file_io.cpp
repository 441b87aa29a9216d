// Reading a whole game file through the file service.
#include "formats/game_file_io.h"

#include <algorithm>
#include <cerrno>

namespace kord::formats {
namespace {

// For a read or write step, `transfers` includes the call that failed.
FileOutcome failed(FileStep step, int status, std::uint32_t transfers) {
  return {.failed = step, .status = status, .transfers = transfers};
}

}  // namespace

// `details` refers into the result, so the look-up by name fills it first and the look-up by
// handle then overwrites it. A later write compares against the latter. Each failing path returns
// with `bytes` empty.
FileRead read_game_file(FileService& files, std::string_view name, std::uint64_t max_size) {
  FileRead read;
  FileDetails& details = read.details;
  if (const int status = files.file_exists(name, details); status != 0) {
    read.outcome = failed(FileStep::find, status, 0);
    return read;
  }
  if (details.size > max_size) {
    read.outcome = failed(FileStep::too_large, EFBIG, 0);
    return read;
  }
  int handle = -1;
  if (const int status = files.open_file(name, OpenMode::read, handle); status != 0) {
    read.outcome = failed(FileStep::open, status, 0);
    return read;
  }
  // What counts is the file that is open: the name may have been given to another
  // since the look-up.
  if (const int status = files.handle_details(handle, details);
      status != 0 || !details.regular || details.size > max_size) {
    // The handle is closed on all three failures, and the status was taken before the close, so
    // the close cannot alter what is reported. The status is tested first below because the
    // details count only when the look-up succeeded.
    files.close_file(handle);
    read.outcome = status != 0        ? failed(FileStep::open, status, 0)
                   : !details.regular ? failed(FileStep::find, kNotRegularFile, 0)
                                      : failed(FileStep::too_large, EFBIG, 0);
    return read;
  }
  // The size comes from the open handle and has passed the limit, so the buffer is allocated once
  // and each transfer below lands inside it.
  read.bytes.resize(static_cast<std::size_t>(details.size));
  std::uint32_t transfers = 0;
  // A file of 5000 bytes takes three transfers, of 2048, 2048 and 904 bytes; an empty file takes
  // none and still succeeds.
  for (std::uint64_t offset = 0; offset < details.size; offset += kMaxTransfer) {
    const auto count =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(kMaxTransfer, details.size - offset));
    ++transfers;
    if (const int status = files.read_file(handle, offset, count, read.bytes.data() + offset); status != 0) {
      files.close_file(handle);  // the failed read is the news; the close adds nothing
      // Earlier transfers may have filled part of the buffer; clearing it keeps a partial file
      // from passing for a whole one.
      read.bytes.clear();
      read.outcome = failed(FileStep::read, status, transfers);
      return read;
    }
  }
  // A failed close fails the whole read: the bytes are dropped although every transfer succeeded.
  if (const int status = files.close_file(handle); status != 0) {
    read.bytes.clear();
    read.outcome = failed(FileStep::close, status, transfers);
    return read;
  }
  read.outcome.transfers = transfers;
  return read;
}

}  // namespace kord::formats
