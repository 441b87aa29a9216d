// The equipment editor in a whole run: pages, START #, paging, the listing and the
// file failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/screen/screen_record.h"
#include "support/listing_lines.h"
#include "support/session.h"

namespace kord::test {
namespace {

// Plays scripted visits to the equipment editor and compares what the terminal shows, what a
// listing holds and which status the run returns. A test usually writes an equipment file first,
// then queues keys and checks on the session's terminal. The lambdas given to then() sit between
// those keys and see the screen as it stands at that point, so they take effect when run() plays
// the script. File faults and the fake printer therefore have to be set up before run(). Entries
// carry values computed from their number, so a wrong page or row shows as a wrong text.
constexpr const char* kFile = "KORDEQUP.EQP";

// An equipment file of `count` entries behind a 2-byte header. Entry n starts at
// offset 2 + 50 * (n - 1), is named "TYPE <n>" and holds n % 100 in its SA byte
// (entry offset 21).
Bytes equipment_file(int count) {
  // The size is exact, with no bytes after the last entry: 30 entries make 2 + 1500 = 1502 bytes.
  // Tests that need a broken tail append it themselves.
  Bytes b(2 + 50 * static_cast<std::size_t>(count), 0);
  put16(b, 0, 0x4B45);
  for (int n = 1; n <= count; ++n) {
    const std::size_t at = 2 + 50 * static_cast<std::size_t>(n - 1);
    put_text(b, at, pad("TYPE " + std::to_string(n), 20));
    // The remainder keeps the value within two digits, so the screen shows it whole, and within
    // the range of a signed byte. Entry 45 holds 45, entry 100 holds 0.
    put8(b, at + 21, n % 100);
  }
  return b;
}

std::string number_on_row(const ScriptedTerminal& t, int row) { return t.text_at(3 + row, 1, 3); }
std::string name_on_row(const ScriptedTerminal& t, int row) { return t.text_at(3 + row, 5, 20); }
std::string message_of(const ScriptedTerminal& t) { return t.line(25); }

// The rows show entries first to last (hexadecimal texts) and nothing else.
void expect_page(const ScriptedTerminal& t, const char* first, const char* last) {
  // The numbers of rows 1 and 20 stand for the whole page; the rows between are not compared. A
  // page that runs out before row 20 has three blanks as its last text.
  EXPECT_EQ(number_on_row(t, 1), first);
  EXPECT_EQ(number_on_row(t, 20), last);
}

// The 18 value columns of an empty row, from column 26: " 0/ 0" and sixteen " 0".
std::string empty_values() {
  // This makes 5 + 16 * 3 = 53 characters, columns 26 to 78. With the 25 columns before it and two
  // blanks after it, a row fills the 80 columns.
  std::string row = " 0/ 0";
  for (int k = 0; k < 16; ++k) {
    row += "  0";
  }
  return row;
}

// F12, then the output name typed at the prompt.
void list_to(Session& s, std::string_view name) {
  // F12 opens the prompt only when START # stands unchanged; after an edit of that field the key
  // would just jump to the page, and the name would be typed into the wrong place.
  s.terminal.press(key::kF12);
  s.terminal.type(name);
  s.terminal.enter();
}

TEST(EquipmentEditor, EntryShowsPageOneWithItsScreen) {
  Session s;
  s.write(kFile, equipment_file(30));
  s.open_editor("000", key::kF5);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.text_at(1, 5, 42), "Kordvalmaresch Scenario Editor - Equipment");
    EXPECT_EQ(t.text_at(2, 1, 11), "START # 000");
    EXPECT_EQ(t.text_at(3, 1, 80),
              "    NAME                 DATE  VL MT SP FU AM IN RG SA HA AA NA GD AD CD TT ST  ");
    EXPECT_EQ(t.line(24),
              pad(std::string("ESC-EXIT") + std::string(17, ' ') + "F3-MENU" + std::string(9, ' ') +
                      "F7-PREV F8-NEXT" + std::string(15, ' ') + "F12-PRINT",
                  80));
    for (int row = 1; row <= 20; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(number_on_row(t, row),
                pad(std::string(row < 16 ? "  " : " 1") + "0123456789ABCDEF"[row % 16], 3));
      EXPECT_EQ(name_on_row(t, row), pad("TYPE " + std::to_string(row), 20));
      EXPECT_EQ(t.text_at(3 + row, 53, 2), row < 10 ? " " + std::to_string(row) : std::to_string(row));
    }
    EXPECT_EQ(message_of(t), std::string(80, ' '));
    EXPECT_EQ(t.attr_at(4, 1), Attr::frame);
    EXPECT_EQ(t.attr_at(2, 9), Attr::input);
    EXPECT_EQ(t.attr_at(25, 1), Attr::message);
    EXPECT_EQ(t.cursor_line(), 2);
    EXPECT_EQ(t.cursor_column(), 9);
    EXPECT_EQ(s.files.open_handles, 0) << "the file is closed while the screen waits";
    EXPECT_EQ(s.files.reads, 20) << "one read per entry of the page";
  });
  s.end_with_esc();
}

