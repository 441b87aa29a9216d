// The objectives and the zone-of-control grid of the scenario editor.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"

namespace kord::test {
namespace {

constexpr int objective_x_field(int j) { return 26 + 2 * (j - 1); }
constexpr int objective_y_field(int j) { return 27 + 2 * (j - 1); }
constexpr int zone_x_field(int p) { return 66 + 2 * (p - 1); }

// Where position p of a ten-pair line shows its x.
int pair_column(int p) { return 5 + 7 * ((p - 1) % 10); }
int zone_line(int p) { return 14 + (p - 1) / 10; }

// A two-digit field blank when zero, formatted here rather than by the program.
std::string two_digits(int v) {
  if (v == 0) {
    return "  ";
  }
  char text[8];
  std::snprintf(text, sizeof text, "%2d", v % 100);
  return text;
}

// Zone z of the test files: x from 1 to 90 and y from 0 to 49, both from z.
int zone_x(int z) { return z % 90 + 1; }
int zone_y(int z) { return z % 50; }

Bytes file_with_zones(int n) {
  Bytes b = scenario_bytes(n, 0, 0, 0);
  for (int z = 1; z <= n; ++z) {
    put16(b, static_cast<std::size_t>(119 + 4 * (z - 1)), zone_x(z));
    put16(b, static_cast<std::size_t>(121 + 4 * (z - 1)), zone_y(z));
  }
  return b;
}

// The grid shows zones first to last at positions 1 on, and blanks after them.
void expect_grid(const ScriptedTerminal& t, int first, int last) {
  for (int p = 1; p <= 70; ++p) {
    const int z = first + p - 1;
    SCOPED_TRACE("position " + std::to_string(p));
    const bool shown = z <= last;
    EXPECT_EQ(t.text_at(zone_line(p), pair_column(p), 5),
              shown ? two_digits(zone_x(z)) + "," + two_digits(zone_y(z)) : "  ,  ");
  }
}

Session& session_with(Session& s, const Bytes& scenario) {
  s.write("MAP00.SET", map_set_bytes(44, 39));  // a 45 x 40 map
  s.write("GAME000.SCN", scenario);
  s.open_editor("000", key::kF3);
  return s;
}

TEST(ScenarioZones, PagesSeventyZonesAtATimeWithTheirMessages) {
  // Line 14 of a page from its first pair to its last, as the user reads it.
  const std::string kFirstTen = " 2, 1   3, 2   4, 3   5, 4   6, 5   7, 6   8, 7   9, 8  10, 9  11,10";
  const std::string kBlankLine = "  ,      ,      ,      ,      ,      ,      ,      ,      ,      ,  ";
  const std::string kFiveZones = " 2, 1   3, 2   4, 3   5, 4   6, 5    ,      ,      ,      ,      ,  ";
  struct Case {
    int zones;
    const char* zone_count;             // "Zone #:"
    std::vector<int> pages;             // z0 of every page, in order
    std::string first_line, last_line;  // line 14 of the first and of the last page
  };
  for (const Case& c :
       {Case{0, "  0", {1}, kBlankLine, kBlankLine}, Case{5, "  5", {1}, kFiveZones, kFiveZones},
        Case{70, " 70", {1}, kFirstTen, kFirstTen},
        Case{71,
             " 71",
             {1, 71},
             kFirstTen,
             "72,21    ,      ,      ,      ,      ,      ,      ,      ,      ,  "},
        Case{200,
             "200",
             {1, 71, 141},
             kFirstTen,
             "52,41  53,42  54,43  55,44  56,45  57,46  58,47  59,48  60,49  61,  "}}) {
    SCOPED_TRACE("N = " + std::to_string(c.zones));
    Session s;
    session_with(s, file_with_zones(c.zones));
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(13, 37, 3), c.zone_count);
      EXPECT_EQ(s.terminal.text_at(14, 5, 68), c.first_line);
      expect_grid(s.terminal, 1, c.zones);
    });
    s.terminal.press(key::kF7);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("NO MORE ZONES TO PAGE BACK", 80)); });
    for (std::size_t i = 1; i < c.pages.size(); ++i) {
      s.terminal.press(key::kF8);
      const int first = c.pages[i];
      s.terminal.then([&, first] {
        EXPECT_EQ(s.terminal.line(25), blank(80));
        expect_grid(s.terminal, first, c.zones);
      });
    }
    s.terminal.press(key::kF8);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad("NO MORE ZONES TO PAGE FORWARD", 80));
      EXPECT_EQ(s.terminal.text_at(14, 5, 68), c.last_line);
      expect_grid(s.terminal, c.pages.back(), c.zones);
    });
    if (c.pages.size() > 1) {
      s.terminal.press(key::kF7);
      const int previous = c.pages[c.pages.size() - 2];
      s.terminal.then([&, previous] { expect_grid(s.terminal, previous, c.zones); });
    }
    s.end_with_esc();
    EXPECT_EQ(s.files.writes, 0);
  }
}

