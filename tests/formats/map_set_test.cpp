// The map set and map movement layouts against files built byte by byte here: every
// part at its offset, the places of the layers, and the terrain editor's refusals.
#include "formats/map_set.h"

#include <gtest/gtest.h>

#include <numeric>

#include "support/bytes.h"

namespace kord::formats {
namespace {

using test::Bytes;
using test::differing_offsets;
using test::put16;
using test::put8;

// A map set file of a width x height map: the size words at 101 and 103, the names
// layer from 123, `gap` bytes, then the road, owner, city and icons layers to the end.
Bytes map_set_file(int width, int height, std::size_t gap = 0) {
  // This is N, the number of cells, which scales every layer.
  const auto cells = static_cast<std::size_t>(width * height);
  // Names take 2 bytes a cell; road, owner and city take 1 each and icons 2, which makes the 5
  // behind the gap. Without a gap the size is 123 + 7 x N.
  Bytes b(123 + 2 * cells + gap + 5 * cells, 0);
  // The words hold the highest column and row, not the counts, so a width of 3 is stored as 2.
  put16(b, 101, width - 1);
  put16(b, 103, height - 1);
  return b;
}

// Gives `count` consecutive offsets from `first`, the form in which the expected differences are
// written.
std::vector<std::size_t> range(std::size_t first, std::size_t count) {
  std::vector<std::size_t> r(count);
  std::iota(r.begin(), r.end(), first);
  return r;
}

TEST(MapSetLayout, EveryPartIsReadFromItsOffset) {
  // 3 columns by 2 rows: N = 6, a 4-byte gap, S = 123 + 12 + 4 + 30 = 169.
  Bytes b = map_set_file(3, 2, 4);
  ASSERT_EQ(b.size(), 169u);
  // Each of the 101 bytes before the size words holds its own offset, so a shifted read shows at
  // once.
  for (std::size_t i = 0; i < 101; ++i) {
    put8(b, i, static_cast<int>(i));
  }
  // Bytes 105 to 122, between the size words and the names layer.
  for (std::size_t i = 0; i < 18; ++i) {
    put8(b, 105 + i, 0xA0 + static_cast<int>(i));
  }
  // The names are placed from the front, the other layers back from the end: 30 = 5 x 6 for the
  // road layer, then 24, 18 and 12 for owner, city and icons. The values reach past what the text
  // forms show, and the last icon is 0xFFFF, so a reader that clips or signs them fails here.
  for (int i = 0; i < 6; ++i) {
    put16(b, 123 + 2 * i, 0x0FFE + i);       // names, 4096 and above among them
    put8(b, 169 - 30 + i, 0x70 + i);         // road
    put8(b, 169 - 24 + i, 98 + i);           // owner, 100 and above among them
    put8(b, 169 - 18 + i, 250 + i);          // city
    put16(b, 169 - 12 + 2 * i, 0xFFFA + i);  // icons
  }
  // The names end at 123 + 12 = 135, where the gap begins; its bytes belong to no layer but must
  // survive the round trip.
  for (int i = 0; i < 4; ++i) {
    put8(b, 135 + i, 0xE0 + i);  // the gap
  }
  const std::optional<MapSet> map = decode_map_set(b);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->header, (MapHeader{.max_column = 2, .max_row = 1}));
  EXPECT_EQ(map->leading[0], 0);
  EXPECT_EQ(map->leading[100], 100);
  EXPECT_EQ(map->header_rest[0], 0xA0);
  EXPECT_EQ(map->header_rest[17], 0xA0 + 17);
  EXPECT_EQ(map->gap, (std::vector<std::uint8_t>{0xE0, 0xE1, 0xE2, 0xE3}));
  EXPECT_EQ(map->names, (std::vector<std::uint16_t>{0x0FFE, 0x0FFF, 0x1000, 0x1001, 0x1002, 0x1003}));
  EXPECT_EQ(map->road, (std::vector<std::uint8_t>{0x70, 0x71, 0x72, 0x73, 0x74, 0x75}));
  EXPECT_EQ(map->owner, (std::vector<std::uint8_t>{98, 99, 100, 101, 102, 103}));
  EXPECT_EQ(map->city, (std::vector<std::uint8_t>{250, 251, 252, 253, 254, 255}));
  EXPECT_EQ(map->icons, (std::vector<std::uint16_t>{0xFFFA, 0xFFFB, 0xFFFC, 0xFFFD, 0xFFFE, 0xFFFF}));
  // Cell (1, 2) is element 1 x 3 + 2 of every layer.
  EXPECT_EQ(map->header.index(1, 2), 5u);
  // The owner values started at 98, so element 5 is 103, returned whole although it is above 99.
  EXPECT_EQ(map->value(MapLayer::owner, map->header.index(1, 2)), 103u);
  EXPECT_EQ(map->size(), 169u);
  EXPECT_EQ(encode_map_set(*map), b);
}

TEST(MapSetLayout, EachPartIsWrittenToItsOwnBytesAndNoOthers) {
  // Apart from the two size words every byte is zero, so each non-zero byte an edit writes appears
  // as a difference.
  const Bytes b = map_set_file(3, 2, 4);  // S = 169, N = 6
  struct Case {
    const char* part;
    void (*edit)(MapSet&);
    std::vector<std::size_t> offsets;
  };
  // Word edits use values with two non-zero bytes, so both offsets must appear. The name of cell 4
  // lies at 123 + 2 x 4 = 131, and the icon of cell 5 at 169 - 12 + 10 = 167. The one-byte parts
  // must change a single offset.
  const Case cases[] = {
      {"leading byte 7", [](MapSet& m) { m.leading[7] = 1; }, {7}},
      {"header byte 108", [](MapSet& m) { m.header_rest[3] = 9; }, {108}},
      {"name of cell 4", [](MapSet& m) { m.names[4] = 0x1234; }, {131, 132}},
      {"gap byte 1", [](MapSet& m) { m.gap[1] = 5; }, {136}},
      {"road of cell 5", [](MapSet& m) { m.road[5] = 0x7D; }, {169 - 30 + 5}},
      {"owner of cell 0", [](MapSet& m) { m.owner[0] = 7; }, {169 - 24}},
      {"city of cell 2", [](MapSet& m) { m.city[2] = 1; }, {169 - 18 + 2}},
      {"icon of cell 5", [](MapSet& m) { m.icons[5] = 0x8081; }, {169 - 2, 169 - 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    // Decoded afresh for each case, so the differences come from one edit only.
    MapSet map = *decode_map_set(b);
    c.edit(map);
    Bytes after = b;
    ASSERT_TRUE(encode_map_set(map, after));
    EXPECT_EQ(differing_offsets(b, after), c.offsets);
  }
}

TEST(MapSetLayout, TheHeaderIsMaxColumnThenMaxRowLowByteFirst) {
  // 0x012C is 300 and 0x0027 is 39; swapped bytes or swapped words would give other numbers.
  const std::array<std::uint8_t, 4> words{0x2C, 0x01, 0x27, 0x00};
  const MapHeader header = decode_map_header(words);
  EXPECT_EQ(header, (MapHeader{.max_column = 300, .max_row = 39}));
  EXPECT_EQ(header.width(), 301u);
  EXPECT_EQ(header.height(), 40u);
  // 301 x 40: the cell count uses the width and height, each one more than its stored word.
  EXPECT_EQ(header.cells(), 12040u);
  std::array<std::uint8_t, 4> again{};
  encode_map_header(header, again);
  EXPECT_EQ(again, words);
}

TEST(MapSetLayout, TheLayersAreFoundFromTheEndOfTheFile) {
  struct Case {
    int width, height;
    std::uint64_t size;
    std::uint64_t names, road, owner, city, icons;
  };
  // With N = 1800 the road layer starts at 12723 - 5 x 1800 = 3723 and the icons at 12723 - 2 x
  // 1800 = 9123. In the longer file these four layers all move by 100, while the names stay at
  // 123.
  for (const Case& c : {Case{45, 40, 12723, 123, 3723, 5523, 7323, 9123},
                        // The same map with 100 bytes between the names and the road layer.
                        Case{45, 40, 12823, 123, 3823, 5623, 7423, 9223},
                        Case{100, 100, 70123, 123, 20123, 30123, 40123, 50123}}) {
    SCOPED_TRACE(c.size);
    const MapHeader header{.max_column = static_cast<std::uint16_t>(c.width - 1),
                           .max_row = static_cast<std::uint16_t>(c.height - 1)};
    EXPECT_EQ(layer_place(MapLayer::names, c.size, header).start, c.names);
    EXPECT_EQ(layer_place(MapLayer::road, c.size, header).start, c.road);
    EXPECT_EQ(layer_place(MapLayer::owner, c.size, header).start, c.owner);
    EXPECT_EQ(layer_place(MapLayer::city, c.size, header).start, c.city);
    EXPECT_EQ(layer_place(MapLayer::icons, c.size, header).start, c.icons);
    // The moves layer belongs to the movement file and starts it, so neither the size nor the map
    // moves it.
    EXPECT_EQ(layer_place(MapLayer::moves, c.size, header).start, 0u);
  }
  // Zero size words mean a 1 x 1 map, which needs 130 bytes, so the size of 200 passed below is
  // enough.
  const MapHeader any{};
  for (MapLayer layer : kMapLayers) {
    const bool word = layer == MapLayer::names || layer == MapLayer::icons || layer == MapLayer::moves;
    EXPECT_EQ(layer_place(layer, 200, any).cell_bytes, word ? 2u : 1u) << layer_name(layer);
    // Only the icons layer may be edited from column 0; the others begin at column 1.
    EXPECT_EQ(first_edited_column(layer), layer == MapLayer::icons ? 0 : 1) << layer_name(layer);
  }
}

TEST(MapSetLayout, TextFormsShowWordsTo4095AndOwnersAndCitiesTo99) {
  struct Case {
    MapLayer layer;
    unsigned shown, not_shown;
  };
  for (const Case& c : {Case{MapLayer::names, 4095, 4096},
                        {MapLayer::icons, 4095, 65535},
                        {MapLayer::moves, 4095, 4096},
                        {MapLayer::owner, 99, 100},
                        {MapLayer::city, 99, 255}}) {
    SCOPED_TRACE(layer_name(c.layer));
    EXPECT_EQ(highest_shown(c.layer), c.shown);
    EXPECT_TRUE(layer_value_shown(c.layer, 0));
    EXPECT_TRUE(layer_value_shown(c.layer, c.shown));
    EXPECT_FALSE(layer_value_shown(c.layer, c.not_shown));
  }
  EXPECT_TRUE(layer_value_shown(MapLayer::road, 255));
  EXPECT_EQ(highest_shown(MapLayer::road), 255u);
}

TEST(MapMovementLayout, TheMovesLayerStartsTheFileAndTheRestIsKept) {
  // The movement calls take the map's header as an argument, and the number of moves to expect
  // comes from it.
  const MapHeader header{.max_column = 2, .max_row = 1};  // 6 cells
  // Two bytes for each of the 6 cells, then 3 more that belong to no cell.
  Bytes b(12 + 3, 0);
  for (int i = 0; i < 6; ++i) {
    put16(b, 2 * i, 0x1000 * i + 1);
  }
  // Byte 13 stays zero between the two marks, so the rest must keep its order and its zeros.
  put8(b, 12, 0xAA);
  put8(b, 14, 0xCC);
  const std::optional<MapMovement> movement = decode_map_movement(b, header);
  ASSERT_TRUE(movement);
  EXPECT_EQ(movement->moves, (std::vector<std::uint16_t>{1, 0x1001, 0x2001, 0x3001, 0x4001, 0x5001}));
  EXPECT_EQ(movement->rest, (std::vector<std::uint8_t>{0xAA, 0, 0xCC}));
  EXPECT_EQ(encode_map_movement(*movement, header), b);

  MapMovement edited = *movement;
  // This move was 0x3001, with neither byte zero, so clearing it changes both bytes 6 and 7.
  edited.moves[3] = 0;
  Bytes after = b;
  ASSERT_TRUE(encode_map_movement(edited, header, after));
  EXPECT_EQ(differing_offsets(b, after), range(6, 2));

  // One byte less than the 12 that six moves need.
  EXPECT_FALSE(decode_map_movement(Bytes(11, 0), header));
  edited.moves.pop_back();
  EXPECT_FALSE(encode_map_movement(edited, header)) << "5 moves for a 6-cell map";
}

TEST(MapSetLayout, EncodingRefusesPartsThatDoNotMakeTheFile) {
  const Bytes b = map_set_file(2, 2);
  MapSet map = *decode_map_set(b);
  // One byte too long and filled with 0x55, so that a write made before the size check would leave
  // a trace.
  Bytes wrong_size(b.size() + 1, 0x55);
  EXPECT_FALSE(encode_map_set(map, wrong_size));
  EXPECT_EQ(wrong_size, Bytes(b.size() + 1, 0x55)) << "nothing written";
  // A fifth icon on a map of 4 cells: the layers no longer agree with the header.
  map.icons.push_back(1);
  EXPECT_FALSE(consistent(map));
  EXPECT_FALSE(encode_map_set(map));
}

// Every refusal of the readers of the map files, with its message and numbers.
TEST(MapFaults, EachRefusalOfTheTerrainAndScenarioReadersHasItsMessageAndNumbers) {
  // Builds the shortest file that still holds both size words, 105 bytes, with no layers behind
  // them.
  const auto header_of = [](int max_column, int max_row) {
    Bytes b(105, 0);
    put16(b, 101, max_column);
    put16(b, 103, max_row);
    return b;
  };
  // Pads a file with zeros to `size`, leaving the size words as they are.
  const auto sized = [](Bytes b, std::size_t size) {
    b.resize(size, 0);
    return b;
  };
  struct Case {
    const char* what;
    Bytes file;
    // Empty where the file must be accepted.
    std::optional<MapFaultKind> kind;
    const char* message;
    const char* details;
    std::vector<FaultNumber> numbers;
  };
  // The cases also fix the order of the checks: first room for the size words, then the 100 x 100
  // limit, then the room for the layers. The 65,536 x 65,536 map in 105 bytes breaks the last two
  // rules and must be reported as too large. The sizes around 12,723 and 70,123 test the exact
  // limit, 123 + 7 x N.
  const Case cases[] = {
      {"no header",
       Bytes(104, 0),
       MapFaultKind::map_set_header_short,
       "MAP FILE DOES NOT FIT ITS SIZE",
       "104 bytes, the map size words need at least 105",
       {{"file_size", 104}, {"needed", 105}}},
      {"empty",
       Bytes(),
       MapFaultKind::map_set_header_short,
       "MAP FILE DOES NOT FIT ITS SIZE",
       "0 bytes, the map size words need at least 105",
       {{"file_size", 0}, {"needed", 105}}},
      {"a header and no layers",
       header_of(0, 0),
       MapFaultKind::map_set_too_short,
       "MAP FILE DOES NOT FIT ITS SIZE",
       "105 bytes, a 1 x 1 map needs at least 130",
       {{"file_size", 105}, {"needed", 130}, {"width", 1}, {"height", 1}}},
      {"45 x 40 in 12,000 bytes",
       sized(header_of(44, 39), 12000),
       MapFaultKind::map_set_too_short,
       "MAP FILE DOES NOT FIT ITS SIZE",
       "12,000 bytes, a 45 x 40 map needs at least 12,723",
       {{"file_size", 12000}, {"needed", 12723}, {"width", 45}, {"height", 40}}},
      {"45 x 40 a byte short",
       sized(header_of(44, 39), 12722),
       MapFaultKind::map_set_too_short,
       "MAP FILE DOES NOT FIT ITS SIZE",
       "12,722 bytes, a 45 x 40 map needs at least 12,723",
       {{"file_size", 12722}, {"needed", 12723}, {"width", 45}, {"height", 40}}},
      {"45 x 40 that fits", sized(header_of(44, 39), 12723), std::nullopt, "", "", {}},
      {"101 columns",
       sized(header_of(100, 0), 1000),
       MapFaultKind::map_too_large,
       "MAP IS LARGER THAN 100 X 100",
       "a 101 x 1 map, the editor holds at most 100 x 100",
       {{"file_size", 1000}, {"width", 101}, {"height", 1}}},
      {"101 rows",
       sized(header_of(0, 100), 1000),
       MapFaultKind::map_too_large,
       "MAP IS LARGER THAN 100 X 100",
       "a 1 x 101 map, the editor holds at most 100 x 100",
       {{"file_size", 1000}, {"width", 1}, {"height", 101}}},
      // The size words are unsigned: 65535 is the largest map, not -1.
      {"65536 x 65536",
       header_of(65535, 65535),
       MapFaultKind::map_too_large,
       "MAP IS LARGER THAN 100 X 100",
       "a 65,536 x 65,536 map, the editor holds at most 100 x 100",
       {{"file_size", 105}, {"width", 65536}, {"height", 65536}}},
      {"100 x 100 that fits", sized(header_of(99, 99), 70123), std::nullopt, "", "", {}},
      {"100 x 100 a byte short",
       sized(header_of(99, 99), 70122),
       MapFaultKind::map_set_too_short,
       "MAP FILE DOES NOT FIT ITS SIZE",
       "70,122 bytes, a 100 x 100 map needs at least 70,123",
       {{"file_size", 70122}, {"needed", 70123}, {"width", 100}, {"height", 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<MapFault> fault = check_map_set(c.file);
    // Must stop the test on a mismatch, since the expected kind is dereferenced below.
    ASSERT_EQ(fault.has_value(), c.kind.has_value());
    // The layers can be placed when the file holds 123 + 7 x N bytes, a map too large
    // for the editor included.
    const std::uint64_t cells =
        c.file.size() < 105 ? 1
                            : std::uint64_t(test::get16(c.file, 101) + 1) * (test::get16(c.file, 103) + 1);
    // A file without size words counts as one cell, so they are not read past its end. The product
    // is taken in 64 bits, because 65536 x 65536 is 2^32 and would overflow an int.
    const bool placed = c.file.size() >= 105 && c.file.size() >= 123 + 7 * cells;
    // Decoding and checking differ on purpose in these cases: 101 x 1 needs 123 + 707 = 830 bytes,
    // so 1,000 bytes decode although the check refuses the map as too large.
    EXPECT_EQ(decode_map_set(c.file).has_value(), placed);
    if (!fault) {
      continue;
    }
    EXPECT_EQ(fault->kind, *c.kind);
    const FaultReport r = report(*fault);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.details, c.details);
    EXPECT_EQ(r.numbers, c.numbers);
    EXPECT_EQ(r.kind, kind_name(*c.kind));
  }
}

TEST(MapFaults, TheMovementFileMustHoldTheMovesOfEveryCell) {
  const MapHeader header{.max_column = 44, .max_row = 39};
  // 45 x 40 is 1800 cells at 2 bytes a move, so 3600 is the smallest size accepted.
  EXPECT_FALSE(check_map_movement(3600, header));
  EXPECT_FALSE(check_map_movement(5000, header)) << "a longer file is tolerated";
  // A byte short of the last move is already a refusal.
  const std::optional<MapFault> fault = check_map_movement(3599, header);
  ASSERT_TRUE(fault);
  const FaultReport r = report(*fault);
  EXPECT_EQ(r.kind, "movement_too_short");
  EXPECT_EQ(r.message, "MOVEMENT FILE DOES NOT FIT THE MAP");
  EXPECT_EQ(r.details, "3,599 bytes, a 45 x 40 map needs at least 3,600");
  EXPECT_EQ(r.numbers,
            (std::vector<FaultNumber>{{"file_size", 3599}, {"needed", 3600}, {"width", 45}, {"height", 40}}));
}

TEST(MapFaults, TheScenarioEditorsNeedOnlyTheSizeWords) {
  // The second size word ends at 103 + 2 = 105; no layer has to be present for this check.
  EXPECT_FALSE(check_map_size_words(105));
  const std::optional<MapFault> fault = check_map_size_words(104);
  ASSERT_TRUE(fault);
  const FaultReport r = report(*fault);
  EXPECT_EQ(r.kind, "size_words_short");
  EXPECT_EQ(r.message, "MAP SET FILE IS TOO SHORT FOR ITS SIZE VALUES");
  EXPECT_EQ(r.details, "104 bytes, the map size words need at least 105");

  // Unsigned, as every reader takes them: 40000 is 40000.
  Bytes b(105, 0);
  // 40000 is above 32767, so a reader that took the word as signed would give -25536.
  put16(b, 101, 40000);
  put16(b, 103, 0xFFFF);
  const std::optional<MapHeader> header = map_header_of(b);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->max_column, 40000);
  EXPECT_EQ(header->max_row, 65535);
  // A header cut one byte short gives no header at all, not one with a partial row.
  EXPECT_FALSE(map_header_of(Bytes(104, 0)));
}

}  // namespace
}  // namespace kord::formats
