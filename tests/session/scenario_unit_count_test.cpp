// The unit counts: the low byte of "Unkonwn 2:" value 3, the word at 35, is also part
// of the Axis unit count, so a save of a value that would give a count the file cannot
// hold is refused, with nothing written, and one that keeps the count, or gives one the
// file holds, saves; bytes 33 and 34 go back as they were read.
#include <gtest/gtest.h>

#include <string>

#include "scenario_fixtures.h"

namespace kord::test {
namespace {

// The 222nd input field of the scenario screen.
constexpr int kUnknown2Value3 = 222;

TEST(ScenarioUnitCount, AValueThreeThatWouldGiveACountTheFileCannotHoldIsRefused) {
  struct Case {
    const char* typed;
    const char* message;  // line 25 after F2
    int saved_word;       // the word at 35 afterwards
    const char* shown;    // the field afterwards: as typed when refused, as saved otherwise
  };
  // Byte 33 is 1 and the word at 35 is 4610 (low byte 2): A = 3, and the file holds
  // three Axis units, two zones and no trailing bytes.
  const Case cases[] = {
      // Low byte 12: A = 13; low byte -2: A = -1; low byte 2: A stays 3; low byte 1: A = 2,
      // which the file holds.
      {"04620", "UNKNOWN 2 VALUE 3 WOULD CHANGE THE UNIT COUNT TO 13; NOTHING SAVED", 4610, " 4620"},
      {"04862", "UNKNOWN 2 VALUE 3 WOULD CHANGE THE UNIT COUNT TO -1; NOTHING SAVED", 4610, " 4862"},
      {"04866", "TROOPS SAVED", 4866, " 4866"},
      {"04609", "TROOPS SAVED", 4609, " 4609"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Session s;
    s.write("MAP00.SET", map_set_bytes(10, 10));
    Bytes before = scenario_bytes(2, 0, 3, 0);
    put8(before, 33, 1);
    put16(before, 35, 4610);
    s.write("GAME000.SCN", before);
    const bool refused = c.saved_word == 4610;
    s.open_editor("000", key::kF3);
    tab(s, kUnknown2Value3);
    s.terminal.type(c.typed);
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.line(25), pad(c.message, 80));
      EXPECT_EQ(s.terminal.text_at(22, 27, 5), c.shown);
    });
    s.end_with_esc();
    Bytes expected = before;
    put16(expected, 35, c.saved_word);
    EXPECT_EQ(s.read("GAME000.SCN"), expected);
    EXPECT_EQ(s.files.writes == 0, refused);
    EXPECT_EQ(s.files.backups.empty(), refused) << "a refused save copies nothing";
  }
}

// Counts of 100 and more: a save writes bytes 33 and 34 back as they were read, not as
// their remainder on division by 100, which would move every unit record.
TEST(ScenarioUnitCount, BytesThirtyThreeAndThirtyFourAreWrittenBackAsRead) {
  Session s;
  s.write("MAP00.SET", map_set_bytes(10, 10));
  const Bytes before = scenario_bytes(0, 0, 120, 105);
  s.write("GAME000.SCN", before);
  s.open_editor("000", key::kF3);
  tab(s, 11);  // Turns
  s.terminal.type("12");
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.line(25), pad("TROOPS SAVED", 80)); });
  s.end_with_esc();
  Bytes expected = before;
  put8(expected, 21, 12);
  EXPECT_EQ(s.read("GAME000.SCN"), expected);
}

}  // namespace
}  // namespace kord::test