TEST(EquipmentEditor, StartNumberSelectsThePageThatHoldsIt) {
  struct Case {
    const char* typed;
    const char* shown;  // START # after the next display
    const char* first;
    const char* last;
  };
  for (const Case& c : {Case{"014", "014", " 15", " 28"},
                        {"013", "013", "  1", " 14"},
                        {"1  ", "1  ", " F1", "104"},
                        {"0ab", "0AB", " A1", " B4"},
                        {"00a", "00A", "  1", " 14"},
                        {"   ", "   ", "  1", " 14"}}) {
    SCOPED_TRACE(c.typed);
    Session s;
    s.write(kFile, equipment_file(300));
    s.open_editor("000", key::kF5);
    s.terminal.type(c.typed);
    s.terminal.enter();
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(2, 9, 3), c.shown);
      expect_page(s.terminal, c.first, c.last);
      EXPECT_EQ(message_of(s.terminal), std::string(80, ' '));
    });
    s.end_with_esc();
  }
}

TEST(EquipmentEditor, TheSameStartNumberAgainDoesNothing) {
  Session s;
  s.write(kFile, equipment_file(100));
  s.open_editor("000", key::kF5);
  s.terminal.type("014");
  s.terminal.enter();
  s.terminal.press(key::kF8);
  s.terminal.then([&] { expect_page(s.terminal, " 29", " 3C"); });
  s.terminal.type("014");  // as it already stands
  s.terminal.enter();
  s.terminal.then([&] { expect_page(s.terminal, " 29", " 3C"); });
  s.terminal.type("015");
  s.terminal.enter();
  s.terminal.then([&] { expect_page(s.terminal, " 15", " 28"); });
  s.end_with_esc();
}

TEST(EquipmentEditor, AFunctionKeyThatEndsAChangedStartNumberOnlyJumps) {
  for (int key : {key::kF7, key::kF8, key::kF12}) {
    SCOPED_TRACE(key);
    Session s;
    s.write(kFile, equipment_file(100));
    s.open_editor("000", key::kF5);
    s.terminal.type("028");
    s.terminal.press(key);
    s.terminal.then([&] {
      expect_page(s.terminal, " 29", " 3C");
      EXPECT_EQ(message_of(s.terminal), std::string(80, ' '));
    });
    s.end_with_esc();
  }
}

TEST(EquipmentEditor, FortyEntriesPageExactlyTwice) {
  Session s;
  s.write(kFile, equipment_file(40));
  s.open_editor("000", key::kF5);
  s.terminal.press(key::kF7);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON FIRST PAGE", 80));
    expect_page(s.terminal, "  1", " 14");
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    expect_page(s.terminal, " 15", " 28");
    EXPECT_EQ(message_of(s.terminal), std::string(80, ' '));
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON LAST PAGE", 80));
    expect_page(s.terminal, " 15", " 28");
  });
  s.terminal.enter();
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')) << "blanked after a key"; });
  s.terminal.press(key::kF7);
  s.terminal.then([&] {
    expect_page(s.terminal, "  1", " 14");
    EXPECT_EQ(s.terminal.text_at(2, 9, 3), "000") << "paging leaves START # as it was";
  });
  s.end_with_esc();
}

// The editor has no help screen: F1 only shows the screen again, and the next key acts.
TEST(EquipmentEditor, F1OnlyShowsTheScreenAgain) {
  Session s;
  s.write(kFile, equipment_file(40));
  s.open_editor("000", key::kF5);
  std::vector<std::string> before;
  s.terminal.then([&] { before = screen_lines(s.terminal); });
  s.terminal.press(key::kF1);
  s.terminal.then([&] { EXPECT_EQ(screen_lines(s.terminal), before); });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { expect_page(s.terminal, " 15", " 28"); });
  s.end_with_esc();
}

