// The start-up troop editor on the scripted terminal: sides, pages, fields and saves.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"

namespace kord::test {
namespace {

struct Unit {
  int type, transport, country, load, x, y, strength, entrenchment, unknown;
};

// Unit i of a side in the test files: every field from i, so each row is its own.
Unit unit_of(bool axis, int i) {
  return {(axis ? 0x100 : 0x200) + i, i, i % 7 + 1, axis ? 0 : 0x30, i % 45, i % 40, 10, i % 4, 0};
}

// A record at `at`: TYP word 0, TRN word 2, CN byte 4, LOD word 5, X word 7, Y word 9,
// ST byte 11, EN byte 12, ?? byte 13.
void put_unit(Bytes& b, std::size_t at, const Unit& u) {
  put16(b, at, u.type);
  put16(b, at + 2, u.transport);
  put8(b, at + 4, u.country);
  put16(b, at + 5, u.load);
  put16(b, at + 7, u.x);
  put16(b, at + 9, u.y);
  put8(b, at + 11, u.strength);
  put8(b, at + 12, u.entrenchment);
  put8(b, at + 13, u.unknown);
}

// The Axis records are the 14 x A bytes before the last 14 x B, which are the Allied ones.
Bytes troop_file(int axis, int allied, int zones = 0, int gap = 3) {
  Bytes b = scenario_bytes(zones, gap, axis, allied);
  put8(b, 18, 25);
  put8(b, 19, 15);
  const std::size_t s = b.size();
  for (int i = 1; i <= axis; ++i) {
    put_unit(b, s - 14 * static_cast<std::size_t>(axis + allied) + 14 * static_cast<std::size_t>(i - 1),
             unit_of(true, i));
  }
  for (int i = 1; i <= allied; ++i) {
    put_unit(b, s - 14 * static_cast<std::size_t>(allied) + 14 * static_cast<std::size_t>(i - 1),
             unit_of(false, i));
  }
  return b;
}

int slot_line(int slot) { return 6 + (slot - 1) % 18; }
int slot_column(int slot) { return slot <= 18 ? 5 : 41; }

// The fields' forms, formatted here rather than by the program: decimal blank when zero,
// and three hexadecimal digits with leading zeros as spaces.
std::string decimal(int v, int width) {
  if (v == 0) {
    return blank(width);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, v);
  return text;
}
std::string hex(int v) {
  if (v == 0) {
    return "   ";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%3X", v);
  return text;
}
std::string two(int v) { return decimal(v, 2); }

// What a row shows from its unit-number column on: 33 characters.
std::string row_of(int number, const Unit& u) {
  return decimal(number, 3) + " " + hex(u.type) + " " + hex(u.transport) + " " + hex(u.load) + " " +
         two(u.country) + " " + two(u.x) + " " + two(u.y) + " " + two(u.strength) + " " +
         two(u.entrenchment) + " " + two(u.unknown);
}

// Slots 1 to 36 show units first to last of the side and nothing after them.
void expect_page(const ScriptedTerminal& t, bool axis, int first, int last) {
  for (int slot = 1; slot <= 36; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const int i = first + slot - 1;
    EXPECT_EQ(t.text_at(slot_line(slot), slot_column(slot), 33),
              i <= last ? row_of(i, unit_of(axis, i)) : blank(33));
  }
}

std::string hint(const ScriptedTerminal& t) { return t.text_at(5, 75, 4); }
std::string side(const ScriptedTerminal& t) { return t.text_at(1, 73, 7); }
std::string startup(const ScriptedTerminal& t) { return t.text_at(3, 31, 3); }

// Tabs from slot 1's TYP to a field of a slot: 9 input fields a row, TYP first.
int field_tabs(int slot, int field) { return (slot - 1) * 9 + field; }
constexpr int kLod = 2, kCn = 3, kX = 4, kSt = 6, kUnknown = 8;

Session& open_troops(Session& s, const Bytes& scenario) {
  s.write("MAP00.SET", map_set_bytes(44, 39));  // a 45 x 40 map
  s.write("GAME000.SCN", scenario);
  s.open_editor("000", key::kF4);
  return s;
}

TEST(TroopEditor, ShowsTheTitleCountsHeadsAndUnitRows) {
  Session s;
  open_troops(s, troop_file(3, 2));
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.line(1), "    Kordvalmaresch Troop Editor        Map: 000  X:  39  Y:  44   TYPE: AXIS    ");
    EXPECT_EQ(t.line(3), "        Max Num of:  Startup:   3  Core: 25  AXIS AUX: 15  ALLIED AUX:  2       ");
    EXPECT_EQ(t.text_at(5, 9, 65), "TYP TRN LOD CN  X  Y ST EN ??       TYP TRN LOD CN  X  Y ST EN ??");
    EXPECT_EQ(hint(t), "    ");
    EXPECT_EQ(t.line(6), pad("      1 101   1      2  1  1 10  1", 80));
    EXPECT_EQ(t.line(7), pad("      2 102   2      3  2  2 10  2", 80));
    EXPECT_EQ(t.line(8), pad("      3 103   3      4  3  3 10  3", 80));
    EXPECT_EQ(t.line(9), blank(80));
    expect_page(t, true, 1, 3);
    EXPECT_EQ(t.text_at(24, 1, 56), "ESC-EXIT F1-HELP F2-SAVE F3-MENU F4-TYPE F7-PREV F8-NEXT");
    EXPECT_EQ(t.line(25), blank(80));
    for (int column = 75; column <= 78; ++column) {
      EXPECT_EQ(t.attr_at(5, column), Attr::normal) << "an empty page hint shows no band";
    }
    EXPECT_EQ(t.attr_at(6, 5), Attr::frame) << "the unit number is an output field";
    EXPECT_EQ(t.attr_at(6, 9), Attr::input);
    EXPECT_EQ(t.cursor_line(), 6);
    EXPECT_EQ(t.cursor_column(), 9);
  });
  s.end_with_esc();
}

