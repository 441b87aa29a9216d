#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "terrain/map_commands.h"

namespace kord {
namespace {

TEST(IconRules, TheFirstRuleThatListsTheIconDecides) {
  struct Case {
    const char* icon;
    int rule;
  };
  for (const Case& c : {
           // Icon texts are uppercase hexadecimal, right-aligned in three characters, so one digit
           // needs two leading spaces. Neighbouring codes can belong to different rules: " 1F" and
           // " 21" give 5, while " 20" between them gives 8.
           Case{"  0", 1}, {"  7", 1},  {"  8", 2},  {"  F", 2},  {" 10", 3},  {" 19", 3},  {" 1A", 4},
           {" 1D", 4},     {" E7", 4},  {" E8", 4},  {" 1F", 5},  {" 20", 8},  {" 21", 5},  {" 24", 5},
           {" 25", 6},     {" 26", 5},  {" 27", 5},  {" 28", 9},  {" 29", 10}, {" 2A", 5},  {" 2E", 5},
           {" 1E", 7},     {" 34", 11}, {" 37", 11}, {" 2F", 12}, {" 32", 13}, {" 49", 13}, {" 30", 14},
           {" 31", 15},    {" 38", 16}, {" 39", 17}, {" 3A", 18}, {" 3B", 19}, {" 3C", 20}, {" 42", 21},
           {" 43", 22},    {" 44", 23}, {" 45", 24}, {" 4A", 25}, {" 3D", 26}, {" 41", 26}, {" 47", 26},
           {" 48", 26},    {" 46", 27}, {" 4B", 28}, {" 52", 28}, {" 53", 29}, {" 5A", 29}, {" 5B", 30},
           {" 62", 30},    {" 63", 31}, {" 6A", 31}, {" 6B", 32}, {" 72", 32}, {" 73", 33}, {" 7A", 33},
           {" 7B", 34},    {" 7C", 35}, {" 7D", 36}, {" 7E", 36}, {" 7F", 37}, {" 80", 38}, {" 81", 39},
           {" 82", 39},    {" 8B", 39}, {" 85", 40}, {" 86", 40}, {" 90", 40}, {" 83", 41}, {" 84", 41},
           {" 8C", 41},    {" 8F", 41}, {" 87", 42}, {" 8A", 42}, {" 91", 42}, {" 93", 42}, {" 9A", 43},
           {" 9C", 43},    {" A4", 43}, {" 9D", 44}, {" A7", 44}, {" AC", 45}, {" AE", 45}, {" AF", 45},
           {" B0", 45},    {" B1", 46}, {" 97", 47}, {" 99", 47}, {" 9E", 48}, {" 9F", 48}, {" A0", 48},
           {" A2", 48},    {" A8", 48}, {" A9", 48}, {" A1", 49}, {" A3", 49}, {" AB", 50}, {" AD", 50},
           {" AA", 51},    {" B2", 51}, {" B4", 51}, {" BE", 51}, {" B5", 52}, {" B6", 52}, {" B8", 52},
           {" B9", 52},    {" BB", 52}, {" BF", 52}, {" 94", 53}, {" 96", 53}, {" B7", 53}, {" BA", 53},
           {" C2", 53},    {" C3", 53}, {" E9", 53}, {" EB", 53}, {" C0", 54}, {" C1", 54}, {" C4", 54},
           {" C7", 54},    {" C8", 55}, {" DF", 55}, {" E2", 56}, {" E0", 57}, {" E3", 57}, {" E4", 57},
       }) {
    SCOPED_TRACE(c.icon);
    EXPECT_EQ(matching_rule(c.icon), c.rule);
  }
}

TEST(IconRules, IconsThatNoRuleListsMatchNothing) {
  // Alignment and letter case count: " 1E" is rule 7, but "1E " and " 1e" match nothing.
  for (const char* icon : {"   ", " A5", " A6", " B3", " E1", " E5", " E6", " EC", " FF", "100", "FFF", "1E ",
                           " 1e", "\xDB\xDB\xDB"}) {
    SCOPED_TRACE(icon);
    EXPECT_EQ(matching_rule(icon), 0);
  }
}

// Rule ranges compare as text, not as numbers, so a malformed text still matches when it sorts
// between the two ends of a range.
TEST(IconRules, TextsOutOfFormCompareByCharacterCode) {
  // " 3d" sorts between " 3D" and " 41", inside rule 26's range.
  EXPECT_EQ(matching_rule(" 3d"), 26);
  // " 0 " sorts after "  F" (rule 2's last) and before " 10" (rule 3's first).
  EXPECT_EQ(matching_rule(" 0 "), 0);
  // " 2g" sorts after " 2F" and before " 30": no rule lists that gap.
  EXPECT_EQ(matching_rule(" 2g"), 0);
  // " 5b" sorts after " 5B" and before " 62", inside rule 30's range.
  EXPECT_EQ(matching_rule(" 5b"), 30);
}

// Each test gets its own table. The size limits what the functions cover, not what at() can reach:
// tests also use row 40 and column 45, just past the map's edge.
struct Map {
  std::unique_ptr<MapTable> table = std::make_unique<MapTable>();
  // Both are last indexes, not counts: 45 columns by 40 rows.
  formats::MapHeader size{.max_column = 44, .max_row = 39};
  MapCell& at(int r, int c) { return table->at(r, c); }
};

// Blanks are kept, so an empty cell reads "   |   |  |  |  " with widths 3, 3, 2, 2 and 2. The
// icon is left out because it is the input.
std::string fields(const MapCell& cell) {
  return std::string(cell.text(Layer::names)) + "|" + std::string(cell.text(Layer::moves)) + "|" +
         std::string(cell.text(Layer::road)) + "|" + std::string(cell.text(Layer::city)) + "|" +
         std::string(cell.text(Layer::owner));
}

TEST(MatchDefaults, SetsTheFiveFieldsFromTheRuleOfTheIcon) {
  struct Case {
    const char* icon;
    const char* fields;  // name|move|road|city|owner
  };
  // Blank parts are expectations too: a matching rule sets all five fields, and " 81" clears every
  // one of them.
  for (const Case& c : {
           Case{" 1E", "  4|  9|22|  |  "},
           {" E7", "  3|  8|  |01|10"},
           {" BE", "  C| 1A|  |  |  "},
           {" 7B", "  5| 12|  |  |  "},
           {" 7F", "  8| 15|22|01|10"},
           {" 44", "   |  2|7D|  |  "},
           {" 81", "   |   |  |  |  "},
           {"  0", "  2|  4|  |  |  "},
       }) {
    SCOPED_TRACE(c.icon);
    Map map;
    MapCell& cell = map.at(3, 5);
    cell.set_text(Layer::icons, c.icon);
    for (Layer layer : {Layer::names, Layer::moves, Layer::road, Layer::city, Layer::owner}) {
      // 0x63 shows as 63 in the hexadecimal layers and as 99 in city and owner, so a field that
      // the rule skipped would fail the comparison.
      cell.load(layer, 0x63);  // something to overwrite
    }
    match_defaults(*map.table, map.size);
    EXPECT_EQ(fields(cell), c.fields);
    EXPECT_EQ(cell.text(Layer::icons), c.icon);
    EXPECT_TRUE(cell.owner.changed && cell.name.changed) << "a save writes what the rule set";
  }
}

TEST(MatchDefaults, LeavesUnmatchedCellsTheLastTwoRowsAndCellsOffTheMapAlone) {
  Map map;
  // The first two cells lie inside the covered area, the second at its far corner. The other four
  // each lie just outside it, by row or by column.
  for (auto [r, c] : {std::pair{0, 0}, {37, 44}, {38, 0}, {39, 10}, {10, 45}, {40, 3}}) {
    map.at(r, c).set_text(Layer::icons, " 1E");
  }
  // " E6" matches no rule, so the owner typed here must survive.
  map.at(5, 5).set_text(Layer::icons, " E6");
  map.at(5, 5).set_text(Layer::owner, "42");
  match_defaults(*map.table, map.size);
  EXPECT_EQ(fields(map.at(0, 0)), "  4|  9|22|  |  ") << "column 0 is covered";
  EXPECT_EQ(fields(map.at(37, 44)), "  4|  9|22|  |  ") << "row max_row - 2, column max_column";
  for (auto [r, c] : {std::pair{38, 0}, {39, 10}, {10, 45}, {40, 3}}) {
    SCOPED_TRACE(r * 100 + c);
    EXPECT_EQ(fields(map.at(r, c)), "   |   |  |  |  ");
  }
  EXPECT_EQ(fields(map.at(5, 5)), "   |   |  |  |42");
}

TEST(MatchDefaults, CoversNoRowWhenTheMapHasFewerThanThreeRows) {
  // The last covered row is max_row - 2, which is -2 or -1 here, so even row 0 stays untouched.
  for (int max_row : {0, 1}) {
    Map map;
    map.size.max_row = max_row;
    map.at(0, 0).set_text(Layer::icons, " 1E");
    match_defaults(*map.table, map.size);
    EXPECT_EQ(fields(map.at(0, 0)), "   |   |  |  |  ");
  }
}

TEST(ResetMap, BlanksEverythingAndClearsTheCoveredIcons) {
  Map map;
  // The steps scatter old values over the whole table, column 45 beyond the map included.
  for (int r = 0; r < kMapRows; r += 7) {
    for (int c = 0; c < kMapColumns; c += 3) {
      map.at(r, c).load(Layer::names, 0x123);
      map.at(r, c).load(Layer::icons, 0x45);
      map.at(r, c).load(Layer::owner, 9);
    }
  }
  // Starts on a layer other than icons, so the check after the call proves that reset_map switched
  // it.
  Layer layer = Layer::road;
  reset_map(*map.table, map.size, layer);
  EXPECT_EQ(layer, Layer::icons);
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = 0; c < kMapColumns; ++c) {
      const MapCell& cell = map.at(r, c);
      // Row 37 is max_row - 2 and column 44 is max_column. Covered cells get " 81", whose rule
      // leaves the other five fields blank; the rest lose their icon as well.
      const bool covered = r <= 37 && c <= 44;
      ASSERT_EQ(cell.text(Layer::icons), covered ? " 81" : "   ") << r << "," << c;
      ASSERT_EQ(fields(cell), "   |   |  |  |  ") << r << "," << c;
      ASSERT_EQ(cell.value(Layer::names), 0u) << "a save writes the blanks";
    }
  }
}

}  // namespace
}  // namespace kord
