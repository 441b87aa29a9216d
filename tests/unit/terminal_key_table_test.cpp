// The key table: unambiguous in each reading, complete for every command key, and
// the same in the manual page and the README; where an unknown sequence ends.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/screen/key_sequences.h"
#include "support/project_docs.h"

namespace kord {
namespace {

constexpr int kCommandKeys[] = {key::kF1,      key::kF2,      key::kF3,      key::kF4,
                                key::kF5,      key::kF6,      key::kF7,      key::kF8,
                                key::kF9,      key::kF11,     key::kF12,     key::kShiftF4,
                                key::kShiftF5, key::kShiftF6, key::kShiftF7, key::kShiftF8};

TEST(KeyTable, EachReadingGivesEveryCommandKeyAndNoBytesTwice) {
  for (Reading reading : {Reading::usual, Reading::apple}) {
    SCOPED_TRACE(static_cast<int>(reading));
    std::set<std::string_view> bytes;
    std::set<int> keys;
    for (const KeySequence& row : kKeySequences) {
      EXPECT_FALSE(row.terminals.empty()) << row.bytes.substr(1);
      ASSERT_GE(row.bytes.size(), 3u);
      EXPECT_EQ(row.bytes[0], '\x1b');
      if (holds(row.reading, reading)) {
        EXPECT_TRUE(bytes.insert(row.bytes).second) << "twice: " << row.bytes.substr(1);
        keys.insert(row.key_number);
      }
    }
    for (int key : kCommandKeys) {
      EXPECT_TRUE(keys.contains(key)) << key_name(key);
    }
  }
}

// The editing keys have their rows beside the command keys': each key in every family's
// forms, and no bytes that the command keys or another editing row already take.
TEST(KeyTable, EditingRowsGiveEveryEditingKeyAndTakeNoBytesOfAnother) {
  std::set<std::string_view> bytes;
  for (const KeySequence& row : kKeySequences) {
    bytes.insert(row.bytes);
  }
  std::map<KeyType, int> rows;
  for (const EditingSequence& row : kEditingSequences) {
    SCOPED_TRACE(row.bytes.substr(1));
    EXPECT_FALSE(row.terminals.empty());
    ASSERT_GE(row.bytes.size(), 3u);
    EXPECT_EQ(row.bytes[0], '\x1b');
    EXPECT_TRUE(bytes.insert(row.bytes).second) << "twice";
    ++rows[row.key];
  }
  // Arrows in two modes; Home and End in the xterm forms of both modes, rxvt's and
  // the VT220 form; the rest one form everywhere.
  const std::map<KeyType, int> expected = {
      {KeyType::up, 2},      {KeyType::down, 2},      {KeyType::left, 2},     {KeyType::right, 2},
      {KeyType::home, 4},    {KeyType::end, 4},       {KeyType::insert, 1},   {KeyType::delete_char, 1},
      {KeyType::page_up, 1}, {KeyType::page_down, 1}, {KeyType::back_tab, 1},
  };
  EXPECT_EQ(rows, expected);
}

TEST(KeyTable, EveryCommandKeyHasOneSecondKey) {
  std::set<char> chords;
  for (int key : kCommandKeys) {
    int seconds = 0;
    for (const SecondKey& second : kSecondKeys) {
      seconds += second.key_number == key ? 1 : 0;
      chords.insert(second.chord);
    }
    EXPECT_EQ(seconds, 1) << key_name(key);
  }
  EXPECT_EQ(chords.size(), kSecondKeys.size());
}

TEST(KeyTable, MacosTerminalIsKnownByTermOrProgram) {
  EXPECT_EQ(reading_for("nsterm", ""), Reading::apple);
  EXPECT_EQ(reading_for("nsterm-256color", ""), Reading::apple);
  EXPECT_EQ(reading_for("xterm-256color", "Apple_Terminal"), Reading::apple);
  EXPECT_EQ(reading_for("xterm-256color", "tmux"), Reading::usual);
  EXPECT_EQ(reading_for("linux", ""), Reading::usual);
  EXPECT_EQ(reading_for("", ""), Reading::usual);
}

// Feeds the characters after an Esc and tells how many the sequence took, and
// whether the one after it was handed back.
struct Skipped {
  std::size_t taken;
  bool handed_back;
  friend bool operator==(const Skipped&, const Skipped&) = default;
};

Skipped skip(std::u32string_view after_esc) {
  SequenceSkipper skipper;
  for (std::size_t i = 0; i < after_esc.size(); ++i) {
    switch (skipper.feed(after_esc[i])) {
      case SequenceSkipper::Step::last:
        return {i + 1, false};
      case SequenceSkipper::Step::not_part:
        return {i, true};
      case SequenceSkipper::Step::more:
        break;
    }
  }
  return {after_esc.size(), false};
}

TEST(SequenceSkipper, EndsEachKindOfSequenceAtItsLastCharacter) {
  struct Case {
    std::u32string_view after_esc;
    Skipped expected;
  };
  const Case cases[] = {
      {U"[99~z", {4, false}},       // CSI with a parameter
      {U"[1;5Pz", {5, false}},      // CSI with two
      {U"[?1;2cz", {6, false}},     // a private CSI answer
      {U"[<0;12;5Mz", {9, false}},  // SGR mouse press
      {U"[<0;12;5mz", {9, false}},  // and release
      {U"[M !!z", {5, false}},      // X10 mouse: three bytes after M
      {U"[M~~~z", {5, false}},
      {U"[M\r", {2, true}},      // a report cut short: the Enter is the next key      // whatever they are
      {U"[[Zz", {3, false}},     // Linux console style
      {U"O2Sz", {3, false}},     // SS3 with a parameter
      {U"Oxz", {2, false}},      // SS3
      {U"xz", {1, false}},       // Alt+x
      {U"\u00e9z", {1, false}},  // Alt+e acute
      {U"\x1b[Az", {3, false}},  // Esc Esc [ A
      {U"[1\rz", {2, true}},     // broken off: the Enter is the next key
      {U"[1;2\x1b", {4, true}},  // a new Esc is not part of it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.after_esc.begin(), c.after_esc.end()));
    EXPECT_EQ(skip(c.after_esc), c.expected);
  }
}

TEST(SequenceSkipper, AKeyDecodedInsideIsAMouseByteOrTheNextKey) {
  SequenceSkipper mouse;
  ASSERT_EQ(mouse.feed(U'['), SequenceSkipper::Step::more);
  ASSERT_EQ(mouse.feed(U'M'), SequenceSkipper::Step::more);
  EXPECT_EQ(mouse.feed_decoded_key(), SequenceSkipper::Step::more);
  EXPECT_EQ(mouse.feed_decoded_key(), SequenceSkipper::Step::more);
  EXPECT_EQ(mouse.feed_decoded_key(), SequenceSkipper::Step::last);

  SequenceSkipper alt;
  EXPECT_EQ(alt.feed_decoded_key(), SequenceSkipper::Step::last);  // Alt+F1 and the like

  SequenceSkipper broken;
  ASSERT_EQ(broken.feed(U'['), SequenceSkipper::Step::more);
  EXPECT_EQ(broken.feed_decoded_key(), SequenceSkipper::Step::not_part);
}

TEST(SequenceSkipper, StopsSwallowingAfterARunawaySequence) {
  SequenceSkipper skipper;
  ASSERT_EQ(skipper.feed(U'['), SequenceSkipper::Step::more);
  int taken = 1;
  while (skipper.feed(U'1') == SequenceSkipper::Step::more) {
    ++taken;
  }
  EXPECT_LE(taken, 64);
}

// The manual page and the README list every command key with its second key.
TEST(KeyTable, ManualPageAndReadmeListEverySecondKey) {
  const std::string manual = test::read_doc("docs/kordedit.1");
  const std::string readme = test::read_doc("README.md");
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(readme.empty());
  for (const SecondKey& second : kSecondKeys) {
    const std::string name(key_name(second.key_number));
    // roff writes a minus sign as \-.
    const std::string chord = second.chord == '-' ? "Alt+\\-" : std::string("Alt+") + second.chord;
    SCOPED_TRACE(name);
    EXPECT_NE(manual.find(".BR \"" + name + "\" \", \" \"" + chord + "\""), std::string::npos);
    EXPECT_NE(readme.find("| " + name + " | `Alt+" + second.chord + "` |"), std::string::npos);
  }
}

// The keys that only the terrain window takes are in the manual page's and the
// README's key lists too.
TEST(KeyTable, ManualPageAndReadmeListTheTerrainWindowsChords) {
  const std::string manual = test::read_doc("docs/kordedit.1");
  const std::string readme = test::read_doc("README.md");
  EXPECT_NE(manual.find(".BR \"F10\" \", \" \"Alt+0\""), std::string::npos);
  EXPECT_NE(manual.find(".B Alt+O\n"), std::string::npos);
  EXPECT_NE(readme.find("| F10 | `Alt+0` |"), std::string::npos);
  EXPECT_NE(readme.find("| Alt+O | |"), std::string::npos);
  for (const SecondKey& chord : kChordKeys) {
    SCOPED_TRACE(chord.chord);
    for (const SecondKey& second : kSecondKeys) {
      EXPECT_NE(second.chord, chord.chord) << "a chord of two keys";
    }
  }
}

}  // namespace
}  // namespace kord