TEST(TroopEditor, ASideWithoutUnitsShowsNoRowsAndSavesNothing) {
  Session s;
  const Bytes before = troop_file(0, 4);
  open_troops(s, before);
  s.terminal.then([&] {
    EXPECT_EQ(startup(s.terminal), "  0");
    expect_page(s.terminal, true, 1, 0);
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("ALREADY ON LAST PAGE", 80)); });
  s.terminal.type("1A3");  // typed into a slot without a unit: cleared by the save
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED; ENTRIES PAST THE END OF A LIST ARE NOT STORED", 80));
    EXPECT_EQ(s.terminal.text_at(6, 9, 3), "   ");
  });
  s.end_with_esc();
  EXPECT_EQ(s.files.writes, 0);
  EXPECT_EQ(s.read("GAME000.SCN"), before);
}

TEST(TroopEditor, ThirtySixUnitsAreOnePage) {
  Session s;
  open_troops(s, troop_file(36, 1));
  s.terminal.then([&] {
    EXPECT_EQ(hint(s.terminal), "    ");
    // Slots 1 and 19 share line 6; slots 18 and 36 line 23.
    EXPECT_EQ(s.terminal.line(6),
              pad("      1 101   1      2  1  1 10  1       19 113  13      6 19 19 10  3", 80));
    EXPECT_EQ(s.terminal.line(23),
              pad("     18 112  12      5 18 18 10  2       36 124  24      2 36 36 10", 80));
    expect_page(s.terminal, true, 1, 36);
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("ALREADY ON LAST PAGE", 80)); });
  s.terminal.press(key::kF7);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("ALREADY ON FIRST PAGE", 80)); });
  s.end_with_esc();
}

