// The map window's terrain colours (F10) and the overview of the whole map (Alt+O),
// on the scripted terminal with and without colours.
#include <gtest/gtest.h>

#include <string>

#include "formats/terrain_classes.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

using formats::TerrainClass;

// Icons and the class of the rule that holds each: 81 is rule 39 (the clear icon),
// 9A rule 43 (water), 91 rule 42 (other terrain), 4B rule 28 (woods); 0 no rule.
constexpr int kClearIcon = 0x81;
constexpr int kWaterIcon = 0x9A;
constexpr int kWoodsIcon = 0x4B;

Rgb colour_of(TerrainClass terrain) {
  const formats::Rgb c = formats::terrain_colour(terrain);
  return {c.red, c.green, c.blue};
}

// The background of a painted cell, or none.
std::optional<Rgb> background_at(const ScriptedTerminal& t, int line, int column) {
  const std::optional<Paint> paint = t.paint_at(line, column);
  return paint ? std::optional(paint->background) : std::nullopt;
}

int painted_cells(const ScriptedTerminal& t) {
  int n = 0;
  for (int line = 1; line <= 25; ++line) {
    for (int column = 1; column <= 80; ++column) {
      n += t.paint_at(line, column) ? 1 : 0;
    }
  }
  return n;
}

std::string screen_text(const ScriptedTerminal& t) {
  std::string text;
  for (int line = 1; line <= 24; ++line) {
    text += t.line(line) + "\n";
  }
  return text;
}

// A 5 x 5 map whose first row holds a clear, a water and an unmatched icon, with
// distinct values in the other layers.
MapFiles three_terrains() {
  MapFiles map(5, 5);
  map.fill_distinct();
  map.icon(0, 0, kClearIcon);
  map.icon(0, 1, kWaterIcon);
  map.icon(0, 2, 0);
  map.icon(1, 0, kWoodsIcon);
  return map;
}

TEST(TerrainColours, F10PaintsEveryCellByItsIconInEveryLayerAndF10AgainTakesThemOff) {
  Session s;
  s.terminal.set_colours(true);
  editor_on(s, three_terrains());
  for (const char* layer : {"NAMES", "ICONS", "OWNER", "CITY", "ROAD", "MOVES"}) {
    SCOPED_TRACE(layer);
    auto before = std::make_shared<std::string>();
    s.terminal.then([&s, before, layer] {
      EXPECT_EQ(s.terminal.text_at(1, 73, 7), pad(layer, 7));
      EXPECT_EQ(painted_cells(s.terminal), 0) << "off at first";
      *before = screen_text(s.terminal);
    });
    s.terminal.press(key::kF10);
    s.terminal.then([&s, before] {
      const ScriptedTerminal& t = s.terminal;
      EXPECT_EQ(message_of(t), pad("TERRAIN COLOURS ON", 80));
      EXPECT_EQ(screen_text(t), *before) << "the text of the window stays as it was";
      EXPECT_EQ(background_at(t, 3, 5), colour_of(TerrainClass::clear));
      EXPECT_EQ(background_at(t, 3, 8), colour_of(TerrainClass::clear)) << "the blank after the cell";
      EXPECT_EQ(background_at(t, 3, 9), colour_of(TerrainClass::water));
      EXPECT_EQ(background_at(t, 3, 13), (Rgb{128, 128, 128})) << "no rule: grey";
      EXPECT_EQ(background_at(t, 3, 1), std::nullopt) << "row numbers keep their look";
      EXPECT_EQ(background_at(t, 2, 5), std::nullopt) << "column numbers keep their look";
      EXPECT_TRUE(t.paint_at(1, 73).has_value()) << "the title's layer name shows the colours are on";
      EXPECT_FALSE(t.paint_at(3, 5)->text.has_value()) << "text in black or white, as reads best";
      EXPECT_EQ(t.cursor_line(), 3);
      EXPECT_EQ(t.cursor_column(), 5);
    });
    // A window move keeps them on.
    s.terminal.press(key::kF8);
    s.terminal.then(
        [&s] { EXPECT_EQ(background_at(s.terminal, 3, 5), colour_of(TerrainClass::woods)) << "row 1"; });
    s.terminal.press(key::kF7);
    s.terminal.then([&s] { EXPECT_EQ(background_at(s.terminal, 3, 9), colour_of(TerrainClass::water)); });
    s.terminal.press(key::kF10);
    s.terminal.then([&s, before] {
      EXPECT_EQ(message_of(s.terminal), pad("TERRAIN COLOURS OFF", 80));
      EXPECT_EQ(painted_cells(s.terminal), 0);
      EXPECT_EQ(screen_text(s.terminal), *before);
    });
    s.terminal.press(key::kF4);
  }
  s.end_with_esc();
}

