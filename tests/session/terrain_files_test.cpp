#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/screen/screen_record.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

// Zero comes out as three blanks, the way the window shows it. Other values are capitals aligned
// to the right, so 0x1A gives " 1A". Above 0xFFF the text would be longer than the three
// characters of a window cell.
std::string hex3(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%3X", v);
  return v == 0 ? "   " : text;
}
std::string hex2(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%2X", v);
  return v == 0 ? "  " : text;
}
// The decimal form has a leading zero, 7 giving "07", where the hexadecimal forms pad with a
// blank. Callers append a blank, because the two-character layers leave the third character of a
// window cell empty.
std::string dec2(int v) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", v);
  return v == 0 ? "  " : text;
}

// F4 steps names, icons, owner, city, road, moves.
enum Step { kNames, kIcons, kOwner, kCity, kRoad, kMoves };

TEST(TerrainFiles, LayersSitWhereTheFileSizePutsThem) {
  struct Case {
    int columns, rows;
    std::size_t size, road, owner, city, icons;
  };
  for (const Case& c :
       {Case{45, 40, 12'723, 3'723, 5'523, 7'323, 9'123},
        Case{100, 100, 70'123, 20'123, 30'123, 40'123, 50'123},
        Case{3, 4, 123 + 7 * 12 + 50, 123 + 24 + 50, 123 + 36 + 50, 123 + 48 + 50, 123 + 60 + 50}}) {
    SCOPED_TRACE(c.size);
    Session s;
    MapFiles map(c.columns, c.rows, c.size - (123 + 7 * static_cast<std::size_t>(c.columns * c.rows)));
    ASSERT_EQ(map.set.size(), c.size);
    const auto w = static_cast<std::size_t>(c.columns);
    // Cell (1, 2) of each layer, and column 0 of row 1, at offsets counted here.
    put16(map.set, 123 + 2 * (w + 2), 0x1A);
    put8(map.set, c.road + w + 2, 0x7D);
    put8(map.set, c.owner + w + 2, 7);
    put8(map.set, c.city + w + 2, 12);
    put16(map.set, c.icons + 2 * (w + 2), 0x81);
    put16(map.movement, 2 * (w + 2), 0xFFF);
    put16(map.set, 123 + 2 * w, 0x11);
    put8(map.set, c.road + w, 0x22);
    put8(map.set, c.owner + w, 33);
    put8(map.set, c.city + w, 44);
    put16(map.set, c.icons + 2 * w, 0x55);
    put16(map.movement, 2 * w, 0x66);
    map.write_to(s);
    s.open_editor("000", key::kF2);
    const char* shown[] = {" 1A", " 81", "07 ", "12 ", "7D ", "FFF"};
    const char* column0[] = {"   ", " 55", "   ", "   ", "   ", "   "};
    for (int layer = 0; layer < 6; ++layer) {
      s.terminal.then([&, layer] {
        SCOPED_TRACE(layer);
        EXPECT_EQ(window_cell(s.terminal, 1, 2), shown[layer]);
        EXPECT_EQ(window_cell(s.terminal, 1, 0), column0[layer]) << "column 0 is read for icons only";
      });
      s.terminal.press(key::kF4);
    }
    s.end_with_esc();
  }
}

TEST(TerrainFiles, EveryCellOfABigMapComesFromItsOwnPlace) {
  Session s;
  MapFiles map(100, 100);
  map.fill_distinct();
  map.write_to(s);
  s.open_editor("000", key::kF2);
  // The window at rows 79 to 99, columns 81 to 99: Shift-F8 three times and F8 16
  // times, Shift-F6 four times and F6 five times.
  for (int n = 0; n < 3; ++n) {
    s.terminal.press(key::kShiftF8);
  }
  for (int n = 0; n < 16; ++n) {
    s.terminal.press(key::kF8);
  }
  for (int n = 0; n < 4; ++n) {
    s.terminal.press(key::kShiftF6);
  }
  for (int n = 0; n < 5; ++n) {
    s.terminal.press(key::kF6);
  }
  auto expect_cells = [&](int layer) {
    s.terminal.then([&, layer] {
      for (auto [i, j] : {std::pair{0, 1}, {7, 9}, {20, 18}}) {
        const int r = 79 + i, c = 81 + j;
        const auto k = static_cast<std::size_t>(r * 100 + c);
        const std::string expected[] = {
            hex3(get16(map.set, 123 + 2 * k)), hex3(get16(map.set, 50'123 + 2 * k)),
            dec2(map.set[30'123 + k]) + " ",   dec2(map.set[40'123 + k]) + " ",
            hex2(map.set[20'123 + k]) + " ",   hex3(get16(map.movement, 2 * k))};
        EXPECT_EQ(window_cell(s.terminal, i, j), expected[layer])
            << "layer " << layer << " cell " << r << "," << c;
      }
    });
  };
  for (int layer = 0; layer < 6; ++layer) {
    expect_cells(layer);
    s.terminal.press(key::kF4);
  }
  s.end_with_esc();
}

TEST(TerrainFiles, SavingWithoutEditsLeavesBothFilesByteIdentical) {
  Session s;
  MapFiles map(45, 40, 31);
  map.fill_distinct();
  // Values that the texts cannot hold, and bytes the editor never uses.
  map.name(0, 3, 0xFFFF);
  map.icon(0, 4, 4096);
  map.icon(2, 0, 0xABCD);
  map.move(0, 5, 0x1234);
  map.owner(0, 6, 200);
  map.city(0, 7, 100);
  map.road(0, 8, 255);
  map.owner(1, 0, 250);
  for (std::size_t i = 0; i < 101; ++i) {
    put8(map.set, i, static_cast<int>(i * 37));
  }
  for (std::size_t i = 0; i < 31; ++i) {
    put8(map.set, 123 + 2 * map.cells + i, 0xEE);
  }
  map.write_to(s);
  s.open_editor("000", key::kF2);
  for (int key : {key::kF4, key::kF4, key::kF6, key::kF8, key::kF5, key::kF7, key::kF4, key::kShiftF4}) {
    s.terminal.press(key);
  }
  s.terminal.enter();
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("MAP SAVED", 80)); });
  s.terminal.press(key::kF2);  // twice, for good measure
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
  EXPECT_EQ(s.read("MAP00.STM"), map.movement);
  EXPECT_EQ(s.files.writes, 2 * 240);
}

TEST(TerrainFiles, AnEditChangesExactlyTheBytesOfTheEditedCells) {
  Session s;
  MapFiles map(45, 40);
  map.fill_distinct();
  map.owner(0, 3, 150);  // out of form: blanked by typing, so written as 0
  map.write_to(s);
  struct Edit {
    int steps;  // F4 presses from the names layer
    int i, j;
    const char* typed;
  };
  const Edit edits[] = {{kNames, 0, 1, "12 "}, {kNames, 0, 2, " 12"}, {kIcons, 0, 0, "  5"},
                        {kOwner, 0, 1, "7 "},  {kOwner, 0, 2, " 7"},  {kOwner, 0, 3, "  "},
                        {kCity, 1, 1, "123"},  {kRoad, 1, 2, "C8"},   {kRoad, 1, 3, " B"},
                        {kMoves, 1, 2, " 1B"}};
  s.open_editor("000", key::kF2);
  int at = kNames;
  for (const Edit& e : edits) {
    for (; at < e.steps; ++at) {
      s.terminal.press(key::kF4);
    }
    go_to_cell(s.terminal, e.i, e.j);
    s.terminal.type(e.typed);
    s.terminal.enter();
  }
  s.terminal.press(key::kF2);
  s.end_with_esc();
  MapFiles expected = map;
  expected.name(0, 1, 288);
  expected.name(0, 2, 18);
  expected.icon(0, 0, 5);
  expected.owner(0, 1, 70);
  expected.owner(0, 2, 7);
  expected.owner(0, 3, 0);
  expected.city(1, 1, 12);
  expected.road(1, 2, 200);
  expected.road(1, 3, 11);
  expected.move(1, 2, 27);
  EXPECT_EQ(s.read("MAP00.SET"), expected.set);
  EXPECT_EQ(s.read("MAP00.STM"), expected.movement);
}

// The names, icons, moves and road layers take hexadecimal digits: a to f become
// capitals as they are typed, any other character but a blank beeps and changes nothing.
TEST(TerrainFiles, HexadecimalLayersTakeHexadecimalDigitsOnly) {
  struct Case {
    Step layer;
    std::u32string typed;
    const char* shown;  // at once, before the accept ends
    int beeps;
    int stored;
    const char* after_save;
  };
  for (const Case& c :
       {Case{kNames, U"1a3", "1A3", 0, 0x1A3, "1A3"}, Case{kIcons, U"g 1e", " 1E", 1, 0x1E, " 1E"},
        Case{kMoves, U"x-fF", "FF1", 2, 0xFF1, "FF1"}, Case{kRoad, U"7d", "7D ", 0, 0x7D, "7D "},
        Case{kRoad, U"éb.", "B1 ", 2, 0xB1, "B1 "}, Case{kNames, U" 0 ", " 0 ", 0, 0, "   "}}) {
    SCOPED_TRACE(static_cast<int>(c.layer));
    Session s;
    MapFiles map(20, 20);
    map.name(0, 1, 0x111);  // some value to type over, in every layer
    map.icon(0, 1, 0x111);
    map.move(0, 1, 0x111);
    map.road(0, 1, 0x11);
    editor_on(s, map);
    for (int n = 0; n < c.layer; ++n) {
      s.terminal.press(key::kF4);
    }
    go_to_cell(s.terminal, 0, 1);
    for (char32_t ch : c.typed) {
      s.terminal.key(KeyEvent::character(ch));
    }
    // What the cell held is kept where nothing was typed over it.
    s.terminal.then([&] {
      EXPECT_EQ(window_cell(s.terminal, 0, 1), c.shown) << "before the accept ends";
      EXPECT_EQ(s.terminal.beeps(), c.beeps);
    });
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(message_of(s.terminal), pad("MAP SAVED", 80));
      EXPECT_EQ(window_cell(s.terminal, 0, 1), c.after_save);
    });
    s.end_with_esc();
    MapFiles expected = map;
    switch (c.layer) {
      case kNames:
        expected.name(0, 1, c.stored);
        break;
      case kIcons:
        expected.icon(0, 1, c.stored);
        break;
      case kMoves:
        expected.move(0, 1, c.stored);
        break;
      case kRoad:
        expected.road(0, 1, c.stored);
        break;
      case kOwner:
      case kCity:
        break;
    }
    EXPECT_EQ(s.read("MAP00.SET"), expected.set);
    EXPECT_EQ(s.read("MAP00.STM"), expected.movement);
  }
}

// After F2 every cell a save writes shows the number it was written as; cells it does
// not write keep what was typed.
TEST(TerrainFiles, AfterASaveTheWindowShowsWhatTheFilesHold) {
  struct Case {
    Step layer;
    int j;  // the cell (0, j)
    const char* typed;
    const char* after_save;
  };
  const Case cases[] = {
      {kNames, 1, "12 ", "120"}, {kNames, 2, " 1", " 11"},  // the third character was there
      {kIcons, 1, "  0", "   "}, {kOwner, 1, " 7", "07 "},  {kOwner, 2, "7 ", "70 "},
      {kCity, 1, "123", "12 "},  {kRoad, 1, "7 ", "70 "},   {kRoad, 2, "00", "   "},
      {kMoves, 1, " 1 ", " 10"}, {kNames, 0, "  5", "  5"},  // column 0 is not written: kept as typed
  };
  Session s;
  MapFiles map(20, 20);
  for (int j = 0; j < 3; ++j) {
    map.name(0, j, 0x111);
    map.icon(0, j, 0x111);
    map.move(0, j, 0x111);
    map.road(0, j, 0x11);
    map.owner(0, j, 11);
    map.city(0, j, 11);
  }
  map.owner(0, 3, 150);  // out of form and not typed: kept, shown by its last digits
  editor_on(s, map);
  int at = kNames;
  for (const Case& c : cases) {
    for (; at != c.layer; at = (at + 1) % 6) {
      s.terminal.press(key::kF4);
    }
    go_to_cell(s.terminal, 0, c.j);
    s.terminal.type(c.typed);
    s.terminal.enter();
  }
  s.terminal.press(key::kF2);
  for (const Case& c : cases) {
    for (; at != c.layer; at = (at + 1) % 6) {
      s.terminal.press(key::kF4);
    }
    s.terminal.then([&] {
      SCOPED_TRACE(std::string(c.typed) + " in layer " + std::to_string(c.layer));
      EXPECT_EQ(window_cell(s.terminal, 0, c.j), c.after_save);
    });
  }
  for (; at != kOwner; at = (at + 1) % 6) {
    s.terminal.press(key::kF4);
  }
  s.terminal.then([&] { EXPECT_EQ(window_cell(s.terminal, 0, 3), "50 "); });
  s.terminal.press(key::kF2);  // a second save writes the same bytes again
  s.end_with_esc();
  const Bytes set = s.read("MAP00.SET");
  EXPECT_EQ(get16(set, 123 + 2 * 1), 0x120);
  EXPECT_EQ(get16(set, 123 + 2 * 2), 0x11);
  EXPECT_EQ(get16(set, 123), 0x111) << "column 0 of the names layer";
  EXPECT_EQ(set[map.road_at(0, 1)], 0x70);
  EXPECT_EQ(set[map.road_at(0, 2)], 0);
  EXPECT_EQ(set[map.owner_at(0, 1)], 7);
  EXPECT_EQ(set[map.owner_at(0, 2)], 70);
  EXPECT_EQ(set[map.owner_at(0, 3)], 150);
  EXPECT_EQ(set[map.city_at(0, 1)], 12);
  EXPECT_EQ(get16(set, map.icon_at(0, 1)), 0);
  EXPECT_EQ(get16(s.read("MAP00.STM"), map.move_at(0, 1)), 0x10);
}

TEST(TerrainFiles, NothingTypedIntoColumnZeroReachesAFile) {
  Session s;
  MapFiles map(45, 40);
  map.fill_distinct();
  for (int r = 0; r < 40; ++r) {
    map.icon(r, 0, 0x1E);  // F9 sets all five fields of these cells
    map.icon(r, 1, 0x1E);
  }
  map.write_to(s);
  s.open_editor("000", key::kF2);
  for (int layer = 0; layer < 6; ++layer) {
    if (layer != kIcons) {
      for (int i : {0, 7, 20}) {
        go_to_cell(s.terminal, i, 0);
        s.terminal.type("9A");
        s.terminal.enter();
      }
    }
    s.terminal.press(key::kF4);
  }
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.read("MAP00.SET"), map.set);
    EXPECT_EQ(s.read("MAP00.STM"), map.movement);
  });
  s.terminal.press(key::kF9);
  s.terminal.then(
      [&] { EXPECT_EQ(window_cell(s.terminal, 0, 0), "  4") << "F9 fills column 0 on the screen"; });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  const Bytes set = s.read("MAP00.SET");
  const Bytes movement = s.read("MAP00.STM");
  for (int r = 0; r < 40; ++r) {
    const auto k = static_cast<std::size_t>(r * 45);
    const std::size_t column0[] = {123 + 2 * k, 124 + 2 * k, 3'723 + k, 5'523 + k, 7'323 + k};
    for (std::size_t offset : column0) {
      ASSERT_EQ(set[offset], map.set[offset]) << "row " << r << " offset " << offset;
    }
    ASSERT_EQ(get16(movement, 2 * k), get16(map.movement, 2 * k)) << "row " << r;
  }
  EXPECT_EQ(get16(set, 123 + 2 * 1), 4) << "column 1 takes the rule's name";
}