TEST(TroopEditor, ThirtySevenUnitsPageWithTheirHint) {
  Session s;
  open_troops(s, troop_file(37, 2));
  s.terminal.then([&] {
    EXPECT_EQ(hint(s.terminal), "NEXT");
    EXPECT_EQ(s.terminal.attr_at(5, 75), Attr::message) << "the page hint";
    EXPECT_EQ(s.terminal.attr_at(5, 78), Attr::message);
    expect_page(s.terminal, true, 1, 36);
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    EXPECT_EQ(hint(s.terminal), "PREV");
    EXPECT_EQ(s.terminal.attr_at(5, 75), Attr::message);
    EXPECT_EQ(s.terminal.line(25), blank(80));
    expect_page(s.terminal, true, 37, 37);
    EXPECT_EQ(s.terminal.line(6), pad("     37 125  25      3 37 37 10  1", 80)) << "unit 37 in slot 1";
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("ALREADY ON LAST PAGE", 80));
    expect_page(s.terminal, true, 37, 37);
  });
  s.terminal.press(key::kF7);
  s.terminal.then([&] {
    EXPECT_EQ(hint(s.terminal), "NEXT");
    expect_page(s.terminal, true, 1, 36);
  });
  s.terminal.press(key::kF7);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("ALREADY ON FIRST PAGE", 80)); });
  s.end_with_esc();
}

TEST(TroopEditor, F4SwitchesSidesOnPageOneAndTheSideOutlivesTheVisit) {
  Session s;
  open_troops(s, troop_file(40, 3));
  s.terminal.press(key::kF8);
  s.terminal.then([&] { expect_page(s.terminal, true, 37, 40); });
  s.terminal.press(key::kF4);
  s.terminal.then([&] {
    EXPECT_EQ(side(s.terminal), "ALLIED ");
    EXPECT_EQ(startup(s.terminal), "  3");
    EXPECT_EQ(hint(s.terminal), "    ");
    EXPECT_EQ(s.terminal.text_at(6, 5, 33), "  1 201   1  30  2  1  1 10  1   ");
    EXPECT_EQ(s.terminal.text_at(8, 5, 33), "  3 203   3  30  4  3  3 10  3   ");
    expect_page(s.terminal, false, 1, 3);
  });
  s.terminal.press(key::kF3);
  s.terminal.press(key::kF4);  // the menu still holds 000
  s.terminal.then([&] {
    EXPECT_EQ(side(s.terminal), "ALLIED ");
    expect_page(s.terminal, false, 1, 3);
  });
  s.terminal.press(key::kF4);
  s.terminal.then([&] {
    EXPECT_EQ(side(s.terminal), "AXIS   ");
    EXPECT_EQ(startup(s.terminal), " 40");
    EXPECT_EQ(hint(s.terminal), "NEXT");
    expect_page(s.terminal, true, 1, 36);
  });
  s.end_with_esc();
}

TEST(TroopEditor, TypeNumbersAreHexadecimalText) {
  Bytes b = troop_file(2, 0);
  const std::size_t unit2 = b.size() - 14;
  put16(b, unit2, 419);    // shows as 1A3
  put16(b, unit2 + 2, 0);  // shows as spaces
  Session s;
  open_troops(s, b);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(7, 9, 7), "1A3    "); });
  s.terminal.type("1A3");  // unit 1's TYP
  s.terminal.type("   ");  // its TRN, cleared
  s.terminal.press(key::kF2);
  s.end_with_esc();
  const Bytes after = s.read("GAME000.SCN");
  const std::size_t unit1 = after.size() - 28;
  EXPECT_EQ(get16(after, unit1), 419);
  EXPECT_EQ(get16(after, unit1 + 2), 0);
  Bytes expected = b;
  put16(expected, unit1, 419);
  put16(expected, unit1 + 2, 0);
  EXPECT_EQ(after, expected);
}