// The icon typed so far decides the colour, before the accept ends; the other
// layers then show the new icon's class.
TEST(TerrainColours, ATypedIconRecoloursItsCellAtOnce) {
  Session s;
  s.terminal.set_colours(true);
  editor_on(s, three_terrains());
  s.terminal.press(key::kF4);  // icons
  s.terminal.press(key::kF10);
  s.terminal.then([&s] { EXPECT_EQ(background_at(s.terminal, 3, 5), colour_of(TerrainClass::clear)); });
  struct Step {
    char typed;
    const char* text;
    TerrainClass terrain;
  };
  for (const Step& step : {Step{' ', " 81", TerrainClass::clear}, Step{'9', " 91", TerrainClass::special},
                           Step{'A', " 9A", TerrainClass::water}}) {
    s.terminal.type(std::string(1, step.typed));
    s.terminal.then([&s, step] {
      SCOPED_TRACE(step.text);
      EXPECT_EQ(window_cell(s.terminal, 0, 0), step.text);
      EXPECT_EQ(background_at(s.terminal, 3, 5), colour_of(step.terrain));
      EXPECT_EQ(background_at(s.terminal, 3, 8), colour_of(step.terrain));
    });
  }
  s.terminal.press(key::kF4);  // owner: the cell keeps the class of the icon typed
  s.terminal.then([&s] {
    EXPECT_EQ(s.terminal.text_at(1, 73, 7), pad("OWNER", 7));
    EXPECT_EQ(background_at(s.terminal, 3, 5), colour_of(TerrainClass::water));
  });
  s.end_with_esc();
}

// Without colours (a terminal that has none, or NO_COLOR) F10 says so and changes
// nothing; the overview then uses characters.
TEST(TerrainColours, WithoutColoursF10AnswersAndPaintsNothing) {
  Session s;
  editor_on(s, three_terrains());
  auto before = std::make_shared<std::string>();
  s.terminal.then([&s, before] { *before = screen_text(s.terminal); });
  s.terminal.press(key::kF10);
  s.terminal.then([&s, before] {
    EXPECT_EQ(message_of(s.terminal), pad("COLOURS NOT AVAILABLE ON THIS TERMINAL", 80));
    EXPECT_EQ(screen_text(s.terminal), *before);
    EXPECT_EQ(painted_cells(s.terminal), 0);
  });
  s.terminal.press(key::kF10);
  s.terminal.press(key::kAltO);
  s.terminal.then([&s] {
    EXPECT_EQ(s.terminal.text_at(1, 1, 8), "OVERVIEW");
    EXPECT_EQ(painted_cells(s.terminal), 0);
  });
  s.terminal.press(key::kEsc);
  s.terminal.then([&s] { EXPECT_EQ(painted_cells(s.terminal), 0); });
  s.end_with_esc();
  EXPECT_EQ(s.files.writes, 0);
}

struct OverviewCase {
  int columns;
  int rows;
  const char* title;
  int scale;
};

