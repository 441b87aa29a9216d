// The names file MAPNAMES.STR: a 2-byte count, then one 20-byte name per entry. The
// editor reads the count and the names and appends one name at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/data_file.h"

namespace kord {

inline constexpr std::string_view kNamesFileName = "MAPNAMES.STR";

namespace names_file {
constexpr std::uint64_t kCount = 0;  // unsigned 16-bit, low byte first
constexpr std::uint64_t kHeaderSize = 2;
constexpr std::size_t kNameSize = 20;
// The pages read the count by its last four decimal digits.
constexpr int kCountModulus = 10000;
}  // namespace names_file

// The offset of name n (1-based).
std::uint64_t name_offset(int n);

// The number of whole 20-byte names in a file of `size` bytes.
std::uint64_t names_in_file(std::uint64_t size);

// True when name n lies wholly inside a file of `size` bytes.
bool name_present(std::uint64_t size, int n);

// Opens the names file in `file`, for reading only or, when the file allows it, for
// reading and writing too (file.read_only() says which); file.details() then describe
// it, to be kept for append_name. A missing file or a failed open goes back to the
// main menu with "CANNOT FIND FILE" or "CANNOT OPEN FILE".
void open_names_file(DataFile& file, Access access);

// The count in the header of the open file, as stored; 0 for a file too short to
// hold it.
int read_name_count(DataFile& file);

// Name n of the open file, its 20 bytes as stored; the name must be present.
std::string read_name(DataFile& file, int n);

// Stores the typed name as entry count + 1 and raises the count in the header to
// count + 1: the name first, so that a run stopped between the two writes leaves the
// count as it was. `count` must leave room for one more numbered name. Before the first
// write the file is checked to be the one `known` describes, unchanged since the count
// was read, and open for writing: otherwise nothing is written and the refusal's text
// for line 25 is returned. An addition that went returns an empty text; the file is
// closed again either way.
std::string append_name(DataFile& file, std::string_view typed, int count, const FileDetails& known);

}  // namespace kord