// TYP, TRN and LOD take hexadecimal digits: a to f become capitals as they are typed,
// any other character but a blank beeps and changes nothing. Unit 1 shows "101",
// "  1" and "   ".
TEST(TroopEditor, TypeNumbersTakeHexadecimalDigitsOnly) {
  struct Case {
    int field;  // of unit 1: TYP, TRN or LOD
    std::u32string typed;
    const char* shown;  // at once, before the accept ends
    int beeps;
    std::size_t offset;  // of the word in the record
    int stored;
    const char* after_save;
  };
  for (const Case& c :
       {Case{0, U"1a3", "1A3", 0, 0, 0x1A3, "1A3"}, Case{0, U"  e", "  E", 0, 0, 0xE, "  E"},
        Case{1, U"g0z", "0 1", 2, 2, 1, "  1"}, Case{kLod, U"-fé", "F  ", 2, 5, 0xF00, "F00"}}) {
    SCOPED_TRACE(c.shown);
    Session s;
    const Bytes before = troop_file(1, 0);
    open_troops(s, before);
    tab(s, field_tabs(1, c.field));
    for (char32_t ch : c.typed) {
      s.terminal.key(KeyEvent::character(ch));
    }
    const int column = 9 + 4 * c.field;
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(6, column, 3), c.shown);
      EXPECT_EQ(s.terminal.beeps(), c.beeps);
    });
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(6, column, 3), c.after_save);
      EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80));
    });
    s.end_with_esc();
    Bytes expected = before;
    put16(expected, before.size() - 14 + c.offset, c.stored);
    EXPECT_EQ(s.read("GAME000.SCN"), expected);
  }
}

// Typed numbers show in their form when the page comes back; after F2 the page shows
// what the file holds, and what was typed after the side's last unit goes.
TEST(TroopEditor, AfterASaveThePageShowsWhatTheFileHolds) {
  const Bytes before = troop_file(2, 0);
  Session s;
  open_troops(s, before);
  s.terminal.type("7  ");  // unit 1's TYP: 0x700
  s.terminal.enter();
  tab(s, field_tabs(1, kCn));
  s.terminal.type("07");
  s.terminal.type("05");  // X
  s.terminal.enter();
  tab(s, field_tabs(1, kSt));
  s.terminal.type("00");
  tab(s, field_tabs(3, kX) - field_tabs(1, kSt) - 1);  // slot 3 has no unit
  s.terminal.type("12");
  s.terminal.enter();
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(6, 5, 33), "  1 7     1      7  5  1     1   ");
    EXPECT_EQ(s.terminal.text_at(8, 24, 2), "12");
  });
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(6, 5, 33), "  1 700   1      7  5  1     1   ");
    EXPECT_EQ(s.terminal.text_at(7, 5, 33), row_of(2, unit_of(true, 2)));
    EXPECT_EQ(s.terminal.line(8), blank(80)) << "slot 3 is cleared";
    EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED; ENTRIES PAST THE END OF A LIST ARE NOT STORED", 80));
  });
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
  s.end_with_esc();
  Bytes expected = before;
  const std::size_t unit1 = before.size() - 28;
  put16(expected, unit1, 0x700);
  put8(expected, unit1 + 4, 7);
  put16(expected, unit1 + 7, 5);
  put8(expected, unit1 + 11, 0);
  EXPECT_EQ(s.read("GAME000.SCN"), expected);
}

