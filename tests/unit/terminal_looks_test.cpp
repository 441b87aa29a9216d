// The backend's looks read on light and dark terminals alike, and in the themes
// users run: the contrast of each display attribute's text against its background,
// worked out from the RGB values of every known palette, either way a terminal shows
// bold. A look in palette colours (0 to 15) must reach 4.5:1 (the WCAG ratio) on each
// palette, as must one in the fixed colours of 256-colour terminals; a look in the
// terminal's own colours reads exactly as the user's own text does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/screen/ncurses_terminal.h"
#include "platform/screen/palettes.h"
#include "support/project_docs.h"

namespace kord {
namespace {

int number_of(Colour c) { return static_cast<int>(c); }

bool names_a_colour(const Look& look) {
  return look.foreground != Colour::terminal_default || look.background != Colour::terminal_default;
}

// True when a theme can change what the look shows: it names one of the 16 colours.
bool depends_on_the_palette(const Look& look) {
  return depends_on_palette(number_of(look.foreground)) || depends_on_palette(number_of(look.background));
}

// The text and background colours a terminal shows for a look. `bright_bold` is a
// terminal that shows bold text in colours 0 to 7 in their bright forms 8 to 15, as
// xterm does by default; the default foreground and the fixed colours keep their
// colour in bold.
struct Shown {
  Rgb text;
  Rgb background;
};
Shown shown(const Look& look, const Palette& palette, bool bright_bold) {
  auto colour = [&](Colour c, Rgb terminal_default) {
    return c == Colour::terminal_default ? terminal_default : colour_of(number_of(c), palette);
  };
  Rgb text = colour(look.foreground, palette.foreground);
  const int n = number_of(look.foreground);
  if (look.bold && bright_bold && n >= 0 && n < 8) {
    text = colour_of(n + 8, palette);
  }
  Rgb background = colour(look.background, palette.background);
  if (look.reverse) {
    std::swap(text, background);
  }
  return {text, background};
}

double contrast_of(const Look& look, const Palette& palette, bool bright_bold) {
  const Shown s = shown(look, palette, bright_bold);
  return contrast_ratio(s.text, s.background);
}

// The lowest contrast of a look over every palette and both ways of showing bold.
double lowest_contrast(const Look& look) {
  double lowest = 21.0;
  for (const Palette& palette : known_palettes()) {
    for (bool bright_bold : {false, true}) {
      lowest = std::min(lowest, contrast_of(look, palette, bright_bold));
    }
  }
  return lowest;
}

// The message line's look of old, bold white on palette blue, measured beside the
// looks in use.
constexpr Look kPaletteBlueMessage = {.bold = true, .foreground = Colour::white, .background = Colour::blue};

constexpr const char* kAttrNames[] = {"normal", "frame", "input", "message"};

struct Table {
  const char* name;
  const Looks& looks;
};
const Table kTables[] = {{"colour", kColourLooks}, {"plain", kPlainLooks}};

TEST(TerminalLooks, EveryAttributeReadsOnEveryPalette) {
  for (const Table& table : kTables) {
    for (std::size_t i = 0; i < table.looks.size(); ++i) {
      const Look& look = table.looks[i];
      for (const Palette& palette : known_palettes()) {
        for (bool bright_bold : {false, true}) {
          const double ratio = contrast_of(look, palette, bright_bold);
          const std::string where = std::string(table.name) + " " + kAttrNames[i] + " on " +
                                    std::string(palette.name) +
                                    (bright_bold ? ", bold in bright colours" : "");
          if (names_a_colour(look)) {
            EXPECT_GE(ratio, kLeastContrast) << where;
          } else {
            EXPECT_DOUBLE_EQ(ratio, contrast_ratio(palette.foreground, palette.background))
                << where << ": the terminal's own colours read as its own text";
          }
          // The figures, for the test report (--gtest_output=xml).
          char figure[16];
          std::snprintf(figure, sizeof figure, "%.2f", ratio);
          RecordProperty(std::string(table.name) + " " + kAttrNames[i] + " / " + std::string(palette.name) +
                             (bright_bold ? " / bright bold" : ""),
                         figure);
        }
      }
    }
  }
}

// On 256 colours the message line is drawn in fixed colours, which no theme changes;
// with fewer, the measure chose bold reverse video over bold white on palette blue,
// which falls under 4.5:1 in the themes that redefine blue.
TEST(TerminalLooks, MessagesUseFixedColoursOrBoldReverse) {
  const Look& fixed = kColourLooks[static_cast<std::size_t>(Attr::message)];
  EXPECT_FALSE(depends_on_the_palette(fixed));
  EXPECT_TRUE(names_a_colour(fixed));
  EXPECT_GE(lowest_contrast(fixed), kLeastContrast);

  EXPECT_TRUE(depends_on_the_palette(kPaletteBlueMessage));
  EXPECT_LT(lowest_contrast(kPaletteBlueMessage), kLeastContrast);
  const Look& fewer = kPlainLooks[static_cast<std::size_t>(Attr::message)];
  EXPECT_EQ(fewer, (Look{.bold = true, .reverse = true}));
  EXPECT_GT(lowest_contrast(fewer), lowest_contrast(kPaletteBlueMessage));
  for (const Palette& palette : known_palettes()) {
    for (bool bright_bold : {false, true}) {
      char figure[32];
      std::snprintf(figure, sizeof figure, "%.2f / %.2f",
                    contrast_of(kPaletteBlueMessage, palette, bright_bold),
                    contrast_of(fewer, palette, bright_bold));
      RecordProperty("palette blue / bold reverse on " + std::string(palette.name) +
                         (bright_bold ? " / bright bold" : ""),
                     figure);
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

TEST(TerminalLooks, NoColorSetAndNotEmptyOrOtherThan256ColoursGiveThePlainLooks) {
  struct Case {
    int colours;
    const char* no_color;
    const Looks* expected;
  };
  for (const Case& c :
       {Case{256, "", &kColourLooks}, Case{16777216, "", &kPlainLooks}, Case{256, "1", &kPlainLooks},
        Case{256, "0", &kPlainLooks}, Case{256, "yes please", &kPlainLooks}, Case{88, "", &kPlainLooks},
        Case{16, "", &kPlainLooks}, Case{8, "", &kPlainLooks}, Case{0, "", &kPlainLooks},
        Case{0, "1", &kPlainLooks}}) {
    SCOPED_TRACE(std::to_string(c.colours) + " colours, NO_COLOR=\"" + c.no_color + "\"");
    EXPECT_EQ(&looks_for(c.colours, c.no_color), c.expected);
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