namespace kord {
namespace {

// No character after Esc stands for two keys.
TEST(KeyTable, EveryAltChordIsOneKeyOnly) {
  std::set<char> chords;
  for (const auto& table : {std::span<const SecondKey>(kSecondKeys), std::span<const SecondKey>(kChordKeys),
                            std::span<const SecondKey>(kEditChords)}) {
    for (const SecondKey& chord : table) {
      EXPECT_TRUE(chords.insert(chord.chord).second) << chord.chord;
    }
  }
}

// The manual page and the README name the editing keys, and that Ctrl+Z stays the
// terminal's, and show the lines that make git read the game files through show.
TEST(KeyTable, ManualPageAndReadmeNameTheEditingKeysAndTheTextconv) {
  for (const char* doc : {"docs/kordedit.1", "README.md"}) {
    SCOPED_TRACE(doc);
    const std::string text = test::read_doc(doc);
    for (const char* word :
         {"Alt+U", "Alt+E", "Ctrl+W", "Ctrl+F", "Ctrl+Z", "NOTHING TO UNDO", "SEARCH WRAPPED", "NOT FOUND",
          "*.SET diff=kordedit", "git config diff.kordedit.textconv"}) {
      EXPECT_NE(text.find(word), std::string::npos) << word;
    }
  }
}

}  // namespace
}  // namespace kord
