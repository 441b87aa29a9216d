// Reading the names file and appending to it.
#include "names/names_file.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "lists/entry_pager.h"
#include "names/names_text.h"
#include "platform/files/little_endian.h"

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

void open_names_file(DataFile& file, Access access) { file.open(kNamesFileName, access); }

int read_name_count(DataFile& file) {
  if (file.details().size < names_file::kHeaderSize) {
    return 0;  // reads never run past the end of the file
  }
  return get_le16(file.read(names_file::kCount, 2), 0);
}

std::string read_name(DataFile& file, int n) {
  assert(name_present(file.details().size, n) && "the name lies inside the file");
  const auto bytes = file.read(name_offset(n), names_file::kNameSize);
  return {bytes.begin(), bytes.end()};
}

std::string append_name(DataFile& file, std::string_view typed, int count, const FileDetails& known) {
  assert(count >= 0 && count < kMaxListEntries && "room for one more numbered name");
  // Another program's addition since the count was read would be overwritten.
  if (const std::string_view refusal = file.reopen_or_leave(kNamesFileName, known, Access::read_write);
      !refusal.empty()) {
    return std::string(refusal);
  }
  file.back_up_before_save();
  const std::string name = stored_name(typed);
  std::array<std::uint8_t, names_file::kNameSize> bytes{};
  bytes.fill(' ');
  std::copy_n(name.begin(), std::min(name.size(), bytes.size()), bytes.begin());
  file.write(name_offset(count + 1), bytes);

  std::array<std::uint8_t, 2> raised{};
  put_le16(raised, 0, count + 1);
  file.write(names_file::kCount, raised);
  file.close();
  return "";
}

}  // namespace kord
