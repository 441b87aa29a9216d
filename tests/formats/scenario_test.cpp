// The scenario layout against files built byte by byte here: the fixed part, the places
// that follow from the counts, the unit record, odd files kept byte for byte, and every
// refusal of the scenario and troop editors.
#include "formats/scenario.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "support/bytes.h"

namespace kord::formats {
namespace {

using test::Bytes;
using test::differing_offsets;
using test::put16;
using test::put8;

// The counts that scenario_file writes and sizes the file by. Defaults of 0 let a case name just
// the parts it needs, and negative counts are allowed, to build files that must be refused.
struct Shape {
  int zones = 0;
  int axis_33 = 0;  // byte 33
  int axis_35 = 0;  // byte 35, the low byte of the word at 35
  int allied = 0;   // byte 34
  int between = 0;  // bytes between the side values and the first unit record
};

// A scenario file of that shape: 119 fixed bytes, the zones, 8 side bytes, `between`
// bytes, then 14 bytes a unit. Every byte holds a value of its own, so a misplaced read
// shows.
Bytes scenario_file(const Shape& s) {
  // A negative count takes bytes away instead of adding them: axis_33 = 1, axis_35 = -3 and
  // between = 40 give -2 units and 119 + 8 + 40 - 28 = 139 bytes. The sum must stay at or above 0,
  // since a negative one would become a huge size.
  const int units = s.axis_33 + s.axis_35 + s.allied;
  Bytes b(static_cast<std::size_t>(119 + 4 * s.zones + 8 + s.between + 14 * units));
  for (std::size_t i = 0; i < b.size(); ++i) {
    // As 7 is odd, the pattern repeats only after 256 bytes: byte 0 holds 3, byte 36 holds 255 and
    // byte 37 wraps round to 6.
    b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  }
  // The counts go in after the pattern, which would otherwise overwrite them. Byte 36, the high
  // byte of the word at 35, keeps its pattern value 255, so a reader that took the whole word as a
  // count would be caught.
  put8(b, 33, s.axis_33);
  put8(b, 34, s.allied);
  put8(b, 35, s.axis_35);
  put16(b, 117, s.zones);
  return b;
}

// Known values are put at offsets worked out by hand and then looked for in the decoded parts, so
// the decoder is held against the layout itself and not just against the encoder.
TEST(ScenarioLayout, EveryPartIsReadFromItsPlace) {
  // N = 2, A = 1 + 1, B = 1, 15 bytes between: T = 12 and 3 unused bytes.
  Bytes b = scenario_file({.zones = 2, .axis_33 = 1, .axis_35 = 1, .allied = 1, .between = 15});
  ASSERT_EQ(b.size(), 119u + 8 + 8 + 15 + 42);
  put8(b, 21, 30);                 // turns
  put16(b, 27, -1000);             // AI bonus, Axis
  put16(b, 37, 12);                // objective 1, x
  put16(b, 39, 34);                // objective 1, y
  put16(b, 119 + 4, -5);           // zone 2, x
  put16(b, 127, 2500);             // prestige, Axis, at P = 127
  put8(b, 133, 0xFF);              // naval transports, Axis, at P + 6
  put8(b, 135, 0x80);              // first trailing byte, at P + 8
  put16(b, 150, 0x0ABC);           // first Axis unit at U = 150: its type
  put8(b, 150 + 11, 99);           // its strength
  // The Allied units come last, so this one is found from the end: 192 - 14 + 4 = 182, where the
  // single country byte of a record starting at 178 lies.
  put8(b, b.size() - 14 + 4, -3);  // the Allied unit's country

  const std::optional<Scenario> s = decode_scenario(b);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->counts(), (ScenarioCounts{.zones = 2, .axis = 2, .allied = 1}));
  EXPECT_EQ((*s)[FixedValue::turns], 30);
  EXPECT_EQ((*s)[FixedValue::ai_bonus_axis], -1000);
  EXPECT_EQ(s->objectives[0], (MapPair{12, 34}));
  ASSERT_EQ(s->zones.size(), 2u);
  EXPECT_EQ(s->zones[1].x, -5);
  EXPECT_EQ((*s)[SideValue::prestige_axis], 2500);
  // Single bytes are read as signed: 0xFF comes back as -1 here, and 0x80 as -128 in the first
  // trailing byte below.
  EXPECT_EQ((*s)[SideValue::naval_transports_axis], -1);
  ASSERT_EQ(s->trailing.size(), 12u);
  EXPECT_EQ(s->trailing[0], -128);
  // The 15 bytes between fill the trailing part first, 135 to 146, and the three left over, 147 to
  // 149, are kept as unused so that encoding can give them back.
  EXPECT_EQ(s->unused, (std::vector<std::uint8_t>{b[147], b[148], b[149]}));
  ASSERT_EQ(s->units.axis.size(), 2u);
  ASSERT_EQ(s->units.allied.size(), 1u);
  EXPECT_EQ(s->units.axis[0][UnitField::type], 0x0ABC);
  EXPECT_EQ(s->units.axis[0][UnitField::strength], 99);
  EXPECT_EQ(s->units.allied[0][UnitField::country], -3);
  EXPECT_EQ(s->size(), b.size());
  EXPECT_EQ(encode_scenario(*s), b);
}

// One value is changed at a time and the written file compared with the first one, which shows
// both a value written to the wrong place and a write that spills over its neighbours.
TEST(ScenarioLayout, EachPartIsWrittenToItsOwnBytesAndNoOthers) {
  // N = 1, A = 2, B = 1, T = 5: P = 123, the trailing bytes at 131, U = 136.
  const Bytes b = scenario_file({.zones = 1, .axis_33 = 2, .allied = 1, .between = 5});
  struct Case {
    const char* part;
    void (*edit)(Scenario&);
    std::vector<std::size_t> offsets;
  };
  // XOR changes the value whatever the pattern put there, and touches chosen bytes: 0x0101 both
  // bytes of a word, 0x0100 just the high one. The offsets are worked out by hand: objective 20
  // starts at 37 + 19 * 4 = 113, so its y is at 115, and Axis unit 2 starts at 136 + 14 = 150, so
  // its load is at 155 and 156.
  const Case cases[] = {
      {"byte 20", [](Scenario& s) { s[FixedValue::byte_20] ^= 1; }, {20}},
      {"country 2 (word at 1)", [](Scenario& s) { s[FixedValue::country_2] ^= 0x0101; }, {1, 2}},
      {"unknown 1 value 3 at byte 25", [](Scenario& s) { s[FixedValue::unknown1_3] ^= 1; }, {25}},
      {"objective 20, y", [](Scenario& s) { s.objectives[19].y ^= 1; }, {115}},
      {"zone 1, x", [](Scenario& s) { s.zones[0].x ^= 0x0100; }, {120}},
      {"prestige Allied", [](Scenario& s) { s[SideValue::prestige_allied] ^= 1; }, {125}},
      {"air transports Allied", [](Scenario& s) { s[SideValue::air_transports_allied] ^= 1; }, {128}},
      {"trailing byte 5", [](Scenario& s) { s.trailing[4] ^= 1; }, {135}},
      {"Axis unit 2, load", [](Scenario& s) { s.units.axis[1][UnitField::load] ^= 0x0101; }, {155, 156}},
      {"Allied unit 1, ??", [](Scenario& s) { s.units.allied[0][UnitField::unknown] ^= 1; }, {164 + 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    // Decoding anew for each case keeps an earlier edit from adding its offsets to a later one.
    Scenario s = *decode_scenario(b);
    c.edit(s);
    // The encoder writes over a copy of the file, so an edit that it fails to write leaves no
    // difference and the expected offsets are missing.
    Bytes after = b;
    ASSERT_TRUE(encode_scenario(s, after));
    EXPECT_EQ(differing_offsets(b, after), c.offsets);
  }
}

TEST(ScenarioLayout, TheUnitRecordIsInFileOrder) {
  // The words are stored low byte first, so 0x01, 0x02 is 0x0201. The one-byte country puts load,
  // x and y at the odd offsets 5, 7 and 9. 0xFB and 0x9C have their top bit set, to show that
  // country and strength are signed: -5 and -100.
  const std::array<std::uint8_t, 14> bytes{0x01, 0x02, 0x03, 0x04, 0xFB, 0x05, 0x06,
                                           0x07, 0x08, 0x09, 0x0A, 0x9C, 0x0C, 0x0D};
  const UnitRecord unit = decode_unit(bytes);
  EXPECT_EQ(unit[UnitField::type], 0x0201);
  EXPECT_EQ(unit[UnitField::transport], 0x0403);
  EXPECT_EQ(unit[UnitField::country], -5);
  EXPECT_EQ(unit[UnitField::load], 0x0605);
  EXPECT_EQ(unit[UnitField::x], 0x0807);
  EXPECT_EQ(unit[UnitField::y], 0x0A09);
  EXPECT_EQ(unit[UnitField::strength], -100);
  EXPECT_EQ(unit[UnitField::entrenchment], 12);
  EXPECT_EQ(unit[UnitField::unknown], 13);
  EXPECT_EQ(encode_unit(unit), bytes);
}

// The side values are placed from the front, by the zone count, and the units from the back, by
// the file size; what lies between is trailing for up to 12 bytes and unused after that.
TEST(ScenarioLayout, ThePlacesFollowFromTheCountsAndTheSize) {
  struct Case {
    const char* what;
    Shape shape;
    std::int64_t side, trailing_length, units_start, unused_length, allied_first;
  };
  // In the third case the size is 119 + 8 + 20 + 28 = 175. Two units of 14 bytes start at 147, the
  // trailing bytes take 127 to 138, and 139 to 146 are left as 8 unused bytes.
  const Case cases[] = {
      {"no zones, units right after the side values", {.axis_33 = 1, .allied = 1}, 119, 0, 127, 0, 141},
      {"3 zones, 12 bytes between", {.zones = 3, .allied = 2, .between = 12}, 131, 12, 151, 0, 151},
      {"20 bytes between: 8 never read", {.axis_33 = 2, .between = 20}, 119, 12, 147, 8, 175},
      {"A from both bytes, no Allied", {.axis_33 = 1, .axis_35 = 2}, 119, 0, 127, 0, 169},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes b = scenario_file(c.shape);
    const ScenarioPlacement place{.file_size = b.size(), .counts = scenario_counts(b)};
    EXPECT_EQ(place.side_values(), c.side);
    EXPECT_EQ(place.trailing_offset(), c.side + 8);
    EXPECT_EQ(place.trailing_length(), c.trailing_length);
    EXPECT_EQ(place.units_start(), c.units_start);
    EXPECT_EQ(place.unused_length(), c.unused_length);
    // Units are numbered from 1, so unit 1 of the Axis is the very start of the units.
    EXPECT_EQ(place.unit_offset(Side::axis, 1), c.units_start);
    // This offset is defined even without Allied units: it is then the end of the last Axis
    // record, which is the end of the file.
    EXPECT_EQ(place.unit_offset(Side::allied, 1), c.allied_first);
    EXPECT_EQ(encode_scenario(*decode_scenario(b)), b);
  }
}

// The places straight from the counts and the size, files beyond 64 KiB among them.
TEST(ScenarioLayout, UnitsEndTheFileAndTheTrailingBytesComeBeforeThem) {
  struct Case {
    std::uint64_t size;
    ScenarioCounts counts;
    std::int64_t trailing;
    std::int64_t first_axis, first_allied;
  };
  // The trailing length is cut off at 12 but not at 0: a size of 126 is one byte short of the 127
  // that the side values end at, and gives -1. In the last case the side values end at 119 + 4 *
  // 16400 + 8 = 65727 and the units start at 70000 - 3 * 14 = 69958, so neither fits in 16 bits.
  for (const Case& c : {Case{127, {0, 0, 0}, 0, 127, 127},           // units follow the side values
                        Case{127 + 5 + 28, {0, 1, 1}, 5, 132, 146},  // five bytes between
                        Case{135 + 20, {2, 0, 0}, 12, 155, 155},     // twenty bytes: twelve are trailing
                        Case{126, {0, 0, 0}, -1, 126, 126},          // the units would start inside
                        Case{1000, {0, 3, 2}, 12, 930, 972},
                        Case{70000, {16400, 2, 1}, 12, 69958, 69986}}) {  // beyond 64 KiB
    SCOPED_TRACE(c.size);
    const ScenarioPlacement place{.file_size = c.size, .counts = c.counts};
    EXPECT_EQ(place.trailing_length(), c.trailing);
    EXPECT_EQ(place.unit_offset(Side::axis, 1), c.first_axis);
    EXPECT_EQ(place.unit_offset(Side::allied, 1), c.first_allied);
    // Offsets are plain arithmetic, two records of 14 bytes on, and are not held to the count:
    // several of these cases have fewer than three Axis units. A caller must check the number
    // itself.
    EXPECT_EQ(place.unit_offset(Side::axis, 3), c.first_axis + 28);
  }
  EXPECT_EQ(scenario_layout::side_values_offset(512), 119 + 2048);
}

// The bytes are widened with their sign before they are added, so 120 + 120 gives 240 and does not
// wrap within a byte, while 0xFF alone counts as -1.
TEST(ScenarioLayout, UnitCountsAreSignedBytesAndTheAxisCountHasTwoParts) {
  struct Case {
    std::uint8_t b33, b34, b35;
    std::int64_t axis, allied;
  };
  for (const Case& c : {Case{3, 4, 5, 8, 4}, Case{100, 0, 27, 127, 0}, Case{0xFF, 0xFE, 0, -1, -2},
                        Case{120, 1, 120, 240, 1}}) {
    // The bytes are in file order, so the Allied count stands between the two Axis parts. The zone
    // count is passed in beside them and must come out unchanged, even at -7.
    const std::array<std::uint8_t, 3> bytes{c.b33, c.b34, c.b35};
    EXPECT_EQ(scenario_counts(bytes, -7), (ScenarioCounts{.zones = -7, .axis = c.axis, .allied = c.allied}));
  }
}

TEST(ScenarioLayout, PairsAreWordsAndTheListEndsAtTheFirstXBelowOne) {
  struct Case {
    std::vector<int> xs;
    std::size_t listed;
  };
  for (const Case& c : {Case{{}, 0}, Case{{1, 2, 3}, 3}, Case{{5, 0, 7}, 1}, Case{{4, 9, -1, 3}, 2},
                        Case{{0}, 0}, Case{{-32768, 5}, 0}}) {
    // With three pairs the buffer has 15 bytes, and the last three must not make a fourth pair.
    Bytes bytes(4 * c.xs.size() + 3, 0);  // a last piece shorter than a pair is none
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      put16(bytes, 4 * i, c.xs[i]);
      put16(bytes, 4 * i + 2, 0);  // a y of 0 ends nothing
    }
    const std::vector<MapPair> pairs = decode_pairs(bytes);
    // Decoding does not stop at the end of the list: {5, 0, 7} gives three pairs, of which
    // listed_pairs counts one. Dropping the rest in the decoder would lose bytes that the file
    // must get back.
    ASSERT_EQ(pairs.size(), c.xs.size());
    EXPECT_EQ(listed_pairs(pairs), c.listed);
  }
  std::array<std::uint8_t, 4> bytes{};
  encode_pair({.x = -2, .y = 300}, bytes);
  // Low byte first and in two's complement: -2 is 0xFFFE, stored as FE FF, and 300 is 0x012C,
  // stored as 2C 01.
  EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0xFE, 0xFF, 0x2C, 0x01}));
  EXPECT_EQ(decode_pair(bytes), (MapPair{.x = -2, .y = 300}));
}

