// Showing and storing the objectives, and paging the zone-of-control grid.
#include "scenario/objectives_zones.h"

#include <algorithm>

#include "formats/file_names.h"

namespace kord {

namespace sc = scenario_screen;
namespace sl = formats::scenario_layout;
using formats::MapPair;

namespace {

// The end-of-list rule over pairs as stored.
std::size_t listed_pairs(std::span<const std::uint8_t> bytes) {
  return formats::listed_pairs(formats::decode_pairs(bytes));
}

// Pair `position` (from 1) of a list as stored, and its place there.
std::span<const std::uint8_t, sl::kPairSize> pair_bytes(std::span<const std::uint8_t> bytes, int position) {
  return bytes.subspan(sl::kPairSize * static_cast<std::size_t>(position - 1)).first<sl::kPairSize>();
}
std::span<std::uint8_t, sl::kPairSize> pair_bytes(std::span<std::uint8_t> bytes, int position) {
  return bytes.subspan(sl::kPairSize * static_cast<std::size_t>(position - 1)).first<sl::kPairSize>();
}

enum class Typed : unsigned char { replaced, kept };

// Shows the pairs of a list from `bytes`, by the end-of-list rule: the pairs after the
// end show blank. With Typed::kept the edited fields keep what the user typed.
void show_pairs(std::span<const std::uint8_t> bytes, int positions, std::size_t (*x_field)(int),
                std::size_t (*y_field)(int), ScreenRecord& screen, Typed typed = Typed::replaced) {
  const std::size_t listed = listed_pairs(bytes);
  for (int p = 1; p <= positions; ++p) {
    const bool shown = static_cast<std::size_t>(p) <= listed;
    const MapPair pair = shown ? formats::decode_pair(pair_bytes(bytes, p)) : MapPair{};
    for (const auto& [field, value] : {std::pair{x_field(p), pair.x}, {y_field(p), pair.y}}) {
      if (typed == Typed::replaced || !screen.edited(field)) {
        screen.set_number(field, value);
      }
    }
  }
}

}  // namespace

void show_objectives(std::span<const std::uint8_t> bytes, ScreenRecord& screen) {
  show_pairs(bytes.first(sl::kObjectivesSize), sl::kObjectiveCount, sc::objective_x, sc::objective_y, screen);
}

void show_kept_objectives(std::span<const std::uint8_t> bytes, ScreenRecord& screen) {
  show_pairs(bytes.first(sl::kObjectivesSize), sl::kObjectiveCount, sc::objective_x, sc::objective_y, screen,
             Typed::kept);
}

namespace {

// One (x, y) pair of a list on the screen, with the pair it was shown from.
struct ShownPair {
  std::size_t x_field;
  std::size_t y_field;
  MapPair stored;  // as read; (0, 0) for a pair after the end of the list
};

// The number a field stands for as the screen shows it: the typed number when the user
// edited it, the word it was shown from otherwise (0 for a pair after the end).
std::int64_t field_value(const ShownPair& pair, const ScreenRecord& screen, int half) {
  const std::size_t field = half == 0 ? pair.x_field : pair.y_field;
  if (screen.edited(field)) {
    return screen.number(field);
  }
  return half == 0 ? pair.stored.x : pair.stored.y;
}

// The pair as a save stores it: each number modulo 65,536.
MapPair typed_pair(const ShownPair& pair, const ScreenRecord& screen) {
  return {.x = formats::stored_value(formats::kPairX, field_value(pair, screen, 0)),
          .y = formats::stored_value(formats::kPairY, field_value(pair, screen, 1))};
}

// The pair at `position` as shown from `bytes`, which hold `listed` pairs before the end.
ShownPair shown_pair(std::size_t x_field, std::size_t y_field, std::span<const std::uint8_t> bytes,
                     int position, std::size_t listed) {
  const bool shown = static_cast<std::size_t>(position) <= listed;
  return {.x_field = x_field,
          .y_field = y_field,
          .stored = shown ? formats::decode_pair(pair_bytes(bytes, position)) : MapPair{}};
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
  const std::size_t listed = listed_pairs(stored.first(sl::kObjectivesSize));
  bool ended = false;
  for (int j = 1; j <= sl::kObjectiveCount; ++j) {
    const ShownPair pair = shown_pair(sc::objective_x(j), sc::objective_y(j), stored, j, listed);
    ended = ended || field_value(pair, screen, 0) < 1;  // a y of 0 ends nothing
    if (ended) {
      out.dropped = out.dropped || typed_number(pair, screen);
      continue;  // the bytes of this and every later pair stay 0
    }
    formats::encode_pair(typed_pair(pair, screen), pair_bytes(std::span<std::uint8_t>(out.bytes), j));
  }
  return out;
}

std::int64_t zones_on_page(const ZonePage& page) {
  return std::clamp<std::int64_t>(page.zones - page.first + 1, 0, sc::kGridPositions);
}

void fill_zone_grid(const ZonePage& page, ScreenRecord& screen) {
  show_pairs(page.bytes, sc::kGridPositions, sc::zone_x, sc::zone_y, screen);
}

namespace {

// The position (from 1) and the half (0 for x) of a field of the grid.
struct GridPlace {
  int position;
  int half;
};

std::optional<GridPlace> grid_place(std::size_t field) {
  for (int p = 1; p <= sc::kGridPositions; ++p) {
    if (field == sc::zone_x(p) || field == sc::zone_y(p)) {
      return GridPlace{p, field == sc::zone_x(p) ? 0 : 1};
    }
  }
  return std::nullopt;
}

// Whether the page holds the bytes of position p: it lies before zone N.
bool read_position(const ZonePage& page, int position) {
  return position <= zones_on_page(page) &&
         sl::kPairSize * static_cast<std::size_t>(position) <= page.bytes.size();
}

}  // namespace

std::optional<std::int64_t> zone_word(const ZonePage& page, std::size_t field) {
  const std::optional<GridPlace> place = grid_place(field);
  if (!place || !read_position(page, place->position)) {
    return std::nullopt;
  }
  const MapPair pair = formats::decode_pair(pair_bytes(page.bytes, place->position));
  return place->half == 0 ? pair.x : pair.y;
}

void restore_zone_word(ZonePage& page, std::size_t field, std::int64_t word, ScreenRecord& screen) {
  const std::optional<GridPlace> place = grid_place(field);
  if (!place || !read_position(page, place->position)) {
    return;
  }
  const auto bytes = pair_bytes(std::span<std::uint8_t>(page.bytes), place->position);
  MapPair pair = formats::decode_pair(bytes);
  (place->half == 0 ? pair.x : pair.y) =
      formats::stored_value(place->half == 0 ? formats::kPairX : formats::kPairY, word);
  formats::encode_pair(pair, bytes);
  page.restored[static_cast<std::size_t>(place->position - 1)] = true;
  // The word may end the list elsewhere than the grid shows it: an x of 0 typed and
  // saved, then undone, lists the zones after it again.
  show_pairs(page.bytes, sc::kGridPositions, sc::zone_x, sc::zone_y, screen, Typed::kept);
}

void show_zone_page(DataFile& file, ZonePage& page, ScreenRecord& screen) {
  page.bytes.clear();
  page.restored = {};
  fill_zone_grid(page, screen);  // blank until the page is read
  const std::int64_t count = zones_on_page(page);
  const auto offset = sl::kZones + sl::kPairSize * static_cast<std::uint64_t>(page.first - 1);
  const auto bytes = file.read(offset, static_cast<std::uint32_t>(sl::kPairSize * count));
  page.bytes.assign(bytes.begin(), bytes.end());
  fill_zone_grid(page, screen);
}

namespace {

// The page change itself: the file is checked before the page or the grid changes.
void turn_page(CommonRecord& record, ZonePage& page, ScreenRecord& screen, std::int64_t first,
               const FileDetails& known) {
  DataFile file(record);
  const std::string_view refusal =
      file.reopen_or_leave(formats::scenario_file_name(record.map_number), known, Access::read);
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
  const std::int64_t count = std::min<std::int64_t>(
      zones_on_page(page), static_cast<std::int64_t>(page.bytes.size() / sl::kPairSize));
  const std::size_t listed = std::min(listed_pairs(page.bytes), static_cast<std::size_t>(count));
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
  bool ended = false;
  for (int p = 1; p <= sc::kGridPositions; ++p) {
    const bool on_page = p <= count;
    const ShownPair pair = shown_pair(sc::zone_x(p), sc::zone_y(p), page.bytes, p, listed);
    // The end-of-list pair itself is written, so that the list ends where the grid
    // shows it ending; the pairs after it are not.
    const bool after_end = ended;
    ended = ended || !on_page || field_value(pair, screen, 0) < 1;
    const bool restored = on_page && page.restored[static_cast<std::size_t>(p - 1)];
    if (after_end || !on_page) {
      out.dropped = out.dropped || typed_number(pair, screen);
      if (!restored) {
        continue;
      }
      // The kept words alone: what was typed here has no place.
    } else if (restored) {
      const auto bytes = pair_bytes(std::span<std::uint8_t>(page.bytes), p);
      MapPair kept = formats::decode_pair(bytes);
      const MapPair typed = typed_pair(pair, screen);
      kept.x = screen.edited(pair.x_field) ? typed.x : kept.x;
      kept.y = screen.edited(pair.y_field) ? typed.y : kept.y;
      formats::encode_pair(kept, bytes);
    } else if (edited(pair, screen)) {
      formats::encode_pair(typed_pair(pair, screen), pair_bytes(std::span<std::uint8_t>(page.bytes), p));
    } else {
      continue;
    }
    lowest = lowest == 0 ? p : lowest;
    highest = p;
  }
  page.restored = {};
  if (lowest == 0) {
    return out;
  }
  const auto begin = page.bytes.begin() + static_cast<std::ptrdiff_t>(sl::kPairSize) * (lowest - 1);
  const auto end = page.bytes.begin() + static_cast<std::ptrdiff_t>(sl::kPairSize) * highest;
  out.offset = sl::kZones + sl::kPairSize * static_cast<std::uint64_t>(page.first - 1 + lowest - 1);
  out.bytes.assign(begin, end);
  return out;
}

}  // namespace kord
