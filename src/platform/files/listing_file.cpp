// The listing file: a replaced text file, or a spool file for the printer command.
// Its files go through the file service.
#include "platform/files/listing_file.h"

#include <cerrno>
#include <cstdlib>

#include "platform/files/game_name_forms.h"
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

ListingOpen ListingFile::open(std::string_view name) {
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
  // The spool file goes whatever becomes of the listing. What the printer command
  // writes is captured only so that it never reaches the screen.
  std::string printer_output;
  const bool printed =
      !write_failed_ && run_printer(printer_, spool_path_, printer_time_limit_, printer_output);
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

}  // namespace kord
