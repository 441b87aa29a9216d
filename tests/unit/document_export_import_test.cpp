// kordedit export and kordedit import from their command lines, on files in a folder:
// where the document goes, what is left out, what import writes and what it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "commands/command_dispatch.h"
#include "commands/document_export.h"
#include "commands/document_import.h"
#include "platform/files/game_folder.h"
#include "platform/temporary_files.h"
#include "support/bytes.h"
#include "support/captured_io.h"
#include "support/document_fixtures.h"
#include "support/session.h"

namespace kord::commands {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::CapturedIo;

int run(const std::vector<std::string_view>& args, CapturedIo& captured) {
  return run_command(args, captured.io());
}

void write_text(const fs::path& path, const std::string& text) {
  test::write_bytes(path, Bytes(text.begin(), text.end()));
}

// A folder "game" with the files of map 105 and the lists, in the start folder.
class ExportImport : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory("game");
    test::write_bytes("game/MAP05.SET", test::small_map_set());
    test::write_bytes("game/MAP05.STM", test::small_movement());
    test::write_bytes("game/GAME005.SCN", test::small_scenario());
    test::write_bytes("game/KORDEQUP.EQP", test::small_equipment());
    test::write_bytes("game/MAPNAMES.STR", test::small_names());
  }
  void TearDown() override { fs::current_path(start_.path()); }

  // Each file of a folder: its bytes and its inode, which a replacement changes.
  static std::map<std::string, std::pair<Bytes, ino_t>> files_of(const fs::path& folder) {
    std::map<std::string, std::pair<Bytes, ino_t>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      struct stat st {};
      ::lstat(entry.path().c_str(), &st);
      files[entry.path().filename().string()] = {
          fs::is_regular_file(entry) ? test::read_bytes(entry.path()) : Bytes{}, st.st_ino};
    }
    return files;
  }

  // Runs export in the start folder; the document's text.
  std::string exported(std::vector<std::string_view> args) {
    CapturedIo captured;
    args.insert(args.begin(), "export");
    args.insert(args.end(), {"-o", "-", "-C", "game"});
    EXPECT_EQ(run(args, captured), 0) << captured.err();
    fs::current_path(start_.path());
    return captured.out();
  }

  test::TempDir start_;
};

TEST_F(ExportImport, ExportWritesMapNnnJsonInTheStartFolder) {
  const auto before = files_of("game");
  CapturedIo captured;
  EXPECT_EQ(run({"export", "105", "-C", "game"}, captured), 0);
  EXPECT_EQ(captured.err(), "");
  EXPECT_EQ(captured.out(), "");
  fs::current_path(start_.path());
  EXPECT_EQ(files_of("game"), before);
  const nlohmann::json doc = nlohmann::json::parse(test::read_text("map105.json"));
  EXPECT_EQ(doc["map"], "105");
  EXPECT_TRUE(doc.contains("map_set") && doc.contains("map_movement") && doc.contains("scenario"));
  EXPECT_FALSE(doc.contains("equipment"));
  EXPECT_EQ(test::read_text("map105.json"), exported({"105"}));

  EXPECT_EQ(run({"export", "--lists", "-C", "game"}, captured), 0);
  fs::current_path(start_.path());
  const nlohmann::json lists = nlohmann::json::parse(test::read_text("lists.json"));
  EXPECT_TRUE(lists.contains("equipment") && lists.contains("names"));
  EXPECT_FALSE(lists.contains("map") || lists.contains("map_set"));
  EXPECT_EQ(captured.err(), "");
}

