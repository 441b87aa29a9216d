// The scenario file's names, positions, unit records and layout checks.
#include "scenario/scenario_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/scenario.h"
#include "platform/screen/screen_record.h"
#include "scenario/objectives_zones.h"
#include "scenario/scenario_screen.h"
#include "support/bytes.h"

namespace kord {
namespace {

using test::Bytes;
using test::put16;

TEST(ScenarioFile, NamesComeFromTheLastTwoDigitsOfTheMapNumber) {
  struct Case {
    const char* map;
    const char* scenario;
    const char* map_set;
  };
  // The first digit is ignored: 123 and 023 lead to the same files. The scenario name pads the two
  // digits to three with a zero, the map set name does not.
  for (const Case& c : {Case{"007", "GAME007.SCN", "MAP07.SET"}, Case{"123", "GAME023.SCN", "MAP23.SET"},
                        Case{"000", "GAME000.SCN", "MAP00.SET"}}) {
    SCOPED_TRACE(c.map);
    EXPECT_EQ(scenario_file_name(c.map), c.scenario);
    EXPECT_EQ(map_file_name(c.map), c.map_set);
  }
}

TEST(ScenarioFile, PositionsFollowTheCounts) {
  // The zone list starts at byte 119 with four bytes per zone, and eight bytes of side values
  // follow it. With 3 zones that is 119 + 12 + 8 = 139, where the trailing bytes begin.
  EXPECT_EQ(zone_list_offset(), 119);
  EXPECT_EQ(side_values_offset(0), 119);
  EXPECT_EQ(side_values_offset(512), 119 + 2048);
  EXPECT_EQ(trailing_offset(3), 139);
  struct Case {
    std::int64_t zones;
    std::uint64_t size;
    std::int64_t axis, allied;
    std::int64_t trailing;
  };
  // The trailing length is what lies between the side values and the units, which are counted back
  // from the end of the file at 14 bytes each, and it is cut to 12. For 160 bytes and two units:
  // 160 - 28 - 127 = 5. For 16400 zones the gap is 4231 bytes, reported as 12. A negative result
  // means that the units would overlap the side values.
  for (const Case& c : {Case{0, 127, 0, 0, 0},            // units follow the side values
                        Case{0, 127 + 5 + 28, 1, 1, 5},   // five bytes between
                        Case{2, 135 + 20, 0, 0, 12},      // twenty bytes: twelve are trailing
                        Case{0, 126, 0, 0, -1},           // the units would start inside
                        Case{16400, 70000, 2, 1, 12}}) {  // beyond 64 KiB
    SCOPED_TRACE(c.size);
    EXPECT_EQ(trailing_length(c.zones, c.size, c.axis, c.allied), c.trailing);
  }
}

TEST(ScenarioFile, AlliedUnitsEndTheFileAndAxisUnitsComeBeforeThem) {
  struct Case {
    Side side;
    std::int64_t number;
    std::uint64_t size;
    std::int64_t axis, allied;
    std::int64_t offset;
  };
  // Units are found from the end of the file, so the counts of both sides matter for an axis unit.
  // Axis unit 1 of 3, with 2 allied units, has five records from its own to the end: 1000 - 5 * 14
  // = 930. The last allied unit starts at 986.
  for (const Case& c :
       {Case{Side::axis, 1, 1000, 3, 2, 1000 - 70}, Case{Side::axis, 3, 1000, 3, 2, 1000 - 42},
        Case{Side::allied, 1, 1000, 3, 2, 1000 - 28}, Case{Side::allied, 2, 1000, 3, 2, 986},
        Case{Side::allied, 1, 1000, 0, 1, 986}, Case{Side::axis, 1, 70000, 1, 0, 69986}}) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(unit_offset(c.side, c.number, c.size, c.axis, c.allied), c.offset);
  }
}

TEST(ScenarioFile, UnitCountsAreSignedBytesAndTheAxisCountHasTwoParts) {
  struct Case {
    std::uint8_t b33, b34, b35;
    int axis, allied;
  };
  // The axis count is the first byte plus the third, the allied count is the middle one. The sum
  // is made in a wider type than a byte: 120 + 120 gives 240, not -16. 0xFF counts as -1, so
  // negative counts come through for the layout check to refuse.
  for (const Case& c : {Case{3, 4, 5, 8, 4}, Case{100, 0, 27, 127, 0}, Case{0xFF, 0xFE, 0, -1, -2},
                        Case{120, 1, 120, 240, 1}}) {
    const std::array<std::uint8_t, 3> bytes{c.b33, c.b34, c.b35};
    const UnitCounts counts = unit_counts(bytes);
    EXPECT_EQ(counts.axis, c.axis);
    EXPECT_EQ(counts.allied, c.allied);
  }
}

// The scenario editor's checks by the counts it read, which its refusals name.
TEST(ScenarioFile, LayoutsThatDoNotFitAreNamed) {
  using formats::ScenarioFaultKind;
  struct Case {
    std::uint64_t size;
    std::int64_t zones, axis, allied;
    std::optional<ScenarioFaultKind> fault;
  };
  // The smallest file without zones and units has 127 bytes, and one unit raises that to 141, so
  // 140 overlaps. At 118 bytes the units would overlap as well, but too_short is the fault
  // reported. The last case is the size 70000 cut to 16 bits, 4464, which must not pass for the
  // real size.
  for (const Case& c :
       {Case{118, 0, 0, 0, ScenarioFaultKind::too_short}, Case{127, 0, 0, 0, std::nullopt},
        Case{126, 0, 0, 0, ScenarioFaultKind::units_overlap},
        Case{500, -1, 0, 0, ScenarioFaultKind::negative_zone_count},
        Case{500, 0, -1, 0, ScenarioFaultKind::negative_unit_count},
        Case{500, 0, 0, -1, ScenarioFaultKind::negative_unit_count}, Case{127 + 14, 0, 1, 0, std::nullopt},
        Case{127 + 13, 0, 1, 0, ScenarioFaultKind::units_overlap}, Case{70000, 16400, 2, 1, std::nullopt},
        Case{70000 - 65536, 16400, 2, 1, ScenarioFaultKind::units_overlap}}) {
    SCOPED_TRACE(c.size);
    const auto fault = formats::check_scenario(c.size, {.zones = c.zones, .axis = c.axis, .allied = c.allied},
                                               formats::ScenarioReader::scenario_editor);
    // The assertion stops the test when just one side holds a fault, so the expected kind can be
    // dereferenced below.
    ASSERT_EQ(fault.has_value(), c.fault.has_value());
    if (fault) {
      EXPECT_EQ(fault->kind, *c.fault);
    }
  }
  // A message has to fit one screen line of 80 columns, and it is held to capitals like the other
  // screen texts.
  for (ScenarioFaultKind f : {ScenarioFaultKind::too_short, ScenarioFaultKind::negative_zone_count,
                              ScenarioFaultKind::negative_unit_count, ScenarioFaultKind::units_overlap}) {
    const std::string_view text = formats::message(f);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 80u);
    EXPECT_EQ(text.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos) << text;
  }
}