TEST(EquipmentEditor, AStartBeyondTheLastEntryShowsEmptyRows) {
  Session s;
  s.write(kFile, equipment_file(30));
  s.open_editor("000", key::kF5);
  s.terminal.type("028");  // entry 40: page 3, entries 41 to 60
  s.terminal.enter();
  s.terminal.then([&] {
    for (int row = 1; row <= 20; ++row) {
      EXPECT_EQ(s.terminal.text_at(3 + row, 1, 24), std::string(24, ' '));
    }
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON LAST PAGE", 80)); });
  s.terminal.press(key::kF7);
  s.terminal.then([&] {
    EXPECT_EQ(number_on_row(s.terminal, 1), " 15");
    EXPECT_EQ(number_on_row(s.terminal, 10), " 1E");
    EXPECT_EQ(number_on_row(s.terminal, 11), "   ");
  });
  s.end_with_esc();
}

TEST(EquipmentEditor, PagesBeyondNinetyNineWork) {
  Session s;
  s.write(kFile, equipment_file(2100));
  s.open_editor("000", key::kF5);
  s.terminal.type("7BC");  // entry 1980: page 100
  s.terminal.enter();
  s.terminal.then([&] {
    expect_page(s.terminal, "7BD", "7D0");
    EXPECT_EQ(name_on_row(s.terminal, 1), pad("TYPE 1981", 20));
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { expect_page(s.terminal, "7D1", "7E4"); });
  s.terminal.type("82F");  // entry 2095: page 105, the last (2081 to 2100)
  s.terminal.enter();
  s.terminal.then([&] { expect_page(s.terminal, "821", "834"); });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON LAST PAGE", 80)); });
  s.end_with_esc();
}

// START # takes hexadecimal digits: a to f become capitals as they are typed, and any
// other character but a blank beeps and changes nothing.
TEST(EquipmentEditor, StartNumberTakesHexadecimalDigitsOnly) {
  struct Case {
    std::vector<KeyEvent> keys;
    const char* shown;  // at once, and after the jump
    int beeps;
    const char* first;  // the page's first entry after Enter
  };
  const auto chars = [](std::u32string_view typed) {
    std::vector<KeyEvent> keys;
    for (char32_t ch : typed) {
      keys.push_back(KeyEvent::character(ch));
    }
    return keys;
  };
  for (const Case& c : {Case{chars(U"0-3c"), "03C", 1, " 3D"}, Case{chars(U"g0z1"), "010", 2, "  1"},
                        Case{chars(U"0é3b"), "03B", 1, " 29"}, Case{chars(U" 2a"), " 2A", 0, " 29"}}) {
    SCOPED_TRACE(c.shown);
    Session s;
    s.write(kFile, equipment_file(100));
    s.open_editor("000", key::kF5);
    for (const KeyEvent& key : c.keys) {
      s.terminal.key(key);
    }
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(2, 9, 3), c.shown) << "before the accept ends";
      EXPECT_EQ(s.terminal.beeps(), c.beeps);
    });
    s.terminal.enter();
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(2, 9, 3), c.shown);
      EXPECT_EQ(s.terminal.text_at(4, 1, 3), c.first);
      EXPECT_EQ(message_of(s.terminal), std::string(80, ' '));
    });
    s.end_with_esc();
  }
}

TEST(EquipmentEditor, FilesWithoutEntriesShowOnePageOfEmptyRows) {
  for (std::size_t size : {0u, 1u, 2u, 51u}) {
    SCOPED_TRACE(size);
    Session s;
    s.write(kFile, Bytes(size, 0x41));
    s.open_editor("000", key::kF5);
    s.terminal.then([&] {
      for (int row = 1; row <= 20; ++row) {
        EXPECT_EQ(s.terminal.text_at(3 + row, 1, 80),
                  std::string(25, ' ') + empty_values() + std::string(2, ' '));
      }
    });
    s.terminal.press(key::kF7);
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON FIRST PAGE", 80)); });
    s.terminal.press(key::kF8);
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON LAST PAGE", 80)); });
    list_to(s, "out.txt");
    s.terminal.then([&] {
      EXPECT_EQ(message_of(s.terminal), pad("PRINTED", 80));
      EXPECT_EQ(read_text(s.file("out.txt")), "");
    });
    s.end_with_esc();
    EXPECT_EQ(s.files.reads, 0);
  }
}

