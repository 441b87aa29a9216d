// The bytes that draw painted cells, played on a small model of a terminal.
#include "platform/screen/painted_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kord {
namespace {

// The sequences of an xterm-like description, as the backend takes them from it.
PaintedSequences xterm_sequences() {
  return {
      .address =
          [](int line, int column) {
            return "\x1b[" + std::to_string(line) + ";" + std::to_string(column) + "H";
          },
      .to_column = [](int column) { return "\x1b[" + std::to_string(column) + "G"; },
      .left =
          [](int count) {
            return count <= 3 ? std::string(static_cast<std::size_t>(count), '\b')
                              : "\x1b[" + std::to_string(count) + "D";
          },
      .right =
          [](int count) {
            return count == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(count) + "C";
          },
      .text_colour = [](int colour) { return "\x1b[38;5;" + std::to_string(colour) + "m"; },
      .background = [](int colour) { return "\x1b[48;5;" + std::to_string(colour) + "m"; },
      .plain = "\x1b[m",
  };
}

// A description that can only address the cursor: every move is an address.
PaintedSequences address_only() {
  PaintedSequences sequences = xterm_sequences();
  const auto none = [](int) { return std::string(); };
  sequences.to_column = none;
  sequences.left = none;
  sequences.right = none;
  return sequences;
}

// What the model shows in one cell.
struct Shown {
  std::string text;
  std::optional<TerminalColours> colours;  // none: plain
  friend bool operator==(const Shown&, const Shown&) = default;
};

// A terminal that knows the sequences above and nothing else: a byte it does not
// know, or a character written past the last column, fails the test.
class ModelTerminal {
 public:
  ModelTerminal(int width, int line, int column) : width_(width), line_(line), column_(column) {}

  void play(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const char c = bytes[i];
      if (c == '\b') {
        column_ = std::max(1, column_ - 1);
        wrap_pending_ = false;
        ++i;
      } else if (c == '\x1b') {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "an escape sequence this terminal does not know";
        std::size_t end = i + 2;
        while (end < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) {
          ++end;
        }
        ASSERT_LT(end, bytes.size());
        control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else {
        std::size_t n = 1;
        while (i + n < bytes.size() && (static_cast<unsigned char>(bytes[i + n]) & 0xC0) == 0x80) {
          ++n;
        }
        ASSERT_FALSE(wrap_pending_) << "a character past the last column";
        cells_[{line_, column_}] = Shown{bytes.substr(i, n), colours_};
        if (column_ == width_) {
          wrap_pending_ = true;
        } else {
          ++column_;
        }
        i += n;
      }
    }
  }

  std::optional<Shown> at(int line, int column) const {
    const auto it = cells_.find({line, column});
    return it == cells_.end() ? std::nullopt : std::optional(it->second);
  }
  std::size_t written() const { return cells_.size(); }
  bool plain() const { return !colours_; }
  std::pair<int, int> cursor() const { return {line_, column_}; }
  bool cursor_known() const { return !wrap_pending_; }

