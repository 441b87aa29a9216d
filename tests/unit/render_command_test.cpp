// kordedit render on small maps: the picture decoded again by libpng and the colour
// of known cells, the layer pictures, the legend, the refusals, and the picture that
// never replaces a game file.
#include "commands/render_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "commands/command_dispatch.h"
#include "commands/render_picture.h"
#include "support/bytes.h"
#include "support/captured_io.h"
#include "support/png_reading.h"
#include "support/session.h"

namespace kord::commands {
namespace {

using enum TerrainClass;
using test::Bytes;
using test::put16;
using test::put8;

// The 3 x 2 map, 165 bytes: header words at 101 and 103, names from 123, and from the
// end road at 135, owner at 141, city at 147, icons at 153, one cell after the other:
//   (0,0) icon 01 (clear), a road   (0,1) icon 4B (woods), a road   (0,2) icon 00 (no rule)
//   (1,0) icon 21 (river), a city   (1,1) icon 1A, a city           (1,2) icon 97 (water)
// The top row is owner 10's, the bottom row owner 20's. The editor shows no road, city
// or owner in column 0.
Bytes map_set() {
  Bytes b(165, 0);
  put16(b, 101, 2);
  put16(b, 103, 1);
  const int icons[] = {0x01, 0x4B, 0x00, 0x21, 0x1A, 0x97};
  for (int i = 0; i < 6; ++i) {
    put16(b, static_cast<std::size_t>(153 + 2 * i), icons[i]);
    put8(b, static_cast<std::size_t>(141 + i), i < 3 ? 10 : 20);
  }
  put8(b, 135, 0x22);
  put8(b, 135 + 1, 0x22);
  put8(b, 147 + 3, 1);
  put8(b, 147 + 4, 1);
  return b;
}

// The moves, one word a cell from 0: cell (0,1) holds 5, cell (1,0) 9.
Bytes map_movement() {
  Bytes b(12, 0);
  put16(b, 2, 5);
  put16(b, 6, 9);
  return b;
}

// Writes to the current folder, so a TempDir, or a folder made inside one, must be current before
// the call.
void lay_out() {
  test::write_bytes("MAP05.SET", map_set());
  test::write_bytes("MAP05.STM", map_movement());
}

// What one run leaves behind: its exit status and copies of the text it wrote to both outputs,
// which outlive the capture.
struct RenderRun {
  int status;
  std::string out;
  std::string err;
};

// Goes through run_command with the command's name put in front, so that the arguments are parsed
// and errors are worded as on a real command line.
RenderRun render(std::vector<std::string_view> args) {
  args.insert(args.begin(), "render");
  test::CapturedIo captured;
  const int status = run_command(args, captured.io());
  return {status, captured.out(), captured.err()};
}

// Three bytes a pixel, row after row: in a picture 24 wide, pixel (12, 12) starts at 3 * (12 * 24
// + 12) = 900. The index is not checked, so a test must first assert that decoding worked and that
// the picture is as large as it expects.
Rgb pixel(const test::DecodedPng& png, int x, int y) {
  const std::size_t at = 3 * (static_cast<std::size_t>(y) * png.width + static_cast<std::size_t>(x));
  return {png.pixels[at], png.pixels[at + 1], png.pixels[at + 2]};
}

TEST(RenderCommand, ThePictureReadBackShowsEachCellsTerrainRoadCityAndBorder) {
  test::TempDir folder;
  lay_out();
  const RenderRun run = render({"005"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const test::DecodedPng png = test::decode_png(test::read_bytes("MAP05.png"));
  ASSERT_TRUE(png.ok) << png.message;
  ASSERT_EQ(png.width, 24u);
  ASSERT_EQ(png.height, 16u);
  struct Case {
    int x, y;
    Rgb colour;
    const char* what;
  };
  // The owners' lines take the palette in increasing order of owner: 10, then 20.
  const Case cases[] = {
      {1, 1, terrain_colour(clear), "cell (0,0): clear ground"},
      {3, 3, terrain_colour(clear), "cell (0,0): no road in column 0"},
      {11, 3, road_colour(terrain_colour(woods)), "cell (0,1): its road"},
      {8, 3, terrain_colour(woods), "cell (0,1): its road not joined to column 0"},
      {19, 3, terrain_colour(unmatched), "cell (0,2): an icon that no rule matches"},
      {3, 11, terrain_colour(river), "cell (1,0): the river, no city in column 0"},
      {12, 12, kCityFill, "cell (1,1): the city's square"},
      {9, 9, kCityEdge, "cell (1,1): the square's edge"},
      {19, 11, terrain_colour(water), "cell (1,2): water"},
      {19, 7, palette_colour(0), "owner 10's line along the border"},
      {19, 8, palette_colour(1), "owner 20's line along the border"},
      {3, 7, terrain_colour(clear), "no line in column 0"},
      {16, 3, terrain_colour(unmatched), "no line between two cells of one owner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pixel(png, c.x, c.y), c.colour);
  }
}

TEST(RenderCommand, ALayerPictureColoursEachCellByItsValue) {
  test::TempDir folder;
  lay_out();
  ASSERT_EQ(render({"005", "--layer", "owner", "--scale", "2", "-o", "owner.png"}).status, 0);
  ASSERT_EQ(render({"005", "--layer=moves", "--scale=1", "-o", "moves.png"}).status, 0);
  ASSERT_EQ(render({"005", "--layer=icons", "--scale=1", "-o", "icons.png"}).status, 0);
  const test::DecodedPng owner = test::decode_png(test::read_bytes("owner.png"));
  ASSERT_TRUE(owner.ok) << owner.message;
  ASSERT_EQ(owner.width, 6u);
  EXPECT_EQ(pixel(owner, 5, 1), palette_colour(0));  // owner 10, the lowest
  EXPECT_EQ(pixel(owner, 2, 2), palette_colour(1));  // owner 20
  EXPECT_EQ(pixel(owner, 0, 2), kNotShown);          // column 0
  const test::DecodedPng moves = test::decode_png(test::read_bytes("moves.png"));
  ASSERT_TRUE(moves.ok) << moves.message;
  ASSERT_EQ(moves.width, 3u);
  EXPECT_EQ(pixel(moves, 1, 0), palette_colour(0));  // 5, the only value but 0 shown
  EXPECT_EQ(pixel(moves, 2, 1), kNothingStored);
  EXPECT_EQ(pixel(moves, 0, 1), kNotShown);  // 9 in column 0
  const test::DecodedPng icons = test::decode_png(test::read_bytes("icons.png"));
  ASSERT_TRUE(icons.ok) << icons.message;
  EXPECT_EQ(pixel(icons, 0, 0), palette_colour(0));  // icon 01; the editor shows column 0 of the icons
  EXPECT_EQ(pixel(icons, 2, 0), kNothingStored);     // icon 00
}

TEST(RenderCommand, TheLegendCountsWhatThePictureDraws) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, int>> bytes;  // changed from the map above
    std::vector<std::string_view> args;
    std::vector<std::string> lines;   // lines of the legend
    std::vector<std::string> absent;  // what no line of it begins with
  };
  const std::string owner_10 = colour_text(palette_colour(0)) + "  owner 10, ";
  const std::string owner_20 = colour_text(palette_colour(1)) + "  owner 20, ";
  const Case cases[] = {
      {"the terrain picture at scale 4",
       {},
       {"--scale", "4"},
       {"MAP05.png: map 005, 3 x 2 cells of 4 x 4 pixels",
        colour_text(terrain_colour(woods)) + "  woods: 1 cell",
        colour_text(terrain_colour(hills)) + "  hills: 0 cells", "         rule 28: icons 4B-52",
        colour_text(terrain_colour(unmatched)) + "  an icon that no rule matches: 1 cell",
        "darker   a road, a band in its cell's colour darkened: 1 cell",
        colour_text(kCityFill) + "  a city, a square with a " + colour_text(kCityEdge) + " edge: 1 cell",
        owner_10 + "a line 1 pixel wide on its side of a border: 2 cells",
        owner_20 + "a line 1 pixel wide on its side of a border: 2 cells"},
       {}},
      {"each icon under the first rule that matches it: BE under rule 51 alone",
       {},
       {},
       {"         rules 43-51: icons 97-A4, A7-B2, B4, BE",
        "         rules 52-55: icons 94-96, B5-BD, BF-DF, E9-EB"},
       {}},
      {"the line at scale 16",
       {},
       {"--scale", "16"},
       {owner_20 + "a line 2 pixels wide on its side of a border: 2 cells"},
       {}},
      {"a map of one owner, column 0 apart: no border",
       {{141 + 3, 10}, {141 + 4, 10}, {141 + 5, 10}},
       {},
       {},
       {colour_text(palette_colour(0)) + "  owner", colour_text(palette_colour(1)) + "  owner"}},
      {"a layer: the values of the cells shown, and column 0 apart",
       {{123 + 2 * 1, 2}, {123 + 2 * 2, 0x106}, {123 + 2 * 4, 0x106}},
       {"--layer", "names"},
       {"MAP05.png: the names layer of map 005, 3 x 2 cells of 8 x 8 pixels",
        colour_text(kNothingStored) + "  0: 1 cell", colour_text(palette_colour(0)) + "  2: 1 cell",
        colour_text(palette_colour(1)) + "  106: 2 cells",
        colour_text(kNotShown) + "  column 0, which the editor does not show in this layer: 2 cells"},
       {}},
      {"the icons layer, column 0 shown",
       {},
       {"--layer", "icons"},
       {colour_text(kNothingStored) + "  0: 1 cell", colour_text(palette_colour(0)) + "  1: 1 cell"},
       {colour_text(kNotShown)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir folder;
    Bytes set = map_set();
    for (const auto& [offset, value] : c.bytes) {
      set[offset] = static_cast<std::uint8_t>(value & 0xFF);
      if (offset >= 123 && offset < 135) {
        set[offset + 1] = static_cast<std::uint8_t>(value >> 8);  // a word of the names layer
      }
    }
    test::write_bytes("MAP05.SET", set);
    test::write_bytes("MAP05.STM", map_movement());
    std::vector<std::string_view> args{"005", "--legend"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RenderRun run = render(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    std::istringstream legend(run.out);
    for (std::string line; std::getline(legend, line);) {
      lines.push_back(line);
    }
    for (const std::string& line : c.lines) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\nin:\n" << run.out;
    }
    for (const std::string& start : c.absent) {
      for (const std::string& line : lines) {
        EXPECT_FALSE(line.starts_with(start)) << line;
      }
    }
  }
}

TEST(RenderCommand, AMapTheEditorWouldRefuseIsRefusedWithItsMessage) {
  struct Case {
    const char* what;
    const char* file;
    Bytes bytes;
    bool folder;
    const char* error;
  };
  Bytes too_large = map_set();
  // Column 100 as the last makes 101 columns. The file keeps its 165 bytes, too few for such a
  // map, so the expected message also shows that the limit of 100 is tested before the length.
  put16(too_large, 101, 100);
  Bytes short_set = map_set();
  short_set.pop_back();
  const Case cases[] = {
      {"no map set file", "MAP05.SET", {}, false, "MAP05.SET: CANNOT FIND FILE: No such file or directory"},
      {"a folder for a map set file",
       "MAP05.SET",
       {},
       true,
       "MAP05.SET: CANNOT FIND FILE: not a regular file"},
      {"a map set file a byte short", "MAP05.SET", short_set, false,
       "MAP05.SET: MAP FILE DOES NOT FIT ITS SIZE: 164 bytes, a 3 x 2 map needs at least 165"},
      {"a map of 101 columns", "MAP05.SET", too_large, false,
       "MAP05.SET: MAP IS LARGER THAN 100 X 100: a 101 x 2 map, the editor holds at most 100 x 100"},
      {"no map movement file",
       "MAP05.STM",
       {},
       false,
       "MAP05.STM: CANNOT FIND FILE: No such file or directory"},
      {"a map movement file a byte short", "MAP05.STM", Bytes(11, 0), false,
       "MAP05.STM: MOVEMENT FILE DOES NOT FIT THE MAP: 11 bytes, a 3 x 2 map needs at least 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir folder;
    lay_out();
    // The file goes first in each case, since a folder cannot be created over it. A case with
    // neither a folder nor bytes leaves it absent; the other file of the pair stays intact.
    std::filesystem::remove(c.file);
    if (c.folder) {
      std::filesystem::create_directory(c.file);
    } else if (!c.bytes.empty()) {
      test::write_bytes(c.file, c.bytes);
    }
    // 105 leads to the files of MAP05 just as 005 does, as the names in the errors show.
    const RenderRun run = render({"105"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kordedit: render: " + std::string(c.error) + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists("MAP05.png"));
  }
}

TEST(RenderCommand, ThePictureGoesToTheStartFolderAndNeverOverAGameFile) {
  test::TempDir start;
  std::filesystem::create_directory("game");
  std::filesystem::current_path("game");
  lay_out();
  std::filesystem::current_path(start.path());
  ASSERT_EQ(render({"005", "-C", "game"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(start.path() / "MAP05.png"));
  EXPECT_FALSE(std::filesystem::exists(start.path() / "game" / "MAP05.png"));

  // The start folder holds game files of its own, which -C does not make fair game.
  test::write_bytes(start.path() / "MAP07.SET", map_set());
  std::filesystem::create_symlink("MAP07.SET", start.path() / "pic.png");
  std::filesystem::create_hard_link(start.path() / "MAP07.SET", start.path() / "hard.png");
  std::filesystem::create_hard_link(start.path() / "game" / "MAP05.SET", start.path() / "copy.png");
  struct Case {
    const char* output;
    const char* refusal;
  };
  for (const Case& c : {Case{"game/map05.stm", "has the name of a game file"},
                        {"MAP07.SET~", "has the name of a game file"},
                        {"game/Map05.Set~", "has the name of a game file"},
                        {"pic.png", "is a link to a name of a game file"},
                        {"hard.png", "is a game file under another name"},
                        {"copy.png", "is a game file under another name"}}) {
    SCOPED_TRACE(c.output);
    std::filesystem::current_path(start.path());
    const RenderRun refused = render({"005", "-C", "game", "-o", c.output});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "kordedit: render: " + (start.path() / c.output).string() + " " + c.refusal +
                               ": give -o another name\n");
  }
  EXPECT_EQ(test::read_bytes(start.path() / "game" / "MAP05.SET"), map_set());
  EXPECT_EQ(test::read_bytes(start.path() / "MAP07.SET"), map_set());
  EXPECT_FALSE(std::filesystem::exists(start.path() / "MAP07.SET~"));
  EXPECT_FALSE(std::filesystem::exists(start.path() / "game" / "Map05.Set~"));
}

TEST(RenderCommand, ReadsEachOfTheTwoFilesOnceAndWritesOnlyThePicture) {
  test::TempDir folder;
  // A 100 x 100 map set file is 70,123 bytes, 35 transfers; its movement file 20,000, 10.
  Bytes set(70123, 0);
  // 99 as the last column and row gives 100 x 100, the largest map accepted. At 7 bytes a cell
  // after the first 123, that is 123 + 70,000 = 70,123 bytes.
  put16(set, 101, 99);
  put16(set, 103, 99);
  test::write_bytes("MAP05.SET", set);
  test::write_bytes("MAP05.STM", Bytes(20000, 0));
  // run_render is called directly, because the counting file service has to be handed in; the
  // arguments are therefore filled in here and not parsed.
  RenderArguments args;
  args.map = "005";
  args.output = std::filesystem::absolute("map.png");
  test::CapturedIo captured;
  test::CountingFileService files;
  ASSERT_EQ(run_render(args, captured.io(), files), 0) << captured.err();
  EXPECT_EQ(files.opens, 2);
  EXPECT_EQ(files.closes, 2);
  EXPECT_EQ(files.read_write_opens, 0);
  // An exact count leaves no room for a second pass over either file.
  EXPECT_EQ(files.reads, 35 + 10);
  // The picture exists although no write is counted: it does not pass through this service, so 0
  // means that the game files were not written.
  EXPECT_EQ(files.writes, 0);
  const test::DecodedPng png = test::decode_png(test::read_bytes("map.png"));
  ASSERT_TRUE(png.ok) << png.message;
  EXPECT_EQ(png.width, 800u);
  EXPECT_EQ(png.height, 800u);
}

}  // namespace
}  // namespace kord::commands