TEST_F(ExportImport, ImportIntoAnEmptyFolderCreatesTheFilesAsTheyWere) {
  write_text("map105.json", exported({"105"}));
  write_text("lists.json", exported({"--lists"}));
  fs::create_directory("copy");
  for (const char* document : {"map105.json", "lists.json"}) {
    CapturedIo captured;
    EXPECT_EQ(run({"import", document, "-C", "copy"}, captured), 0) << captured.err();
    EXPECT_EQ(captured.err(), "");
    EXPECT_EQ(captured.out(), "");
    fs::current_path(start_.path());
  }
  const auto copy = files_of("copy");
  const auto game = files_of("game");
  ASSERT_EQ(copy.size(), 5u);
  for (const auto& [name, file] : game) {
    EXPECT_EQ(copy.at(name).first, file.first) << name;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(fs::status("copy/GAME005.SCN").permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(ExportImport, ImportReplacesAFileWholeKeepingItsPermissionsAndItsName) {
  nlohmann::json doc = nlohmann::json::parse(exported({"105"}));
  doc["scenario"]["turns"] = 77;
  write_text("edited.json", doc.dump(2));
  fs::permissions("game/GAME005.SCN", static_cast<fs::perms>(0640));
  fs::rename("game/MAP05.SET", "game/map05.set");  // found as DOS finds it, and kept so
  const auto before = files_of("game");
  CapturedIo captured;
  EXPECT_EQ(run({"import", "edited.json", "-C", "game"}, captured), 0) << captured.err();
  fs::current_path(start_.path());
  const auto after = files_of("game");
  // No temporary file left, no MAP05.SET beside map05.set; the backup of the one file replaced.
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(test::differing_offsets(before.at("GAME005.SCN").first, after.at("GAME005.SCN").first),
            std::vector<std::size_t>{21});
  EXPECT_NE(after.at("GAME005.SCN").second, before.at("GAME005.SCN").second);
  EXPECT_EQ(after.at("GAME005.SCN~").first, before.at("GAME005.SCN").first);
  EXPECT_EQ(fs::status("game/GAME005.SCN").permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(fs::status("game/GAME005.SCN~").permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(after.at("map05.set"), before.at("map05.set"));
}

TEST_F(ExportImport, ExportLeavesOutWhatIsNotThereAndSaysWhatGoesInAsBytes) {
  fs::remove("game/MAP05.STM");
  Bytes scenario = test::small_scenario();
  test::put8(scenario, 34, -1);
  test::write_bytes("game/GAME005.SCN", scenario);
  CapturedIo captured;
  EXPECT_EQ(run({"export", "105", "-C", "game", "-o", "-"}, captured), 0);
  const nlohmann::json doc = nlohmann::json::parse(captured.out());
  EXPECT_FALSE(doc.contains("map_movement"));
  EXPECT_TRUE(doc["scenario"].contains("hex"));
  EXPECT_EQ(captured.err(),
            "kordedit: export: GAME005.SCN is in the document as bytes: SCENARIO FILE HAS A NEGATIVE UNIT "
            "COUNT (Axis units 3 (byte 33 + byte 35), Allied units -1 (byte 34))\n");
}

TEST_F(ExportImport, ExportFailsWhenNoFileIsThereOrOneCannotBeRead) {
  fs::create_directory("game/MAP07.SET");
  const std::string cases[][2] = {
      {"106", "kordedit: export: neither MAP06.SET, MAP06.STM nor GAME006.SCN is in this folder\n"},
      {"007", "kordedit: export: MAP07.SET: CANNOT FIND FILE (not a regular file)\n"},
  };
  for (const auto& [map, error] : cases) {
    CapturedIo captured;
    EXPECT_EQ(run({"export", map, "-C", "game"}, captured), 1);
    EXPECT_EQ(captured.err(), error);
    fs::current_path(start_.path());
    EXPECT_FALSE(fs::exists("map" + map + ".json"));
  }
  fs::remove("game/KORDEQUP.EQP");
  fs::remove("game/MAPNAMES.STR");
  CapturedIo captured;
  EXPECT_EQ(run({"export", "--lists", "-C", "game"}, captured), 1);
  EXPECT_EQ(captured.err(), "kordedit: export: neither KORDEQUP.EQP nor MAPNAMES.STR is in this folder\n");
}

TEST_F(ExportImport, TheDocumentNeverGoesOverAGameFile) {
  fs::create_hard_link("game/GAME005.SCN", "scenario.json");
  // A game file of the start folder, which -C does not make fair game.
  test::write_bytes("MAPNAMES.STR", test::small_names());
  fs::create_symlink("MAPNAMES.STR", "link.json");
  fs::create_hard_link("MAPNAMES.STR", "lists.json");
  const auto before = files_of("game");
  struct Case {
    std::string output;
    std::string error;
  };
  const Case cases[] = {
      {"game/MAP05.SET", "has the name of a game file: give -o another name"},
      {"MAP06.SET", "has the name of a game file: give -o another name"},
      {"game/mapnames.str~", "has the name of a game file: give -o another name"},
      {"scenario.json", "is a game file under another name: give -o another name"},
      {"link.json", "is a link to a name of a game file: give -o another name"},
      {"lists.json", "is a game file under another name: give -o another name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    CapturedIo captured;
    const std::string output = (start_.path() / c.output).string();
    EXPECT_EQ(run({"export", "105", "-o", output, "-C", "game"}, captured), 1);
    EXPECT_EQ(captured.err(), "kordedit: export: " + output + " " + c.error + "\n");
    fs::current_path(start_.path());
    EXPECT_EQ(files_of("game"), before);
    EXPECT_EQ(test::read_bytes("MAPNAMES.STR"), test::small_names());
  }
  EXPECT_FALSE(fs::exists("MAP06.SET"));
}

TEST_F(ExportImport, AFailedReadWritesNoDocument) {
  fs::current_path("game");
  test::CountingFileService files;
  files.fail(test::Call::read, 1, EIO);
  CapturedIo captured;
  const ExportArguments args{
      .map = "105", .lists = false, .output = start_.path() / "map105.json", .start_folder = start_.path()};
  EXPECT_EQ(export_game_files(args, files, captured.io()), 1);
  EXPECT_EQ(captured.err(), "kordedit: export: MAP05.SET: ERROR READING FILE (Input/output error)\n");
  EXPECT_EQ(files.open_handles, 0);
  EXPECT_FALSE(fs::exists(start_.path() / "map105.json"));
}

// A document with a mistake: how to make it from the good one, and what import says.
struct BadDocument {
  std::function<std::string(const std::string&)> make;
  std::string message;
};

std::string with(const std::string& text, const char* pointer, const nlohmann::json& value) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
  doc[nlohmann::ordered_json::json_pointer(pointer)] = value;
  return doc.dump(2);
}

std::string without(const std::string& text, const char* pointer) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
  const nlohmann::ordered_json::json_pointer at(pointer);
  nlohmann::ordered_json& parent = doc[at.parent_pointer()];
  if (parent.is_array()) {
    parent.erase(std::stoul(at.back()));
  } else {
    parent.erase(at.back());
  }
  return doc.dump(2);
}

std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

TEST_F(ExportImport, ABadDocumentIsRefusedWithItsPathAndNothingIsWritten) {
  const std::string map = exported({"105"});
  const std::string lists = exported({"--lists"});
  const auto on_map = [&](auto change) { return [&, change](const std::string&) { return change(map); }; };
  const auto on_lists = [&](auto change) {
    return [&, change](const std::string&) { return change(lists); };
  };
  const std::vector<BadDocument> cases = {
      {on_map([](const std::string& t) { return t.substr(0, t.find("\"max_row\"")); }),
       "not well-formed JSON: at line 7, column 5: syntax error while parsing object key - unexpected end of "
       "input; "
       "expected string literal"},
      {on_map([](const std::string&) { return std::string(); }),
       "not well-formed JSON: at line 1, column 1: syntax error while parsing value - unexpected end of "
       "input; "
       "expected '[', '{', or a literal"},
      {on_map([](const std::string& t) { return with(t, "/scenario/turns", "30"); }),
       "scenario.turns: \"30\" is a string, not a number"},
      {on_map([](const std::string& t) { return with(t, "/scenario/units/axis/2/strength", 300); }),
       "scenario.units.axis[2].strength: 300 is above 255"},
      {on_map([](const std::string& t) { return with(t, "/scenario/prestige/allied", -32769); }),
       "scenario.prestige.allied: -32769 is below -32768"},
      {on_map([](const std::string& t) { return with(t, "/map_set/names/1/0", 65536); }),
       "map_set.names[1][0]: 65536 is above 65535"},
      {on_map([](const std::string& t) { return with(t, "/map_set/road/0/1", -1); }),
       "map_set.road[0][1]: -1 is below 0"},
      {on_map([](const std::string& t) { return without(t, "/scenario/turns"); }), "scenario.turns: missing"},
      {on_map([](const std::string& t) { return with(t, "/map_set/column_0", nlohmann::json::object()); }),
       "map_set.column_0: not a field of a map set file"},
      {on_map([](const std::string& t) { return with(t, "/version", 1); }),  // read as version 1 reads
       "map_set.column_0: missing"},
      {on_map([](const std::string& t) { return with(t, "/scenery", nlohmann::json::object()); }),
       "scenery: not a kind of game file: a document holds map_set, map_movement, scenario, equipment and "
       "names"},
      {on_map([](const std::string& t) { return with(t, "/scenario/turn", 1); }),
       "scenario.turn: not a field of a scenario file"},
      {on_map([](const std::string& t) { return with(t, "/scenario/units/allied/0/speed", 1); }),
       "scenario.units.allied[0].speed: not a field of a unit"},
      {on_map([](const std::string& t) { return replaced(t, "\"turns\": ", "\"turns\": 1, \"turns\": "); }),
       "scenario.turns: given twice"},
      {on_map([](const std::string&) { return std::string(65, '[') + std::string(65, ']'); }),
       "the document: arrays and objects nested deeper than 64"},
      {on_map([](const std::string&) { return std::string(64, '[') + std::string(64, ']'); }),
       "the document: an object is needed, not an array"},
      {on_map([](const std::string& t) { return with(t, "/\x1b]0;title\x07", 1); }),
       "\\x1B]0;title\\x07: not a kind of game file: a document holds map_set, map_movement, scenario, "
       "equipment and names"},
      {on_map([](const std::string& t) { return with(t, "/map", "\x1b[2J\xc2\x9b"); }),
       "map: '\\x1B[2J\\xC2\\x9B' is not a map number: three digits, as on the menu (map 5 is 005)"},
      {on_map([](const std::string& t) { return with(t, "/format", "kordedit"); }),
       "format: \"kordedit\" is not \"kordedit game files\": this is no document of kordedit export"},
      {on_map([](const std::string& t) { return with(t, "/version", 3); }),
       "version: 3 is not a version that this kordedit reads (1 to 2)"},
      {on_map([](const std::string& t) { return with(t, "/version", 0); }),
       "version: 0 is not a version that this kordedit reads (1 to 2)"},
      {on_map([](const std::string&) { return std::string("[1, 2]"); }),
       "the document: an object is needed, not an array"},
      {on_map([](const std::string& t) { return with(t, "/map", "5"); }),
       "map: '5' is not a map number: three digits, as on the menu (map 5 is 005)"},
      {on_map([](const std::string& t) { return without(t, "/map"); }), "map: missing"},
      {on_map([](const std::string& t) {
         return without(without(without(t, "/map_set"), "/map_movement"), "/scenario");
       }),
       "the document: no game file in it: a document holds map_set, map_movement, scenario, equipment and "
       "names"},
      {on_map([](const std::string& t) { return without(t, "/map_set/names/1/2"); }),
       "map_set.names[1]: 2 values, not 3 (max_column + 1)"},
      {on_map([](const std::string& t) { return without(t, "/map_set/icons/1/2"); }),
       "map_set.icons[1]: 2 values, not 3 (max_column + 1)"},
      {on_map([](const std::string& t) { return with(t, "/map_set/max_row", 65535); }),
       "map_set.names: 2 rows, not 65536 (max_row + 1)"},
      {on_map([](const std::string& t) { return with(t, "/map_set/max_column", 65535); }),
       "map_set.names[0]: 3 values, not 65536 (max_column + 1)"},
      {on_map([](const std::string& t) { return without(t, "/map_movement/moves/0/0"); }),
       "map_movement.moves[0]: 2 values, not 3 (map_set.max_column + 1)"},
      {on_map([](const std::string& t) {
         return with(without(t, "/map_set"), "/map_movement/moves",
                     nlohmann::json::array({nlohmann::json::array()}));
       }),
       "map_movement.moves[0]: 0 values: a row has 1 to 65,536"},
      {on_map([](const std::string& t) { return without(t, "/map_set/road/1"); }),
       "map_set.road: 1 row, not 2 (max_row + 1)"},
      {on_map([](const std::string& t) { return without(t, "/map_movement/moves/1"); }),
       "map_movement.moves: 1 row, not 2 (map_set.max_row + 1)"},
      {on_map([](const std::string& t) { return with(t, "/map_set/gap", "XYZ"); }),
       "map_set.gap: \"X\" is not a hexadecimal digit"},
      {on_map([](const std::string& t) { return with(t, "/map_set/leading", "00"); }),
       "map_set.leading: 1 byte, not 101"},
      {on_map([](const std::string& t) {
         return with(t, "/map_set", {{"hex", "0"}});
       }),
       "map_set.hex: 1 hexadecimal digit: a byte takes two"},
      {on_map([](const std::string& t) {
         return with(t, "/scenario/zones/1", {1, 2, 3});
       }),
       "scenario.zones[1]: 3 numbers: a pair is [x, y]"},
      {on_map([](const std::string& t) { return without(t, "/scenario/zones/1"); }),
       "scenario.zones: 1 pair, but zone_count is 2"},
      {on_map([](const std::string& t) { return without(t, "/scenario/objectives/0"); }),
       "scenario.objectives: 19 pairs, not 20"},
      {on_map([](const std::string& t) { return without(t, "/scenario/units/axis/0"); }),
       "scenario.units.axis: 2 units, but the Axis count is 3 (axis_units 2 + 1, the low byte of "
       "unknown2_3)"},
      {on_map([](const std::string& t) { return with(t, "/scenario/allied_units", 3); }),
       "scenario.units.allied: 2 units, but allied_units is 3"},
      {on_map([](const std::string& t) { return with(t, "/scenario/trailing/12", 0); }),
       "scenario.trailing: 13 bytes, at most 12"},
      {on_map([](const std::string& t) { return without(t, "/scenario/trailing/11"); }),
       "scenario.unused: 3 bytes, but unused bytes come only after 12 trailing bytes (trailing holds 11)"},
      {on_lists([](const std::string& t) { return with(t, "/names/names/0", "K\xE2\x82\xAC"); }),
       "names.names[0]: \"\xE2\x82\xAC\" is not a character of code page 437"},
      {on_lists(
           [](const std::string& t) { return with(t, "/equipment/entries/0/name", std::string(21, 'x')); }),
       "equipment.entries[0].name: 21 characters: a name has at most 20"},
      {on_lists([](const std::string& t) { return with(t, "/equipment/entries/0/name", 5); }),
       "equipment.entries[0].name: a string or {\"hex\": ...} is needed, not a number"},
      {on_lists([](const std::string& t) { return with(t, "/equipment/header", "00"); }),
       "equipment.header: 1 byte: the header has 2, or fewer in a file of fewer than 2 bytes"},
      {on_lists([](const std::string& t) { return with(t, "/names/rest", std::string(40, '0')); }),
       "names.rest: 20 bytes: 20 bytes or more are a name"},
      {on_lists([](const std::string& t) { return with(t, "/names/count", nullptr); }),
       "names.count: null is a file of fewer than 2 bytes, with no names and at most 1 byte in rest"},
  };
  const auto before = files_of("game");
  for (const BadDocument& c : cases) {
    SCOPED_TRACE(c.message);
    write_text("bad.json", c.make(""));
    CapturedIo captured;
    EXPECT_EQ(run({"import", "bad.json", "-C", "game"}, captured), 1);
    EXPECT_EQ(captured.err(),
              "kordedit: import: " + (start_.path() / "bad.json").string() + ": " + c.message + "\n");
    EXPECT_EQ(captured.out(), "");
    fs::current_path(start_.path());
    EXPECT_EQ(files_of("game"), before);
  }
}

TEST_F(ExportImport, AFileThatMayNotBeReplacedStopsTheImportBeforeAnyWrite) {
  nlohmann::json doc = nlohmann::json::parse(exported({"105"}));
  doc["scenario"]["turns"] = 77;
  write_text("map105.json", doc.dump());
  fs::create_directory("elsewhere");
  test::write_bytes("elsewhere/GAME005.SCN", test::small_scenario());
  struct Case {
    std::function<void()> arrange;
    const char* error;
  };
  const Case cases[] = {
      {[] { fs::permissions("game/GAME005.SCN", static_cast<fs::perms>(0444)); },
       "GAME005.SCN: FILE IS READ ONLY: nothing written"},
      {[] {
         fs::remove("game/GAME005.SCN");
         fs::create_symlink("../elsewhere/GAME005.SCN", "game/GAME005.SCN");
       },
       "GAME005.SCN: a link to a file in another folder: nothing written"},
      {[] {
         fs::remove("game/GAME005.SCN");
         fs::create_symlink("GAME005.OLD", "game/GAME005.SCN");
       },
       "GAME005.SCN: a link that leads nowhere: nothing written"},
      {[] {
         fs::remove("game/GAME005.SCN");
         fs::create_symlink("MAPNAMES.STR", "game/GAME005.SCN");
       },
       "GAME005.SCN: a link to another game file of the folder (MAPNAMES.STR): nothing written"},
      {[] {
         fs::remove("game/GAME005.SCN");
         fs::create_symlink("./mapnames.str~", "game/GAME005.SCN");
       },
       "GAME005.SCN: a link to another game file of the folder (mapnames.str~): nothing written"},
      {[] {
         fs::remove("game/GAME005.SCN");
         fs::create_directory("game/GAME005.SCN");
       },
       "GAME005.SCN: not a regular file: nothing written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    fs::remove_all("game/GAME005.SCN");
    test::write_bytes("game/GAME005.SCN", test::small_scenario());
    c.arrange();
    const auto before = files_of("game");
    CapturedIo captured;
    EXPECT_EQ(run({"import", (start_.path() / "map105.json").string(), "-C", "game"}, captured), 1);
    EXPECT_EQ(captured.err(), "kordedit: import: " + std::string(c.error) + "\n");
    fs::current_path(start_.path());
    EXPECT_EQ(files_of("game"), before);
  }
  EXPECT_EQ(test::read_bytes("elsewhere/GAME005.SCN"), test::small_scenario());
}

TEST_F(ExportImport, ADocumentThatCannotBeReadIsStatusOne) {
  ASSERT_EQ(::mkfifo("fifo.json", 0600), 0);
  const std::string cases[][2] = {
      {"none.json", "cannot read it: No such file or directory"},
      {"game", "cannot read it: not a regular file"},
      {"fifo.json", "cannot read it: not a regular file"},
      {"/proc/self/mem", "cannot read it: Input/output error"},  // a regular file that fails its read
  };
  for (const auto& [document, error] : cases) {
    CapturedIo captured;
    EXPECT_EQ(run({"import", document, "-C", "game"}, captured), 1);
    EXPECT_EQ(captured.err(),
              "kordedit: import: " + (start_.path() / document).string() + ": " + error + "\n");
    fs::current_path(start_.path());
  }
  // A file name is printed with its control characters escaped.
  CapturedIo captured;
  EXPECT_EQ(run({"import", "\x1b]0;x\x07.json", "-C", "game"}, captured), 1);
  EXPECT_EQ(captured.err(), "kordedit: import: " + start_.path().string() +
                                "/\\x1B]0;x\\x07.json: cannot read it: No such file or directory\n");
}

// Each file of a folder with its inode and modification time, which any write changes.
std::map<std::string, std::tuple<Bytes, ino_t, std::int64_t>> stamps_of(const fs::path& folder) {
  std::map<std::string, std::tuple<Bytes, ino_t, std::int64_t>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    files[entry.path().filename().string()] = {
        entry.is_regular_file() && !entry.is_symlink() ? test::read_bytes(entry.path()) : Bytes{}, st.st_ino,
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
  }
  return files;
}

// A document of map 105 in which the map set, movement and scenario files all differ
// from those of "game": one byte of each changed in a copy that export reads.
std::string changed_map_document(const fs::path& start) {
  fs::create_directory(start / "new");
  for (const char* name : {"MAP05.SET", "MAP05.STM", "GAME005.SCN"}) {
    Bytes bytes = test::read_bytes(start / "game" / name);
    bytes.back() ^= 1;
    test::write_bytes(start / "new" / name, bytes);
  }
  CapturedIo captured;
  const std::string document = (start / "changed.json").string();
  EXPECT_EQ(
      run_command(std::vector<std::string_view>{"export", "105", "-C", "new", "-o", document}, captured.io()),
      0)
      << captured.err();
  fs::current_path(start);
  return document;
}

// import of `document` in "game" through a folder with `seam`; its status.
int import_with_seam(const std::string& document, GameFolder::Seam seam, CapturedIo& captured,
                     bool backup = true) {
  fs::current_path("game");
  PosixFileService files;
  GameFolder folder(std::move(seam));
  const int status =
      import_game_files({.file = document, .backup = backup, .dry_run = false}, folder, files, captured.io());
  fs::current_path("..");
  return status;
}

TEST_F(ExportImport, ALinkPutInAGameFilesPlaceAfterTheCheckIsNeverFollowed) {
  const std::string document = changed_map_document(start_.path());
  const Bytes outside = test::small_scenario();
  struct Case {
    FolderStep swap_at;  // the step of `at` before which the link replaces GAME005.SCN
    const char* at;
    int status;
    const char* error;
  };
  for (const Case& c :
       {Case{FolderStep::write, "MAP05.SET", 1,
             "kordedit: import: GAME005.SCN: changed since it was checked: nothing written\n"},
        Case{FolderStep::rename, "GAME005.SCN", 0, ""}}) {
    SCOPED_TRACE(c.at);
    fs::remove_all("elsewhere");
    fs::create_directory("elsewhere");
    test::write_bytes("elsewhere/target", outside);
    fs::remove("game/GAME005.SCN");
    test::write_bytes("game/GAME005.SCN", test::small_scenario());
    const auto seam = [&](FolderStep step, std::string_view name) {
      if (step == c.swap_at && name == c.at) {
        fs::remove("GAME005.SCN");
        fs::create_symlink(start_.path() / "elsewhere/target", "GAME005.SCN");
      }
      return 0;
    };
    CapturedIo captured;
    EXPECT_EQ(import_with_seam(document, seam, captured), c.status);
    EXPECT_EQ(captured.err(), c.error);
    EXPECT_EQ(test::read_bytes("elsewhere/target"), outside);
    EXPECT_EQ(temporary_files::entered(), 0);
    for (const auto& [name, file] : stamps_of("game")) {
      EXPECT_FALSE(name.starts_with('.')) << name;
    }
  }
  // Replaced as a name in the folder: the link itself gave way to the new file.
  EXPECT_FALSE(fs::is_symlink("game/GAME005.SCN"));
  EXPECT_EQ(test::read_bytes("game/GAME005.SCN"), test::read_bytes("new/GAME005.SCN"));
}

TEST_F(ExportImport, AFailureBeforeTheFirstRenameChangesNoFileAndLeavesNoTemporaryFile) {
  const std::string document = changed_map_document(start_.path());
  struct Case {
    FolderStep step;
    const char* name;
    int status;
    const char* error;
  };
  for (const Case& c : {Case{FolderStep::write, "GAME005.SCN", ENOSPC,
                             "kordedit: import: GAME005.SCN: No space left on device: nothing written\n"},
                        Case{FolderStep::write, "MAP05.SET", EFBIG,
                             "kordedit: import: MAP05.SET: File too large: nothing written\n"},
                        Case{FolderStep::rename, "MAP05.SET", EIO,
                             "kordedit: import: MAP05.SET: Input/output error: nothing written\n"}}) {
    SCOPED_TRACE(c.error);
    const auto before = stamps_of("game");
    CapturedIo captured;
    const auto seam = [&](FolderStep step, std::string_view name) {
      return step == c.step && name == c.name ? c.status : 0;
    };
    EXPECT_EQ(import_with_seam(document, seam, captured, false), 1);
    EXPECT_EQ(captured.err(), c.error);
    EXPECT_EQ(stamps_of("game"), before);
    EXPECT_EQ(temporary_files::entered(), 0);
  }
  // A rename that fails after others names the files written and leaves no temporary.
  CapturedIo captured;
  const auto seam = [](FolderStep step, std::string_view name) {
    return step == FolderStep::rename && name == "GAME005.SCN" ? EIO : 0;
  };
  EXPECT_EQ(import_with_seam(document, seam, captured, false), 1);
  EXPECT_EQ(captured.err(),
            "kordedit: import: GAME005.SCN: Input/output error: only MAP05.SET, MAP05.STM written\n");
  EXPECT_EQ(stamps_of("game").size(), 5u);
}

TEST_F(ExportImport, ASignalInTheMiddleOfAnImportRemovesItsTemporaryFilesAndEndsWith128PlusIt) {
  const std::string document = changed_map_document(start_.path());
  const auto before = stamps_of("game");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    // The signal comes when the temporary files of the map set and movement files are
    // written and the scenario's is about to be.
    EXPECT_EXIT(
        {
          temporary_files::end_commands_on_signals();
          CapturedIo captured;
          import_with_seam(
              document,
              [&](FolderStep step, std::string_view name) {
                if (step == FolderStep::write && name == "GAME005.SCN") {
                  std::raise(signal);
                }
                return 0;
              },
              captured);
          std::exit(0);
        },
        ::testing::ExitedWithCode(128 + signal), "");
    fs::current_path(start_.path());
    EXPECT_EQ(stamps_of("game"), before);
  }
}

TEST_F(ExportImport, FilesThatWouldNotChangeAreLeftAloneEvenWithoutWritePermission) {
  nlohmann::json doc = nlohmann::json::parse(exported({"--lists"}));
  doc["names"]["names"][0] = "Kiev";
  write_text("lists.json", doc.dump());
  fs::permissions("game/KORDEQUP.EQP", static_cast<fs::perms>(0444));
  const auto before = stamps_of("game");
  CapturedIo captured;
  EXPECT_EQ(run({"import", "lists.json", "-C", "game"}, captured), 0) << captured.err();
  fs::current_path(start_.path());
  const auto after = stamps_of("game");
  EXPECT_EQ(after.at("KORDEQUP.EQP"), before.at("KORDEQUP.EQP"));
  EXPECT_NE(std::get<1>(after.at("MAPNAMES.STR")), std::get<1>(before.at("MAPNAMES.STR")));
  EXPECT_EQ(std::get<0>(after.at("MAPNAMES.STR~")), test::small_names());
  EXPECT_EQ(after.size(), before.size() + 1);
  // --dry-run says so, and writes nothing.
  CapturedIo dry;
  EXPECT_EQ(run({"import", "--dry-run", "lists.json", "-C", "game"}, dry), 0) << dry.err();
  fs::current_path(start_.path());
  EXPECT_EQ(dry.out(), "KORDEQUP.EQP: left as it is\nMAPNAMES.STR: left as it is\n");
  EXPECT_EQ(stamps_of("game"), after);
}

TEST_F(ExportImport, ADocumentOfAFileLargerThanAGameFileCanBeIsRefused) {
  // 16 MiB and one byte of names, as bytes.
  const std::string document = R"({"format": "kordedit game files", "version": 1, "names": {"hex": ")" +
                               std::string(2 * (16 * 1024 * 1024 + 1), '0') + "\"}}";
  write_text("big.json", document);
  const auto before = stamps_of("game");
  CapturedIo captured;
  EXPECT_EQ(run({"import", "big.json", "-C", "game"}, captured), 1);
  EXPECT_EQ(captured.err(),
            "kordedit: import: MAPNAMES.STR: would be 16,777,217 bytes, more than a game file can hold "
            "(16,777,216): nothing written\n");
  fs::current_path(start_.path());
  EXPECT_EQ(stamps_of("game"), before);
}

}  // namespace
}  // namespace kord::commands
