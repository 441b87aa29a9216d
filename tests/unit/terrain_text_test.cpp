/*
 * Pins the conversion between a layer's stored number and its fixed-width text, in both
 * directions. A MapCell keeps a loaded number exactly until set_text is called; from then on its
 * value is computed from the text.
 */
#include <gtest/gtest.h>

#include "terrain/map_table.h"

namespace kord {
namespace {

TEST(TerrainText, NumbersShowInTheirLayersForm) {
  struct Case {
    Layer layer;
    unsigned value;
    const char* text;
  };
  // Names, icons and moves use three hexadecimal digits and road two, padded with spaces. Owner
  // and city use two decimal digits padded with a zero. A value of 0 is blank in the layers tried
  // here.
  for (const Case& c : {
           Case{Layer::names, 0, "   "},
           {Layer::names, 0x1A, " 1A"},
           {Layer::icons, 0x81, " 81"},
           {Layer::moves, 4095, "FFF"},
           {Layer::road, 125, "7D"},
           {Layer::road, 200, "C8"},
           {Layer::road, 11, " B"},
           {Layer::road, 0, "  "},
           {Layer::owner, 7, "07"},
           {Layer::owner, 0, "  "},
           {Layer::city, 99, "99"},
           {Layer::city, 107, "07"},  // two digits hold the last two
           {Layer::city, 100, "00"},  // not blank: it is not 0
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(layer_text(c.layer, c.value), c.text);
  }
}

TEST(TerrainText, TextsGoBackToNumbersByTheirLayersRule) {
  struct Case {
    Layer layer;
    const char* text;
    unsigned value;
  };
  // A space counts as a zero digit in its place, so "12 " is 0x120 = 288 while " 12" is 0x12 = 18.
  // In decimal layers "7 " is likewise 70.
  for (const Case& c : {
           Case{Layer::names, "12 ", 288},
           {Layer::names, " 12", 18},
           {Layer::names, "   ", 0},
           {Layer::icons, "A  ", 2560},
           {Layer::moves, "FFF", 4095},
           {Layer::road, "7D", 125},
           {Layer::road, "C8", 200},
           {Layer::road, " B", 11},
           {Layer::road, "B ", 176},
           {Layer::road, "  ", 0},
           {Layer::owner, "07", 7},
           {Layer::owner, " 7", 7},
           {Layer::owner, "7 ", 70},
           {Layer::owner, "  ", 0},
           {Layer::city, "99", 99},
           {Layer::city, "A1", 11},  // the low four bits of "A" are 1
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_value(c.layer, c.text), c.value);
  }
}

TEST(TerrainText, AnUnchangedFieldKeepsTheNumberItWasReadFrom) {
  struct Case {
    Layer layer;
    unsigned stored;
  };
  // Most of these numbers are too wide for their text, so reading them back from the text would
  // lose digits.
  for (const Case& c : {Case{Layer::names, 0xFFFF},
                        {Layer::icons, 4096},
                        {Layer::moves, 0x1234},
                        {Layer::owner, 200},
                        {Layer::city, 100},
                        {Layer::road, 255}}) {
    SCOPED_TRACE(c.stored);
    MapCell cell;
    cell.load(c.layer, c.stored);
    EXPECT_EQ(cell.value(c.layer), c.stored);
    // Once the text is set, the text decides, even when it is the same text.
    cell.set_text(c.layer, cell.text(c.layer));
    // City 100 shows as "00", so after set_text its value is 0, no longer 100.
    EXPECT_EQ(cell.value(c.layer), text_value(c.layer, cell.text(c.layer)));
  }
}

TEST(TerrainText, TwoCharacterLayersDropATypedThirdCharacter) {
  MapCell cell;
  cell.set_text(Layer::owner, "123");
  EXPECT_EQ(cell.text(Layer::owner), "12");
  EXPECT_EQ(cell.value(Layer::owner), 12u);
  // A short text is padded on the right, which makes the 1 the highest digit: 0x100 = 256.
  cell.set_text(Layer::names, "1");
  EXPECT_EQ(cell.text(Layer::names), "1  ");
  EXPECT_EQ(cell.value(Layer::names), 256u);
}

}  // namespace
}  // namespace kord
