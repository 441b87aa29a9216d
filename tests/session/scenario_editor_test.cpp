// The scenario editor on the scripted terminal: fields, forms, the key loop and the save.
#include <gtest/gtest.h>

#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"

namespace kord::test {
namespace {

// Input fields in visiting order, counted from the first ("Countries:" value 1).
constexpr int kTurnsField = 11;
constexpr int kDateSecondField = 15;
constexpr int kPrestigeAlliedField = 17;
constexpr int kBucketAxisField = 20;
constexpr int kNavalAlliedField = 25;
// k counts from 1, as in the test names. Fields 26 to 205 are the coordinates: 20 objective pairs
// and the 70 zone pairs of a page, 40 + 140 numbers. A change to either grid moves this base and
// the next one.
constexpr int unknown1_field(int k) { return 206 + (k - 1); }
constexpr int unknown2_field(int k) { return 220 + (k - 1); }
// The Countries values come first, so value k is field k - 1; value 11 is field 10, just before
// Turns.
constexpr int country_field(int k) { return k - 1; }

// The text expected at a screen position; lines and columns count from 1. Blanks belong to the
// text, since its length decides how many cells are compared.
struct Shown {
  int line;
  int column;
  std::string text;
};

// Compares only as many cells as each text is long, so what follows a text on its line is not
// checked unless its blanks are spelled out. The trace names the position of a mismatch.
void expect_shown(const ScriptedTerminal& t, const std::vector<Shown>& cases) {
  for (const Shown& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
    EXPECT_EQ(t.text_at(c.line, c.column, static_cast<int>(c.text.size())), c.text);
  }
}

// A file with two zones, twelve trailing bytes and one unit a side, holding values
// that show every form: zero, negative, wider than the field.
Bytes showcase_file() {
  // Size 119 + 4 * 2 + 8 + 12 + 14 * 2 = 175: the zones start at 119, the side values at 127, the
  // trailing bytes at 135 and the two units at 147. The offsets below hold only for these counts.
  Bytes b = scenario_bytes(2, 12, 1, 1);
  put8(b, 0, 120);      // "Countries:" 1 shows its last two digits
  put16(b, 1, 0);       // 2: blank when zero
  put16(b, 3, 7);       // 3
  put16(b, 5, -5);      // 4: the magnitude
  put16(b, 7, 1234);    // 5
  put16(b, 9, 99);      // 6
  put8(b, 11, 3);       // 7
  put16(b, 12, 12345);  // "Unkonwn 2:" 1
  put16(b, 14, 0);      // "Unkonwn 2:" 2
  put8(b, 16, 0);       // "Unknown 1:" 1
  put8(b, 17, 42);      // "Unknown 1:" 2
  put8(b, 21, 0);       // Turns: a single 0
  put8(b, 22, -5);      // Major
  put8(b, 23, 12);      // Date
  put8(b, 24, 31);
  put8(b, 25, 77);  // not shown: the first trailing byte is value 3
  put8(b, 26, 3);   // days per turn
  put16(b, 27, 0);  // AI Bonus
  put16(b, 29, 250);
  put8(b, 31, 120);  // AI Bucket
  put8(b, 32, -1);
  // The Axis count is byte 33 plus byte 35, here 1 + 0. With 257 it would be 2, the units would
  // start at 175 - 42 = 133, inside the side values, and the load would refuse the file.
  put16(b, 35, 256);  // "Unkonwn 2:" 3; its low byte 0 keeps the Axis count at 1
  // Each objective takes four bytes from 37 on, x before y; the pairs left at zero show as blanks
  // around their comma.
  put16(b, 37, 5);    // objective 1
  put16(b, 39, 6);
  put16(b, 41, 7);  // objective 2
  put16(b, 43, 8);
  put16(b, 119, 10);  // zone 1
  put16(b, 121, 11);
  put16(b, 123, 12);  // zone 2
  put16(b, 125, 13);
  put16(b, 127, 300);  // P = 127: Prestige
  put16(b, 129, -1000);
  put8(b, 131, 4);  // Air Trans
  put8(b, 132, 5);
  put8(b, 133, 6);  // Naval trn
  put8(b, 134, 0);
  for (int k = 0; k < 12; ++k) {
    // Value 3 becomes 1 and value 14 becomes 12, so a field that took the byte of its neighbour
    // would show a wrong number.
    put8(b, 135 + static_cast<std::size_t>(k), k + 1);  // trailing bytes: values 3 to 14
  }
  return b;
}

TEST(ScenarioEditor, ShowsEveryFieldAtItsPlaceInItsForm) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(44, 39));  // a 45 x 40 map
  s.write("GAME000.SCN", showcase_file());
  s.open_editor("000", key::kF3);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    expect_shown(
        t, {
               {1, 5, "Kordvalmaresch Scenario Editor     Map: 000  X:  39  Y:  44"},
               {3, 5, "Countries: 20     7  5 34 99  3            "},
               {4, 5, "Turns    :  0   Major:  5    1 turn =  3 day(s)   Date: 12/31"},
               {5, 5, "Prestege : Axis:   300  Allied:  1000"},
               {6, 5, "AI Bonus : Axis:     0  Allied:   250"},
               {7, 5, "AI Bucket: Axis:   120  Allied:     1"},
               {8, 5, "Air Trans: Axis:     4  Allied:     5"},
               {9, 5, "Naval trn: Axis:     6  Allied:     0"},
               {10, 5, "Objective Cords (x,y)"},
               {11, 5, " 5, 6   7, 8    ,      ,  "},
               {12, 5, "  ,      ,  "},
               {13, 5, "Zone of Control (x,y)   Zone #:   2"},
               {14, 5, "10,11  12,13    ,  "},
               {21, 5, "Unknown 1:   42  1  2  3  4  5  6  7  8  9 10 11 12"},
               {22, 5, "Unkonwn 2:12345         256"},
               {24, 1, "ESC-EXIT F1-HELP F2-SAVE F3-MENU                                       F12-PRINT"},
               {25, 1, blank(80)},
           });
    EXPECT_EQ(t.attr_at(1, 45), Attr::frame) << "the title values are output fields";
    EXPECT_EQ(t.attr_at(4, 16), Attr::input);
    EXPECT_EQ(t.attr_at(13, 37), Attr::frame) << "\"Zone #:\" is output only";
    EXPECT_EQ(t.cursor_line(), 3);
    EXPECT_EQ(t.cursor_column(), 16);
  });
  s.end_with_esc();
}

