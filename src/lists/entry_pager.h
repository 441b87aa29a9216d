// The paging state of the two list editors: the START # field read as hexadecimal,
// the page it selects, and paging forwards and backwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/number_text.h"

namespace kord {

// The most entries a list can show: entry numbers are three hexadecimal digits.
constexpr int kMaxListEntries = formats::kHex3Max;

struct EntryPager {
  explicit EntryPager(int size) : page_size(size) {}

  // The state on entry to an editor: START # "000", page 1.
  void reset();

  // START # has been edited since the current page was loaded.
  bool start_changed() const { return start_text != previous_start_text; }

  // Takes a new START # as the entry to jump to; the next place_page selects its page.
  void take_start();

  // The first steps of a page load: a new START # selects its page, then the page's
  // first and last entries follow from the page number and the entry count. The pages
  // stop at kMaxListEntries, whatever the file holds.
  void place_page(std::uint64_t count);

  // The last step of a page load: the START # of this page is the one to compare with.
  void page_loaded() { previous_start_text = start_text; }

  // F7 and F8: false, and the page stays, when there is no page before or after.
  bool to_previous_page();
  bool to_next_page();

  // The entries on the page, from first_entry; 0 on a page past the last entry.
  int entries_on_page() const { return last_entry >= first_entry ? last_entry - first_entry + 1 : 0; }

  int page_size;
  std::string start_text = "000";
  std::string previous_start_text = "000";
  int start_entry = 0;
  int page = 1;  // an ordinary integer: pages beyond 99 are as good as any
  int first_entry = 1;
  int last_entry = 0;
  int entry_count = 0;
};

// START # as the editors read it: a-z become A-Z, every other byte stays.
std::string upper_case(std::string_view text);

// True when every character is a blank, 0-9 or A-F, the only characters that have a
// value in the hexadecimal text form.
bool is_start_text(std::string_view text);

}  // namespace kord
