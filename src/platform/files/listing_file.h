// The listing file: text lines ended by CR LF to a named file, or to the printer
// under the name "PRN".
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/files/printer.h"

namespace kord {

constexpr std::size_t kListingLineWidth = 400;
constexpr std::size_t kListingNameWidth = 50;

// How long the printer command may take before the listing counts as not printed.
constexpr std::chrono::milliseconds kPrinterTimeLimit{30'000};

enum class ListingOpen : unsigned char {
  opened,
  cancelled,   // the user gave no name (Enter alone, or Esc); nothing was opened
  refused,     // the name is a game file's; nothing was opened or written
  no_printer,  // "PRN" with no printer command; nothing was opened
  failed,      // the output could not be opened; listing_status() says why
};

enum class ListingEnd : unsigned char {
  done,
  write_failed,    // a write or the close failed; the lines written before stay
  printer_failed,  // the printer command did not take the listing
};

class ListingFile {
 public:
  // The listing goes through `files`, as the game's files do.
  explicit ListingFile(FileService& files) : files_(files) {}
  ListingFile(const ListingFile&) = delete;
  ListingFile& operator=(const ListingFile&) = delete;
  ~ListingFile();

  // Opens the output of that name (code page 437 characters, trailing blanks already
  // dropped), replacing a file of that name, or the printer for "PRN". A game file's
  // name is refused. On `failed`, listing_status() holds the status.
  ListingOpen open(std::string_view name);
  // Appends one line: control bytes as blanks, trailing blanks dropped, each code
  // page 437 character as its UTF-8 character, CR LF at the end. After a failed
  // write nothing more is written.
  void write_listing_line(std::string_view line);
  // Closes the listing; for the printer, hands the lines to the printer command.
  ListingEnd end_listing();
  // Closes a listing that its editor gave up on; nothing reaches the printer.
  void abandon_listing();

  bool is_open() const { return handle_ >= 0; }
  const std::string& listing_status() const { return status_; }

  // Seams for tests. The printer is the first of these commands that exists: an
  // absolute command as it is, others looked for in the absolute folders of PATH.
  void set_printer_commands(std::vector<std::string> commands) { printer_commands_ = std::move(commands); }
  void set_printer_time_limit(std::chrono::milliseconds limit) { printer_time_limit_ = limit; }

 private:
  void close_output();

  FileService& files_;
  std::string status_ = "00";
  int handle_ = -1;
  std::uint64_t offset_ = 0;  // where the next line goes
  bool write_failed_ = false;
  std::string printer_;     // the printer command found for the listing under way
  std::string spool_path_;  // the private file that holds a printer listing
  std::vector<std::string> printer_commands_{"lp", "lpr"};
  std::chrono::milliseconds printer_time_limit_ = kPrinterTimeLimit;
};

// The two-character listing status of an errno value: "35" no such file or
// directory, "37" permission denied, "30" anything else.
std::string listing_status_of(int error);

}  // namespace kord