TEST(TerrainFiles, MapNumber123WorksOnMap23) {
  Session s;
  MapFiles map(10, 10);
  map.name(0, 1, 0x123);
  map.write_to(s, "23");
  s.open_editor("123", key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(1, 40, 8), "Map: 123");
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "123");
  });
  go_to_cell(s.terminal, 0, 2);
  s.terminal.type("  7");
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(get16(s.read("MAP23.SET"), 123 + 2 * 2), 7);
}

// The number of reads tells how far loading got: 0 means refused before the header was read, 1
// after the header, and 1 + 5 x 8 = 41 after all rows of the map set file, when the movement file
// has its turn.
TEST(TerrainFiles, FilesThatCannotBeUsedSendTheUserBackWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(const Session&, MapFiles&)> arrange;
    const char* message;
    int reads;
  };
  const Case cases[] = {
      {"no map set file", [](const Session& s, MapFiles& m) { s.write("MAP00.STM", m.movement); },
       "CANNOT FIND FILE ", 0},
      {"no map movement file", [](const Session& s, MapFiles& m) { s.write("MAP00.SET", m.set); },
       "CANNOT FIND FILE ", 1 + 5 * 8},
      {"max_column above 99",
       [](const Session& s, MapFiles& m) {
         // The header stores the last column, not the count, so 100 stands for 101 columns.
         put16(m.set, 101, 100);
         m.write_to(s);
       },
       "MAP IS LARGER THAN 100 X 100", 1},
      {"max_row above 99",
       [](const Session& s, MapFiles& m) {
         put16(m.set, 103, 0xFFFF);
         m.write_to(s);
       },
       "MAP IS LARGER THAN 100 X 100", 1},
      {"a map set file one byte short",
       [](const Session& s, MapFiles& m) {
         m.set.pop_back();
         m.write_to(s);
       },
       "MAP FILE DOES NOT FIT ITS SIZE", 1},
      {"a map set file without a whole header",
       [](const Session& s, MapFiles& m) {
         // Keeps offsets 0 to 103, which cuts the two-byte last row in half.
         m.set.resize(104);
         m.write_to(s);
       },
       "MAP FILE DOES NOT FIT ITS SIZE", 0},
      {"a map movement file one byte short",
       [](const Session& s, MapFiles& m) {
         m.movement.pop_back();
         m.write_to(s);
       },
       "MOVEMENT FILE DOES NOT FIT THE MAP", 1 + 5 * 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    MapFiles map(5, 8);
    map.fill_distinct();
    c.arrange(s, map);
    // Empty stands for a file that does not exist; the comparison at the end is skipped for it.
    const Bytes set_before =
        std::filesystem::is_regular_file(s.file("MAP00.SET")) ? s.read("MAP00.SET") : Bytes{};
    s.open_editor("000", key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(message_of(s.terminal), pad(c.message, 80));
      EXPECT_EQ(s.terminal.text_at(16, 27, 17), "Enter map number:") << "back on the main menu";
    });
    s.terminal.enter();
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')); });
    s.terminal.press(key::kEsc);
    s.run();  // Esc ends the run with the status of the last file call
    EXPECT_EQ(s.files.reads, c.reads);
    EXPECT_EQ(s.files.writes, 0);
    EXPECT_EQ(s.files.open_handles, 0);
    if (!set_before.empty()) {
      EXPECT_EQ(s.read("MAP00.SET"), set_before);
    }
  }
}