// The map from line 3, column 2: a character is `scale` columns of the map and two
// blocks of `scale` rows.
TEST(TerrainOverview, ShowsTheWholeMapScaledWithTheWindowsRectangle) {
  const OverviewCase cases[] = {
      {1, 1, "OVERVIEW  MAP 000  1 X 1  SCALE 1:1  WINDOW ROWS 000-020 COLUMNS 000-018", 1},
      {45, 40, "OVERVIEW  MAP 000  45 X 40  SCALE 1:1  WINDOW ROWS 000-020 COLUMNS 000-018", 1},
      {100, 100, "OVERVIEW  MAP 000  100 X 100  SCALE 1:3  WINDOW ROWS 000-020 COLUMNS 000-018", 3},
  };
  for (const OverviewCase& c : cases) {
    SCOPED_TRACE(c.title);
    Session s;
    MapFiles map(c.columns, c.rows);
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < c.columns; ++col) {
        map.icon(r, col, kClearIcon);
      }
    }
    // The first block is water: all of it on the small maps, five of its nine cells
    // at scale 3; the next block has four water cells of nine and stays clear.
    map.icon(0, 0, kWaterIcon);
    if (c.scale == 3) {
      for (const auto& [r, col] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 1}, {0, 3}, {0, 4}, {1, 3}, {1, 4}}) {
        map.icon(r, col, kWaterIcon);
      }
    }
    // The last two rows of the last column in woods; a city and a road on the bigger
    // maps.
    if (c.columns > 1) {
      map.icon(c.rows - 2, c.columns - 1, kWoodsIcon);
      map.icon(c.rows - 1, c.columns - 1, kWoodsIcon);
      map.city(10, 20, 1);
      map.road(12, 30, 0x22);
    }
    editor_on(s, map);
    s.terminal.press(key::kAltO);
    s.terminal.then([&s, c] {
      const ScriptedTerminal& t = s.terminal;
      EXPECT_EQ(t.line(1), pad(c.title, 80));
      EXPECT_EQ(t.line(23),
                pad(".CLEAR :FIELD ;ROUGH -ROAD ~RIVER TWOOD nHILL ^PEAK HTOWN WSEA %7C x94 ?NONE", 80));
      EXPECT_EQ(t.text_at(3, 2, 1), "W");
      if (c.columns > 1) {
        EXPECT_EQ(t.text_at(3, 3, 1), ".");
      }
      const int last_line = 3 + (c.rows - 1) / c.scale / 2;
      const int last_column = 2 + (c.columns - 1) / c.scale;
      if (c.columns == 45) {
        EXPECT_EQ(t.text_at(last_line, last_column, 1), "T") << "the last cell";
        EXPECT_EQ(t.text_at(3 + 10 / 2, 2 + 20, 1), "@") << "the city";
        EXPECT_EQ(t.text_at(3 + 12 / 2, 2 + 30, 1), "+") << "the road";
        EXPECT_EQ(t.text_at(3, last_column + 1, 1), " ") << "nothing beyond the map";
      }
      if (c.columns == 100) {
        EXPECT_EQ(t.text_at(3 + 10 / 6, 2 + 20 / 3, 1), "@") << "the city";
        EXPECT_EQ(t.text_at(3 + 12 / 6, 2 + 30 / 3, 1), "+") << "the road";
        EXPECT_EQ(t.text_at(3, 2 + 34, 1), " ") << "34 characters across";
        EXPECT_EQ(t.text_at(3 + 17, 2, 1), " ") << "17 lines down";
        EXPECT_EQ(t.text_at(3 + 16, 2, 1), ".");
      }
      // The rectangle runs one character outside the window's cells.
      const int right = 2 + 18 / c.scale + 1;
      const int bottom = 3 + 20 / (2 * c.scale) + 1;
      EXPECT_EQ(t.text_at(2, 1, 1), "\xDA");
      EXPECT_EQ(t.text_at(2, right, 1), "\xBF");
      EXPECT_EQ(t.text_at(bottom, 1, 1), "\xC0");
      EXPECT_EQ(t.text_at(bottom, right, 1), "\xD9");
      EXPECT_EQ(t.text_at(2, 2, 1), "\xC4");
      EXPECT_EQ(t.text_at(3, 1, 1), "\xB3");
    });
    s.terminal.press(key::kEsc);
    s.end_with_esc();
  }
}