TEST(EquipmentEditor, ALastPieceShorterThanAnEntryIsNotOne) {
  Bytes file = equipment_file(21);
  file.resize(file.size() + 49, 0x42);
  Session s;
  s.write(kFile, file);
  s.open_editor("000", key::kF5);
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    EXPECT_EQ(number_on_row(s.terminal, 1), " 15");
    EXPECT_EQ(number_on_row(s.terminal, 2), "   ");
  });
  s.end_with_esc();
}

TEST(EquipmentEditor, ValuesShowTheirLastTwoDigitsAndListThree) {
  Bytes file = equipment_file(1);
  put8(file, 2 + 21, 100);   // SA
  put8(file, 2 + 22, -5);    // HA
  put8(file, 2 + 23, 127);   // AA
  put8(file, 2 + 24, -128);  // NA
  put8(file, 2 + 46, 7);     // the date's first part
  put8(file, 2 + 47, -42);   // its second part
  put16(file, 2 + 42, -1000);
  Session s;
  s.write(kFile, file);
  s.open_editor("000", key::kF5);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.text_at(4, 26, 5), " 7/42");
    EXPECT_EQ(t.text_at(4, 53, 11), " 0  5 27 28");
  });
  list_to(s, "out.txt");
  s.terminal.then([&] {
    const std::vector<std::string> lines = listing_lines(read_text(s.file("out.txt")));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(32, 7), "007 042");
    EXPECT_EQ(lines[0].substr(68, 15), "100 005 127 128");
    EXPECT_EQ(lines[0].substr(132, 3), "000");
  });
  s.end_with_esc();
}

TEST(EquipmentEditor, TheListingPlacesEveryByteOfTheEntry) {
  // Every byte of the entry differs, so a field listed from the wrong offset or at the
  // wrong column shows.
  Bytes file(2, 0xEE);
  put_text(file, 2, "ABCDEFGHIJKLMNOPQRST");
  for (int offset = 20; offset < 50; ++offset) {
    put8(file, 2 + static_cast<std::size_t>(offset), offset + 1);  // 21 at offset 20 ... 50 at 49
  }
  put8(file, 2 + 43, 0x81);  // the word at 42: 0x812B, -32469
  Session s;
  s.write(kFile, file);
  s.open_editor("000", key::kF5);
  list_to(s, "out.txt");
  s.terminal.then([&] {
    const std::vector<std::string> lines = listing_lines(read_text(s.file("out.txt")));
    ASSERT_EQ(lines.size(), 1u);
    const std::string expected =
        "  1 ABCDEFGHIJKLMNOPQRST        "  // columns 1-32
        "047 048 042 037 034 038 039 032 "  // 33-64: date, date, VL, MT, SP, FU, AM, IN
        "033 022 023 024 025 026 027 028 "  // 65-96: RG, SA, HA, AA, NA, GD, AD, CD
        "029 040     "                      // 97-108: TT, ST, then blank
        "021 030 031 035 036 041 "          // 109-132: offsets 20, 29, 30, 34, 35, 40
        "469 821 849";                      // 133-143: words at 42, 44 (0x2E2D), 48 (0x3231)
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[0].size(), 143u);
  });
  s.end_with_esc();
}

TEST(EquipmentEditor, ListsEveryEntryAndKeepsThePage) {
  Session s;
  s.write(kFile, equipment_file(45));
  s.open_editor("000", key::kF5);
  s.terminal.press(key::kF8);
  list_to(s, "out.txt");
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("PRINTED", 80));
    expect_page(s.terminal, " 15", " 28");
    EXPECT_EQ(s.terminal.text_at(2, 9, 3), "000");
    EXPECT_EQ(s.files.open_handles, 0);
    const std::vector<std::string> lines = listing_lines(read_text(s.file("out.txt")));
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[0].substr(0, 24), "  1 " + pad("TYPE 1", 20));
    EXPECT_EQ(lines[44].substr(0, 24), " 2D " + pad("TYPE 45", 20));
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    EXPECT_EQ(number_on_row(s.terminal, 1), " 29");
    EXPECT_EQ(number_on_row(s.terminal, 5), " 2D");
    EXPECT_EQ(number_on_row(s.terminal, 6), "   ");
  });
  s.end_with_esc();
}

