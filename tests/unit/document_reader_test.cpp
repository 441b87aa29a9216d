// Reading a document value by value: the JSON path and the reason of each refusal.
#include "commands/document_reader.h"

#include <gtest/gtest.h>

#include <array>

namespace kord::commands {
namespace {

using Json = nlohmann::json;

// The mistake that reading `read` from the document `text` finds.
template <typename Read>
std::string mistake_of(const char* text, Read read) {
  // The text must be valid JSON, because parse throws otherwise; the mistakes tested here are in
  // the values. The document and the mistake are named variables that outlive the values built on
  // them.
  const Json document = Json::parse(text);
  DocumentMistake mistake;
  const DocumentValue top(document, mistake);
  read(top);
  // An empty string stands for no mistake, which is how the tables below mark their good rows.
  return mistake.found ? mistake.text() : "";
}

TEST(DocumentReader, PathsNameMembersAndElementsFromTheTop) {
  // The two empty objects put the unit with the strength at index 2, so the path has to show a
  // real position, counted from zero.
  const Json document = Json::parse(R"({"scenario": {"units": {"axis": [{}, {}, {"strength": 300}]}}})");
  DocumentMistake mistake;
  const DocumentValue top(document, mistake);
  const auto scenario = top.member("scenario");
  ASSERT_TRUE(scenario);
  const auto units = scenario->member("units");
  ASSERT_TRUE(units);
  const auto axis = units->member("axis");
  ASSERT_TRUE(axis);
  EXPECT_EQ(axis->array_size(), 3u);
  const DocumentValue unit = axis->element(2);
  const auto strength = unit.member("strength");
  ASSERT_TRUE(strength);
  EXPECT_EQ(top.path(), "");
  EXPECT_EQ(strength->path(), "scenario.units.axis[2].strength");
  // The failed read returns nothing and leaves its reason in the one DocumentMistake that the top
  // value was given; values reached through member and element report to the same place.
  EXPECT_EQ(strength->integer(-128, 255), std::nullopt);
  EXPECT_EQ(mistake.text(), "scenario.units.axis[2].strength: 300 is above 255");
  // The first mistake stays.
  EXPECT_FALSE(top.fail("another"));
  EXPECT_EQ(mistake.text(), "scenario.units.axis[2].strength: 300 is above 255");
}

TEST(DocumentReader, NumbersAreWholeAndInRange) {
  struct Case {
    const char* document;
    std::optional<std::int64_t> value;
    const char* mistake;
  };
  // Whole means the value, not the spelling: 1e2 and -0.0 are floating-point numbers to the parser
  // and still pass as 100 and 0. 18446744073709551615 is the largest unsigned 64-bit number;
  // turned into a signed one before the check it would become -1 and slip into the range of -128
  // to 255.
  const Case cases[] = {
      {R"({"v": 255})", 255, ""},
      {R"({"v": -128})", -128, ""},
      {R"({"v": 1e2})", 100, ""},
      {R"({"v": -0.0})", 0, ""},
      {R"({"v": 256})", std::nullopt, "v: 256 is above 255"},
      {R"({"v": -129})", std::nullopt, "v: -129 is below -128"},
      {R"({"v": 18446744073709551615})", std::nullopt, "v: 18446744073709551615 is above 255"},
      {R"({"v": -9223372036854775808})", std::nullopt, "v: -9223372036854775808 is below -128"},
      {R"({"v": 12.5})", std::nullopt, "v: 12.5 is not a whole number"},
      {R"({"v": 1e300})", std::nullopt, "v: 1e+300 is not a whole number"},
      {R"({"v": "12"})", std::nullopt, "v: \"12\" is a string, not a number"},
      {R"({"v": [12]})", std::nullopt, "v: a number is needed, not an array"},
      {R"({"v": {}})", std::nullopt, "v: a number is needed, not an object"},
      {R"({"v": true})", std::nullopt, "v: a number is needed, not true"},
      {R"({"v": null})", std::nullopt, "v: a number is needed, not null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    // Empty at the start of each row, so a refused number has to leave it empty and cannot inherit
    // the value of the row before.
    std::optional<std::int64_t> value;
    EXPECT_EQ(mistake_of(c.document,
                         [&](const DocumentValue& top) { value = top.member("v")->integer(-128, 255); }),
              c.mistake);
    EXPECT_EQ(value, c.value);
  }
}

TEST(DocumentReader, ObjectsHaveTheirFieldsAndNoOthers) {
  constexpr std::array<std::string_view, 2> kFields{"turns", "major"};
  struct Case {
    const char* document;
    const char* mistake;
  };
  // A missing field is named by its own path, s.major, and so is a surplus one, s.turn. The top
  // has an empty path, so the last row says "the document" in its place.
  const Case cases[] = {
      {R"({"s": {"turns": 1, "major": 2}})", ""},
      {R"({"s": {"turns": 1}})", "s.major: missing"},
      {R"({"s": {"turns": 1, "major": 2, "turn": 3}})", "s.turn: not a field of a scenario file"},
      {R"({"s": [1, 2]})", "s: an object is needed, not an array"},
      {R"({"s": "turns"})", "s: \"turns\" is a string, not an object"},
      {R"({})", "s: missing"},
      {R"([])", "the document: an object is needed, not an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(mistake_of(c.document,
                         [&](const DocumentValue& top) {
                           // A false result means the mistake is already noted. Going on to member
                           // would ask for a field of something that may not be an object, as with
                           // [].
                           if (!top.object_of(std::array<std::string_view, 1>{"s"}, "a document")) {
                             return;
                           }
                           const auto s = top.member("s");
                           // The test of s comes first because a missing member is an empty
                           // optional and must not be dereferenced.
                           if (s && s->object_of(kFields, "a scenario file")) {
                             for (std::string_view field : kFields) {
                               if (!s->member(field)) {
                                 return;
                               }
                             }
                           }
                         }),
              c.mistake);
  }
}

TEST(DocumentReader, StringsArraysAndHexadecimalBytes) {
  struct Case {
    const char* document;
    const char* mistake;
  };
  // Each row has all three members and at most one of them is wrong, so the expected text belongs
  // to a single check.
  const Case cases[] = {
      {R"({"hex": "7D00", "list": [], "name": "x"})", ""},
      {R"({"hex": "7D0", "list": [], "name": "x"})", "hex: 3 hexadecimal digits: a byte takes two"},
      {R"({"hex": "7D", "list": [], "name": "x"})", "hex: 1 byte, not 2"},
      {R"({"hex": 125, "list": [], "name": "x"})",
       "hex: a string of hexadecimal digits is needed, not a number"},
      {R"({"hex": "7D00", "list": {}, "name": "x"})", "list: an array is needed, not an object"},
      {R"({"hex": "7D00", "list": [], "name": 5})", "name: a string is needed, not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(mistake_of(c.document,
                         [&](const DocumentValue& top) {
                           // The argument counts bytes, not digits: 7D00 is two bytes, 7D is one
                           // too few, and 7D0 fails earlier because its three digits do not make
                           // whole bytes. The result of member is used without a test since every
                           // row has a hex member.
                           const auto hex = top.member("hex")->hex(2);
                           if (hex) {
                             EXPECT_EQ(*hex, (std::vector<std::uint8_t>{0x7D, 0x00}));
                           }
                           // This asks whether there is a size, not whether it is above zero: the
                           // empty list gives an optional that holds 0, which counts as true, and
                           // the name is still read.
                           if (hex && top.member("list")->array_size()) {
                             // The fallback equals the expected name, so the row with the number 5
                             // passes here and is judged by its mistake text alone.
                             EXPECT_EQ(top.member("name")->string().value_or("x"), "x");
                           }
                         }),
              c.mistake);
  }
}

}  // namespace
}  // namespace kord::commands