TEST(TerrainFiles, AFailedCloseIsReportedOnTheMenu) {
  Session s;
  MapFiles map(5, 8);
  map.write_to(s);
  // The first close belongs to the map set file. It reports status 5, which also becomes the exit
  // code.
  s.files.fail(Call::close, 1, 5);
  s.open_editor("000", key::kF2);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("CANNOT CLOSE FILE ", 80)); });
  s.terminal.press(key::kEsc);
  EXPECT_EQ(s.run(), 5) << "the exit code is the status of the last file call";
  EXPECT_EQ(s.files.opens, 1) << "the map movement file is not opened after the map set file failed";
}

// Both files are opened and checked before either is written: a save whose movement
// file went away writes neither, and the editor keeps its screen with the edit on it.
TEST(TerrainFiles, ASaveWhoseMovementFileWentAwayWritesNeitherFile) {
  Session s;
  MapFiles map(5, 8);
  map.write_to(s);
  s.open_editor("000", key::kF2);
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type("  9");
  // Removed from within the queue, after the load has finished and before F2 is handled. Removing
  // it directly in the test body would make the load fail instead.
  s.terminal.then([&] { std::filesystem::remove(s.file("MAP00.STM")); });
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("CANNOT FIND FILE ", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "  9") << "the editor keeps its screen";
  });
  s.terminal.press(key::kEsc);
  EXPECT_EQ(s.run(), 2) << "the exit code is the status of the last file call";
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
  EXPECT_EQ(s.files.writes, 0);
  EXPECT_EQ(s.files.open_handles, 0);
}

