// Reading the names file and appending to it.
#include "names/names_file.h"

#include <algorithm>
#include <cassert>

#include "lists/entry_pager.h"
#include "names/names_text.h"
#include "platform/files/little_endian.h"
#include "shell/main_menu.h"

namespace kord {

std::uint64_t name_offset(int n) {
  assert(n >= 1 && "names count from 1");
  return names_file::kHeaderSize + names_file::kNameSize * static_cast<std::uint64_t>(n - 1);
}

std::uint64_t names_in_file(std::uint64_t size) {
  if (size < names_file::kHeaderSize) {
    return 0;
  }
  return (size - names_file::kHeaderSize) / names_file::kNameSize;
}

bool name_present(std::uint64_t size, int n) {
  return n >= 1 && static_cast<std::uint64_t>(n) <= names_in_file(size);
}

void open_names_file(CommonRecord& record, Access access) {
  open_data_file(record, std::string(kNamesFileName), access);
}

int read_name_count(CommonRecord& record) {
  FileTransfer& t = record.transfer;
  if (t.file_details.size < names_file::kHeaderSize) {
    return 0;  // reads never run past the end of the file
  }
  t.transfer_buffer.fill(' ');
  t.file_offset = names_file::kCount;
  t.transfer_count = 2;
  read_block(t);
  return get_le16(t.transfer_buffer, 0);  // the count came back at the start of the buffer
}

std::string read_name(CommonRecord& record, int n) {
  FileTransfer& t = record.transfer;
  assert(name_present(t.file_details.size, n) && "the name lies inside the file");
  t.transfer_buffer.fill(' ');
  t.file_offset = name_offset(n);
  t.transfer_count = names_file::kNameSize;
  read_block(t);
  return {t.transfer_buffer.begin(), t.transfer_buffer.begin() + names_file::kNameSize};
}

std::string append_name(CommonRecord& record, std::string_view typed, int count, const FileDetails& known) {
  assert(count >= 0 && count < kMaxListEntries && "room for one more numbered name");
  // Another program's addition since the count was read would be overwritten.
  if (std::string refusal =
          reopen_data_file_or_leave(record, std::string(kNamesFileName), known, Access::read_write);
      !refusal.empty()) {
    return refusal;
  }
  FileTransfer& t = record.transfer;
  const std::string name = stored_name(typed);
  t.transfer_buffer.fill(' ');
  std::copy(name.begin(), name.end(), t.transfer_buffer.begin());
  t.file_offset = name_offset(count + 1);
  t.transfer_count = names_file::kNameSize;
  write_block(t);

  const int raised = count + 1;
  t.transfer_buffer.fill(' ');
  put_le16(t.transfer_buffer, 0, raised);
  t.file_offset = names_file::kCount;
  t.transfer_count = 2;
  write_block(t);
  close_names_file(record);
  return "";
}

void close_names_file(CommonRecord& record) { close_data_file(record); }

}  // namespace kord