// With colours each character is two blocks: the upper one in the half block's
// colour, the lower one its background; a mark or a block alone on the last row takes
// a cell of its block's colour.
TEST(TerrainOverview, WithColoursEachCharacterShowsTwoBlocks) {
  Session s;
  s.terminal.set_colours(true);
  MapFiles map(45, 40);
  for (int r = 0; r < 40; ++r) {
    for (int c = 0; c < 45; ++c) {
      map.icon(r, c, kClearIcon);
    }
  }
  map.icon(1, 5, kWaterIcon);
  map.icon(2, 6, kWoodsIcon);
  map.city(2, 7, 1);
  editor_on(s, map);
  s.terminal.press(key::kAltO);
  s.terminal.then([&s] {
    const ScriptedTerminal& t = s.terminal;
    EXPECT_EQ(t.text_at(3, 2 + 5, 1), "\xDF");
    EXPECT_EQ(t.paint_at(3, 2 + 5), (Paint{colour_of(TerrainClass::water), colour_of(TerrainClass::clear)}));
    EXPECT_EQ(t.paint_at(4, 2 + 6), (Paint{colour_of(TerrainClass::clear), colour_of(TerrainClass::woods)}));
    EXPECT_EQ(t.text_at(4, 2 + 7, 1), "@");
    EXPECT_EQ(t.paint_at(4, 2 + 7), (Paint{colour_of(TerrainClass::clear), std::nullopt}));
    // The rectangle's lines on the map read in black or white on what they cover.
    EXPECT_EQ(t.paint_at(2, 1), std::nullopt) << "off the map";
    EXPECT_EQ(t.paint_at(3, 21), (Paint{colour_of(TerrainClass::clear), std::nullopt}));
    // The legend's characters in their colours.
    EXPECT_EQ(background_at(t, 23, 1), colour_of(TerrainClass::clear));
    EXPECT_EQ(background_at(t, 23, 59), colour_of(TerrainClass::water));
    EXPECT_EQ(t.text_at(23, 59, 1), "W");
    EXPECT_EQ(background_at(t, 23, 60), std::nullopt);
  });
  s.terminal.press(key::kEsc);
  s.end_with_esc();
}

std::pair<int, int> window_origin(const ScriptedTerminal& t) {
  return {std::stoi(t.text_at(3, 1, 3)), std::stoi(t.text_at(2, 5, 3))};
}