// The troop editor has no use for the zones: a negative count places the side values
// as no zones would, and only a file too short for that is refused.
TEST(TroopEditor, ANegativeZoneCountIsTakenAsNoZones) {
  Bytes b = troop_file(2, 1);  // no zones, 3 trailing bytes
  put16(b, 117, -1);
  Session s;
  open_troops(s, b);
  s.terminal.then([&] { expect_page(s.terminal, true, 1, 2); });
  tab(s, field_tabs(2, kSt));
  s.terminal.type("55");
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
  s.end_with_esc();
  Bytes expected = b;
  put8(expected, b.size() - 28 + 11, 55);
  EXPECT_EQ(s.read("GAME000.SCN"), expected);

  // One Axis unit that would start at 126, inside the side values at 119 to 126.
  Bytes overlapping(140, 0);
  put8(overlapping, 33, 1);
  put16(overlapping, 117, -1);
  Session refused;
  open_troops(refused, overlapping);
  refused.terminal.then([&] {
    EXPECT_EQ(refused.terminal.line(25), pad("SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS", 80));
  });
  refused.terminal.press(key::kEsc);
  EXPECT_EQ(refused.run(), 0);
}

TEST(TroopEditor, EachFieldGoesToItsPlaceInTheRecord) {
  struct Case {
    const char* name;
    int field;
    const char* typed;
    std::size_t offset;  // within the record
    int width;           // 1 byte or 2
    int value;
  };
  for (const Case& c :
       {Case{"CN", kCn, "12", 4, 1, 12}, Case{"X", kX, "43", 7, 2, 43}, Case{"Y", kX + 1, "38", 9, 2, 38},
        Case{"ST", kSt, "99", 11, 1, 99}, Case{"EN", kSt + 1, "03", 12, 1, 3},
        Case{"??", kUnknown, "77", 13, 1, 77}, Case{"LOD", kLod, "FFF", 5, 2, 4095}}) {
    SCOPED_TRACE(c.name);
    Session s;
    const Bytes before = troop_file(1, 2);
    open_troops(s, before);
    s.terminal.press(key::kF4);  // Allied unit 1: the 14 bytes at S - 14 x B
    tab(s, field_tabs(1, c.field));
    s.terminal.type(c.typed);
    s.terminal.press(key::kF2);
    s.end_with_esc();
    Bytes expected = before;
    const std::size_t at = before.size() - 28 + c.offset;
    c.width == 1 ? put8(expected, at, c.value) : put16(expected, at, c.value);
    EXPECT_EQ(s.read("GAME000.SCN"), expected);
  }
}

TEST(TroopEditor, SavingWithoutEditsLeavesEveryByteAsItWas) {
  Bytes b = patterned_scenario(2, 5, 40, 3);
  // Values the fields cannot show: TYP above 4095, a negative TRN, an X of 105, a
  // negative strength; the pattern adds more.
  const std::size_t axis1 = b.size() - 14 * 43;
  put16(b, axis1, 5000);
  put16(b, axis1 + 2, -2);
  put16(b, axis1 + 7, 105);
  put8(b, axis1 + 11, -10);
  Session s;
  open_troops(s, b);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(6, 9, 7), "388   2"); });
  s.terminal.press(key::kF2);
  s.terminal.press(key::kF8);
  s.terminal.press(key::kF2);
  s.terminal.press(key::kF4);
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
  s.end_with_esc();
  EXPECT_EQ(s.files.writes, 36 + 4 + 3);
  EXPECT_EQ(s.read("GAME000.SCN"), b);
}

TEST(TroopEditor, PagingWithoutSavingLosesTheChangeAndSavingFirstKeepsIt) {
  for (bool save_first : {false, true}) {
    SCOPED_TRACE(save_first ? "F2 first" : "F8 at once");
    Session s;
    const Bytes before = troop_file(40, 0);
    open_troops(s, before);
    tab(s, field_tabs(2, kSt));
    s.terminal.type("55");
    if (save_first) {
      s.terminal.press(key::kF2);
    }
    s.terminal.press(key::kF8);
    s.terminal.press(key::kF7);
    s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(7, 30, 2), save_first ? "55" : "10"); });
    s.end_with_esc();
    Bytes expected = before;
    if (save_first) {
      put8(expected, before.size() - 14 * 40 + 14 + 11, 55);
    }
    EXPECT_EQ(s.read("GAME000.SCN"), expected);
  }
}

