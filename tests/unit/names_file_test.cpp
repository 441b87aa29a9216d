// The names file and the forms of a name: the names present, the typed name as stored,
// its listing line and a refused open.
#include "names/names_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "names/names_text.h"
#include "platform/run_control.h"
#include "platform/screen/scripted_terminal.h"
#include "support/session.h"

namespace kord {
namespace {

// Pins down how a name's number, its twenty stored bytes and the file's length fit together,
// mostly on plain strings and numbers. Name 2 ends at 2 + 2 * 20 = 42, so 42 bytes hold it and 41
// do not; number 0 is not present. The last test alone uses a file: it makes opens fail, then
// expects both the open and a later append to throw back to the menu.
TEST(NamesFile, ANameIsPresentWhenItsTwentyBytesAreInTheFile) {
  EXPECT_TRUE(name_present(42, 2));
  EXPECT_FALSE(name_present(41, 2));
  EXPECT_FALSE(name_present(42, 0));
}

TEST(NamesText, ANewNameIsNotAllBlanksAndStartsAboveTheControlCodes) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  // Leading blanks do not hide a control code: 0x05 after them is refused, while x and the byte
  // 0x82 pass. That literal is split because a, b and c are hexadecimal digits and would join the
  // escape.
  for (const Case& c : {Case{"Alpha", true},
                        {"   x", true},
                        {"\x82lan", true},
                        {"", false},
                        {"                    ", false},
                        {"  \x05"
                         "abc",
                         false}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(is_new_name(c.typed), c.accepted);
  }
}

TEST(NamesText, TrailingBlanksBecomeNulFromTheTwentiethBackToTheSecond) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  // A control code at the end goes the way of the blanks, as the last case shows, but blanks
  // before a letter stay.
  const Case cases[] = {
      {"Alpha", std::string("Alpha") + std::string(15, '\0')},
      {" Ab  Cd", std::string(" Ab  Cd") + std::string(13, '\0')},
      {"x", std::string("x") + std::string(19, '\0')},
      {" ", std::string(" ") + std::string(19, '\0')},                  // the first character always stays
      {"\xE9t\x82", std::string("\xE9t\x82") + std::string(17, '\0')},  // bytes above 0x7F are letters
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
      {std::string("ab\x01 ", 4), std::string("ab") + std::string(18, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(stored_name(c.typed), c.stored);
  }
}

TEST(NamesText, TheListingLineIsTheNumberAndTheStoredBytes) {
  const std::string line = name_listing_line(0x3D, std::string("Ost\0\0", 5));
  ASSERT_EQ(line.size(), 400u);
  EXPECT_EQ(line.substr(0, 9), std::string(" 3D Ost\0\0", 9));
  // Position 6 is the t of Ost, so the rest of the 400 bytes is blanks and NULs. The explicit
  // length 2 keeps the NUL in the set searched for.
  EXPECT_EQ(line.find_last_not_of(std::string(" \0", 2)), 6u);
}

TEST(NamesFile, AFailedOpenGoesBackToTheMenuAndWritesNothing) {
  test::TempDir dir;
  test::write_bytes(dir.path() / "MAPNAMES.STR", test::Bytes(2, 0));
  ScriptedTerminal terminal;
  ScreenService screen(terminal);
  test::CountingFileService files;
  files.fail_every(test::Call::open, EACCES);  // as root no file mode stops an open
  CommonRecord record(screen, files);
  DataFile file(record);
  EXPECT_THROW(open_names_file(file, Access::read_write), detail::ReturnToMenu);
  EXPECT_EQ(record.message_line, message("CANNOT OPEN FILE"));
  EXPECT_THROW(append_name(file, "Alpha", 0, FileDetails{}), detail::ReturnToMenu);
  EXPECT_EQ(test::read_bytes(dir.path() / "MAPNAMES.STR"), test::Bytes(2, 0));
  EXPECT_EQ(files.writes, 0);
}

}  // namespace
}  // namespace kord