// The checks straight from the counts and the size, as each editor places the units.
TEST(ScenarioFaults, TheCountsAreCheckedAgainstTheSize) {
  struct Case {
    std::uint64_t size;
    ScenarioCounts counts;
    std::optional<ScenarioFaultKind> scenario_editor, troop_editor;
  };
  using K = ScenarioFaultKind;
  // A file needs 119 + 4 * zones + 8 + 14 * units bytes, so one unit fits in 141 and not in 140.
  // The last two cases share their counts, which need 65769 bytes; their sizes differ by 65536, so
  // a check that kept just 16 bits of the size could not tell them apart. Only a negative zone
  // count divides the two editors.
  for (const Case& c :
       {Case{118, {0, 0, 0}, K::too_short, K::too_short}, Case{127, {0, 0, 0}, std::nullopt, std::nullopt},
        Case{126, {0, 0, 0}, K::units_overlap, K::units_overlap},
        Case{500, {-1, 0, 0}, K::negative_zone_count, std::nullopt},
        Case{500, {0, -1, 0}, K::negative_unit_count, K::negative_unit_count},
        Case{500, {0, 0, -1}, K::negative_unit_count, K::negative_unit_count},
        Case{127 + 14, {0, 1, 0}, std::nullopt, std::nullopt},
        Case{127 + 13, {0, 1, 0}, K::units_overlap, K::units_overlap},
        Case{70000, {16400, 2, 1}, std::nullopt, std::nullopt},
        Case{70000 - 65536, {16400, 2, 1}, K::units_overlap, K::units_overlap}}) {
    SCOPED_TRACE(c.size);
    // Faults are reduced to their kind, with no fault staying empty, so that acceptance and
    // refusal can be compared in one expectation.
    const auto kind = [](const std::optional<ScenarioFault>& f) {
      return f ? std::optional(f->kind) : std::nullopt;
    };
    EXPECT_EQ(kind(check_scenario(c.size, c.counts, ScenarioReader::scenario_editor)), c.scenario_editor);
    EXPECT_EQ(kind(check_scenario(c.size, c.counts, ScenarioReader::troop_editor)), c.troop_editor);
  }
}

