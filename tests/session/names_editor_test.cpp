// The city and river names editor in a whole run: the three-column pages, START #,
// additions with F2, the listing, and files whose count and size disagree.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/screen/screen_record.h"
#include "support/listing_lines.h"
#include "support/session.h"

namespace kord::test {
namespace {

constexpr const char* kFile = "MAPNAMES.STR";
constexpr const char* kPleaseEnter = "PLEASE ENTER A NEW NAME";

// A names file with `count` in its header (offset 0, low byte first) and `records`
// 20-byte names from offset 2: record n is "NAME <n>" followed by NUL bytes.
Bytes names_file(int count, int records) {
  // The buffer starts out as zeros, which supplies the NUL bytes after each name. The size follows
  // `records` alone, so a test can give a header count that disagrees with the names present.
  Bytes b(2 + 20 * static_cast<std::size_t>(records), 0);
  put16(b, 0, count);
  for (int n = 1; n <= records; ++n) {
    // Record n starts at 2 + 20 * (n - 1): record 1 at 2, record 3 at 42.
    put_text(b, 2 + 20 * static_cast<std::size_t>(n - 1), "NAME " + std::to_string(n));
  }
  return b;
}

// `text` followed by NUL bytes up to 20, as a stored name.
std::string stored(std::string_view text) {
  std::string name(text);
  // Also cuts a text longer than 20 down to the size of a record.
  name.resize(20, '\0');
  return name;
}

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Cell (row, column) of the page, both 1-based.
std::string number_at(const ScriptedTerminal& t, int row, int column) {
  return t.text_at(2 + row, 1 + 26 * (column - 1), 3);
}
std::string name_at(const ScriptedTerminal& t, int row, int column) {
  // The name follows its three-digit number and one blank, so the names start at screen columns 5,
  // 31 and 57.
  return t.text_at(2 + row, 5 + 26 * (column - 1), 20);
}
std::string message_of(const ScriptedTerminal& t) { return t.line(25); }
std::string new_name_of(const ScriptedTerminal& t) { return t.text_at(2, 37, 20); }

// Moves from START # to NEW NAME and types the name there.
void type_new_name(Session& s, std::string_view name) {
  // Needs the cursor in START #. It is there when the editor opens and again after a key such as
  // F2, F7 or F8 has been handled, so the helper can be used several times in one run.
  s.terminal.key(KeyEvent::of(KeyType::tab));
  s.terminal.type(name);
}

TEST(NamesEditor, AddingToAnEmptyListWritesTheNameThenTheCount) {
  Session s;
  s.write(kFile, names_file(0, 0));
  s.open_editor("000", key::kF6);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.text_at(1, 5, 53), "Kordvalmaresch Scenario Editor - City and River Names");
    EXPECT_EQ(t.text_at(2, 1, 36), "START # 000               NEW NAME: ");
    EXPECT_EQ(t.line(24), pad("ESC-EXIT" + std::string(9, ' ') + "F2-ADD  F3-MENU" + std::string(9, ' ') +
                                  "F7-PREV F8-NEXT" + std::string(15, ' ') + "F12-PRINT",
                              80));
    for (int line = 3; line <= 23; ++line) {
      EXPECT_EQ(t.line(line), std::string(80, ' '));
    }
    EXPECT_EQ(t.attr_at(2, 37), Attr::input);
  });
  type_new_name(s, "Alpha");
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(number_at(t, 1, 1), "  1");
    EXPECT_EQ(name_at(t, 1, 1), stored("Alpha"));
    EXPECT_EQ(number_at(t, 2, 1), "   ");
    EXPECT_EQ(new_name_of(t), std::string(20, ' ')) << "blanked after the addition";
    EXPECT_EQ(message_of(t), pad("NAME 1 ADDED", 80));
    EXPECT_EQ(s.files.open_handles, 0);
  });
  s.end_with_esc();
  Bytes expected = {0x01, 0x00};
  const Bytes name = bytes_of(stored("Alpha"));
  expected.insert(expected.end(), name.begin(), name.end());
  EXPECT_EQ(s.read(kFile), expected);
  EXPECT_EQ(s.files.writes, 2);
}

