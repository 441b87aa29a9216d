// Decoding, encoding and the addition check of the names file.
#include "formats/names.h"

#include <algorithm>
#include <string>

#include "formats/layout_bytes.h"
#include "formats/number_text.h"
#include "platform/files/little_endian.h"

namespace kord::formats {
namespace {
namespace nl = names_layout;
}  // namespace

// The count is not compared with the number of names: a count of 3 with five records passes. A
// rest of 20 bytes or more fails, because decoding would take its first 20 bytes as one more name.
bool consistent(const NamesFile& file) {
  if (file.count) {
    return file.rest.size() < nl::kNameSize;
  }
  return file.names.empty() && file.rest.size() < nl::kHeaderSize;
}

NamesFile decode_names(std::span<const std::uint8_t> file) {
  NamesFile names;
  if (file.size() < nl::kHeaderSize) {
    // With 0 or 1 bytes the count stays absent, which is how encode_names knows to write no count
    // word.
    names.rest = detail::bytes_at(file, 0, file.size());
    return names;
  }
  names.count = get_le16(file, nl::kCount);
  // Taken from the file's size, not from the count: 65 bytes give (65 - 2) / 20 = 3 names, and the
  // last 3 bytes go to rest.
  const std::uint64_t present = nl::names_in_file(file.size());
  for (std::uint64_t n = 1; n <= present; ++n) {
    NameBytes name{};
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(nl::name_offset(n)), nl::kNameSize, name.begin());
    names.names.push_back(name);
  }
  const std::uint64_t rest = nl::kHeaderSize + nl::kNameSize * present;
  names.rest = detail::bytes_at(file, rest, file.size() - rest);
  return names;
}

bool encode_names(const NamesFile& names, std::span<std::uint8_t> file) {
  // Both checks come before the first write, so a false result leaves the buffer as it was. The
  // size match also keeps every write below within the span.
  if (!consistent(names) || file.size() != names.size()) {
    return false;
  }
  if (!names.count) {
    detail::put_bytes(file, 0, names.rest);
    return true;
  }
  put_le16(file, nl::kCount, *names.count);
  for (std::uint64_t n = 1; n <= names.names.size(); ++n) {
    // name_offset counts from 1 and the vector from 0: n = 2 writes names[1] at offset 22.
    detail::put_bytes(file, nl::name_offset(n), names.names[static_cast<std::size_t>(n - 1)]);
  }
  detail::put_bytes(file, nl::kHeaderSize + nl::kNameSize * names.names.size(), names.rest);
  return true;
}

std::optional<std::vector<std::uint8_t>> encode_names(const NamesFile& names) {
  if (!consistent(names)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> file(static_cast<std::size_t>(names.size()));
  // The result can be dropped: the parts were checked above and the buffer has exactly
  // names.size() bytes, so neither refusal can occur.
  encode_names(names, file);
  return file;
}

std::string_view message(NamesFaultKind kind) {
  switch (kind) {
    case NamesFaultKind::list_full:
      return "THE LIST IS FULL: 4095 NAMES AT MOST";
  }
  return "";
}

std::string editor_message(const NamesFault& fault) {
  switch (fault.kind) {
    case NamesFaultKind::list_full:
      return "THE LIST IS FULL: COUNT " + std::to_string(fault.count) + ", " + std::to_string(nl::kMaxNames) +
             " NAMES AT MOST";
  }
  return "";
}

std::string_view kind_name(NamesFaultKind kind) {
  switch (kind) {
    case NamesFaultKind::list_full:
      return "names_list_full";
  }
  return "";
}

FaultReport report(const NamesFault& fault) {
  const auto count = static_cast<std::int64_t>(fault.count);
  return {.kind = kind_name(fault.kind),
          .message = message(fault.kind),
          .details = "a count of " + with_thousands(count) + ", a list holds at most " +
                     with_thousands(static_cast<long long>(nl::kMaxNames)),
          .numbers = {{"count", count}, {"most", static_cast<std::int64_t>(nl::kMaxNames)}}};
}

std::optional<NamesFault> check_name_addition(std::uint16_t count) {
  // Tests the stored count, not paged_count: 4094 passes and 4095 is refused, and so is 10001,
  // which the pages would take as 1.
  if (count >= nl::kMaxNames) {
    return NamesFault{.kind = NamesFaultKind::list_full, .count = count};
  }
  return std::nullopt;
}

}  // namespace kord::formats
