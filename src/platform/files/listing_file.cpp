// The listing file: a replaced text file, or a spool file for the printer command.
// Its files go through the file service.
#include "platform/files/listing_file.h"

#include <cerrno>
#include <cstdlib>

#include "platform/files/game_file_names.h"
#include "platform/files/printer.h"
#include "platform/text/cp437.h"

namespace kord {
namespace {

bool is_printer_name(std::string_view name) {
  return name.size() == 3 && (name[0] | 0x20) == 'p' && (name[1] | 0x20) == 'r' && (name[2] | 0x20) == 'n';
}

}  // namespace

std::string listing_status_of(int error) {
  switch (error) {
    case 0:
      return "00";
    case ENOENT:
    case ENOTDIR:
      return "35";
    case EACCES:
    case EPERM:
    case EROFS:
      return "37";
    default:
      return "30";
  }
}

ListingFile::~ListingFile() { abandon_listing(); }

ListingOpen ListingFile::open_output(const std::string& name) {
  write_failed_ = false;
  offset_ = 0;
  printer_.clear();
  if (!is_printer_name(name)) {
    // The name was typed as code page 437 characters; file names here are UTF-8.
    const std::string path = cp437_to_utf8(name);
    if (has_game_file_form(path)) {
      return ListingOpen::refused;
    }
    const int status = files_.open_listing(path, handle_);
    if (status == FileService::kGameFileStatus) {
      handle_ = -1;
      return ListingOpen::refused;
    }
    status_ = listing_status_of(status);
    if (status != 0) {
      handle_ = -1;
      return ListingOpen::failed;
    }
    return ListingOpen::opened;
  }
  printer_ = find_printer_command(printer_commands_, std::getenv("PATH"));
  if (printer_.empty()) {
    return ListingOpen::no_printer;
  }
  const int status = files_.open_spool(spool_folder(), spool_path_, handle_);
  status_ = listing_status_of(status);
  if (status != 0) {
    handle_ = -1;
    spool_path_.clear();
    return ListingOpen::failed;
  }
  return ListingOpen::opened;
}

ListingOpen ListingFile::begin_listing() {
  screen_.clear_screen();
  screen_.console_write(" ", true);
  screen_.console_write("ENTER OUTPUT NAME (PRN=PRINTER)", true);
  name_ = screen_.console_read_line(static_cast<int>(kListingNameWidth));
  const auto last = name_.find_last_not_of(' ');
  if (last == std::string::npos) {
    return ListingOpen::cancelled;
  }
  const ListingOpen opened = open_output(name_.substr(0, last + 1));
  if (opened != ListingOpen::failed) {
    return opened;
  }
  screen_.console_write("ERROR OPENING FILE OUT", true);
  screen_.console_write("FILE STATUS IS: " + status_, true);
  screen_.console_write("PRESS A KEY TO GO ON", true);
  screen_.wait_for_any_key();
  return ListingOpen::failed;
}

void ListingFile::write_listing_line(std::string_view line) {
  if (handle_ < 0 || write_failed_) {
    return;  // the first failure is the one reported at the end
  }
  std::string bytes(line.substr(0, kListingLineWidth));
  for (char& c : bytes) {
    if (static_cast<unsigned char>(c) < 0x20) {
      c = ' ';
    }
  }
  const auto last = bytes.find_last_not_of(' ');
  bytes.resize(last == std::string::npos ? 0 : last + 1);
  std::string text = cp437_to_utf8(bytes);
  text += "\r\n";
  const std::vector<std::uint8_t> utf8(text.begin(), text.end());
  const int status =
      files_.write_file(handle_, offset_, static_cast<std::uint32_t>(utf8.size()), utf8.data());
  offset_ += utf8.size();
  status_ = listing_status_of(status);
  write_failed_ = status != 0;
}

void ListingFile::close_output() {
  const int status = files_.close_file(handle_);
  handle_ = -1;
  if (!write_failed_) {
    status_ = listing_status_of(status);
    write_failed_ = status != 0;
  }
}

ListingEnd ListingFile::end_listing() {
  if (handle_ < 0) {
    return ListingEnd::done;
  }
  close_output();
  if (spool_path_.empty()) {
    return write_failed_ ? ListingEnd::write_failed : ListingEnd::done;
  }
  // The spool file goes whatever becomes of the listing.
  const bool printed =
      !write_failed_ && run_printer(printer_, spool_path_, printer_time_limit_, printer_output_);
  files_.remove_file(spool_path_);
  spool_path_.clear();
  if (write_failed_) {
    return ListingEnd::write_failed;
  }
  return printed ? ListingEnd::done : ListingEnd::printer_failed;
}

void ListingFile::abandon_listing() {
  if (handle_ < 0) {
    return;
  }
  files_.close_file(handle_);
  handle_ = -1;
  if (!spool_path_.empty()) {
    files_.remove_file(spool_path_);
    spool_path_.clear();
  }
}

ListingOutcome run_listing(ListingFile& listing, const std::function<void()>& write_lines) {
  switch (listing.begin_listing()) {
    case ListingOpen::opened:
      break;
    case ListingOpen::cancelled:
      return ListingOutcome::cancelled;
    case ListingOpen::refused:
      return ListingOutcome::refused;
    case ListingOpen::no_printer:
      return ListingOutcome::printer_failed;
    case ListingOpen::failed:
      return ListingOutcome::open_failed;
  }
  write_lines();
  switch (listing.end_listing()) {
    case ListingEnd::done:
      return ListingOutcome::printed;
    case ListingEnd::write_failed:
      return ListingOutcome::write_failed;
    case ListingEnd::printer_failed:
      return ListingOutcome::printer_failed;
  }
  return ListingOutcome::printed;
}

std::string_view listing_message(ListingOutcome outcome, std::string_view printed) {
  switch (outcome) {
    case ListingOutcome::printed:
      return printed;
    case ListingOutcome::printer_failed:
      return "PRINTER NOT AVAILABLE";
    case ListingOutcome::write_failed:
      return "ERROR WRITING FILE OUT";
    case ListingOutcome::refused:
      return "LISTING WOULD REPLACE A GAME FILE";
    case ListingOutcome::open_failed:
      return "ERROR OPENING FILE OUT";
    case ListingOutcome::cancelled:
      return "";
  }
  return "";
}

}  // namespace kord
