// The backend's looks read on light and dark terminals alike: the contrast of each
// display attribute's text against its background, worked out from the palettes'
// RGB values, is at least 4.5:1 (the WCAG ratio) on every palette and either way a
// terminal shows bold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/screen/ncurses_terminal.h"
#include "support/project_docs.h"

namespace kord {
namespace {

struct Rgb {
  int r, g, b;
};

// A terminal's 16 colours and its default foreground and background.
struct Palette {
  const char* name;
  std::array<Rgb, 16> colours;
  Rgb foreground;
  Rgb background;
};

// xterm's standard 16 colours.
constexpr std::array<Rgb, 16> kXtermColours = {{
    {0, 0, 0},
    {205, 0, 0},
    {0, 205, 0},
    {205, 205, 0},
    {0, 0, 238},
    {205, 0, 205},
    {0, 205, 205},
    {229, 229, 229},
    {127, 127, 127},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {92, 92, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};
// The Linux console's 16 colours (the VGA palette).
constexpr std::array<Rgb, 16> kConsoleColours = {{
    {0, 0, 0},
    {170, 0, 0},
    {0, 170, 0},
    {170, 85, 0},
    {0, 0, 170},
    {170, 0, 170},
    {0, 170, 170},
    {170, 170, 170},
    {85, 85, 85},
    {255, 85, 85},
    {85, 255, 85},
    {255, 255, 85},
    {85, 85, 255},
    {255, 85, 255},
    {85, 255, 255},
    {255, 255, 255},
}};

constexpr Palette kPalettes[] = {
    {"xterm, black on white", kXtermColours, {0, 0, 0}, {255, 255, 255}},
    {"xterm, light grey on black", kXtermColours, {229, 229, 229}, {0, 0, 0}},
    {"Linux console, light grey on black", kConsoleColours, {170, 170, 170}, {0, 0, 0}},
};

// WCAG relative luminance of an sRGB colour.
double luminance(Rgb c) {
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text and background colours a terminal shows for a look. `bright_bold` is a
// terminal that shows bold text in colours 0 to 7 in their bright forms 8 to 15, as
// xterm does by default; the default foreground keeps its colour in bold.
struct Shown {
  Rgb text;
  Rgb background;
};
Shown shown(const Look& look, const Palette& palette, bool bright_bold) {
  auto colour = [&](Colour c, Rgb terminal_default) {
    return c == Colour::terminal_default ? terminal_default : palette.colours[static_cast<std::size_t>(c)];
  };
  Rgb text = colour(look.foreground, palette.foreground);
  if (look.bold && bright_bold && look.foreground != Colour::terminal_default) {
    text = palette.colours[static_cast<std::size_t>(look.foreground) + 8];
  }
  Rgb background = colour(look.background, palette.background);
  if (look.reverse) {
    std::swap(text, background);
  }
  return {text, background};
}

// The lowest contrast of a look over every palette and both ways of showing bold.
double lowest_contrast(const Look& look) {
  double lowest = 21.0;
  for (const Palette& palette : kPalettes) {
    for (bool bright_bold : {false, true}) {
      const Shown s = shown(look, palette, bright_bold);
      lowest = std::min(lowest, contrast(s.text, s.background));
    }
  }
  return lowest;
}

constexpr const char* kAttrNames[] = {"normal", "frame", "input", "message"};

struct Table {
  const char* name;
  const Looks& looks;
};
const Table kTables[] = {{"colour", kColourLooks}, {"plain", kPlainLooks}};

TEST(TerminalLooks, EveryAttributeReadsOnEveryPalette) {
  for (const Table& table : kTables) {
    for (std::size_t i = 0; i < table.looks.size(); ++i) {
      for (const Palette& palette : kPalettes) {
        for (bool bright_bold : {false, true}) {
          const Shown s = shown(table.looks[i], palette, bright_bold);
          const double ratio = contrast(s.text, s.background);
          EXPECT_GE(ratio, 4.5) << table.name << " " << kAttrNames[i] << " on " << palette.name
                                << (bright_bold ? ", bold in bright colours" : "");
          // The figures, for the test report (--gtest_output=xml).
          char figure[16];
          std::snprintf(figure, sizeof figure, "%.2f", ratio);
          RecordProperty(std::string(table.name) + " " + kAttrNames[i] + " / " + palette.name +
                             (bright_bold ? " / bright bold" : ""),
                         figure);
        }
      }
    }
  }
}

// The check itself fails where it should: the looks this program once had, cyan
// text and bold yellow text on the default background, fail on a white one, as does
// bold black text where bold shows as grey.
TEST(TerminalLooks, TheContrastCheckRejectsLooksThatFadeOnSomeBackground) {
  struct Case {
    Look look;
    double at_most;
  };
  for (const Case& c : {
           Case{{.foreground = Colour::cyan}, 2.0},
           Case{{.bold = true, .foreground = Colour::yellow}, 1.1},
           Case{{.bold = true, .foreground = Colour::black, .background = Colour::yellow}, 2.5},
           Case{{.foreground = Colour::terminal_default, .background = Colour::blue}, 2.3},
       }) {
    SCOPED_TRACE(static_cast<int>(c.look.foreground));
    EXPECT_LT(lowest_contrast(c.look), 4.5);
    EXPECT_LE(lowest_contrast(c.look), c.at_most);
  }
}

TEST(TerminalLooks, NoCellPutsAColourOnTheTerminalsOwnColours) {
  for (const Table& table : kTables) {
    for (std::size_t i = 0; i < table.looks.size(); ++i) {
      const Look& look = table.looks[i];
      EXPECT_EQ(look.foreground == Colour::terminal_default, look.background == Colour::terminal_default)
          << table.name << " " << kAttrNames[i] << " names one colour and leaves the other to the terminal";
    }
  }
}

TEST(TerminalLooks, WithoutColourOutputIsBoldInputReverseAndMessagesBoldReverse) {
  const Look plain[] = {{}, {.bold = true}, {.reverse = true}, {.bold = true, .reverse = true}};
  for (std::size_t i = 0; i < kPlainLooks.size(); ++i) {
    SCOPED_TRACE(kAttrNames[i]);
    EXPECT_EQ(kPlainLooks[i], plain[i]);
    EXPECT_EQ(kPlainLooks[i].foreground, Colour::terminal_default);
    EXPECT_EQ(kPlainLooks[i].background, Colour::terminal_default);
  }
}

TEST(TerminalLooks, FramesAndNormalTextKeepTheTerminalsColours) {
  for (const Table& table : kTables) {
    SCOPED_TRACE(table.name);
    for (Attr attr : {Attr::normal, Attr::frame}) {
      const Look& look = table.looks[static_cast<std::size_t>(attr)];
      EXPECT_EQ(look.foreground, Colour::terminal_default);
      EXPECT_EQ(look.background, Colour::terminal_default);
      EXPECT_FALSE(look.reverse);
    }
    EXPECT_EQ(table.looks[static_cast<std::size_t>(Attr::normal)], Look{});
  }
}

// Frames and output fields, input fields and the message line each look different,
// from each other and from plain text.
TEST(TerminalLooks, TheThreeAttributesAreDistinct) {
  for (const Table& table : kTables) {
    for (std::size_t i = 0; i < table.looks.size(); ++i) {
      for (std::size_t j = i + 1; j < table.looks.size(); ++j) {
        EXPECT_NE(table.looks[i], table.looks[j])
            << table.name << " " << kAttrNames[i] << " " << kAttrNames[j];
      }
    }
  }
}

TEST(TerminalLooks, NoColorSetAndNotEmptyOrATerminalWithoutColoursGivesThePlainLooks) {
  struct Case {
    bool has_colours;
    const char* no_color;
    const Looks* expected;
  };
  for (const Case& c : {Case{true, "", &kColourLooks}, Case{true, "1", &kPlainLooks},
                        Case{true, "0", &kPlainLooks}, Case{true, "yes please", &kPlainLooks},
                        Case{false, "", &kPlainLooks}, Case{false, "1", &kPlainLooks}}) {
    SCOPED_TRACE(std::string(c.has_colours ? "colours" : "no colours") + ", NO_COLOR=\"" + c.no_color + "\"");
    EXPECT_EQ(&looks_for(c.has_colours, c.no_color), c.expected);
  }
}

// The user can find out that NO_COLOR is honoured: the manual page lists it with
// the environment it reads, and the README says so beside how the screen looks.
TEST(TerminalLooks, ManualPageAndReadmeTellOfNoColor) {
  const std::string manual = test::read_doc("docs/kordedit.1");
  const std::size_t environment = manual.find("\n.SH ENVIRONMENT\n");
  ASSERT_NE(environment, std::string::npos);
  const std::string section =
      manual.substr(environment, manual.find("\n.SH ", environment + 1) - environment);
  EXPECT_NE(section.find("\n.B NO_COLOR\n"), std::string::npos) << section;

  const std::string readme = test::read_doc("README.md");
  EXPECT_NE(readme.find("`NO_COLOR` is honoured"), std::string::npos);
  EXPECT_NE(readme.find("Light and dark terminals"), std::string::npos);
}

}  // namespace
}  // namespace kord