TEST(ScenarioZones, EachPageIsOneOpenOneReadOfItsOwnZonesAndOneClose) {
  Session s;
  session_with(s, file_with_zones(200));
  int opens = 0, reads = 0, closes = 0;
  s.terminal.then([&] {
    opens = s.files.opens;
    reads = s.files.reads;
    closes = s.files.closes;
    EXPECT_EQ(s.files.open_handles, 0) << "no file is open while the screen waits";
  });
  s.terminal.press(key::kF8);
  s.terminal.press(key::kF8);  // zones 141 to 200: past the first 150
  s.terminal.then([&] {
    EXPECT_EQ(s.files.opens - opens, 2);
    EXPECT_EQ(s.files.reads - reads, 2);
    EXPECT_EQ(s.files.closes - closes, 2);
    EXPECT_EQ(s.files.open_handles, 0);
    EXPECT_EQ(s.terminal.text_at(15, 5, 5), "62, 1") << "zone 151";
  });
  s.end_with_esc();
}

TEST(ScenarioZones, AZoneWithXZeroEndsThePage) {
  Bytes b = file_with_zones(10);
  put16(b, 119 + 4 * 2, 0);  // zone 3: x = 0
  Session s;
  session_with(s, b);
  s.terminal.then([&] { expect_grid(s.terminal, 1, 2); });
  s.end_with_esc();
}

TEST(ScenarioZones, ChangedPairsOfTheShownPageAreSavedInPlace) {
  struct Case {
    const char* name;
    int zones;
    int pages_forward;
    int position;
    std::size_t offset;  // of the zone's x
  };
  for (const Case& c : {Case{"zone 2", 5, 0, 2, 123}, Case{"zone 71 on the second page", 80, 1, 1, 399},
                        Case{"zone 150", 150, 2, 10, 715}}) {
    SCOPED_TRACE(c.name);
    Session s;
    const Bytes before = file_with_zones(c.zones);
    session_with(s, before);
    for (int i = 0; i < c.pages_forward; ++i) {
      s.terminal.press(key::kF8);
    }
    tab(s, zone_x_field(c.position));
    s.terminal.type("95");
    s.terminal.press(key::kF2);
    s.terminal.then(
        [&] { EXPECT_EQ(s.terminal.text_at(zone_line(c.position), pair_column(c.position), 2), "95"); });
    s.end_with_esc();
    Bytes expected = before;
    put16(expected, c.offset, 95);
    EXPECT_EQ(s.read("GAME000.SCN"), expected);
  }
}

TEST(ScenarioZones, AfterASaveTheGridShowsThePageAsTheFileHoldsIt) {
  Bytes b = file_with_zones(5);
  put16(b, 119 + 4 * 2, 0);  // zone 3 ends the list on the screen; its y of 3 is hidden
  Session s;
  session_with(s, b);
  tab(s, zone_x_field(3));
  s.terminal.type("07");                          // the y beside it shows blank, and is written so
  tab(s, zone_x_field(8) - zone_x_field(3) - 1);  // position 8 is past zone 5: never written
  s.terminal.type("33");
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    // Zones 4 and 5, hidden behind zone 3 before, are in the list now.
    EXPECT_EQ(s.terminal.text_at(14, 5, 33), " 2, 1   3, 2   7,     5, 4   6, 5");
    EXPECT_EQ(s.terminal.text_at(14, pair_column(8), 2), "  ") << "a position after N shows nothing";
    EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED; ENTRIES PAST THE END OF A LIST ARE NOT STORED", 80));
  });
  s.end_with_esc();
  Bytes expected = b;
  put16(expected, 119 + 4 * 2, 7);
  put16(expected, 121 + 4 * 2, 0);
  EXPECT_EQ(s.read("GAME000.SCN"), expected);
}

