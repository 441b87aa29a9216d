// kordedit check over folders of damaged and odd game files: the line of each
// finding, the counts, the exit status, the JSON document, and the transfers.
#include "commands/check_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "commands/command_dispatch.h"
#include "support/bytes.h"
#include "support/captured_io.h"
#include "support/project_docs.h"
#include "support/session.h"

namespace kord::commands {
namespace {

using test::Bytes;
using test::put16;
using test::put8;

// A map set file of columns x rows cells: header words at 101 and 103, the names layer
// from 123, then `gap` bytes, then the road, owner, city and icons layers, all zero.
Bytes map_set(int columns, int rows, int gap = 0) {
  // A cell takes 7 bytes: 2 in the names layer, 1 each in road, owner and city, and 2 in icons.
  // For 3 x 2 that is 123 + 7 * 6 = 165.
  const int cells = columns * rows;
  Bytes bytes(static_cast<std::size_t>(123 + 7 * cells + gap), 0);
  // The size words hold the last index, not the count, so 3 columns are stored as 2.
  put16(bytes, 101, columns - 1);
  put16(bytes, 103, rows - 1);
  return bytes;
}

// The 3 x 2 map: 6 cells, 165 bytes; the layers from the end: road at 135, owner at
// 141, city at 147, icons at 153.
Bytes map_3x2() { return map_set(3, 2); }

// A scenario of 127 bytes and more: the fixed part, `zones` pairs from 119, the 8 side
// values, `tail` bytes, then 14 bytes a unit; the counts at 33, 34 and 117.
Bytes scenario(int zones = 0, int axis = 0, int allied = 0, int tail = 0) {
  // Without zones, units or tail this is 119 + 8 = 127 bytes. The counts written below agree with
  // the size, so a case that wants a damaged file changes one of them afterwards with with8 or
  // with16.
  Bytes bytes(static_cast<std::size_t>(119 + 4 * zones + 8 + tail + 14 * (axis + allied)), 0);
  put8(bytes, 33, axis);
  put8(bytes, 34, allied);
  put16(bytes, 117, zones);
  return bytes;
}

// The bytes are taken by value and returned, so calls can be nested to change several places of
// one file inside a table entry.
Bytes with16(Bytes bytes, std::size_t offset, int value) {
  put16(bytes, offset, value);
  return bytes;
}
Bytes with8(Bytes bytes, std::size_t offset, int value) {
  put8(bytes, offset, value);
  return bytes;
}
Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// What a case puts in the folder besides (or instead of) the sound map 005.
struct Entry {
  enum class What { file, folder, fifo, sparse, removed, link_out };
  std::string name;
  Bytes bytes = {};
  What what = What::file;
  std::uintmax_t size = 0;  // of a sparse file
};
using What = Entry::What;

void lay_out(const std::vector<Entry>& entries) {
  std::vector<Entry> all{{"MAP05.SET", map_3x2()}, {"MAP05.STM", Bytes(12, 0)}, {"GAME005.SCN", scenario()}};
  all.insert(all.end(), entries.begin(), entries.end());
  for (const Entry& e : all) {
    std::filesystem::remove(e.name);
    switch (e.what) {
      case What::file:
        test::write_bytes(e.name, e.bytes);
        break;
      case What::folder:
        std::filesystem::create_directory(e.name);
        break;
      case What::fifo:
        ASSERT_EQ(::mkfifo(e.name.c_str(), 0600), 0);
        break;
      case What::sparse:
        test::write_bytes(e.name, {});
        std::filesystem::resize_file(e.name, e.size);
        break;
      case What::removed:
        break;
      case What::link_out:  // the bytes in a folder below, and the name a link to them
        std::filesystem::create_directories("elsewhere");
        test::write_bytes("elsewhere/" + e.name, e.bytes);
        std::filesystem::create_symlink("elsewhere/" + e.name, e.name);
        break;
    }
  }
}

struct CheckRun {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

CheckRun run_check(std::vector<std::string_view> args) {
  // The cases give just the arguments after the command word.
  args.insert(args.begin(), "check");
  test::CapturedIo captured;
  // The members of a braced list are set from left to right, so the command has run by the time
  // err is read. This relies on status being declared before err in CheckRun.
  CheckRun run{.status = run_command(args, captured.io()), .lines = {}, .err = captured.err()};
  std::istringstream out(captured.out());
  // getline drops the newline and gives no empty line after the last one, so the counts line is
  // the last element.
  for (std::string line; std::getline(out, line);) {
    run.lines.push_back(line);
  }
  return run;
}

struct Case {
  const char* what;
  std::vector<Entry> entries;
  // An empty list means that the output is not compared, as in the --strict case, where the status
  // is what matters.
  std::vector<std::string> lines;  // the findings, then the counts
  int status;
  std::vector<std::string_view> args = {};
};

TEST(CheckCommand, EachDamagedOrOddFileGivesItsLineAndStatus) {
  const auto removed = [](const char* name) { return Entry{name, {}, What::removed}; };
  const Case cases[] = {
      {"a sound map", {}, {"3 files, 0 problems, 0 warnings"}, 0},
      {"a map set file a byte short",
       {{"MAP05.SET", cut(map_3x2(), 164)}},
       {"MAP05.SET: MAP FILE DOES NOT FIT ITS SIZE: 164 bytes, a 3 x 2 map needs at least 165",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"a map set file without its size words, read by the terrain and the scenario editors",
       {{"MAP05.SET", Bytes(100, 0)}},
       {"MAP05.SET: MAP FILE DOES NOT FIT ITS SIZE: 100 bytes, the map size words need at least 105 (terrain "
        "editor)",
        "MAP05.SET: MAP SET FILE IS TOO SHORT FOR ITS SIZE VALUES: 100 bytes, the map size words need at "
        "least "
        "105 (scenario and troop editors)",
        "3 files, 2 problems, 0 warnings"},
       1},
      {"a map of 101 columns",
       {{"MAP05.SET", with16(map_3x2(), 101, 100)}},
       {"MAP05.SET: MAP IS LARGER THAN 100 X 100: a 101 x 2 map, the editor holds at most 100 x 100",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"a map movement file a byte short",
       {{"MAP05.STM", Bytes(11, 0)}},
       {"MAP05.STM: MOVEMENT FILE DOES NOT FIT THE MAP: 11 bytes, a 3 x 2 map needs at least 12",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"a scenario shorter than its fixed part",
       {{"GAME005.SCN", Bytes(118, 0)}},
       {"GAME005.SCN: SCENARIO FILE IS SHORTER THAN ITS FIXED PART: 118 bytes, the fixed part needs at least "
        "119",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"a negative zone count, which only the scenario editor refuses",
       {{"GAME005.SCN", with16(scenario(), 117, -1)}},
       {"GAME005.SCN: SCENARIO FILE HAS A NEGATIVE ZONE COUNT: zone count -1 (scenario editor)",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"a negative zone count and a unit that does not fit: each editor refuses it its way",
       {{"GAME005.SCN", with8(with16(scenario(), 117, -1), 33, 1)}},
       {"GAME005.SCN: SCENARIO FILE HAS A NEGATIVE ZONE COUNT: zone count -1 (scenario editor)",
        "GAME005.SCN: SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS: 127 bytes, 0 zones and 1 + 0 units "
        "need "
        "at least 141 (troop editor)",
        "3 files, 2 problems, 0 warnings"},
       1},
      {"a negative unit count",
       {{"GAME005.SCN", with8(scenario(), 34, -1)}},
       {"GAME005.SCN: SCENARIO FILE HAS A NEGATIVE UNIT COUNT: Axis units 0 (byte 33 + byte 35), Allied "
        "units -1 "
        "(byte 34)",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"a unit count that the file cannot hold",
       {{"GAME005.SCN", with8(scenario(), 33, 1)}},
       {"GAME005.SCN: SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS: 127 bytes, 0 zones and 1 + 0 units "
        "need "
        "at least 141",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"bytes between the names and the road layer",
       {{"MAP05.SET", map_set(3, 2, 4)}},
       {"MAP05.SET: warning: bytes between the names layer and the road layer: 4 bytes at 135 to 138, which "
        "the "
        "editors never read or write",
        "3 files, 0 problems, 1 warning"},
       0},
      {"the same with --strict", {{"MAP05.SET", map_set(3, 2, 4)}}, {}, 1, {"--strict"}},
      {"a map movement file longer than its map",
       {{"MAP05.STM", Bytes(14, 0)}},
       {"MAP05.STM: warning: map movement file longer than its map: 14 bytes, a 3 x 2 map takes 12: the last "
        "2 "
        "bytes are never read",
        "3 files, 0 problems, 1 warning"},
       0},
      {"unused bytes after the twelve trailing bytes",
       {{"GAME005.SCN", scenario(0, 0, 0, 15)}},
       {"GAME005.SCN: warning: unused bytes in the scenario: 3 bytes at 139 to 141, between the twelfth "
        "trailing "
        "byte and the units, which the editors never read or write",
        "3 files, 0 problems, 1 warning"},
       0},
      {"map values that their text forms cannot show (column 0 of the owner layer is never shown)",
       {{"MAP05.SET",
         with16(with16(with8(with8(map_3x2(), 141 + 3, 100), 141 + 4, 100), 153 + 4, 5000), 153 + 6, 4096)},
        {"MAP05.STM", with16(Bytes(12, 0), 2, 4096)}},
       {"MAP05.SET: warning: values that their text form cannot show: owner layer: 100 at row 1, column 1; "
        "its "
        "text form shows 0 to 99",
        "MAP05.SET: warning: values that their text form cannot show: icons layer: 2 cells, the first 5,000 "
        "at "
        "row 0, column 2; its text form shows 0 to 4,095",
        "MAP05.STM: warning: values that their text form cannot show: moves layer: 4,096 at row 0, column 1; "
        "its "
        "text form shows 0 to 4,095",
        "3 files, 0 problems, 3 warnings"},
       0},
      {"scenario values that their text forms cannot show",
       // Turns at 21; the Axis unit at 127, its strength at 127 + 11.
       {{"GAME005.SCN", with8(with8(scenario(0, 1), 21, -3), 138, -5)}},
       {"GAME005.SCN: warning: values that their text form cannot show: turns: -3 at offset 21; its text "
        "form "
        "shows 0 to 99",
        "GAME005.SCN: warning: values that their text form cannot show: unit strength: -5 in Axis unit 1; "
        "its "
        "text form shows 0 to 99",
        "3 files, 0 problems, 2 warnings"},
       0},
      {"objectives and zones after the end of their lists",
       // Objective j at 37 + 4 (j - 1); zone z at 119 + 4 (z - 1).
       {{"GAME005.SCN",
         with16(
             with16(with16(with16(with16(with16(with16(scenario(3), 37, 5), 39, 6), 49, 3), 119, 1), 121, 1),
                    123, -1),
             127, 2)}},
       {"GAME005.SCN: warning: objectives stored after the end of the list: objective 2 ends the list (x 0); "
        "1 "
        "pair stored after it, the first objective 4: the editor shows none of them, and a save writes zeros "
        "over them once an objective is typed",
        "GAME005.SCN: warning: zones stored after the end of the list: zone 2 ends the list (x -1); 1 pair "
        "stored "
        "after it, the first zone 3: the editor shows none of them",
        "3 files, 0 problems, 2 warnings"},
       0},
      {"a names count that differs from the names present",
       {{"MAPNAMES.STR", with16(Bytes(42, 'A'), 0, 3)}},
       {"MAPNAMES.STR: warning: names count differs from the names in the file: the count says 3 and the "
        "file "
        "holds 2 names: the pages show 3, the listing 2",
        "4 files, 0 problems, 1 warning"},
       0},
      {"an equipment file of 2 + 50 + 7 bytes, with a value of 100 under SA (offset 21 of the entry)",
       {{"KORDEQUP.EQP", with8(Bytes(59, 0), 2 + 21, 100)}},
       {"KORDEQUP.EQP: warning: equipment file size is not 2 + 50 x n: 59 bytes: 1 entry and 7 bytes more, "
        "which "
        "the editor never shows",
        "KORDEQUP.EQP: warning: values that their text form cannot show: equipment sa: 100 in entry 1; its "
        "text "
        "form shows 0 to 99",
        "4 files, 0 problems, 2 warnings"},
       0},
      {"a scenario without its map set file, whose size read fails at the open",
       {removed("MAP05.SET"), removed("MAP05.STM")},
       {"MAP05.SET: CANNOT OPEN FILE: not in the folder; the scenario and troop editors read the map's size "
        "from it before GAME005.SCN",
        "1 file, 1 problem, 0 warnings"},
       1},
      {"a map without its movement file",
       {removed("MAP05.STM")},
       {"MAP05.STM: CANNOT FIND FILE: not in the folder; the terrain editor opens it after MAP05.SET",
        "2 files, 1 problem, 0 warnings"},
       1},
      {"a movement file and a scenario without their map set file",
       {removed("MAP05.SET")},
       {"MAP05.SET: CANNOT FIND FILE: not in the folder; the terrain editor opens it before MAP05.STM",
        "MAP05.SET: CANNOT OPEN FILE: not in the folder; the scenario and troop editors read the map's size "
        "from it before GAME005.SCN",
        "2 files, 2 problems, 0 warnings"},
       1},
      {"a map set file alone",
       {removed("GAME005.SCN"), removed("MAP05.STM")},
       {"MAP05.SET: warning: no scenario file: GAME005.SCN is not in the folder: the map has no scenario to "
        "open",
        "MAP05.STM: CANNOT FIND FILE: not in the folder; the terrain editor opens it after MAP05.SET",
        "1 file, 1 problem, 1 warning"},
       1},
      {"a folder with no game file",
       {removed("MAP05.SET"), removed("MAP05.STM"), removed("GAME005.SCN"), {"notes.txt", Bytes(3, 'x')}},
       {"the folder: CANNOT FIND FILE: it holds no game file: no MAP##.SET, MAP##.STM, GAME0##.SCN, "
        "KORDEQUP.EQP or MAPNAMES.STR ('#' a digit), in any case",
        "0 files, 1 problem, 0 warnings"},
       1},
      {"a scenario that is a link to another folder, and an equipment file too, which no editor writes",
       {{"GAME005.SCN", scenario(), What::link_out}, {"KORDEQUP.EQP", Bytes(2, 0), What::link_out}},
       {"GAME005.SCN: warning: file that the editors open for reading only: a link to a file in another "
        "folder: FILE IS READ ONLY in the scenario and troop editors, and no save goes to it",
        "4 files, 0 problems, 1 warning"},
       0},
      {"a full names list",
       {{"MAPNAMES.STR", with16(Bytes(2 + 20 * 4095, 'A'), 0, 4095)}},
       {"MAPNAMES.STR: warning: names list full: the count is 4,095: the names editor adds no name to it "
        "(THE LIST IS FULL: COUNT 4095, 4095 NAMES AT MOST)",
        "4 files, 0 problems, 1 warning"},
       0},
      {"a name past FFF",
       {{"MAPNAMES.STR", with16(Bytes(2 + 20 * 4096, 'A'), 0, 4096)}},
       {"MAPNAMES.STR: warning: names list full: the count is 4,096: the names editor adds no name to it "
        "(THE LIST IS FULL: COUNT 4096, 4095 NAMES AT MOST)",
        "MAPNAMES.STR: warning: names past FFF that no page shows: 4,096 names in the file: the pages and "
        "the "
        "listing stop at 4,095 (FFF), so name 4,096 is never shown",
        "4 files, 0 problems, 2 warnings"},
       0},
      {"a count past FFF over two names: the pages stop at FFF",
       {{"MAPNAMES.STR", with16(Bytes(42, 'A'), 0, 5000)}},
       {"MAPNAMES.STR: warning: names count differs from the names in the file: the count says 5,000 and the "
        "file holds 2 names: the pages show 4,095, the listing 2",
        "MAPNAMES.STR: warning: names list full: the count is 5,000: the names editor adds no name to it "
        "(THE LIST IS FULL: COUNT 5000, 4095 NAMES AT MOST)",
        "4 files, 0 problems, 2 warnings"},
       0},
      {"bytes after the last name",
       {{"MAPNAMES.STR", with16(Bytes(2 + 20 + 7, 'A'), 0, 1)}},
       {"MAPNAMES.STR: warning: bytes after the last name: 7 bytes at 22 to 28, fewer than a name's 20, "
        "which "
        "no page and no listing shows",
        "4 files, 0 problems, 1 warning"},
       0},
      {"equipment entries past FFF",
       {{"KORDEQUP.EQP", Bytes(2 + 50 * 4097, 0)}},
       {"KORDEQUP.EQP: warning: equipment entries past FFF that no page shows: 4,097 equipment entries in "
        "the "
        "file: the pages and the listing stop at 4,095 (FFF), so equipment entries 4,096 to 4,097 are never "
        "shown",
        "4 files, 0 problems, 1 warning"},
       0},
      {"files named in lower case, as DOS names are found",
       {removed("MAP05.SET"),
        removed("MAP05.STM"),
        removed("GAME005.SCN"),
        {"map05.set", map_3x2()},
        {"map05.stm", Bytes(11, 0)},
        {"game005.scn", scenario()}},
       {"map05.stm: MOVEMENT FILE DOES NOT FIT THE MAP: 11 bytes, a 3 x 2 map needs at least 12",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"two names that differ only in case",
       {removed("MAP05.SET"), {"map05.set", map_3x2()}, {"Map05.set", map_3x2()}},
       {"MAP05.SET: CANNOT FIND FILE: Map05.set, map05.set differ only in case, and the editors open none of "
        "them",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"a folder in the place of the map set file",
       {{"MAP05.SET", {}, What::folder}},
       {"MAP05.SET: CANNOT FIND FILE: not a regular file", "3 files, 1 problem, 0 warnings"},
       1},
      {"a FIFO in the place of the scenario, never opened",
       {{"GAME005.SCN", {}, What::fifo}},
       {"GAME005.SCN: CANNOT FIND FILE: not a regular file", "3 files, 1 problem, 0 warnings"},
       1},
      {"a file larger than any game file",
       {{"GAME005.SCN", {}, What::sparse, 16 * 1024 * 1024 + 1}},
       {"GAME005.SCN: FILE IS TOO LARGE: 16,777,217 bytes, more than a game file can hold (16,777,216)",
        "3 files, 1 problem, 0 warnings"},
       1},
      {"a map named that has no file",
       {},
       {"MAP07.SET: CANNOT FIND FILE: the folder holds no file of map 007", "0 files, 1 problem, 0 warnings"},
       1,
       {"007"}},
      {"only the maps named, 005 and 105 being the same files",
       {{"MAP06.SET", Bytes(10, 0)}, {"KORDEQUP.EQP", Bytes(3, 0)}},
       {"3 files, 0 problems, 0 warnings"},
       0,
       {"105", "005"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir folder;
    lay_out(c.entries);
    const CheckRun run = run_check(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "");
    if (!c.lines.empty()) {
      EXPECT_EQ(run.lines, c.lines);
    }
  }
}

// docs/check.md shows the document of a folder it describes: that is what check prints.
TEST(CheckCommand, TheJsonExampleOfItsDocumentIsWhatItPrints) {
  const std::string doc = test::read_doc("docs/check.md");
  const std::size_t start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = doc.find("```\n", start + 8);
  ASSERT_NE(end, std::string::npos);
  test::TempDir folder;
  // A 45 x 40 map with owner 100 at row 0, column 2 (the owner layer from 123 + 3 x
  // 1,800) and 12 bytes too many in its movement file; a scenario cut to 141 bytes
  // that counts two Axis units.
  lay_out({{"MAP05.SET", with8(map_set(45, 40), 123 + 3 * 1800 + 2, 100)},
           {"MAP05.STM", Bytes(45 * 40 * 2 + 12, 0)},
           {"GAME005.SCN", cut(scenario(0, 2), 141)}});
  const CheckRun run = run_check({"--json"});
  EXPECT_EQ(run.status, 1);
  std::string text;
  for (const std::string& line : run.lines) {
    text += line + "\n";
  }
  EXPECT_EQ(text, doc.substr(start + 8, end - start - 8));
}

TEST(CheckCommand, TheJsonDocumentSaysWhatTheLinesSay) {
  test::TempDir folder;
  // The movement file of 14 bytes would give a warning beside a sound 3 x 2 map. Here the map set
  // file is too short, and only that problem and the equipment size are reported.
  lay_out({{"MAP05.SET", cut(map_3x2(), 164)}, {"MAP05.STM", Bytes(14, 0)}, {"KORDEQUP.EQP", Bytes(59, 0)}});
  // Both runs read the same folder, so the text lines can serve as the expected value for the JSON
  // findings.
  const CheckRun lines = run_check({});
  const CheckRun json = run_check({"--json", "--strict"});
  ASSERT_EQ(json.err, "");
  EXPECT_EQ(json.status, 1);
  std::string text;
  // run_check split the output at its newlines; they are put back before parsing.
  for (const std::string& line : json.lines) {
    text += line + "\n";
  }
  const nlohmann::json document = nlohmann::json::parse(text);
  // The files of the map come first, as map set, movement and scenario, and the equipment file
  // after them, so this is not alphabetical order.
  EXPECT_EQ(document["files"], nlohmann::json({"MAP05.SET", "MAP05.STM", "GAME005.SCN", "KORDEQUP.EQP"}));
  EXPECT_EQ(document["counts"], nlohmann::json({{"files", 4}, {"problems", 1}, {"warnings", 1}}));
  EXPECT_EQ(document["strict"], true);
  EXPECT_EQ(document["status"], 1);
  // The text has one line more than there are findings, the counts. The assertion also keeps the
  // loop below from reading past the end of the lines.
  ASSERT_EQ(document["findings"].size() + 1, lines.lines.size());
  for (std::size_t i = 0; i < document["findings"].size(); ++i) {
    const nlohmann::json& f = document["findings"][i];
    const bool warning = f["severity"] == "warning";
    EXPECT_TRUE(warning || f["severity"] == "problem");
    // Rebuilds the text line from the JSON members. A problem has no word before its message, a
    // warning has "warning: ", so a change of the line format has to be made here too.
    EXPECT_EQ(f["file"].get<std::string>() + ": " + (warning ? "warning: " : "") +
                  f["message"].get<std::string>() + ": " + f["details"].get<std::string>(),
              lines.lines[i]);
  }
  const nlohmann::json& first = document["findings"][0];
  EXPECT_EQ(first["kind"], "map_set_too_short");
  // A finding about a whole file has a null field; the key is still there.
  EXPECT_EQ(first["field"], nullptr);
  // The numbers are plain integers, without the thousands commas of the text: 165 is 123 + 7 * 6.
  EXPECT_EQ(first["numbers"],
            nlohmann::json({{"file_size", 164}, {"needed", 165}, {"width", 3}, {"height", 2}}));
  EXPECT_EQ(document["findings"][1]["kind"], "equipment_size");
  // The size splits as 59 = 2 + 50 * 1 + 7.
  EXPECT_EQ(document["findings"][1]["numbers"],
            nlohmann::json({{"file_size", 59}, {"entries", 1}, {"extra", 7}}));
}

TEST(CheckCommand, ACheckThatCannotRunIsStatusTwoAndItsDocumentSaysWhy) {
  test::TempDir folder;
  const std::string reason = "cannot change to the folder 'missing': No such file or directory";
  const CheckRun lines = run_check({"-C", "missing"});
  EXPECT_EQ(lines.status, 2);
  EXPECT_EQ(lines.err, "kordedit: check: " + reason + "\n");
  EXPECT_TRUE(lines.lines.empty());
  const CheckRun json = run_check({"-C", "missing", "--json", "--strict"});
  EXPECT_EQ(json.status, 2);
  EXPECT_EQ(json.err, "kordedit: check: " + reason + "\n");
  std::string text;
  for (const std::string& line : json.lines) {
    text += line + "\n";
  }
  const nlohmann::json document = nlohmann::json::parse(text);
  EXPECT_EQ(document["error"], reason);
  EXPECT_EQ(document["status"], 2);
  EXPECT_EQ(document["strict"], true);
  EXPECT_EQ(document["files"], nlohmann::json::array());
  EXPECT_EQ(document["findings"], nlohmann::json::array());
  EXPECT_EQ(document["counts"], nlohmann::json({{"files", 0}, {"problems", 0}, {"warnings", 0}}));
}

TEST(CheckCommand, AFileWithoutWritePermissionIsReadOnlyToTheEditorsThatWriteIt) {
  test::TempDir folder;
  lay_out({{"KORDEQUP.EQP", Bytes(2, 0)}, {"MAPNAMES.STR", Bytes(2, 0)}});
  const std::vector<std::string> entries{"GAME005.SCN", "KORDEQUP.EQP", "MAP05.SET", "MAP05.STM",
                                         "MAPNAMES.STR"};
  test::CountingFileService files;
  files.refuse_writing();  // as root no file's mode refuses it
  const CheckReport report = check_folder(files, entries, {});
  std::vector<std::string> warned;
  for (const Finding& f : report.findings) {
    EXPECT_EQ(f.kind, "read_only");
    EXPECT_EQ(f.severity, Severity::warning);
    EXPECT_EQ(f.numbers, (std::vector<std::pair<std::string, std::int64_t>>{{"status", EACCES}}));
    warned.push_back(f.file + ": " + f.details);
  }
  EXPECT_EQ(warned,
            (std::vector<std::string>{
                "MAP05.SET: no write permission: FILE IS READ ONLY in the terrain editor, and no save "
                "goes to it",
                "MAP05.STM: no write permission: FILE IS READ ONLY in the terrain editor, and no save "
                "goes to it",
                "GAME005.SCN: no write permission: FILE IS READ ONLY in the scenario and troop "
                "editors, and no save goes to it",
                "MAPNAMES.STR: no write permission: FILE IS READ ONLY in the names editor, and no save "
                "goes to it",
            }));
  EXPECT_EQ(files.read_write_opens, 0);
  EXPECT_EQ(files.writes, 0);
}

// A file without any write permission bit is read only to the editors for root too, and
// check says so whoever runs it.
TEST(CheckCommand, AFileWithoutAnyWriteBitIsReadOnlyForRootToo) {
  test::TempDir folder;
  lay_out({});
  std::filesystem::permissions("MAP05.SET", static_cast<std::filesystem::perms>(0444));
  const CheckRun run = run_check({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "MAP05.SET: warning: file that the editors open for reading only: no write "
                           "permission: FILE IS READ ONLY in the terrain editor, and no save goes to it",
                           "3 files, 0 problems, 1 warning"}));
}

// A document path, "scenario.units.axis[0].strength", as a JSON pointer.
nlohmann::json::json_pointer pointer_of(const std::string& path) {
  std::string pointer;
  for (const char c : path) {
    pointer += c == '.' || c == '[' ? '/' : c;
  }
  pointer.erase(std::remove(pointer.begin(), pointer.end(), ']'), pointer.end());
  return nlohmann::json::json_pointer("/" + pointer);
}

TEST(CheckCommand, AFindingAboutAValueNamesItsPathInTheDocumentOfExport) {
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    const char* kind;
    const char* field;  // of value_not_shown, else empty
    const char* path;
  };
  // Owner at 141 + cell, icons at 153 + 2 x cell of the 3 x 2 map; the scenario's
  // trailing bytes from P + 8 = 127, its units after them; objective j at 37 + 4 (j - 1).
  const Case cases[] = {
      {"an owner at row 0, column 2",
       {{"MAP05.SET", with8(map_3x2(), 141 + 2, 100)}},
       "value_not_shown",
       "owner",
       "map_set.owner[0][2]"},
      {"a move at row 1, column 1",
       {{"MAP05.STM", with16(Bytes(12, 0), 2 * 4, 5000)}},
       "value_not_shown",
       "moves",
       "map_movement.moves[1][1]"},
      {"the second trailing byte",
       {{"GAME005.SCN", with8(scenario(0, 0, 0, 2), 128, 100)}},
       "value_not_shown",
       "unknown1_4",
       "scenario.trailing[1]"},
      {"the turns",
       {{"GAME005.SCN", with8(scenario(), 21, 100)}},
       "value_not_shown",
       "turns",
       "scenario.turns"},
      {"the Allied prestige",
       {{"GAME005.SCN", with16(scenario(), 119 + 2, -1)}},
       "value_not_shown",
       "prestige.allied",
       "scenario.prestige.allied"},
      {"a unit's strength",
       {{"GAME005.SCN", with8(scenario(0, 1), 127 + 11, 100)}},
       "value_not_shown",
       "units.strength",
       "scenario.units.axis[0].strength"},
      {"the y of objective 2",
       {{"GAME005.SCN", with16(with16(with16(scenario(), 37, 1), 41, 1), 41 + 2, 100)}},
       "value_not_shown",
       "objectives",
       "scenario.objectives[1][1]"},
      {"an objective after the end",
       {{"GAME005.SCN", with16(scenario(), 37 + 4 * 3, 5)}},
       "objectives_after_end",
       "",
       "scenario.objectives[3]"},
      {"an equipment value",
       {{"KORDEQUP.EQP", with8(Bytes(102, 0), 52 + 21, 100)}},
       "value_not_shown",
       "sa",
       "equipment.entries[1].sa"},
      {"bytes after the equipment", {{"KORDEQUP.EQP", Bytes(55, 0)}}, "equipment_size", "", "equipment.rest"},
      {"a names count", {{"MAPNAMES.STR", with16(Bytes(22, 'A'), 0, 3)}}, "names_count", "", "names.count"},
      {"bytes after the last name",
       {{"MAPNAMES.STR", with16(Bytes(25, 'A'), 0, 1)}},
       "names_rest",
       "",
       "names.rest"},
      {"the gap", {{"MAP05.SET", map_set(3, 2, 4)}}, "gap_before_road", "", "map_set.gap"},
      {"the bytes after the moves",
       {{"MAP05.STM", Bytes(14, 0)}},
       "movement_longer",
       "",
       "map_movement.rest"},
      {"unused scenario bytes",
       {{"GAME005.SCN", scenario(0, 0, 0, 13)}},
       "scenario_unused",
       "",
       "scenario.unused"},
      {"a map too large, which export writes in fields",
       {{"MAP05.SET", with16(map_set(101, 1), 101, 100)}, {"MAP05.STM", Bytes(2 * 101, 0)}},
       "map_too_large",
       "",
       "map_set.max_column"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir folder;
    lay_out(c.entries);
    const CheckRun run = run_check({"--json"});
    std::string text;
    for (const std::string& line : run.lines) {
      text += line + "\n";
    }
    const nlohmann::json document = nlohmann::json::parse(text);
    std::vector<std::string> paths;
    for (const nlohmann::json& f : document["findings"]) {
      if (f["kind"] == c.kind && (*c.field == '\0' || f["field"] == c.field)) {
        paths.push_back(f["path"].is_null() ? "null" : f["path"].get<std::string>());
      }
    }
    ASSERT_EQ(paths, std::vector<std::string>{c.path}) << text;
    // The path leads to a value of the document that export writes of the same files.
    const bool lists =
        std::string_view(c.path).starts_with("equipment") || std::string_view(c.path).starts_with("names");
    test::CapturedIo captured;
    std::vector<std::string_view> args{"export", lists ? "--lists" : "005", "-o", "-"};
    ASSERT_EQ(run_command(args, captured.io()), 0) << captured.err();
    const nlohmann::json exported = nlohmann::json::parse(captured.out());
    EXPECT_TRUE(exported.contains(pointer_of(c.path))) << captured.out();
  }
}

TEST(CheckCommand, ReadsEachFileOnceInTransfersOfAtMost2048BytesAndWritesNothing) {
  test::TempDir folder;
  // A 100 x 100 map set file is 70,123 bytes: 35 transfers; its movement file 20,000: 10.
  lay_out({{"MAP05.SET", map_set(100, 100)}, {"MAP05.STM", Bytes(20000, 0)}, {"MAPNAMES.STR", Bytes(2, 0)}});
  // The listing is handed in, not read from the folder. notes.txt is in it but was not created,
  // and it must be neither opened nor counted.
  const std::vector<std::string> entries{"GAME005.SCN", "MAP05.SET", "MAP05.STM", "MAPNAMES.STR",
                                         "notes.txt"};
  test::CountingFileService files;
  // The empty last argument names no maps, so the whole folder is checked, MAPNAMES.STR included.
  const CheckReport report = check_folder(files, entries, {});
  EXPECT_EQ(report.files.size(), 4u);
  EXPECT_EQ(report.findings.size(), 0u);
  // One open for each of the four files, matched by a close and with none open for writing:
  // nothing is read a second time when one file is checked against another.
  EXPECT_EQ(files.opens, 4);
  EXPECT_EQ(files.closes, 4);
  EXPECT_EQ(files.read_write_opens, 0);
  // The size is rounded up to whole transfers: 70,123 is 34 * 2048 and 491 bytes more, so 35;
  // 20,000 is 9 * 2048 and 1,568 more, so 10. The scenario of 127 bytes and the names file of 2
  // take one each. There is no room for an extra read that finds the end of a file.
  EXPECT_EQ(files.reads, 35 + 10 + 1 + 1);
  EXPECT_EQ(files.writes, 0);
}

}  // namespace
}  // namespace kord::commands
