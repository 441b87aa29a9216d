// decode_key: one flag for each enabled key number, none for Enter.
#include <gtest/gtest.h>

#include "platform/screen/scripted_terminal.h"
#include "shell/main_menu.h"
#include "support/session.h"

namespace kord {
namespace {

TEST(DecodeKey, SetsExactlyTheFlagOfTheKeyNumber) {
  struct Case {
    int number;
    // A pointer to a member lets one loop set the expected flag for every row.
    bool KeyFlags::*flag;
  };
  const Case cases[] = {{key::kEsc, &KeyFlags::esc},
                        {key::kF1, &KeyFlags::f1},
                        {key::kF2, &KeyFlags::f2},
                        {key::kF3, &KeyFlags::f3},
                        {key::kF4, &KeyFlags::f4},
                        {key::kF5, &KeyFlags::f5},
                        {key::kF6, &KeyFlags::f6},
                        {key::kF7, &KeyFlags::f7},
                        {key::kF8, &KeyFlags::f8},
                        {key::kF9, &KeyFlags::f9},
                        {key::kF11, &KeyFlags::f11},
                        {key::kF12, &KeyFlags::f12},
                        {key::kShiftF4, &KeyFlags::shift_f4},
                        {key::kShiftF5, &KeyFlags::shift_f5},
                        {key::kShiftF6, &KeyFlags::shift_f6},
                        {key::kShiftF7, &KeyFlags::shift_f7},
                        {key::kShiftF8, &KeyFlags::shift_f8}};
  ScriptedTerminal terminal;
  ScreenService screen(terminal);
  test::CountingFileService files;
  CommonRecord record(screen, files);
  // One start-up serves all rows, so flags left over from one key would still be there at the
  // next.
  start_up(record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // The key is queued first, the accept then takes it, and decode_key turns what the accept left
    // behind into flags. Changing this order would decode an older key.
    terminal.press(c.number);
    screen.accept_at(25, 1, 1);
    decode_key(record);
    KeyFlags expected;
    expected.*c.flag = true;
    // All flags are compared at once: the right one must be set and the one from the row before
    // must be cleared.
    EXPECT_TRUE(record.key_flags == expected);
  }
  // Enter comes after the Shift+F8 row, so the empty result also shows that the last flag was
  // cleared.
  terminal.enter();
  screen.accept_at(25, 1, 1);
  decode_key(record);
  EXPECT_TRUE(record.key_flags == KeyFlags{});
}

}  // namespace
}  // namespace kord