TEST(ScenarioFile, UnitRecordsKeepTheFileOrderAndEveryByte) {
  // The words from byte 5 on lie at odd offsets because of the single byte at 4, so the record
  // can't be read as a plain aligned struct. Different values, some of them negative, reveal a
  // field taken from the wrong place or without its sign.
  Bytes b(14, 0);
  put16(b, 0, 419);     // TYP
  put16(b, 2, -2);      // TRN
  test::put8(b, 4, 7);  // CN
  put16(b, 5, 5000);    // LOD
  put16(b, 7, 105);     // X
  put16(b, 9, -3);      // Y
  test::put8(b, 11, -10);
  test::put8(b, 12, 2);
  test::put8(b, 13, 0x99);
  // The span's length is part of its type, so decode_unit can't be handed a record of another
  // length by accident.
  const UnitRecord unit = decode_unit(std::span<const std::uint8_t, 14>(b.data(), 14));
  EXPECT_EQ(unit.type, 419);
  EXPECT_EQ(unit.transport, -2);
  EXPECT_EQ(unit.country, 7);
  EXPECT_EQ(unit.load, 5000);
  EXPECT_EQ(unit.x, 105);
  EXPECT_EQ(unit.y, -3);
  EXPECT_EQ(unit.strength, -10);
  EXPECT_EQ(unit.entrenchment, 2);
  // The byte 0x99 reads as -103 when signed. Its value is carried along so that storing a unit
  // does not change it.
  EXPECT_EQ(unit.unknown, static_cast<std::int8_t>(0x99));
  const auto again = encode_unit(unit);
  // Encoding what was decoded must give the same 14 bytes, which covers the order, the widths and
  // the signs in both directions at once.
  EXPECT_EQ(Bytes(again.begin(), again.end()), b);
}

TEST(CoordinateLists, TheListEndsAtTheFirstXBelowOne) {
  struct Case {
    std::vector<int> xs;
    std::size_t listed;
  };
  // Counting stops before the first x of 0 or less, whatever comes behind it: 5, 0, 7 lists one
  // pair and 4, 9, -1, 3 lists two. Without such an x the list runs to the end of the bytes, and
  // no bytes at all give 0.
  for (const Case& c : {Case{{}, 0}, Case{{1, 2, 3}, 3}, Case{{5, 0, 7}, 1}, Case{{4, 9, -1, 3}, 2},
                        Case{{0}, 0}, Case{{-32768, 5}, 0}}) {
    Bytes pairs(4 * c.xs.size(), 0);
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      put16(pairs, 4 * i, c.xs[i]);
      put16(pairs, 4 * i + 2, 0);  // a y of 0 ends nothing
    }
    EXPECT_EQ(listed_pairs(pairs), c.listed);
  }
}

namespace sc = scenario_screen;