TEST(ScenarioEditor, WithoutTrailingBytesValueThreeIsByteTwentyFive) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(1, 2));
  Bytes b = scenario_bytes(0, 0, 0, 0);
  put8(b, 25, 61);
  s.write("GAME000.SCN", b);
  s.open_editor("000", key::kF3);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(21, 5, 22), "Unknown 1:      61    "); });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), b) << "with T = 0 a save writes byte 25 back alone";
}

TEST(ScenarioEditor, SaveWithoutEditsChangesNothingButTheByteTwentyFiveRule) {
  struct Case {
    const char* name;
    int zones, gap, axis, allied;
    int trailing;  // T
  };
  for (const Case& c :
       {Case{"units follow the side values", 3, 0, 2, 1, 0}, Case{"three trailing bytes", 75, 3, 0, 4, 3},
        Case{"twenty bytes, twelve of them trailing", 0, 20, 3, 0, 12}}) {
    SCOPED_TRACE(c.name);
    Session s;
    s.write("MAP00.SET", map_set_bytes(10, 10));
    const Bytes before = patterned_scenario(c.zones, c.gap, c.axis, c.allied);
    s.write("GAME000.SCN", before);
    s.open_editor("000", key::kF3);
    s.terminal.press(key::kF2);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
    s.terminal.enter();
    s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), blank(80)) << "the message lasts one accept"; });
    s.end_with_esc();
    const Bytes after = s.read("GAME000.SCN");
    const std::size_t first_trailing = static_cast<std::size_t>(119 + 4 * c.zones + 8);
    Bytes expected = before;
    if (c.trailing >= 1) {
      expected[25] = before[first_trailing];
    }
    EXPECT_EQ(after, expected);
  }
}

