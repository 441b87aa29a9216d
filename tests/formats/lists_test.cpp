// The equipment and names layouts against files built byte by byte here: the entries
// at their offsets, odd files kept byte for byte, and the names editor's one refusal.
#include <gtest/gtest.h>

#include <array>

#include "formats/equipment.h"
#include "formats/names.h"
#include "support/bytes.h"

namespace kord::formats {
namespace {

using test::Bytes;
using test::differing_offsets;
using test::put16;
using test::put8;
using test::put_text;

// Builds equipment and names files as plain byte buffers, decodes them into their parts, and
// checks both the values and the bytes that encoding gives back. This helper fills a buffer with
// (i * 11 + 5) mod 256, a pattern that repeats only after 256 bytes, so a byte kept at the wrong
// place is likely to show. The tests then put known values over the pattern, or change one decoded
// field and list the offsets that differ. Table-driven cases cover sizes that do not divide
// evenly, and the last tests cover parts that cannot be encoded and counts that allow no further
// name.
Bytes counted_bytes(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i] = static_cast<std::uint8_t>(i * 11 + 5);
  }
  return b;
}

TEST(EquipmentLayout, EntriesLieAt2Plus50EachAndAreSigned) {
  // Sixteen entries behind the 2-byte header make 802 bytes, so the last entry starts at 752.
  Bytes b = counted_bytes(2 + 50 * 16);
  put_text(b, 2 + 50 * 14, "PANZER IV");  // entry 15, "F"
  put8(b, 2 + 50 * 14 + 21, 0xFF);        // its SA: -1
  // As a 16-bit word, -1000 is 0xFC18, and the low byte goes first.
  put16(b, 2 + 50 * 14 + 42, -1000);      // the bytes 0x18 0xFC
  put8(b, 752 + 47, 41);                  // entry 16, "10", at 752: date, second part
  const EquipmentFile file = decode_equipment(b);
  ASSERT_EQ(file.entries.size(), 16u);
  const EquipmentEntry& f = file.entries[14];
  EXPECT_EQ(std::string(f.name.begin(), f.name.begin() + 9), "PANZER IV");
  EXPECT_EQ(f[EquipmentField::sa], -1);
  EXPECT_EQ(f[EquipmentField::word_42], -1000);
  EXPECT_EQ(b[2 + 50 * 14 + 42], 0x18);
  EXPECT_EQ(file.entries[15][EquipmentField::date_second], 41);
  EXPECT_EQ(equipment_layout::entry_offset(1), 2u);
  EXPECT_EQ(equipment_layout::entry_offset(2), 52u);
  EXPECT_EQ(equipment_layout::entry_offset(15), 702u);
  EXPECT_EQ(encode_equipment(file), b);

  EquipmentFile edited = file;
  // Flipping the lowest bit changes the value whatever the pattern put there, and keeps it inside
  // a signed byte.
  edited.entries[1][EquipmentField::vl] ^= 1;
  // The encoder writes over a copy of the original, so an offset differs only where the edit
  // reached the file: entry 2 starts at 52 and this field is its byte 41, offset 93.
  Bytes after = b;
  ASSERT_TRUE(encode_equipment(edited, after));
  EXPECT_EQ(differing_offsets(b, after), (std::vector<std::size_t>{52 + 41}));
}

// The entry count comes from the size alone, and every size decodes and comes back.
TEST(EquipmentLayout, EverySizeHasItsEntriesAndRoundTrips) {
  struct Case {
    std::size_t size, entries, header, rest;
  };
  // The header takes up to 2 bytes first, then come whole entries, and what is left is the rest.
  // Size 51 leaves 49 bytes, one too few for an entry; 201 gives three entries and again 49 bytes.
  for (const Case& c : {Case{0, 0, 0, 0},
                        {1, 0, 1, 0},
                        {2, 0, 2, 0},
                        {51, 0, 2, 49},
                        {52, 1, 2, 0},
                        {53, 1, 2, 1},
                        {2 + 50 * 3 + 49, 3, 2, 49}}) {
    SCOPED_TRACE(c.size);
    const Bytes b = counted_bytes(c.size);
    const EquipmentFile file = decode_equipment(b);
    EXPECT_EQ(file.entries.size(), c.entries);
    EXPECT_EQ(equipment_layout::entry_count(c.size), c.entries);
    EXPECT_EQ(file.header.size(), c.header);
    EXPECT_EQ(file.rest.size(), c.rest);
    EXPECT_EQ(encode_equipment(file), b);
  }
}