TEST(TroopEditor, SavingAlliedUnitOneChangesOnlyItsBytes) {
  Session s;
  const Bytes before = troop_file(5, 3, 4, 12);
  open_troops(s, before);
  s.terminal.press(key::kF4);
  s.terminal.type("ABC");
  tab(s, kX - 1);
  s.terminal.type("4439");  // X and Y
  s.terminal.press(key::kF2);
  s.end_with_esc();
  const Bytes after = s.read("GAME000.SCN");
  const std::size_t allied1 = before.size() - 14 * 3;
  for (std::size_t offset : differing_offsets(before, after)) {
    EXPECT_GE(offset, allied1);
    EXPECT_LT(offset, allied1 + 14);
  }
  EXPECT_EQ(get16(after, allied1), 0xABC);
  EXPECT_EQ(get16(after, allied1 + 7), 44);
  EXPECT_EQ(get16(after, allied1 + 9), 39);
}

TEST(TroopEditor, HelpShowsItsTextAndAnyKeyBringsTheUnitsBackAsTyped) {
  Session s;
  open_troops(s, troop_file(2, 0));
  s.terminal.type("7");
  s.terminal.press(key::kF1);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.text_at(1, 24, 32), "Kordvalmaresch Troop Editor Help");
    EXPECT_EQ(t.text_at(7, 10, 48), "F4  - Toggle thru troop sides  (Axis and Allied)");
    EXPECT_EQ(t.text_at(13, 4, 72),
              "NOTE: You must save the information on the current screen before paging.");
    EXPECT_EQ(t.text_at(24, 10, 14), "??  - NOT SURE");
    EXPECT_EQ(t.line(25), blank(80));
    EXPECT_EQ(t.cursor_line(), 25);
    EXPECT_EQ(t.cursor_column(), 1);
  });
  s.terminal.type("x");
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(6, 9, 3), "701") << "the typed value is still there"; });
  // F12 and the other keys only show the screen again.
  for (int key : {key::kF12, key::kF5, key::kF6, key::kF9, key::kF11, key::kShiftF4}) {
    s.terminal.press(key);
  }
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(6, 9, 3), "701"); });
  s.terminal.press(key::kF3);
  s.terminal.press(key::kEsc);
  s.run();
  EXPECT_EQ(s.files.writes, 0) << "F3 saves nothing";
}

TEST(TroopEditor, APageLoadIsOneOpenItsTransfersAndOneClose) {
  Session s;
  open_troops(s, troop_file(40, 2));
  int reads = 0;
  s.terminal.then([&] {
    EXPECT_EQ(s.files.reads, 1 + 3 + 36) << "map size; counts, values at 18, zone count; 36 units";
    EXPECT_EQ(s.files.opens, 2);
    EXPECT_EQ(s.files.open_handles, 0);
    reads = s.files.reads;
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    EXPECT_EQ(s.files.reads - reads, 3 + 4);
    EXPECT_EQ(s.files.opens, 3);
    EXPECT_EQ(s.files.open_handles, 0);
  });
  s.end_with_esc();
}

TEST(TroopEditor, UnitsOfFilesOfSixtyFourKibibytesAndMoreArePlacedByTheFullSize) {
  const int gap = 70000 - (119 + 8) - 14 * 6;
  Bytes b = troop_file(4, 2, 0, gap);
  ASSERT_EQ(b.size(), 70000u);
  Session s;
  open_troops(s, b);
  s.terminal.then([&] { expect_page(s.terminal, true, 1, 4); });
  s.terminal.press(key::kF4);
  s.terminal.then([&] { expect_page(s.terminal, false, 1, 2); });
  tab(s, field_tabs(2, kSt));
  s.terminal.type("33");
  s.terminal.press(key::kF2);
  s.end_with_esc();
  Bytes expected = b;
  put8(expected, 70000 - 14 + 11, 33);
  EXPECT_EQ(s.read("GAME000.SCN"), expected);
}