// The arrows and F5 to F8 move the rectangle a character's worth, never past the
// map; Enter takes the window there; Esc and Alt+O go back to where it was. Nothing
// is written, and what was typed in the window stays.
TEST(TerrainOverview, TheRectangleMovesAndEnterTakesTheWindowThere) {
  struct Case {
    int columns, rows;
    std::vector<KeyEvent> keys;
    const char* place;  // the title's end after the keys
    const char* message;
  };
  const KeyEvent right = KeyEvent::of(KeyType::right);
  const KeyEvent down = KeyEvent::of(KeyType::down);
  const KeyEvent left = KeyEvent::of(KeyType::left);
  const KeyEvent up = KeyEvent::of(KeyType::up);
  const Case cases[] = {
      {45, 40, {right}, "WINDOW ROWS 000-020 COLUMNS 001-019", ""},
      {45, 40, {down}, "WINDOW ROWS 002-022 COLUMNS 000-018", ""},
      {45,
       40,
       {KeyEvent::function(key::kF6), KeyEvent::function(key::kF8)},
       "WINDOW ROWS 002-022 COLUMNS 001-019",
       ""},
      {45, 40, {right, right, KeyEvent::function(key::kF5)}, "WINDOW ROWS 000-020 COLUMNS 001-019", ""},
      {45, 40, {down, KeyEvent::function(key::kF7)}, "WINDOW ROWS 000-020 COLUMNS 000-018", ""},
      {45, 40, {left}, "WINDOW ROWS 000-020 COLUMNS 000-018", "CANNOT GO FURTHER LEFT"},
      {45, 40, {up}, "WINDOW ROWS 000-020 COLUMNS 000-018", "CANNOT GO FURTHER UP"},
      // The last place of the window on a 45 x 40 map: row 19, column 26.
      {45, 40, std::vector<KeyEvent>(30, right), "WINDOW ROWS 000-020 COLUMNS 026-044",
       "CANNOT GO FURTHER RIGHT"},
      {45, 40, std::vector<KeyEvent>(12, down), "WINDOW ROWS 019-039 COLUMNS 000-018",
       "CANNOT GO FURTHER DOWN"},
      {100, 100, {right, down}, "WINDOW ROWS 006-026 COLUMNS 003-021", ""},
      {1, 1, {right}, "WINDOW ROWS 000-020 COLUMNS 000-018", "CANNOT GO FURTHER RIGHT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    for (const int leave : {0, key::kEsc, key::kAltO}) {
      SCOPED_TRACE(leave);
      Session s;
      MapFiles map(c.columns, c.rows);
      map.fill_distinct();
      editor_on(s, map);
      s.terminal.type("ABC");  // typed into window cell (0, 0) of the names layer
      s.terminal.press(key::kAltO);
      for (const KeyEvent& k : c.keys) {
        s.terminal.key(k);
      }
      s.terminal.then([&s, c] {
        EXPECT_EQ(s.terminal.text_at(1, 1, 8), "OVERVIEW");
        EXPECT_NE(s.terminal.line(1).find(c.place), std::string::npos) << s.terminal.line(1);
        EXPECT_EQ(message_of(s.terminal), pad(c.message, 80));
      });
      if (leave == 0) {
        s.terminal.enter();
      } else {
        s.terminal.press(leave);
      }
      s.terminal.then([&s, c, leave] {
        const ScriptedTerminal& t = s.terminal;
        EXPECT_EQ(t.text_at(1, 5, 30), "Kordvalmaresch Scenerio Editor");
        const std::string place(c.place);
        const std::pair<int, int> chosen{std::stoi(place.substr(12, 3)), std::stoi(place.substr(28, 3))};
        EXPECT_EQ(window_origin(t), leave == 0 ? chosen : std::pair(0, 0));
      });
      s.terminal.press(key::kF3);  // back to the menu, and the window again at (0, 0)
      s.terminal.press(key::kF2);
      s.terminal.then([&s] {
        EXPECT_EQ(window_cell(s.terminal, 0, 0), "   ")
            << "read again from the file, which has no column 0 of names";
      });
      s.end_with_esc();
      EXPECT_EQ(s.files.writes, 0);
    }
  }
}

// What was typed in the window stays through the overview.
TEST(TerrainOverview, TheTypedTextOfTheWindowIsKept) {
  Session s;
  MapFiles map(45, 40);
  editor_on(s, map);
  s.terminal.type("ABC");
  s.terminal.press(key::kAltO);
  s.terminal.press(key::kEsc);
  s.terminal.then([&s] { EXPECT_EQ(window_cell(s.terminal, 0, 0), "ABC"); });
  s.terminal.press(key::kAltO);
  s.terminal.enter();
  s.terminal.then([&s] { EXPECT_EQ(window_cell(s.terminal, 0, 0), "ABC"); });
  s.end_with_esc();
  EXPECT_EQ(s.files.writes, 0);
}

}  // namespace
}  // namespace kord::test