// The entry count and the offsets straight from the size, lists longer than a screen
// can number among them; the values as signed bytes and words at their ends.
TEST(EquipmentLayout, TheEntriesFollowFromTheSizeFiftyBytesApart) {
  struct Case {
    std::uint64_t size, count;
  };
  // The count is (size - 2) / 50 rounded down: 101 gives 99 / 50 = 1 and 102 gives 2. Sizes 0 and
  // 1 need care, because taking 2 from an unsigned size that small would wrap to a huge number.
  for (const Case& c : {Case{0, 0},
                        {1, 0},
                        {2, 0},
                        {51, 0},
                        {52, 1},
                        {101, 1},
                        {102, 2},
                        {2 + 50 * 7 + 49, 7},
                        {2 + 50 * 5000, 5000}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(equipment_layout::entry_count(c.size), c.count);
  }
  EXPECT_EQ(equipment_layout::entry_offset(16), 752u);
  EXPECT_EQ(equipment_layout::entry_offset(4095), 2u + 50u * 4094u);

  // Single bytes sit at 21 to 23 and words at 42 and 44. 0x80 must read as -128 and 0x7F as 127,
  // while the pair 0xFF 0x7F is 0x7FFF, the largest signed word.
  std::array<std::uint8_t, 50> bytes{};
  bytes[21] = 0xFF;
  bytes[22] = 0x7F;
  bytes[23] = 0x80;
  bytes[42] = 0x18;
  bytes[43] = 0xFC;
  bytes[44] = 0xFF;
  bytes[45] = 0x7F;
  const EquipmentEntry e = decode_equipment_entry(bytes);
  EXPECT_EQ(e[EquipmentField::sa], -1);
  EXPECT_EQ(e[EquipmentField::ha], 127);
  EXPECT_EQ(e[EquipmentField::aa], -128);
  EXPECT_EQ(e[EquipmentField::word_42], -1000);
  EXPECT_EQ(e[EquipmentField::word_44], 32767);
}

TEST(EquipmentLayout, EncodingRefusesPartsThatDoNotMakeTheFile) {
  // The smallest file with an entry: a full header, one entry and no rest, so each edit below
  // breaks just one rule.
  const EquipmentFile file = decode_equipment(counted_bytes(52));
  struct Case {
    const char* what;
    void (*edit)(EquipmentFile&);
  };
  // 200 is above 127, the top of a signed byte. A 50-byte rest would come back as a second entry,
  // and a 1-byte header would shift the entry, so neither could be decoded into the same parts.
  const Case cases[] = {
      {"a value out of its byte", [](EquipmentFile& f) { f.entries[0][EquipmentField::sa] = 200; }},
      {"a rest as long as an entry", [](EquipmentFile& f) { f.rest.assign(50, 0); }},
      {"entries behind a short header", [](EquipmentFile& f) { f.header.pop_back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits its own copy, so an earlier fault cannot cause a later refusal.
    EquipmentFile f = file;
    c.edit(f);
    EXPECT_FALSE(consistent(f));
    EXPECT_FALSE(encode_equipment(f));
  }
}

TEST(NamesLayout, TheCountThenTwentyBytesAName) {
  // Zero filled, so the bytes of a name after its text are zeros.
  Bytes b(2 + 20 * 3, 0);
  put16(b, 0, 3);
  put_text(b, 2, "BERLIN");
  put_text(b, 22 + 19, "Z");  // the last byte of name 2
  const NamesFile names = decode_names(b);
  ASSERT_TRUE(names.count);
  EXPECT_EQ(*names.count, 3);
  ASSERT_EQ(names.names.size(), 3u);
  EXPECT_EQ(names.names[0][0], 'B');
  EXPECT_EQ(names.names[0][6], 0);
  EXPECT_EQ(names.names[1][19], 'Z');
  // Names are numbered from 1: 2 + 20 * 60 = 1202.
  EXPECT_EQ(names_layout::name_offset(61), 1202u);
  EXPECT_EQ(encode_names(names), b);

  NamesFile edited = names;
  edited.names[2][0] = 'X';
  *edited.count = 0x0104;
  // The count goes from 3 to 0x0104, which changes both of its bytes, and the first byte of name 3
  // lies at 2 + 20 * 2 = 42.
  Bytes after = b;
  ASSERT_TRUE(encode_names(edited, after));
  EXPECT_EQ(differing_offsets(b, after), (std::vector<std::size_t>{0, 1, 42}));
}

// A count that differs from the names present, a last piece shorter than a name, a file
// too short for its count: each is kept as it is.
TEST(NamesLayout, OddFilesRoundTrip) {
  struct Case {
    const char* what;
    std::size_t size;
    int count;  // -1: no count word
    std::size_t names, rest;
  };
  const Case cases[] = {
      {"empty", 0, -1, 0, 0},
      {"a lone byte", 1, -1, 0, 1},
      {"a count and nothing more", 2, 9, 0, 0},
      {"more names than the count", 2 + 20 * 4, 1, 4, 0},
      {"fewer names than the count", 2 + 20 * 2 + 7, 300, 2, 7},
      {"a count above 9999", 2 + 20, 0xFFFF, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = counted_bytes(c.size);
    if (c.count >= 0) {
      put16(b, 0, c.count);
    }
    const NamesFile names = decode_names(b);
    EXPECT_EQ(names.count.has_value(), c.count >= 0);
    EXPECT_EQ(names.names.size(), c.names);
    EXPECT_EQ(names_layout::names_in_file(c.size), c.names);
    EXPECT_EQ(names.rest.size(), c.rest);
    EXPECT_EQ(encode_names(names), b);
  }
  EXPECT_EQ(names_layout::paged_count(0xFFFF), 5535u);
}

TEST(NamesLayout, TheNamesInAFileFollowFromItsSizeTwentyBytesApart) {
  struct Case {
    std::uint64_t size, names;
  };
  // 41 bytes are one short of a second name, 42 are enough.
  for (const Case& c :
       {Case{0, 0}, {1, 0}, {2, 0}, {21, 0}, {22, 1}, {41, 1}, {42, 2}, {2 + 20 * 4095, 4095}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(names_layout::names_in_file(c.size), c.names);
  }
  EXPECT_EQ(names_layout::name_offset(1), 2u);
  EXPECT_EQ(names_layout::name_offset(2), 22u);
}

TEST(NamesLayout, EncodingRefusesPartsThatDoNotMakeTheFile) {
  NamesFile no_count;
  // Without the two count bytes in front, the start of this name would be read back as the count.
  no_count.names.push_back({});
  EXPECT_FALSE(encode_names(no_count)) << "names without a count word";
  NamesFile long_rest;
  long_rest.count = 0;
  // Twenty spare bytes are a whole name, so decoding would never leave them as a rest.
  long_rest.rest.assign(20, 0);
  EXPECT_FALSE(encode_names(long_rest)) << "a rest as long as a name";
}

// The names editor's one refusal; the equipment file has none, as every size has its
// entries (EverySizeHasItsEntriesAndRoundTrips).
TEST(NamesFaults, AnAdditionToAFullListIsRefused) {
  struct Case {
    std::uint16_t count;
    bool refused;
  };
  // The count before the addition decides: 4094 may still grow to 4095, while 4095 and above may
  // not.
  for (const Case& c : {Case{0, false}, {4094, false}, {4095, true}, {9999, true}, {0xFFFF, true}}) {
    SCOPED_TRACE(c.count);
    const std::optional<NamesFault> fault = check_name_addition(c.count);
    ASSERT_EQ(fault.has_value(), c.refused);
    if (!fault) {
      continue;
    }
    const FaultReport r = report(*fault);
    EXPECT_EQ(r.kind, "names_list_full");
    EXPECT_EQ(r.message, "THE LIST IS FULL: 4095 NAMES AT MOST");
    // The numbers carry the count as it was passed in, 65535 included, not reduced to four digits.
    EXPECT_EQ(r.numbers, (std::vector<FaultNumber>{{"count", c.count}, {"most", 4095}}));
  }
  EXPECT_EQ(report(*check_name_addition(4096)).details, "a count of 4,096, a list holds at most 4,095");
}

}  // namespace
}  // namespace kord::formats