// At F2 the grid's list ends at its first pair with an x below 1: that pair is written,
// the pairs after it are not, and what was typed there goes from the screen.
TEST(ScenarioZones, PairsAfterTheFirstEndOfListPairAreNotWritten) {
  const Bytes before = file_with_zones(10);
  Session s;
  session_with(s, before);
  tab(s, zone_x_field(3));
  s.terminal.type("00");  // zone 3 ends the list now
  tab(s, zone_x_field(5) - zone_x_field(3) - 1);
  s.terminal.type("4444");  // zone 5, after the end
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    expect_grid(s.terminal, 1, 2);
    EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED; ENTRIES PAST THE END OF A LIST ARE NOT STORED", 80));
  });
  s.terminal.press(key::kF2);  // nothing typed is left
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
  s.end_with_esc();
  Bytes expected = before;
  put16(expected, 119 + 4 * 2, 0);  // zone 3's x; its y and zones 4 to 10 as they were
  EXPECT_EQ(s.read("GAME000.SCN"), expected);
}

TEST(ScenarioZones, APageChangeDropsGridEdits) {
  Session s;
  const Bytes before = file_with_zones(75);
  session_with(s, before);
  tab(s, zone_x_field(1));
  s.terminal.type("95");
  s.terminal.press(key::kF8);
  s.terminal.press(key::kF7);
  s.terminal.then([&] { expect_grid(s.terminal, 1, 75); });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), before);
}

Bytes file_with_objectives(const std::vector<std::pair<int, int>>& pairs) {
  Bytes b = scenario_bytes(0, 0, 0, 0);
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    put16(b, 37 + 4 * j, pairs[j].first);
    put16(b, 39 + 4 * j, pairs[j].second);
  }
  return b;
}

std::vector<std::pair<int, int>> twenty_objectives() {
  std::vector<std::pair<int, int>> pairs;
  for (int j = 1; j <= 20; ++j) {
    pairs.emplace_back(j + 10, j + 30);
  }
  return pairs;
}

TEST(ScenarioObjectives, ShowsTheListUpToItsEnd) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pairs;
    int listed;
  };
  auto negative_fourth = twenty_objectives();
  negative_fourth[3].first = -3;
  auto zero_first = twenty_objectives();
  zero_first[0].first = 0;
  for (const Case& c : {Case{"all twenty, 11 to 20 on line 12", twenty_objectives(), 20},
                        Case{"a negative x at objective 4", negative_fourth, 3},
                        Case{"an x of 0 at objective 1", zero_first, 0}}) {
    SCOPED_TRACE(c.name);
    Session s;
    session_with(s, file_with_objectives(c.pairs));
    s.terminal.then([&] {
      for (int j = 1; j <= 20; ++j) {
        SCOPED_TRACE("objective " + std::to_string(j));
        const auto [x, y] = c.pairs[static_cast<std::size_t>(j - 1)];
        EXPECT_EQ(s.terminal.text_at(11 + (j - 1) / 10, pair_column(j), 5),
                  j <= c.listed ? two_digits(x) + "," + two_digits(y) : "  ,  ");
      }
    });
    s.terminal.press(key::kF2);
    s.end_with_esc();
    Bytes expected = file_with_objectives(c.pairs);
    EXPECT_EQ(s.read("GAME000.SCN"), expected) << "an untouched block is written back as read";
  }
}

TEST(ScenarioObjectives, AChangedBlockIsStoredByTheEndOfListRule) {
  struct Case {
    const char* name;
    int field;
    const char* typed;
    int kept;  // objectives 1 to kept keep their pairs (with the typed change), the rest are (0, 0)
  };
  for (const Case& c : {Case{"x of objective 4 set to 0", objective_x_field(4), "00", 3},
                        Case{"y of objective 2 set to 0 ends nothing", objective_y_field(2), "00", 20},
                        Case{"a one-digit x is written like any other", objective_x_field(20), "07", 20}}) {
    SCOPED_TRACE(c.name);
    Session s;
    const auto pairs = twenty_objectives();
    session_with(s, file_with_objectives(pairs));
    tab(s, c.field);
    s.terminal.type(c.typed);
    s.terminal.press(key::kF2);
    s.end_with_esc();
    const Bytes after = s.read("GAME000.SCN");
    auto expected_pairs = pairs;
    const int j = (c.field - 26) / 2;
    (c.field % 2 == 0 ? expected_pairs[static_cast<std::size_t>(j)].first
                      : expected_pairs[static_cast<std::size_t>(j)].second) = std::stoi(c.typed);
    for (int k = c.kept; k < 20; ++k) {
      expected_pairs[static_cast<std::size_t>(k)] = {0, 0};
    }
    EXPECT_EQ(after, file_with_objectives(expected_pairs));
  }
}