TEST(NamesEditor, SixtyOneNamesFillThreeColumnsThenAPageOfOne) {
  Session s;
  s.write(kFile, names_file(61, 61));
  s.open_editor("000", key::kF6);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    struct Cell {
      int row, column;
      const char* number;
      int n;
    };
    for (const Cell& c : {Cell{1, 1, "  1", 1},
                          {20, 1, " 14", 20},
                          {1, 2, " 15", 21},
                          {20, 2, " 28", 40},
                          {1, 3, " 29", 41},
                          {20, 3, " 3C", 60}}) {
      SCOPED_TRACE(c.number);
      EXPECT_EQ(number_at(t, c.row, c.column), c.number);
      EXPECT_EQ(name_at(t, c.row, c.column), stored("NAME " + std::to_string(c.n)));
    }
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(number_at(t, 1, 1), " 3D");
    EXPECT_EQ(name_at(t, 1, 1), stored("NAME 61"));
    EXPECT_EQ(t.text_at(3, 25, 56), std::string(56, ' '));
    for (int line = 4; line <= 22; ++line) {
      EXPECT_EQ(t.line(line), std::string(80, ' '));
    }
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON LAST PAGE", 80)); });
  s.terminal.press(key::kF7);
  s.terminal.press(key::kF7);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON FIRST PAGE", 80));
    EXPECT_EQ(number_at(s.terminal, 1, 1), "  1");
  });
  s.end_with_esc();
}

// The editor has no help screen: F1 only shows the screen again, a typed new name
// included, and the next key acts.
TEST(NamesEditor, F1OnlyShowsTheScreenAgain) {
  Session s;
  s.write(kFile, names_file(61, 61));
  s.open_editor("000", key::kF6);
  type_new_name(s, "Zeta");
  s.terminal.enter();
  std::vector<std::string> before;
  s.terminal.then([&] { before = screen_lines(s.terminal); });
  s.terminal.press(key::kF1);
  s.terminal.then([&] { EXPECT_EQ(screen_lines(s.terminal), before); });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(number_at(s.terminal, 1, 1), " 3D"); });
  s.end_with_esc();
  EXPECT_EQ(s.read(kFile), names_file(61, 61));
}

TEST(NamesEditor, StartNumberSelectsPagesOfSixty) {
  struct Case {
    const char* typed;
    const char* shown;
    const char* first;
    const char* last;
  };
  for (const Case& c :
       {Case{"03C", "03C", " 3D", " 78"}, {"03B", "03B", "  1", " 3C"}, {"0ab", "0AB", " 79", " B4"}}) {
    SCOPED_TRACE(c.typed);
    Session s;
    s.write(kFile, names_file(200, 200));
    s.open_editor("000", key::kF6);
    s.terminal.type(c.typed);
    s.terminal.enter();
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(2, 9, 3), c.shown);
      EXPECT_EQ(number_at(s.terminal, 1, 1), c.first);
      EXPECT_EQ(number_at(s.terminal, 20, 3), c.last);
    });
    s.end_with_esc();
  }
}

// START # takes hexadecimal digits: a to f become capitals as they are typed, and any
// other character but a blank beeps and changes nothing.
TEST(NamesEditor, StartNumberTakesHexadecimalDigitsOnly) {
  struct Case {
    const char* typed;
    const char* shown;  // at once, and after the jump
    int beeps;
    const char* first;
  };
  for (const Case& c : {Case{"0ab", "0AB", 0, " 79"}, Case{"0-3c", "03C", 1, " 3D"},
                        Case{"x0g", "000", 2, "  1"}, Case{"0 b", "0 B", 0, "  1"}}) {
    SCOPED_TRACE(c.typed);
    Session s;
    s.write(kFile, names_file(200, 200));
    s.open_editor("000", key::kF6);
    s.terminal.type(c.typed);
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(2, 9, 3), c.shown) << "before the accept ends";
      EXPECT_EQ(s.terminal.beeps(), c.beeps);
    });
    s.terminal.enter();
    s.terminal.then([&] {
      EXPECT_EQ(s.terminal.text_at(2, 9, 3), c.shown);
      EXPECT_EQ(number_at(s.terminal, 1, 1), c.first);
    });
    s.end_with_esc();
  }
}

