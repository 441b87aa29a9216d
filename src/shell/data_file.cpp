// The data-file session: opens with their look-ups and identity checks, transfers with
// their fatal report, closes, refusals and the abandon of a file left open.
#include "shell/data_file.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <utility>
#include <vector>

#include "formats/game_file_io.h"
#include "formats/map_set.h"
#include "formats/scenario.h"
#include "platform/run_control.h"
#include "shell/main_menu.h"
#include "shell/save_backup.h"

namespace kord {
namespace {

// A read phase's open: for reading only when that is all the phase does, otherwise for
// reading and writing, and for reading only when the file allows no more. An open that
// failed for another reason (a device error, say) is a failed open, whatever an open
// for reading would do.
int open_for(FileTransfer& t, Access access) {
  if (access == Access::read) {
    return open_file(t, OpenMode::read);
  }
  const int status = open_file(t, OpenMode::read_write);
  if (!may_allow_reading_only(status)) {
    return status;
  }
  return open_file(t, OpenMode::read);  // file_status then tells why neither open went
}

}  // namespace

std::string_view refusal_text(Refusal refusal) {
  switch (refusal) {
    case Refusal::none:
      return "";
    case Refusal::missing:
      return formats::step_message(formats::FileStep::find);
    case Refusal::cannot_open:
      return formats::step_message(formats::FileStep::open);
    case Refusal::changed:
      return kFileChanged;
    case Refusal::read_only:
      return kFileReadOnly;
    case Refusal::too_large:
      return formats::step_message(formats::FileStep::too_large);
  }
  return "";
}

std::string transfer_report(std::string_view action, std::string_view file_name, std::int16_t status) {
  const int magnitude = status < 0 ? -static_cast<int>(status) : status;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%c%04d", status < 0 ? '-' : '+', magnitude % 10000);
  // The name field without its trailing blanks, so that the line fits 80 columns.
  std::string name = pad(file_name, kFileNameWidth);
  name.erase(name.find_last_not_of(' ') + 1);
  return "ERROR " + std::string(action) + " FILE " + name + "\n" + "FILE STATUS IS: " + digits + "\n";
}

FileTransfer& DataFile::fields() {
  FileTransfer& t = record_.transfer;
  t.file_name = name_;
  t.file_handle = handle_;
  return t;
}

// Looks the file up, opens it and takes the details of the open file.
Refusal DataFile::open_checked(std::string_view name, Access access, Lookup lookup) {
  assert(!is_open() && "a session holds one file at a time");
  abandon();
  name_ = std::string(name);
  written_ = false;
  FileTransfer& t = fields();
  const int found = file_exists(t);
  if (found != 0 && (lookup == Lookup::required || found == kNotRegularFile)) {
    return Refusal::missing;
  }
  if (open_for(t, access) != 0) {
    return Refusal::cannot_open;
  }
  handle_ = t.file_handle;
  read_only_ = t.read_only;
  if (open_file_details(t) != 0) {
    abandon();
    return Refusal::cannot_open;
  }
  // The name may have been given to a device or a FIFO between the look-up and the
  // open: what counts is the file that is open.
  if (!t.file_details.regular) {
    abandon();
    t.file_status = kNotRegularFile;  // as the look-up would have said
    return Refusal::missing;
  }
  // The size of the open file, so that no reader's count or offset taken from a
  // larger one can make a copy or a table follow it.
  if (t.file_details.size > formats::kMaxGameFileSize) {
    abandon();
    return Refusal::too_large;
  }
  details_ = t.file_details;
  return Refusal::none;
}

std::uint64_t DataFile::open(std::string_view name, Access access, Lookup lookup) {
  const Refusal refusal = open_checked(name, access, lookup);
  if (refusal != Refusal::none) {
    return_to_menu(record_, refusal_text(refusal));
  }
  note_save_mark(record_.backups, record_.transfer.service, name_);
  return details_.size;
}

Refusal DataFile::reopen(std::string_view name, const FileDetails& known, Access access) {
  const Refusal refusal = open_checked(name, access, Lookup::required);
  if (refusal != Refusal::none) {
    return refusal;
  }
  if (!same_file_unchanged(known, details_)) {
    abandon();
    return Refusal::changed;
  }
  if (access == Access::read_write && read_only_) {
    abandon();
    return Refusal::read_only;
  }
  return Refusal::none;
}

std::string_view DataFile::reopen_or_leave(std::string_view name, const FileDetails& known, Access access) {
  const Refusal refusal = reopen(name, known, access);
  if (refusal == Refusal::missing || refusal == Refusal::cannot_open) {
    return_to_menu(record_, refusal_text(refusal));
  }
  return refusal_text(refusal);
}

std::span<const std::uint8_t> DataFile::read(std::uint64_t offset, std::uint32_t count) {
  assert(is_open() && count <= kTransferBufferSize && "a transfer of the open file, at most 2048 bytes");
  if (count == 0) {
    return {};
  }
  FileTransfer& t = fields();
  t.file_offset = offset;
  t.transfer_count = count;
  if (read_block(t) != 0) {
    fail("READING");
  }
  return {t.transfer_buffer.data(), count};
}

void DataFile::write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  assert(is_open() && bytes.size() <= kTransferBufferSize &&
         "a transfer of the open file, at most 2048 bytes");
  if (bytes.empty()) {
    return;
  }
  FileTransfer& t = fields();
  // A count beyond the buffer fails the transfer; only what fits is copied.
  std::copy_n(bytes.begin(), std::min(bytes.size(), t.transfer_buffer.size()), t.transfer_buffer.begin());
  t.file_offset = offset;
  t.transfer_count = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), kTransferBufferSize + 1));
  written_ = true;
  if (write_block(t) != 0) {
    fail("WRITING");
  }
}