TEST(EquipmentEditor, PagesAndListingStopAtEntryFFF) {
  Session s;
  s.write(kFile, equipment_file(4100));
  s.open_editor("000", key::kF5);
  s.terminal.type("FFF");
  s.terminal.enter();
  s.terminal.then([&] {
    EXPECT_EQ(number_on_row(s.terminal, 1), "FF1");
    EXPECT_EQ(number_on_row(s.terminal, 15), "FFF");
    EXPECT_EQ(name_on_row(s.terminal, 15), pad("TYPE 4095", 20));
    EXPECT_EQ(number_on_row(s.terminal, 16), "   ");
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON LAST PAGE", 80)); });
  list_to(s, "out.txt");
  s.terminal.then([&] {
    const std::vector<std::string> lines = listing_lines(read_text(s.file("out.txt")));
    ASSERT_EQ(lines.size(), 4095u);
    EXPECT_EQ(lines.back().substr(0, 24), "FFF " + pad("TYPE 4095", 20));
  });
  s.end_with_esc();
}

TEST(EquipmentEditor, ListingDialogueOutcomes) {
  struct Case {
    const char* name;
    bool printer_works;
    const char* message;
  };
  for (const Case& c : {Case{"", true, ""},
                        {"no/such/dir/out.txt", true, "ERROR OPENING FILE OUT"},
                        {"PRN", true, "PRINTED"},
                        {"PRN", false, "PRINTER NOT AVAILABLE"}}) {
    SCOPED_TRACE(std::string(c.name) + (c.printer_works ? "" : " failing"));
    Session s;
    const auto printed = s.install_fake_printer(c.printer_works);
    s.write(kFile, equipment_file(3));
    s.open_editor("000", key::kF5);
    list_to(s, c.name);
    if (std::string_view(c.message) == "ERROR OPENING FILE OUT") {
      s.terminal.enter();  // the key that the report waits for
    }
    s.terminal.then([&] {
      EXPECT_EQ(message_of(s.terminal), pad(c.message, 80));
      expect_page(s.terminal, "  1", "   ");
      if (std::string_view(c.message) == "PRINTED") {
        EXPECT_EQ(listing_lines(read_text(printed)).size(), 3u);
      }
    });
    s.end_with_esc();
  }
}

TEST(EquipmentEditor, FileFailuresGoBackToTheMenu) {
  // (A file that cannot be opened is tested on the file unit: as root every open works;
  // a failed close, with every other call of the editor, by the transfer faults.)
  enum class Fault { missing, directory };
  struct Case {
    Fault fault;
    const char* message;
    int exit_code;  // Esc on the menu ends with the status of the last file call
  };
  for (const Case& c : {Case{Fault::missing, "CANNOT FIND FILE", ENOENT},
                        {Fault::directory, "CANNOT FIND FILE", kNotRegularFile}}) {
    SCOPED_TRACE(c.message);
    Session s;
    if (c.fault == Fault::directory) {
      std::filesystem::create_directory(s.file(kFile));
    }
    s.open_editor("000", key::kF5);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(16, 27, 21), "Enter map number: 000");
      EXPECT_EQ(message_of(s.terminal), pad(c.message, 80));
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.terminal.enter();
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')); });
    s.terminal.press(key::kEsc);
    EXPECT_EQ(s.run(), c.exit_code);
  }
}

TEST(EquipmentEditor, AFileThatGoesDuringAListingClosesTheListing) {
  Session s;
  s.write(kFile, equipment_file(3));
  s.open_editor("000", key::kF5);
  s.terminal.then([&] { std::filesystem::remove(s.file(kFile)); });
  list_to(s, "out.txt");
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("CANNOT FIND FILE", 80)); });
  s.terminal.then([&] { s.write(kFile, equipment_file(3)); });
  s.terminal.press(key::kF5);
  list_to(s, "again.txt");  // a second listing finds the listing file closed
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("PRINTED", 80));
    EXPECT_EQ(listing_lines(read_text(s.file("again.txt"))).size(), 3u);
  });
  s.end_with_esc();
}

TEST(EquipmentEditor, F3GoesBackToTheMenuAndTheNextVisitStartsAfresh) {
  Session s;
  s.write(kFile, equipment_file(100));
  s.open_editor("000", key::kF5);
  s.terminal.type("03C");
  s.terminal.enter();
  s.terminal.press(key::kF3);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(16, 27, 21), "Enter map number: 000");
    EXPECT_EQ(message_of(s.terminal), std::string(80, ' '));
  });
  s.terminal.press(key::kF5);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(2, 9, 3), "000");
    expect_page(s.terminal, "  1", " 14");
  });
  s.end_with_esc();
}

}  // namespace
}  // namespace kord::test
