// The scenario file's names, positions, unit records and layout checks.
#include "scenario/scenario_file.h"

#include <gtest/gtest.h>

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
  for (const Case& c : {Case{"007", "GAME007.SCN", "MAP07.SET"}, Case{"123", "GAME023.SCN", "MAP23.SET"},
                        Case{"000", "GAME000.SCN", "MAP00.SET"}}) {
    SCOPED_TRACE(c.map);
    EXPECT_EQ(scenario_file_name(c.map), c.scenario);
    EXPECT_EQ(map_file_name(c.map), c.map_set);
  }
}

TEST(ScenarioFile, PositionsFollowTheCounts) {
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
  for (const Case& c : {Case{3, 4, 5, 8, 4}, Case{100, 0, 27, 127, 0}, Case{0xFF, 0xFE, 0, -1, -2},
                        Case{120, 1, 120, 240, 1}}) {
    const std::array<std::uint8_t, 3> bytes{c.b33, c.b34, c.b35};
    const UnitCounts counts = unit_counts(bytes);
    EXPECT_EQ(counts.axis, c.axis);
    EXPECT_EQ(counts.allied, c.allied);
  }
}

TEST(ScenarioFile, LayoutsThatDoNotFitAreNamed) {
  struct Case {
    std::uint64_t size;
    std::int64_t zones, axis, allied;
    LayoutFault fault;
  };
  for (const Case& c :
       {Case{118, 0, 0, 0, LayoutFault::too_short}, Case{127, 0, 0, 0, LayoutFault::none},
        Case{126, 0, 0, 0, LayoutFault::units_overlap}, Case{500, -1, 0, 0, LayoutFault::negative_zone_count},
        Case{500, 0, -1, 0, LayoutFault::negative_unit_count},
        Case{500, 0, 0, -1, LayoutFault::negative_unit_count}, Case{127 + 14, 0, 1, 0, LayoutFault::none},
        Case{127 + 13, 0, 1, 0, LayoutFault::units_overlap}, Case{70000, 16400, 2, 1, LayoutFault::none},
        Case{70000 - 65536, 16400, 2, 1, LayoutFault::units_overlap}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(check_layout(c.size, c.zones, c.axis, c.allied), c.fault);
  }
  for (LayoutFault f : {LayoutFault::too_short, LayoutFault::negative_zone_count,
                        LayoutFault::negative_unit_count, LayoutFault::units_overlap, LayoutFault::shrunk}) {
    const std::string_view text = fault_message(f);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 80u);
    EXPECT_EQ(text.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos) << text;
  }
}

TEST(ScenarioFile, UnitRecordsKeepTheFileOrderAndEveryByte) {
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
  const UnitRecord unit = decode_unit(std::span<const std::uint8_t, 14>(b.data(), 14));
  EXPECT_EQ(unit.type, 419);
  EXPECT_EQ(unit.transport, -2);
  EXPECT_EQ(unit.country, 7);
  EXPECT_EQ(unit.load, 5000);
  EXPECT_EQ(unit.x, 105);
  EXPECT_EQ(unit.y, -3);
  EXPECT_EQ(unit.strength, -10);
  EXPECT_EQ(unit.entrenchment, 2);
  EXPECT_EQ(unit.unknown, static_cast<std::int8_t>(0x99));
  const auto again = encode_unit(unit);
  EXPECT_EQ(Bytes(again.begin(), again.end()), b);
}

TEST(CoordinateLists, TheListEndsAtTheFirstXBelowOne) {
  struct Case {
    std::vector<int> xs;
    std::size_t listed;
  };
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

TEST(CoordinateLists, StoreObjectivesWritesZerosFromTheFirstBlankX) {
  namespace sc = scenario_screen;
  ScreenRecord screen(sc::kLayout);
  for (int j = 1; j <= 20; ++j) {
    screen.set_number(sc::objective_x(j), j);
    screen.set_number(sc::objective_y(j), 40 - j);
  }
  screen.set_text(sc::objective_x(6), "  ");
  const auto bytes = store_objectives(screen);
  for (int j = 1; j <= 20; ++j) {
    SCOPED_TRACE(j);
    const Bytes b(bytes.begin(), bytes.end());
    EXPECT_EQ(test::get16(b, static_cast<std::size_t>(4 * (j - 1))), j < 6 ? j : 0);
    EXPECT_EQ(test::get16(b, static_cast<std::size_t>(4 * (j - 1) + 2)), j < 6 ? 40 - j : 0);
  }
}

TEST(CoordinateLists, PagesHoldSeventyZonesAndNoneAfterN) {
  struct Case {
    std::int64_t first, zones, on_page;
  };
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