// An addition says which entry it made, also when that entry is on another page.
TEST(NamesEditor, AnAdditionSaysTheNumberOfTheNewEntry) {
  struct Case {
    int count;
    const char* message;
  };
  for (const Case& c : {Case{60, "NAME 3D ADDED"}, Case{9, "NAME A ADDED"}, Case{255, "NAME 100 ADDED"}}) {
    SCOPED_TRACE(c.message);
    Session s;
    s.write(kFile, names_file(c.count, c.count));
    s.open_editor("000", key::kF6);
    type_new_name(s, "Neuburg");
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(message_of(s.terminal), pad(c.message, 80));
      EXPECT_EQ(number_at(s.terminal, 1, 1), "  1") << "the page stays";
    });
    s.terminal.enter();
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), std::string(80, ' ')); });
    s.end_with_esc();
    const Bytes after = s.read(kFile);
    EXPECT_EQ(get16(after, 0), c.count + 1);
    EXPECT_EQ(std::string(after.end() - 20, after.end()), stored("Neuburg"));
  }
}

TEST(NamesEditor, NamesAreStoredAsTypedWithNulBytesAfterThem) {
  struct Case {
    const char* what;
    std::vector<KeyEvent> keys;  // typed into NEW NAME
    std::string bytes;           // the 20 bytes stored
  };
  auto chars = [](std::u32string_view text) {
    std::vector<KeyEvent> keys;
    for (char32_t c : text) {
      keys.push_back(KeyEvent::character(c));
    }
    return keys;
  };
  const Case cases[] = {
      {"a leading blank stays, blanks between words too", chars(U" Nord  Ufer"), stored(" Nord  Ufer")},
      {"lower case stays lower case", chars(U"riverside"), stored("riverside")},
      {"accented letters are code page 437 bytes", chars(U"S\u00fcdm\u00e9r"),
       stored("S\x81"
              "dm\x82"
              "r")},
      {"twenty characters leave no NUL", chars(U"ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQRST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.write(kFile, names_file(2, 2));
    s.open_editor("000", key::kF6);
    s.terminal.key(KeyEvent::of(KeyType::tab));
    for (const KeyEvent& k : c.keys) {
      s.terminal.key(k);
    }
    s.terminal.press(key::kF2);
    s.terminal.then([&] { EXPECT_EQ(name_at(s.terminal, 3, 1), c.bytes); });
    s.end_with_esc();
    const Bytes file = s.read(kFile);
    ASSERT_EQ(file.size(), 62u);
    EXPECT_EQ(std::string(file.begin() + 42, file.end()), c.bytes);
    EXPECT_EQ(get16(file, 0), 3);
  }
}

TEST(NamesEditor, RefusesABlankNewName) {
  Session s;
  s.write(kFile, names_file(2, 2));
  s.open_editor("000", key::kF6);
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad(kPleaseEnter, 80));
    EXPECT_EQ(number_at(s.terminal, 3, 1), "   ");
  });
  type_new_name(s, "   ");
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad(kPleaseEnter, 80)); });
  s.end_with_esc();
  EXPECT_EQ(s.read(kFile), names_file(2, 2));
  EXPECT_EQ(s.files.writes, 0);
}

TEST(NamesEditor, AMessageKeepsTheTypedNameAndAPageLoadDropsIt) {
  Session s;
  s.write(kFile, names_file(70, 70));
  s.open_editor("000", key::kF6);
  type_new_name(s, "Kept");
  s.terminal.press(key::kF7);  // "ALREADY ON FIRST PAGE": the name stays
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON FIRST PAGE", 80));
    EXPECT_EQ(new_name_of(s.terminal), pad("Kept", 20));
  });
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(new_name_of(s.terminal), std::string(20, ' ')); });
  type_new_name(s, "Lost");
  s.terminal.press(key::kF8);  // a page load blanks NEW NAME
  s.terminal.then([&] {
    EXPECT_EQ(number_at(s.terminal, 1, 1), " 3D");
    EXPECT_EQ(new_name_of(s.terminal), std::string(20, ' '));
  });
  s.terminal.type("001");  // back to page 1, a name typed in the same exchange
  s.terminal.type("Also lost");
  s.terminal.press(key::kF2);
  s.terminal.then([&] {
    EXPECT_EQ(number_at(s.terminal, 1, 1), "  1");
    EXPECT_EQ(new_name_of(s.terminal), std::string(20, ' '));
  });
  s.end_with_esc();
  const Bytes file = s.read(kFile);
  ASSERT_EQ(file.size(), 2u + 20 * 71);
  EXPECT_EQ(get16(file, 0), 71);
  EXPECT_EQ(std::string(file.begin() + 2 + 20 * 70, file.end()), stored("Kept"));
}

