// Screen and listing texts of equipment entries.
#include "equipment/equipment_text.h"

#include <cstdlib>

#include "formats/number_text.h"
#include "platform/files/listing_file.h"
#include "platform/screen/screen_record.h"

namespace kord {
namespace {

// Formats an entry for two outputs that share one field table: the screen gets two digits of each
// magnitude, while the listing places three-digit texts, plus the fields without a screen column,
// on a line of blanks.
int magnitude(int value) { return std::abs(value); }

// Columns count from 1. As many characters are replaced as are put in, so the line keeps its width
// as long as the text fits before its end.
void place(std::string& line, int column, std::string_view text) {
  line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

}  // namespace

std::string screen_value_text(int value) {
  return format_number(magnitude(value) % 100, 2, Form::zero_suppressed);
}

std::array<std::string, 18> screen_values(const formats::EquipmentEntry& entry) {
  std::array<std::string, 18> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = screen_value_text(entry[kScreenValueFields[i]]);
  }
  return texts;
}

std::string equipment_listing_line(int n, const formats::EquipmentEntry& entry) {
  std::string line(kListingLineWidth, ' ');
  place(line, 1, formats::format_hex3(n));
  place(line, 5, entry_name(entry));
  // Generic because the two field arrays differ in length. The third screen value lands at 33 + 4
  // * 2 = 41.
  auto place_values = [&](int first_column, const auto& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const int column = first_column + listing_column::kStep * static_cast<int>(k);
      place(line, column, formats::format_decimal3(entry[fields[k]]));
    }
  };
  place_values(listing_column::kFirstScreenValue, kScreenValueFields);
  place_values(listing_column::kFirstListedOnly, kListedOnlyFields);
  return line;
}

}  // namespace kord
