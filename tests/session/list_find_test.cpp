// Find by name in the names and equipment lists: Ctrl+W and Ctrl+F, the page of the
// entry found, its mark, the next one, going round, and no entry at all.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen/screen_record.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord::test {
namespace {

// A names file of `count` names from offset 2, 20 bytes each: "NAME <n>" but for the
// ones given.
Bytes names_file(int count, const std::vector<std::pair<int, std::string>>& names) {
  Bytes b(2 + 20 * static_cast<std::size_t>(count), 0);
  put16(b, 0, count);
  for (int n = 1; n <= count; ++n) {
    put_text(b, 2 + 20 * static_cast<std::size_t>(n - 1), "NAME " + std::to_string(n));
  }
  for (const auto& [n, name] : names) {
    put_text(b, 2 + 20 * static_cast<std::size_t>(n - 1), pad(name, 20));
  }
  return b;
}

void find(Session& s, int key_number, std::u32string text) {
  s.terminal.press(key_number);
  for (const char32_t c : text) {
    s.terminal.key(KeyEvent::character(c));
  }
  s.terminal.enter();
}

// The name of cell (row, column) of a names page, both from 1, and whether it is marked.
std::string name_at(const ScriptedTerminal& t, int row, int column) {
  return t.text_at(2 + row, 5 + 26 * (column - 1), 20);
}
bool marked(const ScriptedTerminal& t, int row, int column) {
  return t.attr_at(2 + row, 5 + 26 * (column - 1)) == Attr::message &&
         t.attr_at(2 + row, 24 + 26 * (column - 1)) == Attr::message;
}
std::string page_start(const ScriptedTerminal& t) { return t.text_at(3, 1, 3); }

TEST(ListFind, FindsPagesForwardMarksGoesRoundAndSaysWhenThereIsNone) {
  Session s;
  // Entry 100 is "K\x99LN": O with diaeresis is 0x99 in code page 437, its small
  // letter 0x94.
  s.write("MAPNAMES.STR", names_file(130, {{10, "Smolny"}, {75, "SMOLENSK"}, {100, "K\x99LN"}}));
  s.open_editor("000", key::kF6);
  s.terminal.press(key::kFind);
  s.terminal.then([&] { EXPECT_EQ(s.terminal.text_at(25, 1, 6), "FIND: "); });
  s.terminal.type("smol");
  s.terminal.enter();
  s.terminal.then([&] {
    EXPECT_EQ(page_start(s.terminal), "  1");
    EXPECT_TRUE(marked(s.terminal, 10, 1));
    EXPECT_FALSE(marked(s.terminal, 9, 1));
    EXPECT_EQ(s.terminal.line(25), std::string(80, ' '));
  });
  find(s, key::kFind, U"");  // the next one, on page 2
  s.terminal.then([&] {
    EXPECT_EQ(page_start(s.terminal), " 3D");
    EXPECT_EQ(name_at(s.terminal, 15, 1), pad("SMOLENSK", 20));
    EXPECT_TRUE(marked(s.terminal, 15, 1));
    EXPECT_EQ(s.terminal.line(25), std::string(80, ' '));
  });
  find(s, key::kFind, U"");  // round past the last entry to entry 10
  s.terminal.then([&] {
    EXPECT_EQ(page_start(s.terminal), "  1");
    EXPECT_TRUE(marked(s.terminal, 10, 1));
    EXPECT_EQ(s.terminal.line(25), pad("SEARCH WRAPPED", 80));
  });
  find(s, key::kFind, U"SMOLENSKY");
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.line(25), pad("NOT FOUND", 80));
    EXPECT_EQ(page_start(s.terminal), "  1");
  });
  find(s, key::kFind, U"k\u00F6ln");  // typed in small letters
  s.terminal.then([&] {
    EXPECT_EQ(page_start(s.terminal), " 3D");
    EXPECT_EQ(name_at(s.terminal, 20, 2), pad("K\x99LN", 20));
    EXPECT_TRUE(marked(s.terminal, 20, 2));
  });
  s.terminal.press(key::kF7);  // another page: no mark
  s.terminal.then([&] { EXPECT_FALSE(marked(s.terminal, 10, 1)); });
  s.end_with_esc();
}

TEST(ListFind, TheFirstSearchStartsAfterThePagesFirstEntryAndEscAsksNothing) {
  Session s;
  s.write("MAPNAMES.STR", names_file(70, {{1, "RIGA"}, {65, "RIGA"}}));
  s.open_editor("000", key::kF6);
  find(s, key::kFind, U"riga");  // entry 1 is the page's first: the search starts after it
  s.terminal.then([&] {
    EXPECT_EQ(page_start(s.terminal), " 3D");
    EXPECT_TRUE(marked(s.terminal, 5, 1));
  });
  s.terminal.press(key::kFind);
  s.terminal.type("X");
  s.terminal.press(key::kEsc);  // the question withdrawn: the program goes on
  s.terminal.then([&] {
    EXPECT_EQ(page_start(s.terminal), " 3D");
    EXPECT_EQ(s.terminal.line(25), std::string(80, ' '));
  });
  s.terminal.press(key::kF3);
  s.end_with_esc();
}

TEST(ListFind, FindsAnEquipmentTypeByName) {
  Session s;
  // Entry n is "TYPE <n>" behind a 2-byte header, 50 bytes each.
  Bytes b(2 + 50 * 45, 0);
  for (int n = 1; n <= 45; ++n) {
    put_text(b, 2 + 50 * static_cast<std::size_t>(n - 1), pad("TYPE " + std::to_string(n), 20));
  }
  put_text(b, 2 + 50 * 41, pad("Tiger II", 20));  // entry 42
  s.write("KORDEQUP.EQP", b);
  s.open_editor("000", key::kF5);
  find(s, key::kFind, U"TIGER");
  s.terminal.then([&] {
    EXPECT_EQ(s.terminal.text_at(4, 1, 3), " 29");  // page 3: entries 41 to 45
    EXPECT_EQ(s.terminal.text_at(5, 5, 20), pad("Tiger II", 20));
    EXPECT_EQ(s.terminal.attr_at(5, 5), Attr::message);
    EXPECT_EQ(s.terminal.attr_at(4, 5), Attr::frame);
  });
  s.end_with_esc();
}

}  // namespace
}  // namespace kord::test
