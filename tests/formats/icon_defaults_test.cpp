// The icon rules as formats gives them: the rule of a stored icon number, and the
// texts each rule sets. (The matching of icon texts is tested with the terrain editor.)
#include "formats/icon_defaults.h"

#include <gtest/gtest.h>

namespace kord::formats {
namespace {

TEST(IconDefaults, AStoredIconMatchesAsTheEditorShowsIt) {
  struct Case {
    unsigned icon;
    int rule;
  };
  for (const Case& c : {Case{0x00, 0},  // three spaces: no rule
                        {0x01, 1},
                        {0x1E, 7},
                        {0x81, 39},
                        {0xBE, 51},
                        {0xE6, 0},
                        {0xEB, 53},
                        {0xEC, 0},
                        {0x0FFF, 0},
                        // Above 4095 the text keeps the units digit of value / 256: 0x101E
                        // shows as " 1E", 0x1100 as "100".
                        {0x101E, 7},
                        {0x1100, 0}}) {
    SCOPED_TRACE(c.icon);
    EXPECT_EQ(icon_rule(c.icon), c.rule);
  }
}

TEST(IconDefaults, EachRuleSetsItsTextsInTheFieldsWidths) {
  struct Case {
    int rule;
    IconRuleFields fields;
  };
  for (const Case& c : {Case{1, {"  2", "  4", "  ", "  ", "  "}},
                        {4, {"  3", "  8", "  ", "01", "10"}},
                        {23, {"   ", "  2", "7D", "  ", "  "}},
                        {39, {"   ", "   ", "  ", "  ", "  "}},
                        {43, {"  D", " 1B", "11", "  ", "  "}}}) {
    SCOPED_TRACE(c.rule);
    const IconRuleFields fields = rule_fields(c.rule);
    EXPECT_EQ(fields.name, c.fields.name);
    EXPECT_EQ(fields.move, c.fields.move);
    EXPECT_EQ(fields.road, c.fields.road);
    EXPECT_EQ(fields.city, c.fields.city);
    EXPECT_EQ(fields.owner, c.fields.owner);
  }
  EXPECT_EQ(matching_rule(kClearIcon), 39);
}

}  // namespace
}  // namespace kord::formats