void DataFile::back_up_before_save(std::initializer_list<const DataFile*> others) {
  assert(is_open() && "a backup of the open file");
  std::vector<SavedFile> saved{{name_, handle_}};
  for (const DataFile* other : others) {
    assert(other->is_open() && "a backup of an open file");
    saved.push_back({other->name_, other->handle_});
  }
  back_up_saved_files(record_.backups, record_.transfer.service, saved);
  marked_ = true;
}

void DataFile::end_save() {
  // Only the session that began the save ends it: marks left by a save that went back to
  // the menu before its end stay, as they should.
  if (std::exchange(marked_, false)) {
    end_saved_files(record_.backups, record_.transfer.service);
  }
}

void DataFile::close() {
  assert(is_open() && "a close of the open file");
  FileTransfer& t = fields();
  if (std::exchange(written_, false) && flush_file(t) != 0) {
    fail("WRITING");  // the file is abandoned as the run ends
  }
  handle_ = -1;  // released even when the close reports a failure
  if (close_file(t) != 0) {
    return_to_menu(record_, "CANNOT CLOSE FILE");
  }
}

void DataFile::refuse(std::string_view text) {
  abandon();
  return_to_menu(record_, text);
}

void DataFile::refuse(const formats::MapFault& fault) { refuse(formats::message(fault.kind)); }

void DataFile::refuse(const formats::ScenarioFault& fault) { refuse(formats::message(fault.kind)); }

void DataFile::abandon() {
  if (handle_ < 0) {
    return;
  }
  FileTransfer& t = record_.transfer;
  t.service.close_file(handle_);
  if (t.file_handle == handle_) {
    t.file_handle = -1;
  }
  handle_ = -1;
}

FileDetails DataFile::saved_details() {
  FileTransfer& t = fields();
  if (open_file_details(t) != 0) {
    return FileDetails{};  // describes no regular file, so it matches none
  }
  return t.file_details;
}

void DataFile::fail(std::string_view action) {
  const FileTransfer& t = record_.transfer;
  record_.screen.report_and_leave(transfer_report(action, t.file_name, t.file_status));
  end_run();
}

}  // namespace kord
