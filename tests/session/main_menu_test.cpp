#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "platform/screen/screen_record.h"
#include "support/session.h"

namespace kord::test {
namespace {

constexpr const char* kNumeric = "MAP NUMBER MUST BE NUMERIC";

// The whole 80-column line comes back, so expected messages are padded to 80 and remains of a
// longer message would fail the comparison.
std::string message_of(const ScriptedTerminal& t) { return t.line(25); }

TEST(MainMenu, FirstDisplayShowsTheFrameMapNumberAndABlankMessage) {
  Session s;
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.line(1), "\xDA" + std::string(78, '\xC4') + "\xBF");
    EXPECT_EQ(t.text_at(2, 25, 30), "Kordvalmaresch Scenerio Editor");
    EXPECT_EQ(t.line(14).substr(24, 1), "\xC2");
    EXPECT_EQ(t.line(14).substr(49, 1), "\xC2");
    EXPECT_EQ(t.text_at(16, 27, 21), "Enter map number: 000");
    EXPECT_EQ(t.text_at(17, 29, 17), "F2-TERRAIN EDITOR");
    EXPECT_EQ(t.text_at(23, 29, 19), "F6-CITY/RIVER NAMES");
    EXPECT_EQ(t.text_at(21, 25, 26), "\xC3" + std::string(24, '\xC4') + "\xB4");
    EXPECT_EQ(t.text_at(24, 25, 26), "\xC0" + std::string(24, '\xC4') + "\xD9");
    EXPECT_EQ(message_of(t), std::string(80, ' '));
    // Frame, input field and message line each have their own attribute.
    EXPECT_EQ(t.attr_at(1, 1), Attr::frame);
    EXPECT_EQ(t.attr_at(16, 45), Attr::input);
    EXPECT_EQ(t.attr_at(25, 1), Attr::message);
    EXPECT_EQ(t.attr_at(16, 27), Attr::normal);
    EXPECT_EQ(t.cursor_line(), 16);
    EXPECT_EQ(t.cursor_column(), 45);
  });
  s.end_with_esc();
}

TEST(MainMenu, TheWholeScreenIsItsTable) {
  // Every cell of the first display, in Unicode; line 25 is the blank message line.
  const char* const expected[25] = {
      "┌──────────────────────────────────────────────────────────────────────────────┐",
      "│                       Kordvalmaresch Scenerio Editor                         │",
      "│                                                                              │",
      "│                                                                              │",
      "├──────────────────────────────────────────────────────────────────────────────┤",
      "│                                                                              │",
      "│  Type the three-digit number of a map, then press the key of an editor.      │",
      "│  The editors work on the game's files in the current directory, in place.    │",
      "│                                                                              │",
      "│  F2 saves in the terrain, scenario and troop editors and adds a city or      │",
      "│  river name; F3 comes back here from every editor.                           │",
      "│  Esc on the menu or in an editor ends the program at once, without saving.   │",
      "│                                                                              │",
      "└───────────────────────┬────────────────────────┬─────────────────────────────┘",
      "                        │                        │",
      "                        │ Enter map number: 000  │",
      "                        │   F2-TERRAIN EDITOR    │",
      "                        │   F3-SCENERIO EDITOR   │",
      "                        │   F4-STARTUP TROOPS    │",
      "                        │                        │",
      "                        ├────────────────────────┤",
      "                        │   F5-EQUIPMENT EDITOR  │",
      "                        │   F6-CITY/RIVER NAMES  │",
      "                        └────────────────────────┘",
      ""};
  Session s;
  s.terminal.then([&] {
    for (int line = 1; line <= 25; ++line) {
      SCOPED_TRACE(line);
      std::string shown = cp437_to_utf8(s.terminal.line(line));
      shown.erase(shown.find_last_not_of(' ') + 1);
      EXPECT_EQ(shown, expected[line - 1]);
    }
  });
  s.end_with_esc();
}

TEST(MainMenu, AnEditorsMessageShowsOnceAndEnterClearsIt) {
  Session s;
  s.open_editor("000", key::kF5);  // no equipment file here
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("CANNOT FIND FILE", 80)); });
  // The number is still a valid 000, so Enter opens nothing and the menu comes back with its
  // message line blanked.
  s.terminal.enter();
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')); });
  s.terminal.press(key::kEsc);
  s.run();
}

TEST(MainMenu, RefusesMapNumbersThatAreNotThreeDigitsUntilTheNextAccept) {
  for (const char* typed : {"0 5", "5  ", "a05", "00x"}) {
    SCOPED_TRACE(typed);
    Session s;
    s.open_editor(typed, key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(message_of(s.terminal), pad(kNumeric, 80));
      EXPECT_EQ(s.terminal.text_at(16, 45, 3), typed) << "the typed text stays for correction";
    });
    s.terminal.enter();  // still invalid: the message comes back
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad(kNumeric, 80)); });
    s.terminal.type("005");
    s.terminal.enter();
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')); });
    s.end_with_esc();
  }
}

TEST(MainMenu, OtherKeysWithAValidNumberOnlyShowTheMenuAgain) {
  Session s;
  for (int key : {key::kF1, key::kF7, key::kF8, key::kF9, key::kF11, key::kF12, key::kShiftF4, key::kShiftF5,
                  key::kShiftF6, key::kShiftF7, key::kShiftF8}) {
    s.terminal.press(key);
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')); });
  }
  s.terminal.enter();
  s.end_with_esc();
}

TEST(MainMenu, EscWithAnInvalidNumberEndsAtOnce) {
  Session s;
  s.terminal.type("x");
  s.end_with_esc();
  EXPECT_EQ(s.terminal.keys_left(), 0u);
}

// A function key number that no key of the key table gives.
constexpr int kNoCommandKey = 13;

TEST(MainMenu, KeysThatAreNotEnabledNeverEndTheAccept) {
  Session s;
  s.terminal.press(key::kF10);  // F10 is not enabled
  s.terminal.press(kNoCommandKey);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(16, 45, 3), "000"); });
  s.terminal.type("12");
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(16, 45, 3), "120"); });
  s.end_with_esc();
}

}  // namespace
}  // namespace kord::test