TEST(TerrainFiles, ASaveWhoseMovementFileShrankWritesNeitherFile) {
  Session s;
  MapFiles map(5, 8);
  map.write_to(s);
  const Bytes set_before = s.read("MAP00.SET");
  s.open_editor("000", key::kF2);
  go_to_cell(s.terminal, 0, 1);
  s.terminal.type("  9");
  s.terminal.then([&] {
    // The file still exists, but has 79 bytes where 5 x 8 cells need 80, so the save has to notice
    // the size and not just the absence.
    Bytes shorter = map.movement;
    shorter.pop_back();
    s.write("MAP00.STM", shorter);
  });
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("FILE CHANGED SINCE IT WAS READ", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 1), "  9") << "the editor keeps its screen";
  });
  s.terminal.press(key::kEsc);
  s.run();
  EXPECT_EQ(s.files.writes, 0);
  EXPECT_EQ(s.read("MAP00.SET"), set_before);
  EXPECT_EQ(s.files.open_handles, 0);
}

TEST(TerrainFiles, LoadingAndSavingSayWhatTheyDoOnLine25) {
  Session s;
  MapFiles map(5, 8);
  map.write_to(s);
  s.open_editor("000", key::kF2);
  s.terminal.press(key::kF2);
  s.terminal.press(key::kEsc);
  s.run();
  const auto& shown = s.terminal.line25_history();
  // Gives the first position of a message, or the size of the history if it is absent. The last
  // check below is therefore needed: it proves that MAP SAVED was found, and with the two
  // orderings before it that the others were found too.
  auto index_of = [&](std::string_view text) {
    return std::find(shown.begin(), shown.end(), pad(text, 80)) - shown.begin();
  };
  EXPECT_LT(index_of("READING MAP"), index_of("SAVING MAP"));
  EXPECT_LT(index_of("SAVING MAP"), index_of("MAP SAVED"));
  EXPECT_LT(index_of("MAP SAVED"), static_cast<long>(shown.size()));
}

