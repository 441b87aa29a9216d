// Showing and storing the objectives, and paging the zone-of-control grid.
#include "scenario/objectives_zones.h"

#include <algorithm>

namespace kord {

namespace sc = scenario_screen;
using scenario_layout::kZoneSize;

std::size_t listed_pairs(std::span<const std::uint8_t> pairs) {
  const std::size_t count = pairs.size() / kZoneSize;
  for (std::size_t i = 0; i < count; ++i) {
    if (get_le16s(pairs, kZoneSize * i) < 1) {
      return i;
    }
  }
  return count;
}

void show_objectives(std::span<const std::uint8_t> bytes, ScreenRecord& screen) {
  const std::size_t listed = listed_pairs(bytes.first(scenario_layout::kObjectivesSize));
  for (int j = 1; j <= scenario_layout::kObjectiveCount; ++j) {
    const auto at = static_cast<std::size_t>(kZoneSize * (j - 1));
    const bool shown = static_cast<std::size_t>(j) <= listed;
    screen.set_number(sc::objective_x(j), shown ? get_le16s(bytes, at) : 0);
    screen.set_number(sc::objective_y(j), shown ? get_le16s(bytes, at + 2) : 0);
  }
}

namespace {

// One (x, y) pair of a list on the screen, with the bytes it was shown from.
struct ShownPair {
  std::size_t x_field;
  std::size_t y_field;
  std::span<const std::uint8_t> bytes;  // the pair's 4 bytes as read
  bool listed;                          // shown from its bytes, not blank by the end of the list
};

// The number a field stands for as the screen shows it: the typed number when the user
// edited it, the word it was shown from otherwise (0 for a pair after the end).
std::int64_t field_value(const ShownPair& pair, const ScreenRecord& screen, int half) {
  const std::size_t field = half == 0 ? pair.x_field : pair.y_field;
  if (screen.edited(field)) {
    return screen.number(field);
  }
  return pair.listed ? get_le16s(pair.bytes, static_cast<std::size_t>(2 * half)) : 0;
}

bool edited(const ShownPair& pair, const ScreenRecord& screen) {
  return screen.edited(pair.x_field) || screen.edited(pair.y_field);
}

// An edited field that still shows a number: what a user would miss if it went.
bool typed_number(const ShownPair& pair, const ScreenRecord& screen) {
  return (screen.edited(pair.x_field) && screen.number(pair.x_field) != 0) ||
         (screen.edited(pair.y_field) && screen.number(pair.y_field) != 0);
}

}  // namespace

ObjectivesWrite store_objectives(std::span<const std::uint8_t> stored, const ScreenRecord& screen) {
  ObjectivesWrite out;
  const std::size_t listed = listed_pairs(stored.first(scenario_layout::kObjectivesSize));
  bool ended = false;
  for (int j = 1; j <= scenario_layout::kObjectiveCount; ++j) {
    const auto at = static_cast<std::size_t>(kZoneSize * (j - 1));
    const ShownPair pair{.x_field = sc::objective_x(j),
                         .y_field = sc::objective_y(j),
                         .bytes = stored.subspan(at, kZoneSize),
                         .listed = static_cast<std::size_t>(j) <= listed};
    ended = ended || field_value(pair, screen, 0) < 1;  // a y of 0 ends nothing
    if (ended) {
      out.dropped = out.dropped || typed_number(pair, screen);
      continue;  // the bytes of this and every later pair stay 0
    }
    put_le16(out.bytes, at, field_value(pair, screen, 0));
    put_le16(out.bytes, at + 2, field_value(pair, screen, 1));
  }
  return out;
}

std::int64_t zones_on_page(const ZonePage& page) {
  return std::clamp<std::int64_t>(page.zones - page.first + 1, 0, sc::kGridPositions);
}

void fill_zone_grid(const ZonePage& page, ScreenRecord& screen) {
  const std::size_t listed = listed_pairs(page.bytes);
  for (int p = 1; p <= sc::kGridPositions; ++p) {
    const auto at = static_cast<std::size_t>(kZoneSize * (p - 1));
    const bool shown = static_cast<std::size_t>(p) <= listed;
    screen.set_number(sc::zone_x(p), shown ? get_le16s(page.bytes, at) : 0);
    screen.set_number(sc::zone_y(p), shown ? get_le16s(page.bytes, at + 2) : 0);
  }
}

void show_zone_page(DataFile& file, ZonePage& page, ScreenRecord& screen) {
  page.bytes.clear();
  fill_zone_grid(page, screen);  // blank until the page is read
  const std::int64_t count = zones_on_page(page);
  const std::int64_t offset = zone_list_offset() + kZoneSize * (page.first - 1);
  const auto bytes =
      file.read(static_cast<std::uint64_t>(offset), static_cast<std::uint32_t>(kZoneSize * count));
  page.bytes.assign(bytes.begin(), bytes.end());
  fill_zone_grid(page, screen);
}

namespace {

// The page change itself: the file is checked before the page or the grid changes.
void turn_page(CommonRecord& record, ZonePage& page, ScreenRecord& screen, std::int64_t first,
               const FileDetails& known) {
  DataFile file(record);
  const std::string_view refusal =
      file.reopen_or_leave(scenario_file_name(record.map_number), known, Access::read);
  if (!refusal.empty()) {
    screen.set_text(sc::kMessage, refusal);
    return;
  }
  page.first = first;
  show_zone_page(file, page, screen);
  file.close();
}

}  // namespace

void zone_page_back(CommonRecord& record, ZonePage& page, ScreenRecord& screen, const FileDetails& known) {
  if (page.first <= sc::kGridPositions) {
    screen.set_text(sc::kMessage, "NO MORE ZONES TO PAGE BACK");
    return;
  }
  turn_page(record, page, screen, page.first - sc::kGridPositions, known);
}

void zone_page_forward(CommonRecord& record, ZonePage& page, ScreenRecord& screen, const FileDetails& known) {
  if (page.first + sc::kGridPositions > page.zones) {
    screen.set_text(sc::kMessage, "NO MORE ZONES TO PAGE FORWARD");
    return;
  }
  turn_page(record, page, screen, page.first + sc::kGridPositions, known);
}

ZoneWrite take_zone_edits(ZonePage& page, const ScreenRecord& screen) {
  ZoneWrite out;
  const std::int64_t count =
      std::min<std::int64_t>(zones_on_page(page), static_cast<std::int64_t>(page.bytes.size() / kZoneSize));
  const std::size_t listed = listed_pairs(page.bytes);
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  bool ended = false;
  for (int p = 1; p <= sc::kGridPositions; ++p) {
    const auto at = static_cast<std::size_t>(kZoneSize * (p - 1));
    const bool on_page = p <= count;
    const ShownPair pair{.x_field = sc::zone_x(p),
                         .y_field = sc::zone_y(p),
                         .bytes = on_page ? std::span<const std::uint8_t>(page.bytes).subspan(at, kZoneSize)
                                          : std::span<const std::uint8_t>{},
                         .listed = on_page && static_cast<std::size_t>(p) <= listed};
    // The end-of-list pair itself is written, so that the list ends where the grid
    // shows it ending; the pairs after it are not.
    const bool after_end = ended;
    ended = ended || !on_page || field_value(pair, screen, 0) < 1;
    if (after_end || !on_page) {
      out.dropped = out.dropped || typed_number(pair, screen);
      continue;
    }
    if (!edited(pair, screen)) {
      continue;
    }
    const std::int64_t x = field_value(pair, screen, 0);
    const std::int64_t y = field_value(pair, screen, 1);
    put_le16(page.bytes, at, x);
    put_le16(page.bytes, at + 2, y);
    lowest = lowest == 0 ? p : lowest;
    highest = p;
  }
  if (lowest == 0) {
    return out;
  }
  const auto begin = page.bytes.begin() + kZoneSize * (lowest - 1);
  const auto end = page.bytes.begin() + kZoneSize * highest;
  out.offset = static_cast<std::uint64_t>(zone_list_offset() + kZoneSize * (page.first - 1 + lowest - 1));
  out.bytes.assign(begin, end);
  return out;
}

}  // namespace kord
