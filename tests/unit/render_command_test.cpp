// kordedit render on small maps: the picture decoded again by libpng and the colour
// of known cells, the layer pictures, the legend, the refusals, and the picture that
// never replaces a game file.
#include "commands/render_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "commands/dispatch.h"
#include "commands/map_colours.h"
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
//   (0,0) icon 01 (clear), a road   (0,1) icon 4B (woods)      (0,2) icon 00 (no rule)
//   (1,0) icon 21 (river)           (1,1) icon 1A, a city      (1,2) icon 97 (water)
// The top row is owner 10's, the bottom row owner 20's.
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
  put8(b, 147 + 4, 1);
  return b;
}

// The moves, one word a cell from 0: cell (0,1) holds 5.
Bytes map_movement() {
  Bytes b(12, 0);
  put16(b, 2, 5);
  return b;
}

void lay_out() {
  test::write_bytes("MAP05.SET", map_set());
  test::write_bytes("MAP05.STM", map_movement());
}

struct RenderRun {
  int status;
  std::string out;
  std::string err;
};

RenderRun render(std::vector<std::string_view> args) {
  args.insert(args.begin(), "render");
  test::CapturedIo captured;
  const int status = run_command(args, captured.io());
  return {status, captured.out(), captured.err()};
}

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
  const Case cases[] = {
      {1, 1, terrain_colour(clear), "cell (0,0): clear ground"},
      {3, 3, road_colour(terrain_colour(clear)), "cell (0,0): its road"},
      {11, 3, terrain_colour(woods), "cell (0,1): woods"},
      {19, 3, terrain_colour(unmatched), "cell (0,2): an icon that no rule matches"},
      {3, 11, terrain_colour(river), "cell (1,0): the river"},
      {12, 12, kCityFill, "cell (1,1): the city's square"},
      {9, 9, kCityEdge, "cell (1,1): the square's edge"},
      {19, 11, terrain_colour(water), "cell (1,2): water"},
      {3, 7, value_colour(10), "owner 10's line along the border"},
      {3, 8, value_colour(20), "owner 20's line along the border"},
      {7, 3, terrain_colour(clear), "no line between two cells of one owner"},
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
  const test::DecodedPng owner = test::decode_png(test::read_bytes("owner.png"));
  ASSERT_TRUE(owner.ok) << owner.message;
  ASSERT_EQ(owner.width, 6u);
  EXPECT_EQ(pixel(owner, 5, 1), value_colour(10));
  EXPECT_EQ(pixel(owner, 0, 2), value_colour(20));
  const test::DecodedPng moves = test::decode_png(test::read_bytes("moves.png"));
  ASSERT_TRUE(moves.ok) << moves.message;
  ASSERT_EQ(moves.width, 3u);
  EXPECT_EQ(pixel(moves, 1, 0), value_colour(5));
  EXPECT_EQ(pixel(moves, 2, 1), value_colour(0));
  EXPECT_NE(value_colour(5), value_colour(0));
}

TEST(RenderCommand, TheLegendSaysWhatEachColourMeansAndHowManyCellsShowIt) {
  test::TempDir folder;
  lay_out();
  const RenderRun run = render({"005", "--legend", "--scale", "4"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream legend(run.out);
  std::string first;
  std::getline(legend, first);
  EXPECT_EQ(first, "MAP05.png: map 005, 3 x 2 cells of 4 x 4 pixels");
  for (const std::string& line : std::vector<std::string>{
           colour_text(terrain_colour(woods)) + "  woods: 1 cell",
           colour_text(terrain_colour(hills)) + "  hills: 0 cells", "         rule 28: icons 4B-52",
           colour_text(terrain_colour(unmatched)) + "  an icon that no rule matches: 1 cell",
           "darker   a road, a band in its cell's colour darkened: 1 cell",
           colour_text(kCityFill) + "  a city, a square with a " + colour_text(kCityEdge) + " edge: 1 cell",
           colour_text(value_colour(20)) + "  owner 20, a line on its side of a border: 3 cells"}) {
    EXPECT_NE(run.out.find("\n" + line + "\n"), std::string::npos) << line << "\nin:\n" << run.out;
  }
  const RenderRun layer = render({"005", "--legend", "--layer", "icons", "-o", "icons.png"});
  ASSERT_EQ(layer.status, 0) << layer.err;
  EXPECT_EQ(layer.out.substr(0, layer.out.find('\n')),
            "icons.png: the icons layer of map 005, 3 x 2 cells of 8 x 8 pixels");
  EXPECT_NE(layer.out.find("\n" + colour_text(value_colour(0x4B)) + "  4B: 1 cell\n"), std::string::npos)
      << layer.out;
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
    std::filesystem::remove(c.file);
    if (c.folder) {
      std::filesystem::create_directory(c.file);
    } else if (!c.bytes.empty()) {
      test::write_bytes(c.file, c.bytes);
    }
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
  put16(set, 101, 99);
  put16(set, 103, 99);
  test::write_bytes("MAP05.SET", set);
  test::write_bytes("MAP05.STM", Bytes(20000, 0));
  RenderArguments args;
  args.map = "005";
  args.output = std::filesystem::absolute("map.png");
  test::CapturedIo captured;
  test::CountingFileService files;
  ASSERT_EQ(run_render(args, captured.io(), files), 0) << captured.err();
  EXPECT_EQ(files.opens, 2);
  EXPECT_EQ(files.closes, 2);
  EXPECT_EQ(files.read_write_opens, 0);
  EXPECT_EQ(files.reads, 35 + 10);
  EXPECT_EQ(files.writes, 0);
  const test::DecodedPng png = test::decode_png(test::read_bytes("map.png"));
  ASSERT_TRUE(png.ok) << png.message;
  EXPECT_EQ(png.width, 800u);
  EXPECT_EQ(png.height, 800u);
}

}  // namespace
}  // namespace kord::commands