 private:
  void control(const std::string& parameters, char final) {
    std::vector<int> p;
    for (std::size_t at = 0; at <= parameters.size();) {
      const std::size_t semicolon = std::min(parameters.find(';', at), parameters.size());
      p.push_back(semicolon > at ? std::stoi(parameters.substr(at, semicolon - at)) : 0);
      at = semicolon + 1;
    }
    const int first = p.empty() || p[0] == 0 ? 1 : p[0];
    wrap_pending_ = false;
    switch (final) {
      case 'H':
        line_ = first;
        column_ = p.size() > 1 ? p[1] : 1;
        break;
      case 'G':
        column_ = first;
        break;
      case 'C':
        column_ = std::min(width_, column_ + first);
        break;
      case 'D':
        column_ = std::max(1, column_ - first);
        break;
      case 'm':
        for (std::size_t i = 0; i < p.size(); ++i) {
          if (p[i] == 0) {
            colours_.reset();
          } else if ((p[i] == 38 || p[i] == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            TerminalColours c = colours_.value_or(TerminalColours{-1, -1});
            (p[i] == 38 ? c.text : c.background) = p[i + 2];
            colours_ = c;
            i += 2;
          } else {
            ADD_FAILURE() << "a rendition this terminal does not know: " << parameters;
          }
        }
        break;
      default:
        ADD_FAILURE() << "a control this terminal does not know: " << final;
    }
  }

  int width_;
  int line_;
  int column_;
  bool wrap_pending_ = false;
  std::optional<TerminalColours> colours_;
  std::map<std::pair<int, int>, Shown> cells_;
};

// Every case draws its cells from the cursor given and is played on the model, with
// the sequences of xterm and with an address alone: each cell shows its character in
// its colours, no other cell is written, the terminal is in plain text again, and the
// cursor is where the output says (back where it was when asked to come back).
TEST(PaintedOutput, TheCellsShowInTheirColoursAndTheCursorIsWhereTheOutputSays) {
  const TerminalColours black_on_fields{16, 186};
  const TerminalColours black_on_woods{16, 29};
  const TerminalColours white_on_water{231, 25};
  struct Case {
    const char* what;
    std::vector<PaintedCell> cells;
    int line;
    int column;
  };
  const Case cases[] = {
      {"the cell under the cursor", {{3, 5, "9", black_on_fields}}, 3, 5},
      {"a cell to the left of the cursor", {{3, 5, "9", black_on_fields}}, 3, 6},
      {"a run with the cursor inside it",
       {{3, 5, "9", black_on_fields}, {3, 6, "8", black_on_fields}, {3, 7, "1", black_on_fields}},
       3,
       6},
      {"runs apart on one line, their colours changing",
       {{3, 5, "4", black_on_fields},
        {3, 6, "B", black_on_woods},
        {3, 20, "9", white_on_water},
        {3, 21, "A", black_on_woods}},
       25,
       1},
      {"cells on several lines, in UTF-8",
       {{2, 2, "\u2502", black_on_fields},
        {9, 21, "\u2580", white_on_water},
        {14, 2, "\u2514", black_on_woods}},
       25,
       1},
      {"a cell in the last column", {{5, 79, "8", black_on_fields}, {5, 80, " ", black_on_fields}}, 5, 79},
      {"the last column on the cursor's line, then another line",
       {{1, 80, " ", black_on_woods}, {2, 1, "0", black_on_woods}},
       1,
       10},
  };
  const std::pair<const char*, PaintedSequences> terminals[] = {{"xterm", xterm_sequences()},
                                                                {"address only", address_only()}};
  for (const auto& [terminal, sequences] : terminals) {
    for (const Case& c : cases) {
      for (const bool come_back : {false, true}) {
        SCOPED_TRACE(std::string(terminal) + ": " + c.what + (come_back ? ", coming back" : ""));
        const PaintedOutput out = painted_output(c.cells, c.line, c.column, 80, sequences, come_back);
        ModelTerminal model(80, c.line, c.column);
        model.play(out.bytes);
        for (const PaintedCell& cell : c.cells) {
          EXPECT_EQ(model.at(cell.line, cell.column), (Shown{cell.text, cell.colours}))
              << "line " << cell.line << " column " << cell.column;
        }
        EXPECT_EQ(model.written(), c.cells.size()) << "cells written besides the painted ones";
        EXPECT_TRUE(model.plain());
        EXPECT_TRUE(model.cursor_known());
        EXPECT_EQ(model.cursor(), std::pair(out.line, out.column));
        if (come_back) {
          EXPECT_EQ(model.cursor(), std::pair(c.line, c.column));
        }
      }
    }
  }
}

// The typed character that changes its cell's colour costs only the colours, in one
// sequence, the cell and the gap after it, and the return to plain text; where only
// the background changes, only the background is sent; no cells, no bytes.
TEST(PaintedOutput, OnlyWhatChangesIsSent) {
  const PaintedSequences sequences = xterm_sequences();
  const std::vector<PaintedCell> typed = {
      {3, 5, "9", {16, 244}}, {3, 6, "8", {16, 244}}, {3, 7, "1", {16, 244}}, {3, 8, " ", {16, 244}}};
  const PaintedOutput out = painted_output(typed, 3, 5, 80, sequences, false);
  EXPECT_EQ(out.bytes, "\x1b[38;5;16;48;5;244m981 \x1b[m");
  EXPECT_EQ(std::pair(out.line, out.column), std::pair(3, 9));

  const std::vector<PaintedCell> two = {{3, 5, "8", {16, 186}}, {3, 6, "4", {16, 29}}};
  EXPECT_EQ(painted_output(two, 3, 5, 80, sequences, false).bytes,
            "\x1b[38;5;16;48;5;186m8\x1b[48;5;29m4\x1b[m");

  EXPECT_EQ(painted_output({}, 3, 5, 80, sequences, true).bytes, "");
}

TEST(PaintedOutput, RenditionsOfTheStandardFormGoAsOne) {
  EXPECT_EQ(joined_rendition("\x1b[38;5;16m", "\x1b[48;5;186m"), "\x1b[38;5;16;48;5;186m");
  EXPECT_EQ(joined_rendition("\x1b[38;2;0;1;0m", "\x1b[48;2;215;215;135m"),
            "\x1b[38;2;0;1;0;48;2;215;215;135m");
  EXPECT_EQ(joined_rendition("", "\x1b[48;5;29m"), "\x1b[48;5;29m");
  EXPECT_EQ(joined_rendition("\x1b[38;5;16m", ""), "\x1b[38;5;16m");
  // Colours in parts, and sequences of other forms, go as they are.
  EXPECT_EQ(joined_rendition("\x1b[38:2::0:1:0m", "\x1b[48:2::9:9:9m"), "\x1b[38:2::0:1:0m\x1b[48:2::9:9:9m");
  EXPECT_EQ(joined_rendition("\x1b[32m\x0f", "\x1b[44m"), "\x1b[32m\x0f\x1b[44m");
}

}  // namespace
}  // namespace kord
