// The paging rules shared by the equipment and names editors.
#include "lists/entry_pager.h"

#include <algorithm>

#include "formats/number_text.h"

namespace kord {

void EntryPager::reset() {
  start_text = "000";
  previous_start_text = "000";
  start_entry = 0;
  page = 1;
  first_entry = 1;
  last_entry = 0;
  entry_count = 0;
}

void EntryPager::take_start() { start_entry = formats::parse_hex3(start_text); }

void EntryPager::place_page(std::uint64_t count) {
  entry_count = static_cast<int>(std::min<std::uint64_t>(count, kMaxListEntries));
  // A start entry that is a multiple of the page size selects the page that begins
  // just after it: with 20 to a page, entry 20 gives page 2.
  if (start_changed()) {
    page = start_entry / page_size + 1;
  }
  first_entry = page_size * page - page_size + 1;
  last_entry = std::min(page_size * page, entry_count);
}

bool EntryPager::to_previous_page() {
  if (page <= 1) {
    return false;
  }
  --page;
  return true;
}

bool EntryPager::to_next_page() {
  if (entry_count <= last_entry) {
    return false;
  }
  ++page;
  return true;
}

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

bool is_start_text(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

}  // namespace kord
