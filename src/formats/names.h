// The names file (MAPNAMES.STR): an unsigned 2-byte count, then one 20-byte name per
// entry. The pages go by the count, the listing by the names the file holds; the two
// differ in a file that another program extended. The only refusal is of an addition
// to a full list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fault.h"
#include "formats/number_text.h"

namespace kord::formats {

namespace names_layout {
constexpr std::size_t kCount = 0;  // unsigned word
constexpr std::size_t kHeaderSize = 2;
constexpr std::size_t kNameSize = 20;  // code page 437, NUL bytes after a name the editor added
// The pages read the count by its last four decimal digits.
constexpr std::uint64_t kCountModulus = 10000;
// Entry numbers are three hexadecimal digits: a list shows at most 4095 names.
constexpr std::uint64_t kMaxNames = kHex3Max;
constexpr std::uint64_t name_offset(std::uint64_t n) {
  return kHeaderSize + kNameSize * (n - 1);
}  // n from 1
// The whole names in a file of `size` bytes, which the listing shows.
constexpr std::uint64_t names_in_file(std::uint64_t size) {
  return size < kHeaderSize ? 0 : (size - kHeaderSize) / kNameSize;
}
// The count that the pages use.
constexpr std::uint64_t paged_count(std::uint16_t count) { return count % kCountModulus; }
}  // namespace names_layout

using NameBytes = std::array<std::uint8_t, names_layout::kNameSize>;

// The whole names file.
struct NamesFile {
  std::optional<std::uint16_t> count;  // absent in a file shorter than 2 bytes
  std::vector<NameBytes> names;        // every whole 20-byte record, whatever the count says
  std::vector<std::uint8_t> rest;      // the last piece, shorter than a name (or the lone byte
                                       // of a 1-byte file)

  std::uint64_t size() const {
    return (count ? names_layout::kHeaderSize : 0) + names_layout::kNameSize * names.size() + rest.size();
  }
  friend bool operator==(const NamesFile&, const NamesFile&) = default;
};

// True when the parts make a file that decodes to them again: with a count, a rest
// shorter than a name; without one, no names and at most one byte.
bool consistent(const NamesFile& file);

// Every file decodes.
NamesFile decode_names(std::span<const std::uint8_t> file);
// Writes every part into `file`, which must be names.size() bytes; false, with nothing
// written, when it is not or the parts are not consistent.
bool encode_names(const NamesFile& names, std::span<std::uint8_t> file);
std::optional<std::vector<std::uint8_t>> encode_names(const NamesFile& names);

enum class NamesFaultKind : unsigned char {
  list_full,  // an addition when the count as stored is 4095 or more
};

struct NamesFault {
  NamesFaultKind kind;
  std::uint64_t count = 0;  // as stored
  friend bool operator==(const NamesFault&, const NamesFault&) = default;
};

// "THE LIST IS FULL: 4095 NAMES AT MOST".
std::string_view message(NamesFaultKind kind);
// The names editor's line 25, with the count it found: "THE LIST IS FULL: COUNT 10003,
// 4095 NAMES AT MOST", so that a count far above the names on screen is explained.
std::string editor_message(const NamesFault& fault);
std::string_view kind_name(NamesFaultKind kind);
FaultReport report(const NamesFault& fault);

// The names editor's check before it adds a name to a file whose count is `count`
// (0 for a file too short to hold one).
std::optional<NamesFault> check_name_addition(std::uint16_t count);

}  // namespace kord::formats
