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
    bool KeyFlags::*flag;
  };
  const Case cases[] = {{0, &KeyFlags::esc},       {1, &KeyFlags::f1},        {2, &KeyFlags::f2},
                        {3, &KeyFlags::f3},        {4, &KeyFlags::f4},        {5, &KeyFlags::f5},
                        {6, &KeyFlags::f6},        {7, &KeyFlags::f7},        {8, &KeyFlags::f8},
                        {9, &KeyFlags::f9},        {91, &KeyFlags::f11},      {92, &KeyFlags::f12},
                        {14, &KeyFlags::shift_f4}, {15, &KeyFlags::shift_f5}, {16, &KeyFlags::shift_f6},
                        {17, &KeyFlags::shift_f7}, {18, &KeyFlags::shift_f8}};
  ScriptedTerminal terminal;
  ScreenService screen(terminal);
  test::CountingFileService files;
  CommonRecord record(screen, files);
  start_up(record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    terminal.function(c.number);
    screen.accept_at(25, 1, 1);
    decode_key(record);
    KeyFlags expected;
    expected.*c.flag = true;
    EXPECT_TRUE(record.key_flags == expected);
  }
  terminal.enter();
  screen.accept_at(25, 1, 1);
  decode_key(record);
  EXPECT_TRUE(record.key_flags == KeyFlags{});
}

}  // namespace
}  // namespace kord
