/*
 * Runs map_listing over tables built in memory and compares the text it hands to a callback, line
 * by line. A helper checks each line's full width, then trims and collects it, so the tests can
 * pick lines by index. Those indexes rest on the layout: each of six layers has three title lines,
 * then strips of up to 18 columns, each a column line, its rows and an empty line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "terrain/map_listing.h"

namespace kord {
namespace {

// The lines as the listing file writes them: trailing blanks left out.
std::vector<std::string> listing_of(const MapTable& table, const formats::MapHeader& size) {
  std::vector<std::string> lines;
  map_listing(table, size, [&](std::string_view line) {
    EXPECT_EQ(line.size(), 400u);
    // A line of blanks gives npos and is kept as an empty string, so it still counts in the line
    // indexes.
    const auto last = line.find_last_not_of(' ');
    lines.emplace_back(last == std::string_view::npos ? "" : line.substr(0, last + 1));
  });
  return lines;
}

TEST(MapListing, PrintsSixLayersInStripsOfEighteenColumns) {
  auto table = std::make_unique<MapTable>();
  const formats::MapHeader size{.max_column = 44, .max_row = 39};
  const auto lines = listing_of(*table, size);
  // Rows 0 to 37 print, so a strip is 1 + 38 + 1 = 40 lines. Columns 0 to 44 take three strips, a
  // layer is 3 + 3 * 40 = 123 lines, and six layers make 738.
  ASSERT_EQ(lines.size(), 738u);
  const char* titles[] = {"NAME MAP", "ICON MAP", "OWNER MAP", "CITY MAP", "ROAD MAP", "MOVE MAP"};
  for (int layer = 0; layer < 6; ++layer) {
    const std::size_t at = static_cast<std::size_t>(layer) * 123;
    SCOPED_TRACE(titles[layer]);
    EXPECT_EQ(lines[at], "");
    EXPECT_EQ(lines[at + 1], titles[layer]);
    EXPECT_EQ(lines[at + 2], "");
    EXPECT_EQ(lines[at + 3], "    000 001 002 003 004 005 006 007 008 009 010 011 012 013 014 015 016 017");
    EXPECT_EQ(lines[at + 4], "000") << "a blank row ends after its number";
    EXPECT_EQ(lines[at + 41], "037");
    EXPECT_EQ(lines[at + 42], "");
    EXPECT_EQ(lines[at + 43], "    018 019 020 021 022 023 024 025 026 027 028 029 030 031 032 033 034 035");
    EXPECT_EQ(lines[at + 83], "    036 037 038 039 040 041 042 043 044");
    EXPECT_EQ(lines[at + 122], "");
  }
}

TEST(MapListing, ShowsEachLayersTextAtItsColumn) {
  auto table = std::make_unique<MapTable>();
  const formats::MapHeader size{.max_column = 20, .max_row = 4};
  MapCell& cell = table->at(2, 19);  // second strip, second column
  cell.load(Layer::names, 0x1A);
  cell.load(Layer::icons, 0x81);
  cell.load(Layer::owner, 7);
  cell.load(Layer::city, 12);
  cell.load(Layer::road, 0x7D);
  cell.load(Layer::moves, 0xFFF);
  table->at(2, 0).set_text(Layer::owner, "9X5");  // the third typed character is dropped
  table->at(2, 1).load(Layer::owner, 7);
  table->at(3, 20).load(Layer::names, 5);  // row 3 = max_row - 1: not printed
  const auto lines = listing_of(*table, size);
  // Each layer: 3 title lines, then 2 strips of a column line, rows 0 to 2 and an
  // empty line.
  ASSERT_EQ(lines.size(), 6u * (3 + 2 * 5));
  // Column 19 is the second field of its strip and starts at character 4 + 4 = 8. Names and icons
  // print one character further in, at 9.
  const char* rows[] = {"002      1A", "002      81", "002     07",
                        "002     12",  "002     7D",  "002     FFF"};
  for (int layer = 0; layer < 6; ++layer) {
    const std::size_t at = static_cast<std::size_t>(layer) * 13;
    SCOPED_TRACE(layer);
    EXPECT_EQ(lines[at + 8], "    018 019 020");
    EXPECT_EQ(lines[at + 11], rows[layer]);
    EXPECT_EQ(lines[at + 12], "");
  }
  EXPECT_EQ(lines[2 * 13 + 6], "002 9X  07") << "a two-character field is followed by a blank";
}

TEST(MapListing, StripsFollowTheHighestColumn) {
  struct Case {
    std::uint16_t max_column;
    std::vector<std::string> column_lines;
  };
  const std::string full = "    000 001 002 003 004 005 006 007 008 009 010 011 012 013 014 015 016 017";
  // Column 17 is the eighteenth and still fits the first strip; 18 opens a second strip for itself
  // alone.
  for (const Case& c : {Case{17, {full}}, Case{18, {full, "    018"}}, Case{0, {"    000"}}}) {
    SCOPED_TRACE(c.max_column);
    auto table = std::make_unique<MapTable>();
    const auto lines = listing_of(*table, formats::MapHeader{.max_column = c.max_column, .max_row = 1});
    // max_row 1 prints no rows: each strip is its column line and an empty line.
    ASSERT_EQ(lines.size(), 6u * (3 + 2 * c.column_lines.size()));
    for (std::size_t s = 0; s < c.column_lines.size(); ++s) {
      EXPECT_EQ(lines[3 + 2 * s], c.column_lines[s]);
      EXPECT_EQ(lines[4 + 2 * s], "");
    }
  }
  auto table = std::make_unique<MapTable>();
  // 36 columns fill two strips exactly and must not open a third. Only row 0 prints, so a strip is
  // three lines and the total is 6 * 9 = 54.
  EXPECT_EQ(listing_of(*table, formats::MapHeader{.max_column = 35, .max_row = 2}).size(), 6u * (3 + 2 * 3));
}

}  // namespace
}  // namespace kord
