// Stored and listed forms of names.
#include "names/names_text.h"

#include "formats/names.h"
#include "formats/number_text.h"
#include "platform/files/listing_file.h"
#include "platform/screen/screen_record.h"

namespace kord {
namespace {

// Names are code page 437 bytes, so accented letters (0x80 and above) count as
// characters above a blank.
unsigned code(char c) { return static_cast<unsigned char>(c); }

}  // namespace

bool is_new_name(std::string_view typed) {
  const auto first = typed.find_first_not_of(' ');
  return first != std::string_view::npos && code(typed[first]) >= 32;
}

std::string stored_name(std::string_view typed) {
  std::string name = pad(typed, formats::names_layout::kNameSize);
  for (std::size_t i = name.size() - 1; i >= 1 && code(name[i]) <= 32; --i) {
    name[i] = '\0';
  }
  return name;
}

std::string name_listing_line(int n, std::string_view name) {
  std::string line(kListingLineWidth, ' ');
  line.replace(0, 3, formats::format_hex3(n));
  line.replace(4, formats::names_layout::kNameSize, pad(name, formats::names_layout::kNameSize));
  return line;
}

}  // namespace kord