// After F2 each field shows the number that was written for it.
TEST(ScenarioEditor, AnEditChangesExactlyItsBytesAndShowsWhatWasWritten) {
  struct Case {
    const char* name;
    int field;
    const char* typed;
    std::vector<std::pair<std::size_t, int>> bytes;  // offset, new value
    Shown after_save;
  };
  // Two zones: P = 127; no trailing bytes, so byte 25 stays as it is.
  const std::vector<Case> cases = {
      {"Turns", kTurnsField, "07", {{21, 7}}, {4, 16, " 7"}},
      {"Date, second part", kDateSecondField, "29", {{24, 29}}, {4, 64, "29"}},
      {"Prestige Allied",
       kPrestigeAlliedField,
       "01234",
       {{129, 1234 & 0xFF}, {130, 1234 >> 8}},
       {5, 37, " 1234"}},
      {"AI Bucket Axis: 300 is 300 modulo 256", kBucketAxisField, "0300", {{31, 44}}, {7, 23, "  44"}},
      {"Naval trn Allied", kNavalAlliedField, "0009", {{134, 9}}, {9, 38, "   9"}},
      {"Unknown 1 value 2", unknown1_field(2), "88", {{17, 88}}, {21, 18, "88"}},
      {"Unkonwn 2 value 3", unknown2_field(3), "00512", {{36, 2}}, {22, 27, "  512"}},
      {"Countries value 6", country_field(6), "55", {{9, 55}}, {3, 31, "55"}},
      {"Countries value 1, 99", country_field(1), "99", {{0, 99}}, {3, 16, "99"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.write("MAP00.SET", map_set_bytes(10, 10));
    const Bytes before = scenario_bytes(2, 0, 0, 0);
    s.write("GAME000.SCN", before);
    s.open_editor("000", key::kF3);
    tab(s, c.field);
    s.terminal.type(c.typed);
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      expect_shown(s.terminal, {c.after_save});
      EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80));
    });
    s.end_with_esc();
    const Bytes after = s.read("GAME000.SCN");
    Bytes expected = before;
    for (auto [offset, value] : c.bytes) {
      expected[offset] = static_cast<std::uint8_t>(value);
    }
    EXPECT_EQ(differing_offsets(after, expected), std::vector<std::size_t>{});
  }
}

// A typed number shows in its field's form as soon as the screen comes back, saved
// or not: right-aligned, leading zeros as blanks, blank for zero where so marked.
TEST(ScenarioEditor, TypedNumbersShowInTheirFormWhenTheScreenComesBack) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(10, 10));
  const Bytes before = scenario_bytes(2, 0, 0, 0);
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  tab(s, country_field(6));
  s.terminal.type("00");  // the cursor goes on to the next field
  tab(s, kTurnsField - country_field(6) - 1);
  s.terminal.type("07");
  tab(s, kPrestigeAlliedField - kTurnsField - 1);
  s.terminal.type("00300");
  s.terminal.enter();
  s.terminal.then([&] {
    expect_shown(s.terminal, {{4, 16, " 7"}, {5, 37, "  300"}, {3, 31, "  "}});
    EXPECT_EQ(s.terminal.line(25), blank(80));
  });
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), before) << "Enter saves nothing";
}

TEST(ScenarioEditor, ValueThreeTypedWithTrailingBytesGoesToBothPlaces) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(10, 10));
  Bytes before = scenario_bytes(0, 2, 0, 0);  // T = 2: trailing bytes at 127 and 128
  put8(before, 25, 11);
  put8(before, 127, 22);
  put8(before, 128, 33);
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(21, 21, 5), "22 33"); });
  tab(s, unknown1_field(3));
  s.terminal.type("45");
  s.terminal.press(key::kF2);
  s.end_with_esc();
  Bytes expected = before;
  expected[25] = 45;
  expected[127] = 45;
  EXPECT_EQ(s.read("GAME000.SCN"), expected);
}

