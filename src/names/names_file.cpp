// Reading the names file and appending to it.
#include "names/names_file.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "formats/file_names.h"
#include "lists/entry_pager.h"
#include "names/names_text.h"
#include "platform/files/little_endian.h"

namespace kord {

namespace nl = formats::names_layout;

// Reads names by number and adds one at the end, through a data-file session. The caller opens and
// closes it for reading, while append_name reopens it and closes it after its writes. Names count
// from 1, and the file's size decides which are present; the count in the header is read
// separately and may disagree with it.
bool name_present(std::uint64_t size, int n) {
  return n >= 1 && static_cast<std::uint64_t>(n) <= nl::names_in_file(size);
}

void open_names_file(DataFile& file, Access access) { file.open(formats::kNamesFileName, access); }

std::uint16_t read_name_count(DataFile& file) {
  if (file.details().size < nl::kHeaderSize) {
    return 0;  // reads never run past the end of the file
  }
  return get_le16(file.read(nl::kCount, nl::kHeaderSize), 0);
}

std::string read_name(DataFile& file, int n) {
  assert(name_present(file.details().size, n) && "the name lies inside the file");
  const auto bytes = file.read(nl::name_offset(static_cast<std::uint64_t>(n)), nl::kNameSize);
  return {bytes.begin(), bytes.end()};
}

std::string append_name(DataFile& file, std::string_view typed, int count, const FileDetails& known) {
  assert(count >= 0 && count < kMaxListEntries && "room for one more numbered name");
  // Another program's addition since the count was read would be overwritten.
  if (const std::string_view refusal =
          file.reopen_or_leave(formats::kNamesFileName, known, Access::read_write);
      !refusal.empty()) {
    return std::string(refusal);
  }
  file.back_up_before_save();
  const std::string name = stored_name(typed);
  formats::NameBytes bytes{};
  bytes.fill(' ');
  std::copy_n(name.begin(), std::min(name.size(), bytes.size()), bytes.begin());
  file.write(nl::name_offset(static_cast<std::uint64_t>(count) + 1), bytes);

  std::array<std::uint8_t, nl::kHeaderSize> raised{};
  put_le16(raised, nl::kCount, count + 1);
  file.write(nl::kCount, raised);
  file.close();
  file.end_save();
  return "";
}

}  // namespace kord
