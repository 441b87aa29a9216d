// Field editing, the numeric forms and the enabled keys, on the scripted terminal.
#include "platform/screen/screen_service.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/text/cp437.h"
#include "platform/screen/layout.h"
#include "platform/screen/scripted_terminal.h"

namespace kord {
namespace {

// Two fields on line 3, one on line 5, one numeric on line 7.
constexpr std::array kForm{
    Item{.line = 1, .column = 1, .width = 5, .kind = Kind::text, .text = "FORM:"},
    Item{.line = 3, .column = 10, .width = 3, .kind = Kind::alphanumeric_input},
    Item{.line = 3, .column = 20, .width = 4, .kind = Kind::alphanumeric_input},
    Item{.line = 5, .column = 18, .width = 3, .kind = Kind::alphanumeric_input},
    Item{.line = 7, .column = 2, .width = 2, .kind = Kind::numeric_input, .form = Form::blank_when_zero},
    Item{.line = 25, .column = 1, .width = 80, .kind = Kind::output, .attr = Attr::message},
};
// A field placed outside the screen stops the build here, before a test could fail in a confusing
// way.
static_assert(fits_screen(kForm));

// Record fields are numbered like the items of the form, labels included: 0 is the "FORM:" label,
// 1 to 3 are the alphanumeric fields, 4 the numeric one and 5 the message line. The terminal is
// declared before the screen that refers to it, so it is built first and destroyed last.
struct Fixture {
  ScriptedTerminal terminal;
  ScreenService screen{terminal};
  ScreenRecord record{kForm};
  Fixture() { screen.enable_function_keys(0, 10); }
  // The accept plays the queued keys until one of them ends it, so a test must queue its whole
  // script, with the closing Enter or function key, before calling this.
  void accept() {
    screen.display_screen(kForm, record);
    screen.accept_screen(kForm, record);
  }
};

TEST(FieldEditing, TypingOverwritesAndMovesOnToTheNextField) {
  Fixture f;
  f.record.set_text(1, "xyz");
  // A step given to then runs when the script reaches it during the accept, so it sees the screen
  // between two keys, not the final state.
  f.terminal.then([&] {
    EXPECT_EQ(f.terminal.cursor_line(), 3);
    EXPECT_EQ(f.terminal.cursor_column(), 10);
  });
  f.terminal.type("ab");
  f.terminal.then([&] { EXPECT_EQ(f.terminal.text_at(3, 10, 3), "abz"); });
  // The c fills column 12, the last of the field, and the cursor moves on to column 20. The d and
  // e go there and leave it at 22.
  f.terminal.type("cde");
  f.terminal.then([&] { EXPECT_EQ(f.terminal.cursor_column(), 22); });
  f.terminal.enter();
  f.accept();
  EXPECT_EQ(f.record.text(1), "abc");
  EXPECT_EQ(f.record.text(2), "de  ");
  EXPECT_EQ(f.screen.last_key().key_class, KeyClass::normal);
}

TEST(FieldEditing, TypingPastTheLastFieldStaysThereInsteadOfOverwritingTheFirst) {
  Fixture f;
  f.record.set_text(1, "abc");
  f.terminal.key(KeyEvent::of(KeyType::back_tab));  // the last field: numeric, two wide
  // The 1 and 2 fill the field. The 3 finds no room and beeps, where moving on would wrap round to
  // the first field and overwrite its "abc".
  f.terminal.type("123");
  f.terminal.then([&] {
    EXPECT_EQ(f.terminal.text_at(7, 2, 2), "12");
    EXPECT_EQ(f.terminal.cursor_column(), 4) << "just past the field";
    EXPECT_EQ(f.terminal.beeps(), 1);
  });
  f.terminal.key(KeyEvent::of(KeyType::delete_char));  // nothing under the cursor there
  // From just past the end, the backspace removes the 2 and the 9 takes its place, which gives
  // "19".
  f.terminal.key(KeyEvent::of(KeyType::backspace));    // takes the last character
  f.terminal.type("9");
  f.terminal.enter();
  f.accept();
  EXPECT_EQ(f.record.text(4), "19");
  EXPECT_EQ(f.record.text(1), "abc") << "the first field is untouched";
}

TEST(FieldEditing, TabAndShiftTabWrapAroundTheFields) {
  Fixture f;
  f.terminal.key(KeyEvent::of(KeyType::back_tab));
  // One digit does not fill the field of two, so the cursor is still inside it and the tab below
  // does the wrapping.
  f.terminal.type("9");                        // the last field is numeric
  f.terminal.key(KeyEvent::of(KeyType::tab));  // the numeric field moved on after its end? no: wraps
  f.terminal.type("Q");
  f.terminal.enter();
  f.accept();
  EXPECT_EQ(f.record.text(4), " 9") << "typed as \"9 \", shown in its number form";
  EXPECT_EQ(f.record.text(1), "Q  ");
}

TEST(FieldEditing, NumericFieldsTakeDigitsOnlyAndBeepOtherwise) {
  Fixture f;
  f.terminal.key(KeyEvent::of(KeyType::back_tab));
  // The a and the minus sign beep and leave the cursor where it is, so the 4 and the 2 end up side
  // by side.
  f.terminal.type("a4-2");
  f.terminal.enter();
  f.accept();
  EXPECT_EQ(f.record.text(4), "42");
  EXPECT_EQ(f.terminal.beeps(), 2);
}

TEST(FieldEditing, ArrowsMoveThroughCharactersAndToTheNearestFieldAboveOrBelow) {
  Fixture f;
  // The cursor goes from column 10 over 11 and 12 to the next field at 20, as right has no
  // position past the end of a field.
  f.terminal.key(KeyEvent::of(KeyType::right));
  f.terminal.key(KeyEvent::of(KeyType::right));
  f.terminal.key(KeyEvent::of(KeyType::right));  // past the end: the next field
  f.terminal.then([&] { EXPECT_EQ(f.terminal.cursor_column(), 20); });
  f.terminal.key(KeyEvent::of(KeyType::left));  // back to the last character of the first
  f.terminal.then([&] { EXPECT_EQ(f.terminal.cursor_column(), 12); });
  f.terminal.key(KeyEvent::of(KeyType::down));  // line 5: the one field there, at its nearest column
  f.terminal.then([&] {
    EXPECT_EQ(f.terminal.cursor_line(), 5);
    EXPECT_EQ(f.terminal.cursor_column(), 18);
  });
  // Column 18 is two away from the field that starts at 20 and six away from the one that ends at
  // 12, so up goes to the former.
  f.terminal.key(KeyEvent::of(KeyType::up));  // the field of line 3 nearest to column 18
  f.terminal.key(KeyEvent::of(KeyType::up));  // nothing above line 3: stays
  f.terminal.then([&] {
    EXPECT_EQ(f.terminal.cursor_line(), 3);
    EXPECT_EQ(f.terminal.cursor_column(), 20);
  });
  f.terminal.enter();
  f.accept();
}

TEST(FieldEditing, HomeEndBackspaceDeleteAndInsert) {
  Fixture f;
  f.record.set_text(2, "abcd");
  // The two rights after this tab put the cursor on the c, and backspace takes the character
  // before it.
  f.terminal.key(KeyEvent::of(KeyType::tab));
  f.terminal.key(KeyEvent::of(KeyType::right));
  f.terminal.key(KeyEvent::of(KeyType::right));
  f.terminal.key(KeyEvent::of(KeyType::backspace));  // removes b, closes the gap
  f.terminal.then([&] { EXPECT_EQ(f.terminal.text_at(3, 20, 4), "acd "); });
  f.terminal.key(KeyEvent::of(KeyType::home));
  f.terminal.key(KeyEvent::of(KeyType::delete_char));
  f.terminal.then([&] { EXPECT_EQ(f.terminal.text_at(3, 20, 4), "cd  "); });
  f.terminal.key(KeyEvent::of(KeyType::insert));
  f.terminal.type("X");
  f.terminal.then([&] { EXPECT_EQ(f.terminal.text_at(3, 20, 4), "Xcd "); });
  // The cursor stands on the c, just behind the inserted X, so this delete leaves "Xd  ". Insert
  // mode stays on until the key is pressed again, and the "!" then overwrites the last blank.
  f.terminal.key(KeyEvent::of(KeyType::delete_char));  // "cd  ": two blanks at the end now
  f.terminal.key(KeyEvent::of(KeyType::end));          // the last character of the field
  f.terminal.key(KeyEvent::of(KeyType::insert));       // back to overwriting
  f.terminal.type("!");
  f.terminal.enter();
  f.accept();
  EXPECT_EQ(f.record.text(2), "Xd !");
}

TEST(FieldEditing, NonAsciiCharactersAreStoredInTheCodePageOrRefused) {
  Fixture f;
  // The field holds one byte per character, so the character is converted as it is typed. A
  // refused one beeps and takes no place: the Ä lands directly behind the é.
  f.terminal.key(KeyEvent::character(U'\u00E9'));  // é is 0x82
  f.terminal.key(KeyEvent::character(U'\u20AC'));  // the euro sign is not in the code page
  f.terminal.key(KeyEvent::character(U'\u00C4'));  // Ä is 0x8E
  f.terminal.enter();
  f.accept();
  EXPECT_EQ(f.record.text(1), "\x82\x8E ");
  EXPECT_EQ(f.terminal.beeps(), 1);
}

TEST(FieldEditing, OnlyEnterAndEnabledFunctionKeysEndAnAccept) {
  Fixture f;
  // These three keys neither end the accept nor change a field. The empty script at the end shows
  // that the accept went on to F7 and did not stop earlier.
  f.terminal.press(key::kF11);  // F11 is not enabled here
  f.terminal.key(KeyEvent::of(KeyType::page_down));
  f.terminal.key(KeyEvent::of(KeyType::ignored));
  f.terminal.press(key::kF7);
  f.accept();
  EXPECT_EQ(f.screen.last_key().key_class, KeyClass::function);
  EXPECT_EQ(f.screen.last_key().number, 7);
  EXPECT_EQ(f.terminal.keys_left(), 0u);
}

TEST(FieldEditing, KeyAliasesActAsFunctionKeys) {
  Fixture f;
  // An alias counts as the function key it names, so 18 has to be enabled here for page down to
  // end the accept.
  f.screen.enable_function_keys(17, 2);
  const std::array aliases{ScreenService::KeyAlias{KeyType::page_down, 18}};
  f.screen.set_key_aliases(aliases);
  f.terminal.key(KeyEvent::of(KeyType::page_down));
  f.accept();
  EXPECT_EQ(f.screen.last_key().number, 18);
}

// A hexadecimal field, an alphanumeric one, and a numeric field of each form.
constexpr std::array kKindsForm{
    Item{.line = 3, .column = 10, .width = 3, .kind = Kind::hexadecimal_input},
    Item{.line = 3, .column = 20, .width = 3, .kind = Kind::alphanumeric_input},
    Item{.line = 5, .column = 10, .width = 4, .kind = Kind::numeric_input, .form = Form::zero_suppressed},
    Item{.line = 5, .column = 20, .width = 2, .kind = Kind::numeric_input, .form = Form::blank_when_zero},
};
static_assert(fits_screen(kKindsForm));

// This form has no label, so record field 0 is already an input, the hexadecimal one.
struct KindsFixture {
  ScriptedTerminal terminal;
  ScreenService screen{terminal};
  ScreenRecord record{kKindsForm};
  KindsFixture() { screen.enable_function_keys(0, 10); }
  void accept() {
    screen.display_screen(kKindsForm, record);
    screen.accept_screen(kKindsForm, record);
  }
};

TEST(FieldEditing, HexadecimalFieldsTakeBlanksDigitsAndAToFAndStoreCapitals) {
  struct Case {
    std::u32string typed;
    const char* shown;  // at once, before the accept ends
    int beeps;
  };
  // Each refused character beeps once and leaves no gap: of "g0z" the 0 alone remains, in the
  // first column. Small letters become capitals, and a typed blank is kept where it is, as in "0
  // 9".
  for (const Case& c :
       {Case{U"7d", "7D ", 0}, Case{U"1a3", "1A3", 0}, Case{U" 1e", " 1E", 0}, Case{U"FfA", "FFA", 0},
        Case{U"g0z", "0  ", 2}, Case{U"-1.", "1  ", 2}, Case{U"xéG", "   ", 3}, Case{U"0 9", "0 9", 0}}) {
    KindsFixture f;
    for (char32_t ch : c.typed) {
      f.terminal.key(KeyEvent::character(ch));
    }
    // This looks at the terminal before Enter, which shows that the capitals appear while typing
    // and are not made when the accept ends.
    f.terminal.then([&] { EXPECT_EQ(f.terminal.text_at(3, 10, 3), c.shown); });
    f.terminal.enter();
    f.accept();
    EXPECT_EQ(f.record.text(0), c.shown);
    EXPECT_EQ(f.terminal.beeps(), c.beeps);
  }
}

TEST(FieldEditing, AnAcceptLeavesNumericFieldsInTheirNumberForm) {
  struct Case {
    std::size_t field;
    const char* before;
    const char* typed;
    const char* while_typing;
    const char* after;
  };
  // The number form is applied when the accept ends, not per key: "0300" stays as typed until then
  // and becomes " 300". A zero turns into "   0" or into blanks, depending on the form of the
  // field. An alphanumeric "0bc" and a hexadecimal "07 " stay as they are.
  for (const Case& c :
       {Case{2, "   5", "0300", "0300", " 300"}, Case{2, "  12", "0000", "0000", "   0"},
        Case{3, " 7", "07", "07", " 7"}, Case{3, " 7", "00", "00", "  "}, Case{3, "  ", "5", "5 ", " 5"},
        // Only numeric fields have a number form.
        Case{1, "abc", "0", "0bc", "0bc"}, Case{0, "   ", "07", "07 ", "07 "}}) {
    SCOPED_TRACE(c.typed);
    KindsFixture f;
    f.record.set_text(c.field, c.before);
    // The items are all inputs, so the index of a field is also the number of tabs that lead to it
    // from the first.
    for (std::size_t i = 0; i < c.field; ++i) {
      f.terminal.key(KeyEvent::of(KeyType::tab));
    }
    f.terminal.type(c.typed);
    const Item& item = kKindsForm[c.field];
    f.terminal.then(
        [&] { EXPECT_EQ(f.terminal.text_at(item.line, item.column, item.width), c.while_typing); });
    f.terminal.enter();
    f.accept();
    EXPECT_EQ(f.record.text(c.field), c.after);
    // A second accept with nothing typed draws the record again, so the terminal must now show the
    // stored form.
    f.terminal.enter();
    f.accept();
    EXPECT_EQ(f.terminal.text_at(item.line, item.column, item.width), c.after) << "shown so again";
  }
}

TEST(FieldEditing, AFieldIsEditedWhenAnAcceptChangedItsTextUntilTheProgramSetsItAgain) {
  KindsFixture f;
  f.record.set_text(0, " 1A");
  f.record.set_number(2, 7);
  f.record.set_number(3, 7);
  // Three characters fill the field and move the cursor on to the alphanumeric one, so a single
  // tab then reaches field 2.
  f.terminal.type(" 1a");                      // the same text again: not edited
  f.terminal.key(KeyEvent::of(KeyType::tab));  // the alphanumeric field is left alone
  f.terminal.type("0007");                     // shows as "   7" again, but was typed
  f.terminal.enter();
  f.accept();
  EXPECT_FALSE(f.record.edited(0));
  EXPECT_FALSE(f.record.edited(1));
  // The typed "0007" counts as a change against "   7" although the number form brings back the
  // same text, so the mark can't be found by comparing the final texts.
  EXPECT_TRUE(f.record.edited(2));
  EXPECT_EQ(f.record.text(2), "   7");
  EXPECT_FALSE(f.record.edited(3));
  f.terminal.enter();  // a later accept that changes nothing keeps the marks
  f.accept();
  EXPECT_TRUE(f.record.edited(2));
  // A value set by the program clears the mark, as it is no longer what the user typed. Setting a
  // text does the same further down.
  f.record.set_number(2, 9);
  EXPECT_FALSE(f.record.edited(2));
  f.terminal.key(KeyEvent::of(KeyType::back_tab));
  // The field showed " 7" and the 8 overwrites its blank, so it now holds 87 and counts as edited.
  f.terminal.type("8");
  f.terminal.enter();
  f.accept();
  EXPECT_TRUE(f.record.edited(3));
  f.record.set_text(3, " 8");
  EXPECT_FALSE(f.record.edited(3));
}

TEST(ScreenDisplay, DrawsItemsInOrderWithTheirAttributes) {
  Fixture f;
  // Field 4 is blank when zero, so this number draws as two blanks and not as a 0.
  f.record.set_number(4, 0);
  f.record.set_text(5, "HELLO");
  f.screen.display_screen(kForm, f.record);
  EXPECT_EQ(f.terminal.text_at(1, 1, 6), "FORM: ");
  EXPECT_EQ(f.terminal.text_at(7, 2, 2), "  ");
  // Input fields get the input attribute and the label the normal one without naming it. The
  // message line states its own.
  EXPECT_EQ(f.terminal.attr_at(3, 10), Attr::input);
  EXPECT_EQ(f.terminal.attr_at(25, 1), Attr::message);
  EXPECT_EQ(f.terminal.attr_at(1, 1), Attr::normal);
  EXPECT_EQ(f.terminal.line(25).substr(0, 6), "HELLO ");
}

TEST(ScreenDisplay, TooSmallATerminalShowsANoticeUntilItGrows) {
  Fixture f;
  f.terminal.set_size({24, 79});
  f.terminal.then([&] {
    EXPECT_EQ(f.terminal.text_at(1, 1, 45), "TERMINAL TOO SMALL: NEED 80 X 25, NOW 79 X 24");
    // The notice stands out; the rest of the terminal is blank in the normal
    // attribute, not a block of the message attribute.
    EXPECT_EQ(f.terminal.attr_at(1, 1), Attr::message);
    // The notice is 45 characters long, so its attribute has to end at column 45.
    EXPECT_EQ(f.terminal.attr_at(1, 45), Attr::message);
    EXPECT_EQ(f.terminal.attr_at(1, 46), Attr::normal);
    EXPECT_EQ(f.terminal.attr_at(2, 1), Attr::normal);
    EXPECT_EQ(f.terminal.attr_at(24, 79), Attr::normal);
    // The terminal grows inside this step, while the notice is up. The resize key that follows
    // lets the service draw the form again.
    f.terminal.set_size({25, 80});
  });
  f.terminal.key(KeyEvent::of(KeyType::resize));
  f.terminal.then([&] {
    EXPECT_EQ(f.terminal.text_at(1, 1, 5), "FORM:");
    EXPECT_EQ(f.terminal.cursor_line(), 3) << "the cursor is back in the first field";
    EXPECT_EQ(f.terminal.cursor_column(), 10);
  });
  f.terminal.enter();
  f.accept();
}

// A window narrower than the notice gets the longest form that fits, which still
// says what size the screen needs.
TEST(ScreenDisplay, ANarrowWindowGetsAShortNoticeThatStillNamesTheSize) {
  struct Case {
    int columns;
    const char* notice;
  };
  for (const Case& c : {
           Case{79, "TERMINAL TOO SMALL: NEED 80 X 25, NOW 79 X 24"},
           Case{45, "TERMINAL TOO SMALL: NEED 80 X 25, NOW 45 X 24"},
           Case{44, "TOO SMALL: NEED 80 X 25, NOW 44 X 24"},
           Case{35, "TOO SMALL: NEED 80 X 25"},
           Case{22, "TOO SMALL: 80 X 25"},
           Case{17, "NEED 80 X 25"},
           Case{10, "80 X 25"},
           Case{6, "80X25"},
           Case{3, "80X"},
       }) {
    SCOPED_TRACE(c.columns);
    ScriptedTerminal terminal;
    terminal.set_size({24, c.columns});
    ScreenService screen(terminal);
    ScreenRecord record(kForm);
    screen.display_screen(kForm, record);
    const std::string notice = c.notice;
    EXPECT_EQ(terminal.text_at(1, 1, static_cast<int>(notice.size())), notice);
    EXPECT_LE(static_cast<int>(notice.size()), c.columns);
    if (static_cast<int>(notice.size()) < c.columns) {
      EXPECT_EQ(terminal.attr_at(1, static_cast<int>(notice.size()) + 1), Attr::normal) << "nothing after it";
    }
  }
}

TEST(NumberForms, ShowTheMagnitudeAndTheLastDigits) {
  struct Case {
    std::int64_t value;
    int width;
    Form form;
    const char* text;
  };
  // The sign is dropped, the value is cut to its last digits, and then the form decides about
  // zeros. So 100 in two digits is blank when zero is blank, 1005 in three shows as "  5", and
  // -32768 in four as "2768".
  for (const Case& c : {Case{0, 2, Form::zero_suppressed, " 0"},
                        {0, 2, Form::blank_when_zero, "  "},
                        {120, 2, Form::zero_suppressed, "20"},
                        {-5, 2, Form::blank_when_zero, " 5"},
                        {100, 2, Form::blank_when_zero, "  "},
                        {100, 2, Form::zero_suppressed, " 0"},
                        {1234, 3, Form::zero_suppressed, "234"},
                        {1005, 3, Form::zero_suppressed, "  5"},
                        {7, 3, Form::zero_suppressed, "  7"},
                        {65535, 5, Form::zero_suppressed, "65535"},
                        {-32768, 4, Form::zero_suppressed, "2768"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(format_number(c.value, c.width, c.form), c.text);
  }
  // Blanks are skipped wherever they stand, so digits on both sides of one join into a single
  // number, and a blank field counts as 0.
  EXPECT_EQ(parse_number(" 1 2"), 12);
  EXPECT_EQ(parse_number("   "), 0);
}

TEST(Console, PromptsAndReadsALineCutToItsWidth) {
  ScriptedTerminal terminal;
  ScreenService screen(terminal);
  screen.clear_screen();
  screen.console_write(" ", true);
  screen.console_write("NAME?", true);
  terminal.type("abcdef");
  terminal.key(KeyEvent::of(KeyType::backspace));
  terminal.type("XY");
  // Five characters fit, so the f beeps. The backspace takes the e, the X replaces it, and the Y
  // finds the line full again.
  terminal.then([&] { EXPECT_EQ(terminal.text_at(3, 1, 5), "abcdX"); });
  terminal.enter();
  EXPECT_EQ(screen.console_read_line(5), "abcdX");
  EXPECT_EQ(terminal.text_at(2, 1, 5), "NAME?");
  EXPECT_EQ(terminal.beeps(), 2);  // the f and the Y beyond the width
}

TEST(CodePage437, MapsEveryByteToOneCharacterAndBack) {
  // Byte 0x00 shows as a blank like 0x20, so it has no way back of its own. The round trip below
  // therefore starts at 0x20.
  EXPECT_EQ(cp437_to_unicode(0x00), U' ');
  EXPECT_EQ(cp437_to_unicode(0x01), U'\u263A');
  EXPECT_EQ(cp437_to_unicode(0x7F), U'\u2302');
  EXPECT_EQ(cp437_to_unicode(0xB3), U'\u2502');
  EXPECT_EQ(cp437_to_unicode(0xDA), U'\u250C');
  EXPECT_EQ(cp437_to_unicode(0xE1), U'\u00DF');
  EXPECT_EQ(cp437_to_unicode(0xFF), U'\u00A0');
  for (int b = 0x20; b < 0x100; ++b) {
    if (b == 0x7F) {
      continue;  // the house glyph shows the DEL byte, which is never typed
    }
    ASSERT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(b))), b) << b;
  }
  // A control character such as the newline has no byte to be stored as, and the result is empty,
  // not a substitute character.
  EXPECT_FALSE(unicode_to_cp437(U'\n'));
  EXPECT_EQ(cp437_to_utf8("\x82t\xE9"), "\u00E9t\u0398");
}

TEST(ScreenTable, FieldsOfALineMustNotShareAColumnWhileTextMayLieUnderThem) {
  const auto field = [](int line, int column, int width) {
    return Item{.line = line, .column = column, .width = width, .kind = Kind::numeric_input};
  };
  struct Case {
    const char* what;
    std::array<Item, 2> items;
    bool apart;
  };
  const Case cases[] = {
      {"side by side", {field(4, 16, 2), field(4, 18, 2)}, true},
      {"one column over", {field(4, 16, 3), field(4, 18, 2)}, false},
      {"one inside the other", {field(4, 16, 5), field(4, 17, 1)}, false},
      {"the same columns on two lines", {field(4, 16, 2), field(5, 16, 2)}, true},
      {"a label under a field",
       {Item{.line = 4, .column = 5, .width = 20, .text = "Turns :"}, field(4, 16, 2)},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(items_apart(c.items), c.apart);
    const std::array swapped{c.items[1], c.items[0]};
    EXPECT_EQ(items_apart(swapped), c.apart);
  }
}

}  // namespace
}  // namespace kord
