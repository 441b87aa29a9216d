// The coordinate lists of the scenario screen: the objectives and the zone grid as
// they are shown from the bytes read and stored back.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/screen/screen_record.h"
#include "scenario/objectives_zones.h"
#include "scenario/scenario_screen.h"
#include "support/bytes.h"

namespace kord {
namespace {

using test::Bytes;
using test::put16;

namespace sc = scenario_screen;

// Types `text` over a field as one accept would: the field ends edited, in its form.
void type_over(ScreenRecord& screen, std::size_t field, std::string_view text) {
  // The snapshot must be taken before the text is replaced: finish_accept is handed it to tell
  // which fields changed, and the store functions go by that mark.
  const std::vector<std::string> before = screen.texts();
  screen.mutable_text(field) = pad(text, screen.text(field).size());
  screen.finish_accept(before);
}

// 80 bytes of objectives: the pairs given, then zeros.
Bytes objective_bytes(const std::vector<std::pair<int, int>>& pairs) {
  // Twenty objectives of two 16-bit words, x at 4 * i and y two bytes later. More than 20 pairs
  // would write past the buffer.
  Bytes b(80, 0);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    put16(b, 4 * i, pairs[i].first);
    put16(b, 4 * i + 2, pairs[i].second);
  }
  return b;
}

// Objective numbers count from 1, so j = 6 is read at byte 20. The casts make the words signed, so
// that a stored -7 compares as -7 and not as 65529.
std::pair<int, int> objective_at(const ObjectivesWrite& w, int j) {
  const Bytes b(w.bytes.begin(), w.bytes.end());
  const auto at = static_cast<std::size_t>(4 * (j - 1));
  return {static_cast<std::int16_t>(test::get16(b, at)), static_cast<std::int16_t>(test::get16(b, at + 2))};
}

TEST(CoordinateLists, StoreObjectivesWritesZerosFromTheFirstBlankX) {
  std::vector<std::pair<int, int>> pairs;
  for (int j = 1; j <= 20; ++j) {
    // Neither coordinate is ever 0 here, from (1, 39) to (20, 20), so a zero in the result can
    // come from the store alone.
    pairs.emplace_back(j, 40 - j);
  }
  const Bytes stored = objective_bytes(pairs);
  ScreenRecord screen(sc::kLayout);
  show_objectives(stored, screen);
  // Just the x of objective 6 is blanked. Its y still shows 34, and pairs 7 to 20 keep their text
  // on the screen.
  type_over(screen, sc::objective_x(6), "  ");
  const ObjectivesWrite w = store_objectives(stored, screen);
  for (int j = 1; j <= 20; ++j) {
    SCOPED_TRACE(j);
    // Objective 5 must still be (5, 35), while 6 is (0, 0): the end of the list clears the y of
    // its own pair and the pairs behind it too.
    EXPECT_EQ(objective_at(w, j), (j < 6 ? std::pair(j, 40 - j) : std::pair(0, 0)));
  }
  EXPECT_FALSE(w.dropped) << "a blanked x is the end of the list, not input dropped";
}

TEST(CoordinateLists, StoreObjectivesKeepsTheWordsOfPairsNotTyped) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> stored;
    std::vector<std::tuple<int, bool, const char*>> typed;  // objective, y?, text
    std::vector<std::pair<int, int>> written;
    bool dropped;
  };
  // A two-digit field can't show words such as 150, -7 or 300 in full, so reading the whole screen
  // back would damage them. The store therefore takes a number from a typed field and the stored
  // word for an untyped one. In the third case the x of 0 hides the 9, so typing 4 gives (4, 0),
  // and the still blank third x then ends the list before (7, 7).
  const std::vector<Case> cases{
      {"out-of-form pairs that are not typed keep their words",
       {{150, -7}, {2, 300}, {100, 5}, {7, 8}},
       {{4, true, " 9"}},
       {{150, -7}, {2, 300}, {100, 5}, {7, 9}},
       false},
      {"a typed field takes its number, the other one of the pair keeps its word",
       {{150, -7}, {2, 300}},
       {{2, false, "33"}},
       {{150, -7}, {33, 300}},
       false},
      {"a list extended over a hidden pair takes the blank it showed, not the hidden word",
       {{5, 5}, {0, 9}, {7, 7}},
       {{2, false, " 4"}},
       {{5, 5}, {4, 0}},
       false},
      {"a pair typed after the end of the list is dropped",
       {{5, 5}},
       {{3, false, " 4"}, {3, true, " 4"}},
       {{5, 5}},
       true},
      {"a y typed into the pair that ends the list is dropped", {{5, 5}}, {{2, true, " 6"}}, {{5, 5}}, true},
      {"zeros typed after the end drop nothing the screen shows",
       {{5, 5}},
       {{4, false, "00"}, {1, true, " 6"}},
       {{5, 6}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes stored = objective_bytes(c.stored);
    ScreenRecord screen(sc::kLayout);
    show_objectives(stored, screen);
    // Each entry is an accept of its own, and the edited marks add up over them until the store
    // reads them.
    for (const auto& [j, y, text] : c.typed) {
      type_over(screen, y ? sc::objective_y(j) : sc::objective_x(j), text);
    }
    const ObjectivesWrite w = store_objectives(stored, screen);
    for (int j = 1; j <= 20; ++j) {
      SCOPED_TRACE(j);
      const std::size_t i = static_cast<std::size_t>(j - 1);
      // Positions beyond the expected list must be zeros, so stored words behind the end of the
      // list may not survive.
      EXPECT_EQ(objective_at(w, j), i < c.written.size() ? c.written[i] : std::pair(0, 0));
    }
    EXPECT_EQ(w.dropped, c.dropped);
  }
}

TEST(CoordinateLists, ZoneEditsStopAtTheFirstEndOfListPairOfTheGrid) {
  struct Case {
    const char* name;
    int zones;                                              // N, all on the first page
    std::vector<std::pair<int, int>> stored;                // then zeros up to N
    std::vector<std::tuple<int, bool, const char*>> typed;  // position, y?, text
    std::optional<std::pair<int, int>> written;             // first and last position written
    std::vector<std::pair<int, int>> bytes_after;           // the page's first pairs afterwards
    bool dropped;
    std::vector<std::tuple<int, bool, int>> restored = {};  // position, y?, word an undo put back
  };
  const std::vector<Case> cases{
      {"nothing typed writes nothing",
       3,
       {{1, 1}, {2, 2}, {3, 3}},
       {},
       std::nullopt,
       {{1, 1}, {2, 2}, {3, 3}},
       false},
      {"from the first to the last pair typed",
       4,
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
       {{2, true, " 9"}, {3, false, " 8"}},
       std::pair(2, 3),
       {{1, 1}, {2, 9}, {8, 3}, {4, 4}},
       false},
      {"a pair typed after a blanked x is not written",
       4,
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}},
       {{2, false, "  "}, {3, false, " 8"}},
       std::pair(2, 2),
       {{1, 1}, {0, 2}, {3, 3}, {4, 4}},
       true},
      {"a pair typed after the pair that ends the list is not written",
       5,
       {{1, 1}, {0, 0}, {3, 3}},
       {{3, false, " 7"}},
       std::nullopt,
       {{1, 1}, {0, 0}, {3, 3}},
       true},
      {"a pair typed past zone N has no place",
       2,
       {{1, 1}, {2, 2}},
       {{3, false, " 5"}, {3, true, " 5"}},
       std::nullopt,
       {{1, 1}, {2, 2}},
       true},
      {"the pair that ends the list takes what was typed into it",
       3,
       {{1, 1}, {0, 7}, {3, 3}},
       {{2, true, " 6"}},
       std::pair(2, 2),
       {{1, 1}, {0, 6}, {3, 3}},
       false},
      {"an x of 100 shows blank and ends nothing",
       3,
       {{100, 1}, {2, 2}},
       {{2, true, " 5"}},
       std::pair(2, 2),
       {{100, 1}, {2, 5}},
       false},
      {"a word an undo put back is written though nothing was typed",
       3,
       {{1, 1}, {2, 2}, {3, 3}},
       {},
       std::pair(2, 2),
       {{1, 1}, {150, 2}, {3, 3}},
       false,
       {{2, false, 150}}},
      {"a pair put back after the end is written with its kept words",
       3,
       {{1, 1}, {2, 2}, {3, 3}},
       {{2, false, "  "}},
       std::pair(2, 3),
       {{1, 1}, {0, 2}, {3, -7}},
       false,
       {{3, true, -7}}},
      {"the pair that ends the list, put back, keeps the x it was read with",
       2,
       {{1, 1}, {-5, 5}},
       {},
       std::pair(2, 2),
       {{1, 1}, {-5, 9}},
       false,
       {{2, true, 9}}},
      {"a position after zone N takes no word back",
       2,
       {{1, 1}, {2, 2}},
       {},
       std::nullopt,
       {{1, 1}, {2, 2}},
       false,
       {{3, false, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZonePage page;
    page.zones = c.zones;
    Bytes bytes(static_cast<std::size_t>(4 * c.zones), 0);
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      put16(bytes, 4 * i, c.stored[i].first);
      put16(bytes, 4 * i + 2, c.stored[i].second);
    }
    page.bytes.assign(bytes.begin(), bytes.end());
    ScreenRecord screen(sc::kLayout);
    fill_zone_grid(page, screen);
    for (const auto& [p, y, word] : c.restored) {
      restore_zone_word(page, y ? sc::zone_y(p) : sc::zone_x(p), word, screen);
    }
    for (const auto& [p, y, text] : c.typed) {
      type_over(screen, y ? sc::zone_y(p) : sc::zone_x(p), text);
    }
    const ZoneWrite w = take_zone_edits(page, screen);
    EXPECT_EQ(w.dropped, c.dropped);
    if (!c.written) {
      EXPECT_FALSE(w.offset.has_value());
    } else {
      ASSERT_TRUE(w.offset.has_value());
      EXPECT_EQ(*w.offset, static_cast<std::uint64_t>(119 + 4 * (c.written->first - 1)));
      EXPECT_EQ(w.bytes.size(), static_cast<std::size_t>(4 * (c.written->second - c.written->first + 1)));
    }
    const Bytes after(page.bytes.begin(), page.bytes.end());
    for (std::size_t i = 0; i < c.bytes_after.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(static_cast<std::int16_t>(test::get16(after, 4 * i)), c.bytes_after[i].first);
      EXPECT_EQ(static_cast<std::int16_t>(test::get16(after, 4 * i + 2)), c.bytes_after[i].second);
    }
  }
}

TEST(CoordinateLists, PagesHoldSeventyZonesAndNoneAfterN) {
  struct Case {
    std::int64_t first, zones, on_page;
  };
  // The count is what remains from the page's first zone to N, at most 70: 200 - 141 + 1 = 60, and
  // 512 zones fill the first page with 70. With N = 0 it is 0.
  for (const Case& c : {Case{1, 0, 0}, Case{1, 5, 5}, Case{1, 70, 70}, Case{71, 71, 1}, Case{141, 200, 60},
                        Case{1, 512, 70}}) {
    ZonePage page;
    page.first = c.first;
    page.zones = c.zones;
    EXPECT_EQ(zones_on_page(page), c.on_page);
  }
}

}  // namespace
}  // namespace kord