TEST(TerrainFiles, AMapFileThatCannotBeOpenedSendsTheUserBack) {
  Session s;
  MapFiles map(5, 8);
  map.write_to(s);
  // The files are there, so this takes another path than a file that cannot be found, with its own
  // message and status 13.
  s.files.fail_every(Call::open, 13);
  s.open_editor("000", key::kF2);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("CANNOT OPEN FILE ", 80)); });
  s.terminal.press(key::kEsc);
  EXPECT_EQ(s.run(), 13);
}

TEST(TerrainFiles, LoadAndSaveUseOneTransferPerRowPerLayer) {
  struct Case {
    int columns, rows;
    int reads, writes;
  };
  // Reads: the header, then 5 layers of the map set file and the moves, a row each.
  // Writes: the same rows; a map of one column has nothing beyond column 0 but icons.
  for (const Case& c : {Case{100, 100, 1 + 600, 600}, Case{45, 40, 1 + 240, 240}, Case{1, 3, 1 + 18, 3}}) {
    SCOPED_TRACE(c.columns);
    Session s;
    MapFiles map(c.columns, c.rows);
    map.write_to(s);
    s.open_editor("000", key::kF2);
    // Taken between load and save. The counts after run() include these, so the save adds two
    // opens and two closes but no reads.
    s.terminal.then([&] {
      EXPECT_EQ(s.files.reads, c.reads);
      EXPECT_EQ(s.files.exists_calls, 2);
      EXPECT_EQ(s.files.opens, 2);
      EXPECT_EQ(s.files.closes, 2);
    });
    s.terminal.press(key::kF2);
    s.terminal.press(key::kEsc);
    s.run();  // Esc ends the run with the status of the last file call
    EXPECT_EQ(s.files.reads, c.reads);
    EXPECT_EQ(s.files.writes, c.writes);
    EXPECT_EQ(s.files.exists_calls, 4);
    EXPECT_EQ(s.files.opens, 4);
    // Loading opens its two files for reading and writing as well, which is why all four opens
    // count here.
    EXPECT_EQ(s.files.read_write_opens, 4);
    EXPECT_EQ(s.files.details_calls, 4 + 2) << "each open file is checked, and each saved one again";
    EXPECT_EQ(s.files.closes, 4);
  }
}

// Cells of the window past the map's edge hold no cell of the files: what is typed
// there stays on screen for the visit, and a save writes none of it.
TEST(TerrainFiles, TextTypedPastTheMapsEdgeStaysOnScreenAndIsNotWritten) {
  Session s;
  MapFiles map(3, 2);
  map.fill_distinct();
  editor_on(s, map);
  go_to_cell(s.terminal, 0, 4);  // past the last column
  s.terminal.type("  9");
  s.terminal.enter();
  go_to_cell(s.terminal, 3, 1);  // past the last row
  s.terminal.type("  A");
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("MAP SAVED", 80));
    EXPECT_EQ(window_cell(s.terminal, 0, 4), "  9");
    EXPECT_EQ(window_cell(s.terminal, 3, 1), "  A");
  });
  s.end_with_esc();
  EXPECT_EQ(s.read("MAP00.SET"), map.set);
  EXPECT_EQ(s.read("MAP00.STM"), map.movement);
}

}  // namespace
}  // namespace kord::test