TEST(NamesEditor, MoreRecordsThanTheCount) {
  Session s;
  s.write(kFile, names_file(3, 5));
  s.open_editor("000", key::kF6);
  s.terminal.then([&] {
    EXPECT_EQ(number_at(s.terminal, 3, 1), "  3");
    EXPECT_EQ(number_at(s.terminal, 4, 1), "   ") << "the pages stop at the count";
    EXPECT_EQ(name_at(s.terminal, 4, 1), std::string(20, ' '));
  });
  s.terminal.press(key::kF12);
  s.terminal.type("names.txt");
  s.terminal.enter();
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("PRINTED", 80));
    const std::vector<std::string> lines = listing_lines(read_text(s.file("names.txt")));
    ASSERT_EQ(lines.size(), 5u) << "the listing goes by the file size";
    EXPECT_EQ(lines[0], "  1 NAME 1");
    EXPECT_EQ(lines[4], "  5 NAME 5");
  });
  type_new_name(s, "Over four");
  s.terminal.press(key::kF2);
  s.terminal.then([&] { EXPECT_EQ(name_at(s.terminal, 4, 1), stored("Over four")); });
  s.end_with_esc();
  Bytes expected = names_file(4, 5);
  put_text(expected, 62, stored("Over four"));
  EXPECT_EQ(s.read(kFile), expected);
}

TEST(NamesEditor, ACountLargerThanTheNamesPresentShowsBlanks) {
  Session s;
  s.write(kFile, names_file(10, 4));
  s.open_editor("000", key::kF6);
  s.terminal.then([&] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(name_at(t, 4, 1), stored("NAME 4"));
    EXPECT_EQ(number_at(t, 5, 1), "  5");
    EXPECT_EQ(name_at(t, 5, 1), std::string(20, ' '));
    EXPECT_EQ(number_at(t, 10, 1), "  A");
    EXPECT_EQ(number_at(t, 11, 1), "   ");
    EXPECT_EQ(message_of(t), std::string(80, ' '));
    EXPECT_EQ(s.files.reads, 1 + 4) << "the count and the names that are there";
  });
  s.end_with_esc();
  EXPECT_EQ(s.read(kFile), names_file(10, 4));
  EXPECT_EQ(s.files.writes, 0);
}

TEST(NamesEditor, AFileShorterThanItsHeaderIsAnEmptyList) {
  for (std::size_t size : {0u, 1u}) {
    SCOPED_TRACE(size);
    Session s;
    s.write(kFile, Bytes(size, 0x07));
    s.open_editor("000", key::kF6);
    s.terminal.then([&] {
      EXPECT_EQ(number_at(s.terminal, 1, 1), "   ");
      EXPECT_EQ(s.files.reads, 0);
    });
    s.terminal.press(key::kF8);
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON LAST PAGE", 80)); });
    type_new_name(s, "First");
    s.terminal.press(key::kF2);
    s.terminal.then([&] { EXPECT_EQ(name_at(s.terminal, 1, 1), stored("First")); });
    s.end_with_esc();
    Bytes expected = {0x01, 0x00};
    const Bytes name = bytes_of(stored("First"));
    expected.insert(expected.end(), name.begin(), name.end());
    EXPECT_EQ(s.read(kFile), expected);
  }
}

TEST(NamesEditor, AFullListTakesNoMoreNames) {
  struct Case {
    int count;
    int records;
    const char* message;  // line 25 after F2; the name is added when it says so
  };
  for (const Case& c : {Case{4094, 4094, "NAME FFF ADDED"},
                        {4095, 4095, "THE LIST IS FULL: COUNT 4095, 4095 NAMES AT MOST"},
                        {10003, 5, "THE LIST IS FULL: COUNT 10003, 4095 NAMES AT MOST"}}) {
    const bool added = std::string(c.message).ends_with("ADDED");
    SCOPED_TRACE(c.count);
    Session s;
    const Bytes before = names_file(c.count, c.records);
    s.write(kFile, before);
    s.open_editor("000", key::kF6);
    type_new_name(s, "One more");
    s.terminal.press(key::kF2);
    s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad(c.message, 80)); });
    s.end_with_esc();
    const Bytes after = s.read(kFile);
    if (!added) {
      EXPECT_EQ(after, before);
      continue;
    }
    ASSERT_EQ(after.size(), before.size() + 20);
    EXPECT_EQ(get16(after, 0), 4095);
    EXPECT_EQ(std::string(after.end() - 20, after.end()), stored("One more"));
  }
}