TEST(ScenarioObjectives, ANegativeXInTheFileEndsTheListOnceTheBlockIsChanged) {
  auto pairs = twenty_objectives();
  pairs[2].first = -3;  // objective 3; objectives 4 to 20 are valid pairs after it
  Session s;
  session_with(s, file_with_objectives(pairs));
  tab(s, objective_y_field(1));
  s.terminal.type("44");
  s.terminal.press(key::kF2);
  s.end_with_esc();
  std::vector<std::pair<int, int>> expected(20, {0, 0});
  expected[0] = {pairs[0].first, 44};
  expected[1] = pairs[1];
  EXPECT_EQ(s.read("GAME000.SCN"), file_with_objectives(expected));
}

// Objectives stored after the end of the list stay in the file through every save that
// types no objective, a save of other fields included; once an objective is typed, a
// save writes the list by the end-of-list rule, and zeros after its end.
TEST(ScenarioObjectives, ObjectivesAfterTheEndGoOnlyWhenAnObjectiveIsTyped) {
  constexpr int kTurnsField = 11;
  struct Case {
    const char* name;
    int field;  // 0: nothing typed
    const char* typed;
    bool zeroed;  // objectives 4 to 20, after the end, written as (0, 0)
  };
  for (const Case& c : {Case{"nothing typed", 0, "", false}, Case{"Turns typed", kTurnsField, "07", false},
                        Case{"an objective typed", objective_y_field(1), "44", true}}) {
    SCOPED_TRACE(c.name);
    auto pairs = twenty_objectives();
    pairs[2].first = 0;  // objective 3 ends the list
    Session s;
    session_with(s, file_with_objectives(pairs));
    if (c.field != 0) {
      tab(s, c.field);
      s.terminal.type(c.typed);
    }
    s.terminal.press(key::kF2);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
    s.end_with_esc();
    auto expected_pairs = pairs;
    if (c.field == objective_y_field(1)) {
      expected_pairs[0].second = 44;
    }
    if (c.zeroed) {
      for (std::size_t k = 2; k < 20; ++k) {
        expected_pairs[k] = {0, 0};
      }
    }
    Bytes expected = file_with_objectives(expected_pairs);
    if (c.field == kTurnsField) {
      put8(expected, 21, 7);
    }
    EXPECT_EQ(s.read("GAME000.SCN"), expected);
  }
}

// Objectives whose fields were not typed keep the words they were read with, also when
// their fields cannot show them; typed fields take their numbers; an objective typed
// after the end of the list is not stored and goes from the screen.
TEST(ScenarioObjectives, PairsNotTypedKeepTheirWordsAndTypedPastTheEndGo) {
  const std::vector<std::pair<int, int>> pairs = {{150, -7}, {2, 300}, {100, 5}, {7, 8}};
  Session s;
  session_with(s, file_with_objectives(pairs));
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(11, 5, 33), "50, 7   2,      , 5   7, 8    ,  "); });
  tab(s, objective_y_field(4));
  s.terminal.type("09");
  tab(s, objective_x_field(6) - objective_y_field(4) - 1);  // objective 5 ends the list
  s.terminal.type("1213");
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(11, 5, 40), "50, 7   2,      , 5   7, 9    ,      ,  ");
    EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED; ENTRIES PAST THE END OF A LIST ARE NOT STORED", 80));
  });
  tab(s, objective_x_field(2));
  s.terminal.type("33");  // x of (2, 300): its y keeps its word
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), file_with_objectives({{150, -7}, {33, 300}, {100, 5}, {7, 9}}));
}

}  // namespace
}  // namespace kord::test