// The file changes between the page load and F2. The save places the units by the size
// and the counts of the load, so it refuses a file that is no longer as it was read,
// before it writes anything, even when its units would still fit; the page stays as typed.
TEST(TroopEditor, ASaveRefusesAFileWhoseUnitsNoLongerFit) {
  const Bytes before = troop_file(3, 2, 0, 3);  // 3 trailing bytes, units from 130 to 200
  ASSERT_EQ(before.size(), 200u);
  Bytes without_trailing = troop_file(3, 2, 0, 0);  // the same units from 127 on
  struct Case {
    const char* name;
    Bytes now;  // the file at F2
  };
  const std::vector<Case> cases = {
      {"cut by one byte more than its trailing bytes", Bytes(before.begin(), before.begin() + 196)},
      {"cut inside the fixed part", Bytes(before.begin(), before.begin() + 100)},
      {"its trailing bytes taken out", without_trailing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    open_troops(s, before);
    tab(s, field_tabs(1, kSt));
    s.terminal.type("55");
    s.terminal.then([&] { s.write("GAME000.SCN", c.now); });
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad("FILE CHANGED SINCE IT WAS READ", 80));
      EXPECT_EQ(s.terminal.text_at(6, 30, 2), "55") << "the page stays as typed";
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.end_with_esc();
    EXPECT_EQ(s.terminal.keys_left(), 0u) << "every step of the script ran";
    EXPECT_EQ(s.files.writes, 0);
    EXPECT_EQ(s.read("GAME000.SCN"), c.now);
  }
}

TEST(TroopEditor, MissingFilesGoBackToTheMenu) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(1, 1));
  s.open_editor("000", key::kF4);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("CANNOT FIND FILE ", 80)); });
  s.terminal.press(key::kEsc);
  s.run();
}

}  // namespace
}  // namespace kord::test

namespace kord::test {
namespace {

TEST(TroopUndo, UndoesATypedFieldPastASaveAndTheNextSaveWritesTheFileBack) {
  Session s;
  const Bytes before = troop_file(3, 2);
  open_troops(s, before);
  tab(s, field_tabs(2, kSt));
  s.terminal.type("50");
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_NE(s.read("GAME000.SCN"), before); });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("UNDONE: UNIT 2 ST", 80));
    EXPECT_EQ(s.terminal.text_at(slot_line(2), slot_column(2), 33), row_of(2, unit_of(true, 2)));
  });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("NOTHING TO UNDO", 80)); });
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.read("GAME000.SCN"), before); });
  s.terminal.press(key::kRedo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("REDONE: UNIT 2 ST", 80));
    EXPECT_EQ(s.terminal.text_at(slot_line(2), slot_column(2) + 25, 2), "50");
  });
  // The other side is another page: what was typed goes, and so does the history.
  s.terminal.press(key::kF4);
  s.terminal.press(key::kF4);
  s.terminal.press(key::kRedo);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("NOTHING TO REDO", 80)); });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("NOTHING TO UNDO", 80));
    expect_page(s.terminal, true, 1, 3);
  });
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), before);
}

}  // namespace
}  // namespace kord::test

namespace kord::test {
namespace {

TEST(TroopUndo, ATypeWiderThanItsFieldComesBackWholePastASave) {
  Session s;
  Bytes before = troop_file(3, 2);
  put16(before, before.size() - 14 * 5, 0x5123);  // Axis unit 1's TYP shows "123"
  open_troops(s, before);
  s.terminal.type("  7");
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_NE(s.read("GAME000.SCN"), before); });
  s.terminal.press(key::kUndo);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(slot_line(1), slot_column(1) + 4, 3), "123"); });
  s.terminal.press(key::kF2);
  s.end_with_esc();
  EXPECT_EQ(s.read("GAME000.SCN"), before);
}

}  // namespace
}  // namespace kord::test