TEST(NamesEditor, PagesAndListingStopAtNameFFF) {
  Session s;
  s.write(kFile, names_file(4100, 4100));
  s.open_editor("000", key::kF6);
  s.terminal.type("FFF");
  s.terminal.enter();
  s.terminal.then([&] {
    EXPECT_EQ(number_at(s.terminal, 1, 1), "FF1");
    EXPECT_EQ(number_at(s.terminal, 15, 1), "FFF");
    EXPECT_EQ(name_at(s.terminal, 15, 1), stored("NAME 4095"));
    EXPECT_EQ(number_at(s.terminal, 16, 1), "   ");
    EXPECT_EQ(number_at(s.terminal, 1, 2), "   ");
  });
  s.terminal.press(key::kF8);
  s.terminal.then([&] { EXPECT_EQ(message_of(s.terminal), pad("ALREADY ON LAST PAGE", 80)); });
  s.terminal.press(key::kF12);
  s.terminal.type("names.txt");
  s.terminal.enter();
  s.terminal.then([&] {
    const std::vector<std::string> lines = listing_lines(read_text(s.file("names.txt")));
    ASSERT_EQ(lines.size(), 4095u);
    EXPECT_EQ(lines.back(), "FFF NAME 4095");
  });
  s.end_with_esc();
}

TEST(NamesEditor, CountsAboveNineThousandNineHundredNinetyNinePageByTheirLastFourDigits) {
  Session s;
  s.write(kFile, names_file(10003, 5));
  s.open_editor("000", key::kF6);
  s.terminal.then([&] {
    EXPECT_EQ(number_at(s.terminal, 3, 1), "  3");
    EXPECT_EQ(number_at(s.terminal, 4, 1), "   ");
  });
  s.end_with_esc();
}

TEST(NamesEditor, TheListingShowsNulBytesAsBlanksAndAccentsAsTheirCharacters) {
  Bytes file = names_file(2, 2);
  put_text(file, 22, stored("M\x94hren"));  // code page 437 0x94 is o with diaeresis
  Session s;
  s.write(kFile, file);
  s.open_editor("000", key::kF6);
  s.terminal.press(key::kF12);
  s.terminal.type("out.txt");
  s.terminal.enter();
  s.terminal.then([&] {
    EXPECT_EQ(message_of(s.terminal), pad("PRINTED", 80));
    EXPECT_EQ(read_text(s.file("out.txt")), "  1 NAME 1\r\n  2 M\u00f6hren\r\n");
    EXPECT_EQ(s.files.open_handles, 0);
  });
  s.end_with_esc();
}

TEST(NamesEditor, AMissingFileGoesBackToTheMenu) {
  Session s;
  s.open_editor("000", key::kF6);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(16, 27, 21), "Enter map number: 000");
    EXPECT_EQ(message_of(s.terminal), pad("CANNOT FIND FILE", 80));
  });
  s.terminal.press(key::kEsc);
  // Esc on the menu ends the program, but the status of the failed open is still what the run
  // returns.
  EXPECT_EQ(s.run(), ENOENT);
}

TEST(NamesEditor, TheNameIsWrittenBeforeTheCount) {
  Session s;
  s.write(kFile, names_file(1, 1));
  // The first write succeeds and the second fails, which stops the addition between its two steps.
  s.files.fail(Call::write, 2, 28);  // the new name, then the count's write
  s.open_editor("000", key::kF6);
  type_new_name(s, "Later");
  s.terminal.press(key::kF2);
  EXPECT_EQ(s.run(), 28);
  const Bytes after = s.read(kFile);
  ASSERT_EQ(after.size(), 42u);
  // The order matters for a run that breaks off here: the file has a name beyond its count, which
  // the pages do not show and the next addition writes over. The other order would leave a count
  // that includes a name not in the file.
  EXPECT_EQ(std::string(after.begin() + 22, after.end()), stored("Later"));
  EXPECT_EQ(get16(after, 0), 1) << "the count does not include the name yet";
}

TEST(NamesEditor, F3GoesBackAndTheNextVisitStartsAfresh) {
  Session s;
  s.write(kFile, names_file(100, 100));
  s.open_editor("000", key::kF6);
  s.terminal.press(key::kF8);
  s.terminal.press(key::kF3);
  s.terminal.press(key::kF6);
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(2, 9, 3), "000");
    EXPECT_EQ(number_at(s.terminal, 1, 1), "  1");
  });
  s.end_with_esc();
}

}  // namespace
}  // namespace kord::test