// Types `text` over a field as one accept would: the field ends edited, in its form.
void type_over(ScreenRecord& screen, std::size_t field, std::string_view text) {
  // The texts are copied first because the next statement changes the record in place. The padding
  // keeps the field at its width, so a short text also blanks the rest of it.
  const std::vector<std::string> before = screen.texts();
  screen.mutable_text(field) = pad(text, screen.text(field).size());
  screen.finish_accept(before);
}

// 80 bytes of objectives: the pairs given, then zeros.
Bytes objective_bytes(const std::vector<std::pair<int, int>>& pairs) {
  // Bytes not filled below stay zero, and an x of 0 ends the list, so a case with fewer than 20
  // pairs needs no explicit end.
  Bytes b(80, 0);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    put16(b, 4 * i, pairs[i].first);
    put16(b, 4 * i + 2, pairs[i].second);
  }
  return b;
}

std::pair<int, int> objective_at(const ObjectivesWrite& w, int j) {
  const Bytes b(w.bytes.begin(), w.bytes.end());
  // Pair j starts at 4 * (j - 1), its y two bytes further on: pair 20 takes bytes 76 to 79, the
  // last of the 80.
  const auto at = static_cast<std::size_t>(4 * (j - 1));
  return {static_cast<std::int16_t>(test::get16(b, at)), static_cast<std::int16_t>(test::get16(b, at + 2))};
}

TEST(CoordinateLists, StoreObjectivesWritesZerosFromTheFirstBlankX) {
  std::vector<std::pair<int, int>> pairs;
  for (int j = 1; j <= 20; ++j) {
    // x and y differ in all pairs but the last, (20, 20), so swapped words would show.
    pairs.emplace_back(j, 40 - j);
  }
  const Bytes stored = objective_bytes(pairs);
  ScreenRecord screen(sc::kLayout);
  show_objectives(stored, screen);
  type_over(screen, sc::objective_x(6), "  ");
  const ObjectivesWrite w = store_objectives(stored, screen);
  for (int j = 1; j <= 20; ++j) {
    SCOPED_TRACE(j);
    // Objective 6 loses its y of 34 along with its x, and the later pairs become zeros although
    // their fields still show numbers.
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
  // The dropped flag reports input that the stored list can't hold: a 4 typed into pair 3 while
  // pair 2 has no x sets it. "00" typed behind the end does not, since it shows as blank and
  // nothing visible is lost. A y of 6 typed where the x is blank is lost with its pair, so that
  // sets it too.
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
    // Showing comes first because the store relies on both the stored words and the state of the
    // fields, and typing has to mark changes against what was shown.
    show_objectives(stored, screen);
    for (const auto& [j, y, text] : c.typed) {
      type_over(screen, y ? sc::objective_y(j) : sc::objective_x(j), text);
    }
    const ObjectivesWrite w = store_objectives(stored, screen);
    for (int j = 1; j <= 20; ++j) {
      SCOPED_TRACE(j);
      const std::size_t i = static_cast<std::size_t>(j - 1);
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
  };
  // Whether a pair ends the list depends on its word, not on what the field shows: an x of 100 is
  // blank in two digits, yet position 2 behind it is still written. The pair that does end the
  // list accepts edits itself, so (0, 7) becomes (0, 6) without a drop, but typing behind it is
  // dropped.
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
    for (const auto& [p, y, text] : c.typed) {
      type_over(screen, y ? sc::zone_y(p) : sc::zone_x(p), text);
    }
    const ZoneWrite w = take_zone_edits(page, screen);
    EXPECT_EQ(w.dropped, c.dropped);
    // With no pair to write the offset is empty, even when input was dropped, so that case is
    // checked by the flag above.
    if (!c.written) {
      EXPECT_FALSE(w.offset.has_value());
    } else {
      ASSERT_TRUE(w.offset.has_value());
      EXPECT_EQ(*w.offset, static_cast<std::uint64_t>(119 + 4 * (c.written->first - 1)));
      // Both ends of the run are included: positions 2 to 2 give 4 bytes.
      EXPECT_EQ(w.bytes.size(), static_cast<std::size_t>(4 * (c.written->second - c.written->first + 1)));
    }
    const Bytes after(page.bytes.begin(), page.bytes.end());
    for (std::size_t i = 0; i < c.bytes_after.size(); ++i) {
      SCOPED_TRACE(i + 1);
      // Pairs outside the written run are compared too, to show that they kept their words.
      EXPECT_EQ(static_cast<std::int16_t>(test::get16(after, 4 * i)), c.bytes_after[i].first);
      EXPECT_EQ(static_cast<std::int16_t>(test::get16(after, 4 * i + 2)), c.bytes_after[i].second);
    }
  }
}

TEST(CoordinateLists, PagesHoldSeventyZonesAndNoneAfterN) {
  struct Case {
    std::int64_t first, zones, on_page;
  };
  // A page starting at 71 with 71 zones holds just one, and exactly 70 zones fill the first page
  // without a remainder.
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
