// The names file's open, reads and the addition of one name at a time through a
// data-file session; the layout of the file is formats/names.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/names.h"
#include "shell/data_file.h"

namespace kord {

// True when name n lies wholly inside a file of `size` bytes.
bool name_present(std::uint64_t size, int n);

// Opens the names file in `file`, for reading only or, when the file allows it, for
// reading and writing too (file.read_only() says which); file.details() then describe
// it, to be kept for append_name. A missing file or a failed open goes back to the
// main menu with "CANNOT FIND FILE" or "CANNOT OPEN FILE".
void open_names_file(DataFile& file, Access access);

// The count in the header of the open file, as stored; 0 for a file too short to
// hold it.
std::uint16_t read_name_count(DataFile& file);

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
