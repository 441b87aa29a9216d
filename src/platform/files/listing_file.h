// The listing file: the output name dialogue, text lines ended by CR LF, and the
// printer under the name "PRN".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/screen/screen_service.h"

namespace kord {

constexpr std::size_t kListingLineWidth = 400;
constexpr std::size_t kListingNameWidth = 50;

enum class ListingOpen : unsigned char {
  opened,
  cancelled,  // the user gave no name (Enter alone, or Esc); nothing was opened
  failed,     // the report was shown and a key was waited for; the caller goes on
};

enum class ListingEnd : unsigned char {
  done,
  printer_failed,  // the printer command did not take the listing
};

class ListingFile {
 public:
  explicit ListingFile(ScreenService& screen) : screen_(screen) {}
  ListingFile(const ListingFile&) = delete;
  ListingFile& operator=(const ListingFile&) = delete;
  ~ListingFile();

  // Clears the screen, asks for the output name and opens it, replacing a file of
  // that name. On failure shows "ERROR OPENING FILE OUT" and the status on the
  // console and waits for one key.
  ListingOpen begin_listing();
  // Appends one line: control bytes as blanks, trailing blanks dropped, each code
  // page 437 character as its UTF-8 character, CR LF at the end.
  void write_listing_line(std::string_view line);
  // Closes the listing; for the printer, hands the lines to the printer command.
  ListingEnd end_listing();
  // Closes a listing that its editor gave up on; nothing reaches the printer.
  void abandon_listing();

  bool is_open() const { return fd_ >= 0; }
  const std::string& listing_name() const { return name_; }
  const std::string& listing_status() const { return status_; }
  // What the printer command wrote when it last ran (never drawn on the screen).
  const std::string& printer_output() const { return printer_output_; }

  // The command that takes a printer listing as `command -- FILE`; a seam for tests.
  void set_printer_command(std::string command) { printer_command_ = std::move(command); }

 private:
  bool open_output(const std::string& name);

  ScreenService& screen_;
  std::string name_ = std::string(kListingNameWidth, ' ');
  std::string status_ = "00";
  int fd_ = -1;
  bool to_printer_ = false;
  std::string spool_path_;  // the private file that holds a printer listing
  std::string printer_command_ = "lp";
  std::string printer_output_;
};

// How a whole listing ended.
enum class ListingOutcome : unsigned char {
  printed,
  printer_failed,  // the lines were written but the printer command did not take them
  cancelled,       // no output name was given; nothing was opened
  open_failed,     // the output could not be opened; its report has been shown
};

// A whole listing: begin_listing, then `write_lines` (which writes its lines with
// write_listing_line), then end_listing.
ListingOutcome run_listing(ListingFile& listing, const std::function<void()>& write_lines);

// What an editor shows on its line 25 after a listing: its own `printed` text,
// "PRINTER NOT AVAILABLE", "ERROR OPENING FILE OUT", or nothing after a cancel.
std::string_view listing_message(ListingOutcome outcome, std::string_view printed);

// The two-character listing status of an errno value: "35" no such file or
// directory, "37" permission denied, "30" anything else.
std::string listing_status_of(int error);

}  // namespace kord
