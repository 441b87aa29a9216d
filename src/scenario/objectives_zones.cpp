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

std::array<std::uint8_t, scenario_layout::kObjectivesSize> store_objectives(const ScreenRecord& screen) {
  std::array<std::uint8_t, scenario_layout::kObjectivesSize> bytes{};
  for (int j = 1; j <= scenario_layout::kObjectiveCount; ++j) {
    const std::int64_t x = screen.number(sc::objective_x(j));
    if (x < 1) {
      break;  // the bytes of this and every later pair stay 0; a y of 0 ends nothing
    }
    const auto at = static_cast<std::size_t>(kZoneSize * (j - 1));
    put_le16(bytes, at, x);
    put_le16(bytes, at + 2, screen.number(sc::objective_y(j)));
  }
  return bytes;
}

std::int64_t zones_on_page(const ZonePage& page) {
  return std::clamp<std::int64_t>(page.zones - page.first + 1, 0, sc::kGridPositions);
}

void fill_zone_grid(ZonePage& page, ScreenRecord& screen) {
  const std::size_t listed = listed_pairs(page.bytes);
  for (int p = 1; p <= sc::kGridPositions; ++p) {
    const auto at = static_cast<std::size_t>(kZoneSize * (p - 1));
    const bool shown = static_cast<std::size_t>(p) <= listed;
    screen.set_number(sc::zone_x(p), shown ? get_le16s(page.bytes, at) : 0);
    screen.set_number(sc::zone_y(p), shown ? get_le16s(page.bytes, at + 2) : 0);
    page.shown[static_cast<std::size_t>(2 * (p - 1))] = screen.text(sc::zone_x(p));
    page.shown[static_cast<std::size_t>(2 * (p - 1) + 1)] = screen.text(sc::zone_y(p));
  }
}

void show_zone_page(CommonRecord& record, ZonePage& page, ScreenRecord& screen, bool file_open) {
  page.bytes.clear();
  fill_zone_grid(page, screen);  // blank until the page is read
  const std::int64_t count = zones_on_page(page);
  const std::int64_t offset = zone_list_offset() + kZoneSize * (page.first - 1);
  if (!file_open) {
    const std::uint64_t size = open_scenario_file(record);
    if (static_cast<std::uint64_t>(offset + kZoneSize * count) > size) {
      refuse_scenario_file(record, LayoutFault::shrunk);
    }
  }
  const auto bytes = read_scenario_bytes(record, static_cast<std::uint64_t>(offset),
                                         static_cast<std::uint32_t>(kZoneSize * count));
  page.bytes.assign(bytes.begin(), bytes.end());
  if (!file_open) {
    close_scenario_file(record);
  }
  fill_zone_grid(page, screen);
}

void zone_page_back(CommonRecord& record, ZonePage& page, ScreenRecord& screen) {
  if (page.first <= sc::kGridPositions) {
    screen.set_text(sc::kMessage, "NO MORE ZONES TO PAGE BACK");
    return;
  }
  page.first -= sc::kGridPositions;
  show_zone_page(record, page, screen, false);
}

void zone_page_forward(CommonRecord& record, ZonePage& page, ScreenRecord& screen) {
  if (page.first + sc::kGridPositions > page.zones) {
    screen.set_text(sc::kMessage, "NO MORE ZONES TO PAGE FORWARD");
    return;
  }
  page.first += sc::kGridPositions;
  show_zone_page(record, page, screen, false);
}

std::optional<ZoneWrite> take_zone_edits(ZonePage& page, const ScreenRecord& screen) {
  const std::int64_t count =
      std::min<std::int64_t>(zones_on_page(page), static_cast<std::int64_t>(page.bytes.size() / kZoneSize));
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  for (int p = 1; p <= count; ++p) {
    const auto at = static_cast<std::size_t>(kZoneSize * (p - 1));
    bool changed = false;
    for (int half = 0; half < 2; ++half) {
      const std::size_t field = half == 0 ? sc::zone_x(p) : sc::zone_y(p);
      if (screen.text(field) != page.shown[static_cast<std::size_t>(2 * (p - 1) + half)]) {
        put_le16(page.bytes, at + static_cast<std::size_t>(2 * half), screen.number(field));
        changed = true;
      }
    }
    if (changed) {
      lowest = lowest == 0 ? p : lowest;
      highest = p;
    }
  }
  if (lowest == 0) {
    return std::nullopt;
  }
  const auto begin = page.bytes.begin() + kZoneSize * (lowest - 1);
  const auto end = page.bytes.begin() + kZoneSize * highest;
  return ZoneWrite{
      .offset = static_cast<std::uint64_t>(zone_list_offset() + kZoneSize * (page.first - 1 + lowest - 1)),
      .bytes = std::vector<std::uint8_t>(begin, end)};
}

}  // namespace kord
