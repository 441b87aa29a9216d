// The two coordinate lists of the scenario screen: the 20 objectives and the paged
// zone-of-control grid, with the end-of-list rule they share.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/scenario.h"
#include "platform/screen/screen_record.h"
#include "scenario/scenario_screen.h"
#include "shell/common_record.h"
#include "shell/data_file.h"

namespace kord {

// Fills objectives 1 to 20 of the scenario screen from the 80 bytes at offset 37.
void show_objectives(std::span<const std::uint8_t> bytes, ScreenRecord& screen);
// The same for the objective fields that are not edited, which keep what was typed: an
// undo that puts words back may end the list elsewhere, or list pairs again.
void show_kept_objectives(std::span<const std::uint8_t> bytes, ScreenRecord& screen);

// What a save writes for a list, and whether it drops typed input: an edited field,
// still showing a number, that lies after the end of the list and so has no place.
struct ObjectivesWrite {
  std::array<std::uint8_t, formats::scenario_layout::kObjectivesSize> bytes{};
  bool dropped = false;
};
// The 80 bytes for offset 37 from the objective fields and the 80 bytes they were
// shown from (`stored`). Objectives before the end keep their words where the user did
// not edit a field, and take the typed number where he did; the first objective whose
// x is below 1 ends the list, and it and every later pair are written as (0, 0). The
// x of a field left alone is the word it shows, so an x of 100, shown blank, does not
// end the list.
ObjectivesWrite store_objectives(std::span<const std::uint8_t> stored, const ScreenRecord& screen);

// The zone page: which zones the grid shows and the bytes they were read from.
struct ZonePage {
  std::int64_t first = 1;           // z0, the zone at position 1: 1, 71, 141, ...
  std::int64_t zones = 0;           // N
  std::vector<std::uint8_t> bytes;  // zones first, first + 1, ... of this page, 4 bytes each
  // The positions whose kept words an undo put back into `bytes` after a save: the
  // next save writes those pairs although nothing was typed into them.
  std::array<bool, scenario_screen::kGridPositions> restored{};
};

// The number of zones on the page: those of first to first + 69 that are at most N.
std::int64_t zones_on_page(const ZonePage& page);

// Reads the zones of the page from the scenario file, which the load has open in
// `file`, and fills the grid by the end-of-list rule.
void show_zone_page(DataFile& file, ZonePage& page, ScreenRecord& screen);
// F7: the previous page, or "NO MORE ZONES TO PAGE BACK". F8: the next page, or "NO
// MORE ZONES TO PAGE FORWARD". Each opens the file again for the page and checks first
// that it is the file `known` describes, unchanged; if not, the page, the grid and what
// was typed stay, and the message line says "FILE CHANGED SINCE IT WAS READ".
void zone_page_back(CommonRecord& record, ZonePage& page, ScreenRecord& screen, const FileDetails& known);
void zone_page_forward(CommonRecord& record, ZonePage& page, ScreenRecord& screen, const FileDetails& known);
// Fills the grid from the page's bytes by the end-of-list rule.
void fill_zone_grid(const ZonePage& page, ScreenRecord& screen);

// The word the page holds for a field of the grid, which a save writes for it while it
// is not edited; none for a field outside the grid or a position after zone N.
std::optional<std::int64_t> zone_word(const ZonePage& page, std::size_t field);
// An undo past a save: puts a field's kept word back into the page, marks its pair for
// the next save, and shows the fields of the grid that are not edited as the page now
// lists them. Nothing for a field zone_word gives no word for.
void restore_zone_word(ZonePage& page, std::size_t field, std::int64_t word, ScreenRecord& screen);

// The bytes a save writes for the grid: from the first to the last pair of the page that
// the user edited or an undo restored, each edited field converted and every other one
// as it shows. Only pairs up to the page's first end-of-list pair as the grid stands
// (the first whose x is below 1, or the first after zone N) are written; edited fields
// after it are dropped. A restored pair is written wherever it lies, with the kept word
// of each half that is not edited, so that the file gets back what it held. The page
// takes the new bytes, as the file will hold them.
struct ZoneWrite {
  std::optional<std::uint64_t> offset;  // none when nothing is written
  std::vector<std::uint8_t> bytes;
  bool dropped = false;
};
ZoneWrite take_zone_edits(ZonePage& page, const ScreenRecord& screen);

}  // namespace kord