// Odd files the editors read all the same: each one comes back byte for byte.
TEST(ScenarioLayout, OddFilesRoundTrip) {
  struct Case {
    const char* what;
    Shape shape;
    void (*odd)(Bytes&);
  };
  // None of these is a reason to refuse. Byte 35 at -2 still leaves 5 - 2 = 3 Axis units, 0x7F in
  // byte 36 changes no count, and 40 bytes between are kept as 12 trailing and 28 unused ones.
  const Case cases[] = {
      {"values outside the screens' forms",
       {.zones = 1, .axis_33 = 1, .allied = 1},
       [](Bytes& b) {
         put8(b, 21, -1);           // turns
         put16(b, 27, 32767);       // AI bonus
         put16(b, 119 + 4 + 8, 0);  // the Axis unit's type: 0
         put16(b, 119 + 4 + 8 + 7, -300);
       }},
      {"objectives and zones after an end-of-list pair",
       {.zones = 3},
       [](Bytes& b) {
         put16(b, 37 + 4, 0);    // objective 2 ends the list
         put16(b, 37 + 8, 55);   // objective 3 stored after it
         put16(b, 119 + 4, -1);  // zone 2 ends the list
         put16(b, 119 + 8, 77);  // zone 3 after it
       }},
      {"a negative byte 35 that A still covers", {.axis_33 = 5, .axis_35 = -2}, [](Bytes&) {}},
      {"the word at 35 above the byte", {.axis_33 = 1}, [](Bytes& b) { put8(b, 36, 0x7F); }},
      {"unused bytes after the twelfth trailing byte", {.allied = 1, .between = 40}, [](Bytes&) {}},
      {"no units at all, only trailing bytes", {.between = 7}, [](Bytes&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = scenario_file(c.shape);
    c.odd(b);
    // A refusal here would mean the case is wrongly built or the check too strict; stopping keeps
    // it from being reported as a decoding failure.
    ASSERT_FALSE(check_scenario(b));
    const std::optional<Scenario> s = decode_scenario(b);
    ASSERT_TRUE(s);
    EXPECT_EQ(encode_scenario(*s), b);
  }
  Bytes b = scenario_file({.zones = 3});
  put16(b, 37 + 4, 0);
  const Scenario s = *decode_scenario(b);
  // Objective 1 keeps its pattern bytes 6 and 13, an x of 3334, so it is listed; the 0 put into
  // objective 2 at byte 41 ends the list there. All 20 objectives are still held, because the
  // fixed part has room for exactly that many.
  EXPECT_EQ(listed_pairs(s.objectives), 1u);
  EXPECT_EQ(s.objectives.size(), 20u);
}

TEST(ScenarioLayout, EncodingRefusesPartsThatDoNotMakeTheFile) {
  const Scenario s = *decode_scenario(scenario_file({.zones = 1, .axis_33 = 1, .between = 12}));
  EXPECT_FALSE(count_mismatch(s));
  using P = ScenarioCountPart;
  struct Case {
    const char* what;
    void (*edit)(Scenario&);
    std::optional<ScenarioCountPart> count;  // the count that no longer matches
  };
  const Case cases[] = {
      {"a zone more than N", [](Scenario& t) { t.zones.push_back({}); }, P::zones},
      {"a unit fewer than A", [](Scenario& t) { t.units.axis.clear(); }, P::axis},
      {"a unit more than B", [](Scenario& t) { t.units.allied.push_back({}); }, P::allied},
      {"a negative B with no Allied units", [](Scenario& t) { t[FixedValue::allied_units] = -1; }, P::allied},
      {"a zone and a unit more: N is named first",
       [](Scenario& t) {
         t.zones.push_back({});
         t.units.axis.push_back({});
       },
       P::zones},
      {"13 trailing bytes", [](Scenario& t) { t.trailing.push_back(0); }, std::nullopt},
      {"unused bytes after fewer than 12 trailing ones",
       [](Scenario& t) {
         t.trailing.pop_back();
         t.unused.push_back(0);
       },
       std::nullopt},
      {"a byte value out of its width", [](Scenario& t) { t[FixedValue::turns] = 128; }, std::nullopt},
      {"a unit byte out of its width", [](Scenario& t) { t.units.axis[0][UnitField::strength] = -129; },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario t = s;
    c.edit(t);
    EXPECT_EQ(count_mismatch(t), c.count);
    EXPECT_FALSE(consistent(t));
    EXPECT_FALSE(encode_scenario(t));
  }
  Bytes wrong(s.size() + 1, 0x55);
  EXPECT_FALSE(encode_scenario(s, wrong));
  EXPECT_EQ(wrong, Bytes(s.size() + 1, 0x55)) << "nothing written";
}

// Every refusal of the scenario and troop editors, with its message and numbers.
TEST(ScenarioFaults, EachRefusalHasItsMessageAndNumbers) {
  // scenario_file sizes a file to fit its counts, so a file too short for them is made by cutting
  // a whole one: 10 zones and 5 units need 119 + 40 + 8 + 70 = 237 bytes, and are cut to 200 and
  // 236.
  const auto cut = [](Bytes b, std::size_t size) {
    b.resize(size);
    return b;
  };
  struct Case {
    const char* what;
    Bytes file;
    std::optional<ScenarioFaultKind> kind;
    const char* message;
    const char* details;
    std::vector<FaultNumber> numbers;
  };
  // The extra bytes between keep the files with negative counts above 119 bytes. Without them, -2
  // Axis units would leave 119 + 8 - 28 = 99 bytes, and the file would be refused as too short
  // before its counts were looked at.
  const Case cases[] = {
      {"empty",
       Bytes(),
       ScenarioFaultKind::too_short,
       "SCENARIO FILE IS SHORTER THAN ITS FIXED PART",
       "0 bytes, the fixed part needs at least 119",
       {{"file_size", 0}, {"needed", 119}}},
      {"118 bytes",
       Bytes(118, 0),
       ScenarioFaultKind::too_short,
       "SCENARIO FILE IS SHORTER THAN ITS FIXED PART",
       "118 bytes, the fixed part needs at least 119",
       {{"file_size", 118}, {"needed", 119}}},
      {"the fixed part and no side values",
       Bytes(119, 0),
       ScenarioFaultKind::units_overlap,
       "SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS",
       "119 bytes, 0 zones and 0 + 0 units need at least 127",
       {{"file_size", 119}, {"needed", 127}, {"zones", 0}, {"axis_units", 0}, {"allied_units", 0}}},
      {"the smallest whole file", Bytes(127, 0), std::nullopt, "", "", {}},
      {"a negative zone count",
       scenario_file({.zones = -1, .between = 20}),
       ScenarioFaultKind::negative_zone_count,
       "SCENARIO FILE HAS A NEGATIVE ZONE COUNT",
       "zone count -1",
       {{"zones", -1}}},
      {"A below 0 from byte 35",
       scenario_file({.axis_33 = 1, .axis_35 = -3, .between = 40}),
       ScenarioFaultKind::negative_unit_count,
       "SCENARIO FILE HAS A NEGATIVE UNIT COUNT",
       "Axis units -2 (byte 33 + byte 35), Allied units 0 (byte 34)",
       {{"axis_units", -2}, {"allied_units", 0}}},
      {"B below 0",
       scenario_file({.allied = -1, .between = 40}),
       ScenarioFaultKind::negative_unit_count,
       "SCENARIO FILE HAS A NEGATIVE UNIT COUNT",
       "Axis units 0 (byte 33 + byte 35), Allied units -1 (byte 34)",
       {{"axis_units", 0}, {"allied_units", -1}}},
      {"units over the side values",
       cut(scenario_file({.zones = 10, .axis_33 = 2, .allied = 3}), 200),
       ScenarioFaultKind::units_overlap,
       "SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS",
       "200 bytes, 10 zones and 2 + 3 units need at least 237",
       {{"file_size", 200}, {"needed", 237}, {"zones", 10}, {"axis_units", 2}, {"allied_units", 3}}},
      {"a byte short",
       cut(scenario_file({.zones = 10, .axis_33 = 2, .allied = 3}), 236),
       ScenarioFaultKind::units_overlap,
       "SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS",
       "236 bytes, 10 zones and 2 + 3 units need at least 237",
       {{"file_size", 236}, {"needed", 237}, {"zones", 10}, {"axis_units", 2}, {"allied_units", 3}}},
      {"just whole", scenario_file({.zones = 10, .axis_33 = 2, .allied = 3}), std::nullopt, "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ScenarioFault> fault = check_scenario(c.file);
    // This must stop the test on a mismatch, since both the fault and the expected kind are
    // dereferenced below.
    ASSERT_EQ(fault.has_value(), c.kind.has_value());
    EXPECT_EQ(decode_scenario(c.file).has_value(), !fault);
    if (!fault) {
      continue;
    }
    EXPECT_EQ(fault->kind, *c.kind);
    const FaultReport r = report(*fault);
    EXPECT_EQ(r.kind, kind_name(*c.kind));
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.details, c.details);
    EXPECT_EQ(r.numbers, c.numbers);
  }
}

// The troop editor never uses the zones: a negative zone count places its units as no
// zones would, and only their own fit is checked.
TEST(ScenarioFaults, TheTroopEditorTakesANegativeZoneCountAsNoZones) {
  // This is the smallest size that passes: without zones one unit needs 127 + 14 = 141 bytes,
  // which is what the file has.
  const Bytes fits = scenario_file({.zones = -1, .axis_33 = 1, .between = 4});  // 119 - 4 + 8 + 4 + 14
  EXPECT_EQ(check_scenario(fits)->kind, ScenarioFaultKind::negative_zone_count);
  EXPECT_FALSE(check_scenario(fits, ScenarioReader::troop_editor));
  const ScenarioPlacement place{
      .file_size = fits.size(),
      .counts = placing_counts(scenario_counts(fits), ScenarioReader::troop_editor)};
  EXPECT_EQ(place.unit_offset(Side::axis, 1), 127);

  // The side values end at 127 and the unit would start at 133 - 14 = 119, so it would lie over
  // them. The report gives the zones as 0, the number used for placing, and not the -2 that is
  // stored.
  const Bytes short_one = scenario_file({.zones = -2, .axis_33 = 1});  // 119 - 8 + 8 + 14 = 133
  const std::optional<ScenarioFault> fault = check_scenario(short_one, ScenarioReader::troop_editor);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->kind, ScenarioFaultKind::units_overlap);
  EXPECT_EQ(report(*fault).details, "133 bytes, 0 zones and 1 + 0 units need at least 141");
}

}  // namespace
}  // namespace kord::formats
