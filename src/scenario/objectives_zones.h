// The two coordinate lists of the scenario screen: the 20 objectives and the paged
// zone-of-control grid, with the end-of-list rule they share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/screen/screen_record.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_screen.h"
#include "shell/common_record.h"

namespace kord {

// The end-of-list rule: of `pairs` (word x, word y each), how many lead the list before
// the first pair whose x, read as a signed number, is below 1.
std::size_t listed_pairs(std::span<const std::uint8_t> pairs);

// Fills objectives 1 to 20 of the scenario screen from the 80 bytes at offset 37.
void show_objectives(std::span<const std::uint8_t> bytes, ScreenRecord& screen);
// The 80 bytes for offset 37 from the objective fields: the first x of 0 (or blank)
// ends the list, and it and every later pair are written as (0, 0).
std::array<std::uint8_t, scenario_layout::kObjectivesSize> store_objectives(const ScreenRecord& screen);

// The zone page: which zones the grid shows and the bytes they were read from.
struct ZonePage {
  std::int64_t first = 1;           // z0, the zone at position 1: 1, 71, 141, ...
  std::int64_t zones = 0;           // N
  std::vector<std::uint8_t> bytes;  // zones first, first + 1, ... of this page, 4 bytes each
  // The grid texts as last filled, x and y of positions 1 to 70, so that a save can
  // tell which pairs the user changed.
  std::array<std::string, 2 * scenario_screen::kGridPositions> shown;
};

// The number of zones on the page: those of first to first + 69 that are at most N.
std::int64_t zones_on_page(const ZonePage& page);

// Reads the zones of the page (opening and closing the file unless the load has it
// open) and fills the grid by the end-of-list rule.
void show_zone_page(CommonRecord& record, ZonePage& page, ScreenRecord& screen, bool file_open);
// F7: the previous page, or "NO MORE ZONES TO PAGE BACK".
void zone_page_back(CommonRecord& record, ZonePage& page, ScreenRecord& screen);
// F8: the next page, or "NO MORE ZONES TO PAGE FORWARD".
void zone_page_forward(CommonRecord& record, ZonePage& page, ScreenRecord& screen);
// Fills the grid from the page's bytes by the end-of-list rule.
void fill_zone_grid(ZonePage& page, ScreenRecord& screen);

// The bytes a save writes for the grid: from the first to the last pair of the page that
// the user changed, each changed field converted and every other one as read. The page
// takes the new bytes, as the file will hold them.
struct ZoneWrite {
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};
std::optional<ZoneWrite> take_zone_edits(ZonePage& page, const ScreenRecord& screen);

}  // namespace kord
