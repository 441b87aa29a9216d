// The game files' names, built from map numbers and recognised in any case.
#include "formats/file_names.h"

#include <gtest/gtest.h>

namespace kord::formats {
namespace {

// Checks both directions of the game file naming: from a map number to a file name, and from a
// name found in a folder back to its kind and digits. The last test joins the two, grouping a
// folder's entries by the game file they name and choosing the one to open. Only two digits of the
// map number count, so "123" gives MAP23.SET and GAME023.SCN, and different map numbers can share
// their files. The tests keep no state between them.
TEST(FileNames, MapFilesTakeTheLastTwoDigitsOfTheMapNumber) {
  struct Case {
    const char* map_number;
    const char* map_set;
    const char* movement;
    const char* scenario;
  };
  for (const Case& c : {Case{"000", "MAP00.SET", "MAP00.STM", "GAME000.SCN"},
                        {"005", "MAP05.SET", "MAP05.STM", "GAME005.SCN"},
                        {"007", "MAP07.SET", "MAP07.STM", "GAME007.SCN"},
                        {"123", "MAP23.SET", "MAP23.STM", "GAME023.SCN"}}) {
    SCOPED_TRACE(c.map_number);
    // The digits sit after the three letters of MAP, so substr(3, 2) of "MAP05.SET" is "05".
    EXPECT_EQ(map_digits(c.map_number), std::string(c.map_set).substr(3, 2));
    EXPECT_EQ(map_set_file_name(c.map_number), c.map_set);
    EXPECT_EQ(map_movement_file_name(c.map_number), c.movement);
    EXPECT_EQ(scenario_file_name(c.map_number), c.scenario);
    // The lookup by kind must agree with the function made for that kind.
    EXPECT_EQ(game_file_name(GameFileKind::map_set, c.map_number), c.map_set);
    EXPECT_EQ(game_file_name(GameFileKind::map_movement, c.map_number), c.movement);
    EXPECT_EQ(game_file_name(GameFileKind::scenario, c.map_number), c.scenario);
    // These two files serve every map: the number passed in has no effect on the name.
    EXPECT_EQ(game_file_name(GameFileKind::equipment, c.map_number), "KORDEQUP.EQP");
    EXPECT_EQ(game_file_name(GameFileKind::names, c.map_number), "MAPNAMES.STR");
  }
}

TEST(FileNames, GameFileNamesAreKnownInAnyCase) {
  struct Case {
    const char* name;
    std::optional<GameFileName> file;
  };
  // The digits are the two of the map number, also for a scenario, where GAME023.SCN gives "23";
  // kinds without a map number have none.
  const auto named = [](GameFileKind kind, const char* digits) { return GameFileName{kind, digits}; };
  for (const Case& c : {
           Case{"MAP05.SET", named(GameFileKind::map_set, "05")},
           {"map05.set", named(GameFileKind::map_set, "05")},
           {"Map99.Stm", named(GameFileKind::map_movement, "99")},
           {"GAME023.SCN", named(GameFileKind::scenario, "23")},
           {"game000.scn", named(GameFileKind::scenario, "00")},
           {"kordequp.eqp", named(GameFileKind::equipment, "")},
           {"MAPNAMES.STR", named(GameFileKind::names, "")},
           // Other forms name no game file.
           {"GAME123.SCN", std::nullopt},
           {"MAP5.SET", std::nullopt},
           {"MAPAB.SET", std::nullopt},
           {"MAP05.SET~", std::nullopt},
           {"./MAP05.SET", std::nullopt},
           {"dir/MAPNAMES.STR", std::nullopt},
           {"MAP05.SCN", std::nullopt},
           {"", std::nullopt},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse_game_file_name(c.name), c.file);
  }
}

// The editors' rule over a folder: the name as built, else its one case variant; two
// variants and no name as built leave the file unopened.
TEST(FileNames, AFolderGivesEachGameFileTheEntryTheEditorsOpen) {
  const std::vector<std::string> entries{"readme.txt",  "map05.set",   "MAP05.STM",    "Map05.Stm",
                                         "game005.scn", "GAME005.SCN", "kordequp.eqp", "KordEqup.Eqp",
                                         "MAP05.SET~",  "mapnames.str"};
  // An empty `entry` means that names were found but none can be chosen; `all` still lists them.
  const auto file = [](GameFileKind kind, const char* digits, std::optional<std::string> entry,
                       std::vector<std::string> all) {
    return FolderGameFile{.name = {kind, digits}, .entry = std::move(entry), .entries = std::move(all)};
  };
  // The vectors compare in order, so the names in each group must keep the folder's order:
  // game005.scn stays first although GAME005.SCN is the one to open.
  EXPECT_EQ(game_files_in(entries),
            (std::vector<FolderGameFile>{
                file(GameFileKind::map_set, "05", "map05.set", {"map05.set"}),
                file(GameFileKind::map_movement, "05", "MAP05.STM", {"MAP05.STM", "Map05.Stm"}),
                file(GameFileKind::scenario, "05", "GAME005.SCN", {"game005.scn", "GAME005.SCN"}),
                file(GameFileKind::equipment, "", std::nullopt, {"kordequp.eqp", "KordEqup.Eqp"}),
                file(GameFileKind::names, "", "mapnames.str", {"mapnames.str"}),
            }));
  // A near miss such as a single digit adds no group, not even one without an entry.
  EXPECT_TRUE(game_files_in(std::vector<std::string>{"notes", "MAP5.SET"}).empty());
}

}  // namespace
}  // namespace kord::formats
