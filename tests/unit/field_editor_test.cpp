// What each editing key does to the text of each kind of field, by the cursor's
// place: number fields keep every digit in its place, text fields close up.
#include "platform/screen/field_editor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "formats/number_text.h"
#include "support/project_docs.h"

namespace kord {
namespace {

struct Case {
  Kind kind;
  std::string_view text;  // the field's text before the key
  int cursor;             // the cursor's place in the field before the key
  bool insert_mode;
  KeyEvent key;
  std::string_view after;  // the text after the key
  int cursor_after;
};

constexpr KeyEvent kDelete = KeyEvent::of(KeyType::delete_char);
constexpr KeyEvent kBackspace = KeyEvent::of(KeyType::backspace);
constexpr KeyEvent typed(char32_t c) { return KeyEvent::character(c); }

constexpr Kind kHex = Kind::hexadecimal_input;
constexpr Kind kDecimal = Kind::numeric_input;
constexpr Kind kText = Kind::alphanumeric_input;
constexpr Kind kDigits = Kind::digits_input;

// One field, four wide for text and three for numbers, with a second field behind it
// so that the cursor can stand on every character of the first.
const Case kCases[] = {
    // Hexadecimal: the character goes, a blank takes its place, nothing moves.
    {kHex, " 4D", 1, false, kDelete, "  D", 1},
    {kHex, " 4D", 2, false, kDelete, " 4 ", 2},
    {kHex, "FFF", 0, false, kDelete, " FF", 0},
    {kHex, " 4E", 2, false, kBackspace, "  E", 1},  // End, Backspace: the 4 before the cursor
    {kHex, " 4E", 1, false, kBackspace, " 4E", 0},  // a blank stays a blank
    {kHex, "123", 2, false, kBackspace, "1 3", 1},
    {kHex, " 4E", 0, false, kBackspace, " 4E", 0},  // nothing before the first character
    {kHex, " 4D", 0, true, typed('a'), "A4D", 1},   // insert mode types over in a number
    {kHex, " 4D", 1, true, typed('7'), " 7D", 2},
    // Decimal: the same.
    {kDecimal, "123", 1, false, kDelete, "1 3", 1},
    {kDecimal, "123", 0, false, kDelete, " 23", 0},
    {kDecimal, "123", 3 - 1, false, kBackspace, "1 3", 1},
    {kDecimal, " 45", 2, false, kBackspace, "  5", 1},
    {kDecimal, "123", 1, true, typed('9'), "193", 2},
    {kDecimal, " 45", 0, true, typed('1'), "145", 1},
    // Digits of any character (the map number, owner and city cells): the same.
    {kDigits, "012", 1, false, kDelete, "0 2", 1},
    {kDigits, " 12", 2, false, kBackspace, "  2", 1},
    {kDigits, "012", 0, true, typed('5'), "512", 1},
    {kDigits, "012", 0, false, typed('x'), "x12", 1},
    // Text: the rest of the field closes the gap and a blank comes in at its end.
    {kText, "abcd", 1, false, kDelete, "acd ", 1},
    {kText, "abcd", 3, false, kDelete, "abc ", 3},
    {kText, "abcd", 2, false, kBackspace, "acd ", 1},
    {kText, "abcd", 0, false, kBackspace, "abcd", 0},
    {kText, "abcd", 1, true, typed('X'), "aXbc", 2},  // insert opens a gap, the last goes
    {kText, "abcd", 1, false, typed('X'), "aXcd", 2},
};

std::string kind_name(Kind kind) {
  switch (kind) {
    case Kind::hexadecimal_input:
      return "hexadecimal";
    case Kind::numeric_input:
      return "decimal";
    case Kind::alphanumeric_input:
      return "text";
    case Kind::digits_input:
      return "digits";
    case Kind::text:
    case Kind::output:
      break;
  }
  return "?";
}

TEST(FieldEditorKeys, EachKeyInEachKindOfField) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(kind_name(c.kind) + " \"" + std::string(c.text) + "\" at " + std::to_string(c.cursor) +
                 (c.insert_mode ? ", insert mode" : "") + ", key " +
                 std::to_string(static_cast<int>(c.key.type)));
    const int width = static_cast<int>(c.text.size());
    const std::array layout{
        Item{.line = 3, .column = 10, .width = width, .kind = c.kind},
        Item{.line = 3, .column = 20, .width = 2, .kind = Kind::alphanumeric_input},
    };
    ScreenRecord record(layout);
    record.mutable_text(0) = std::string(c.text);
    FieldEditor editor(layout, record);
    editor.set_insert_mode(c.insert_mode);
    for (int i = 0; i < c.cursor; ++i) {
      editor.handle(KeyEvent::of(KeyType::right));
    }
    ASSERT_EQ(editor.cursor_column(), 10 + c.cursor);
    const FieldEditor::Result result = editor.handle(c.key);
    EXPECT_EQ(record.text(0), c.after);
    EXPECT_EQ(editor.current_item(), 0u);
    EXPECT_EQ(editor.cursor_column(), 10 + c.cursor_after);
    EXPECT_EQ(result, c.after == c.text ? FieldEditor::Result::moved : FieldEditor::Result::changed);
    EXPECT_EQ(record.text(1), "  ") << "the other field is untouched";
  }
}

// The two hexadecimal edits that once moved a digit into another place now change
// only the digit that went: the icons 4D and 4E become D and E, not D0 and E0.
TEST(FieldEditorKeys, RemovingAHexadecimalDigitKeepsTheOthersInTheirPlaces) {
  struct Edit {
    std::string_view text;
    KeyType move;
    KeyType key;
    int stored;
  };
  for (const Edit& e : {Edit{" 4D", KeyType::right, KeyType::delete_char, 0xD},
                        Edit{" 4E", KeyType::end, KeyType::backspace, 0xE}}) {
    SCOPED_TRACE(e.text);
    const std::array layout{Item{.line = 3, .column = 10, .width = 3, .kind = Kind::hexadecimal_input}};
    ScreenRecord record(layout);
    record.mutable_text(0) = std::string(e.text);
    FieldEditor editor(layout, record);
    editor.handle(KeyEvent::of(e.move));
    editor.handle(KeyEvent::of(e.key));
    EXPECT_EQ(formats::parse_hex3(record.text(0)), e.stored) << record.text(0);
  }
}

// The README and the manual page say what Delete and Backspace do in each kind of
// field, as the table above has it.
TEST(FieldEditorKeys, ReadmeAndManualPageTellWhatDeleteAndBackspaceDoInEachKindOfField) {
  const std::string readme = test::read_doc("README.md");
  EXPECT_NE(
      readme.find("| Delete | blanks the character under the cursor; nothing moves | takes the character "
                  "under the cursor out; the rest moves left"),
      std::string::npos);
  EXPECT_NE(readme.find("| Backspace | steps left and blanks the character there; nothing moves | steps left "
                        "and takes the character there out; the rest moves left |"),
            std::string::npos);
  const std::string manual = test::read_doc("docs/kordedit.1");
  EXPECT_NE(
      manual.find(".B Delete\nin a number field blanks the character under the cursor and moves nothing; "
                  "in a\ntext field takes it out"),
      std::string::npos);
  EXPECT_NE(manual.find(".B Backspace\nsteps left, then does what Delete does"), std::string::npos);
}

}  // namespace
}  // namespace kord