TEST(ScenarioEditor, ScreenOnlyFieldsKeepTheirTextAcrossVisitsAndNeverReachTheFile) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(10, 10));
  Bytes before = scenario_bytes(1, 1, 0, 0);  // T = 1: "Unknown 1:" values 4 to 14 have no place
  put16(before, 119, 3);
  put8(before, 131, 9);  // P = 123: the one trailing byte at P + 8 is value 3
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  tab(s, country_field(8));
  s.terminal.type("42");
  tab(s, unknown1_field(5) - country_field(9));
  s.terminal.type("17");
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(3, 37, 2), "42");
    EXPECT_EQ(s.terminal.text_at(21, 27, 2), "17");
  });
  s.terminal.press(key::kF3);
  s.terminal.press(key::kF3);  // the menu still holds 000
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(3, 37, 2), "42") << "Countries value 8";
    EXPECT_EQ(s.terminal.text_at(21, 21, 8), " 9    17") << "value 3 from the file, 4 blank, 5 kept";
  });
  s.end_with_esc();
  Bytes expected = before;
  expected[25] = 9;  // the byte 25 rule
  EXPECT_EQ(s.read("GAME000.SCN"), expected);
}

TEST(ScenarioEditor, ValuesTheLoadFillsReplaceTheTextOfAnEarlierVisit) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(10, 10));
  s.write("GAME000.SCN", scenario_bytes(0, 0, 0, 0));  // T = 0 first
  s.open_editor("000", key::kF3);
  tab(s, unknown1_field(4));
  s.terminal.type("64");
  s.terminal.press(key::kF3);
  s.terminal.then([&] {
    Bytes b = scenario_bytes(0, 2, 0, 0);  // T = 2: value 4 now comes from the file
    put8(b, 128, 5);
    s.write("GAME000.SCN", b);
  });
  s.terminal.press(key::kF3);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(21, 24, 2), " 5"); });
  s.end_with_esc();
}

TEST(ScenarioEditor, KeysOtherThanTheEditorsOwnOnlyShowTheScreenAgain) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(10, 10));
  const Bytes before = scenario_bytes(0, 0, 0, 0);
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  tab(s, kTurnsField);
  s.terminal.type("12");
  for (int key :
       {key::kF12, key::kF4, key::kF5, key::kF6, key::kF9, key::kF11, key::kShiftF4, key::kShiftF8}) {
    s.terminal.press(key);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(4, 16, 2), "12") << "the typed value stays"; });
  }
  s.terminal.enter();
  s.terminal.press(key::kF1);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.cursor_line(), 25);
    EXPECT_EQ(s.terminal.cursor_column(), 1);
    EXPECT_EQ(s.terminal.text_at(4, 16, 2), "12");
  });
  s.terminal.press(key::kEsc);  // the key that ends the wait is ignored, even Esc
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(1, 5, 30), "Kordvalmaresch Scenario Editor"); });
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), before) << "Esc saves nothing";
  EXPECT_EQ(s.files.writes, 0);
}

TEST(ScenarioEditor, F3GoesBackToTheMenuWithoutSaving) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(10, 10));
  const Bytes before = scenario_bytes(0, 0, 0, 0);
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  tab(s, kTurnsField);
  s.terminal.type("12");
  s.terminal.press(key::kF3);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(16, 27, 21), "Enter map number: 000");
    EXPECT_EQ(s.terminal.line(25), blank(80));
  });
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), before);
}

TEST(ScenarioEditor, MapNumberPicksTheFilesByItsLastTwoDigits) {
  Session s;
  s.write("MAP23.SET", map_set_bytes(8, 7));
  Bytes b = scenario_bytes(0, 0, 0, 0);
  put8(b, 21, 15);
  s.write("GAME023.SCN", b);
  s.open_editor("123", key::kF3);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(1, 40, 24), "Map: 123  X:   7  Y:   8");
    EXPECT_EQ(s.terminal.text_at(4, 16, 2), "15");
  });
  s.end_with_esc();
}

}  // namespace
}  // namespace kord::test
