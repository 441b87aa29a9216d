// Documents of game files: what export writes for each file, the round trip of every
// kind of file through the document, and an edit that changes the bytes of its value
// and no others.
#include "commands/document_game.h"

#include <gtest/gtest.h>

#include <random>

#include "commands/document_text.h"
#include "support/bytes.h"
#include "support/document_fixtures.h"
#include "support/project_docs.h"
#include "support/random_bytes.h"

namespace kord::commands {
namespace {

using formats::GameFileKind;
using test::Bytes;
using test::get16;
using test::get16s;
using test::put16;
using test::put8;
using test::small_equipment;
using test::small_map_set;
using test::small_movement;
using test::small_names;
using test::small_scenario;

GameFiles small_map() {
  GameFiles files;
  files.map = "105";
  files[GameFileKind::map_set] = small_map_set();
  files[GameFileKind::map_movement] = small_movement();
  files[GameFileKind::scenario] = small_scenario();
  return files;
}

GameFiles small_lists() {
  GameFiles files;
  files[GameFileKind::equipment] = small_equipment();
  files[GameFileKind::names] = small_names();
  return files;
}

// The bytes at `offsets` as the document's hexadecimal text, two upper-case digits each.
std::string hex_at(const Bytes& b, std::initializer_list<std::size_t> offsets) {
  std::string text;
  for (const std::size_t offset : offsets) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", b[offset]);
    text += digits;
  }
  return text;
}

std::string text_of(const GameFiles& files, std::vector<KeptAsBytes>& kept) {
  std::string text;
  std::string error;
  EXPECT_TRUE(document_text(game_document(files, kept), text, error)) << error;
  return text;
}

TEST(GameDocument, AMapsFilesInFieldsAtTheirOffsets) {
  const GameFiles files = small_map();
  std::vector<KeptAsBytes> kept;
  const nlohmann::json doc = nlohmann::json::parse(text_of(files, kept));
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(doc["format"], "kordedit game files");
  EXPECT_EQ(doc["version"], 2);
  EXPECT_EQ(doc["map"], "105");

  const Bytes set = small_map_set();
  const nlohmann::json& map_set = doc["map_set"];
  EXPECT_EQ(map_set["max_column"], 2);
  EXPECT_EQ(map_set["max_row"], 1);
  EXPECT_EQ(map_set["leading"].get<std::string>().size(), 202u);
  EXPECT_EQ(map_set["leading"].get<std::string>().substr(0, 6), hex_at(set, {0, 1, 2}));
  EXPECT_EQ(map_set["header_rest"].get<std::string>().substr(32), hex_at(set, {121, 122}));
  EXPECT_FALSE(map_set.contains("column_0"));
  // Every layer's row r holds columns 0 to 2: cell (r, c) of the names at 123 + 2 x (3r + c).
  const auto words = [](const Bytes& b, std::initializer_list<std::size_t> offsets) {
    nlohmann::json row = nlohmann::json::array();
    for (const std::size_t offset : offsets) {
      row.push_back(get16(b, offset));
    }
    return row;
  };
  EXPECT_EQ(map_set["names"],
            nlohmann::json::array({words(set, {123, 125, 127}), words(set, {129, 131, 133})}));
  EXPECT_EQ(map_set["gap"], hex_at(set, {135, 136, 137}));
  EXPECT_EQ(map_set["road"][1], nlohmann::json::array({set[141], set[142], set[143]}));
  EXPECT_EQ(map_set["owner"][0][0], set[144]);
  EXPECT_EQ(map_set["owner"][1][0], set[147]);
  EXPECT_EQ(map_set["owner"][0][1], set[145]);
  EXPECT_EQ(map_set["city"][1][2], set[155]);
  EXPECT_EQ(map_set["icons"][1], words(set, {162, 164, 166}));

  const Bytes moves = small_movement();
  EXPECT_FALSE(doc["map_movement"].contains("column_0"));
  EXPECT_EQ(doc["map_movement"]["moves"],
            nlohmann::json::array({words(moves, {0, 2, 4}), words(moves, {6, 8, 10})}));
  EXPECT_EQ(doc["map_movement"]["rest"], hex_at(moves, {12, 13}));

  const Bytes scn = small_scenario();
  const nlohmann::json& scenario = doc["scenario"];
  EXPECT_EQ(scenario["turns"], static_cast<std::int8_t>(scn[21]));
  EXPECT_EQ(scenario["country_2"], get16s(scn, 1));
  EXPECT_EQ(scenario["ai_bonus"]["allied"], get16s(scn, 29));
  EXPECT_EQ(scenario["zone_count"], 2);
  EXPECT_EQ(scenario["objectives"].size(), 20u);
  EXPECT_EQ(scenario["objectives"][19], nlohmann::json::array({get16s(scn, 113), get16s(scn, 115)}));
  EXPECT_EQ(scenario["zones"][1], nlohmann::json::array({get16s(scn, 123), get16s(scn, 125)}));
  EXPECT_EQ(scenario["prestige"]["allied"], get16s(scn, 129));
  EXPECT_EQ(scenario["naval_transports"]["allied"], static_cast<std::int8_t>(scn[134]));
  EXPECT_EQ(scenario["trailing"].size(), 12u);
  EXPECT_EQ(scenario["trailing"][11], static_cast<std::int8_t>(scn[146]));
  EXPECT_EQ(scenario["unused"], hex_at(scn, {147, 148, 149}));
  EXPECT_EQ(scenario["units"]["axis"].size(), 3u);
  EXPECT_EQ(scenario["units"]["allied"].size(), 2u);
  EXPECT_EQ(scenario["units"]["axis"][0]["type"], get16s(scn, 150));
  EXPECT_EQ(scenario["units"]["allied"][1]["load"], get16s(scn, 206 + 5));
  EXPECT_EQ(scenario["units"]["allied"][1]["strength"], static_cast<std::int8_t>(scn[206 + 11]));
}

TEST(GameDocument, TheListsInFieldsAndNamesAsText) {
  std::vector<KeptAsBytes> kept;
  const nlohmann::json doc = nlohmann::json::parse(text_of(small_lists(), kept));
  EXPECT_TRUE(kept.empty());
  EXPECT_FALSE(doc.contains("map"));
  const Bytes eqp = small_equipment();
  const Bytes names = small_names();
  EXPECT_EQ(doc["equipment"]["header"], hex_at(eqp, {0, 1}));
  EXPECT_EQ(doc["equipment"]["entries"].size(), 3u);
  EXPECT_EQ(doc["equipment"]["entries"][0]["name"], "Tiger");
  EXPECT_EQ(doc["equipment"]["entries"][1]["sa"], static_cast<std::int8_t>(eqp[52 + 21]));
  EXPECT_EQ(doc["equipment"]["entries"][2]["word_48"], get16s(eqp, 102 + 48));
  EXPECT_TRUE(doc["equipment"]["entries"][1]["name"].is_object());  // patterned bytes: kept as hexadecimal
  EXPECT_EQ(doc["equipment"]["rest"], hex_at(eqp, {152, 153, 154, 155, 156, 157, 158}));
  EXPECT_EQ(doc["names"]["count"], 5);
  EXPECT_EQ(doc["names"]["names"][0], "Kiel");
  EXPECT_EQ(doc["names"]["names"][1], "Z\xC3\xBCrich");
  EXPECT_EQ(doc["names"]["names"][2],
            nlohmann::json::parse(R"({"hex": "4142004300000000000000000000000000000000"})"));
  EXPECT_EQ(doc["names"]["rest"].get<std::string>(),
            hex_at(names, {62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72}));
}

// Through the document and back: the files that import would write.
GameFiles round_trip(const GameFiles& files, std::vector<KeptAsBytes>& kept) {
  const std::string text = text_of(files, kept);
  GameFiles back;
  std::string error;
  EXPECT_TRUE(read_game_document(text, back, error)) << error;
  return back;
}

class Generator : public test::RandomBytes {
 public:
  Generator() : test::RandomBytes(20240612) {}
  // Now and then a file is cut short or grows by a few bytes.
  void damage(Bytes& b) { test::RandomBytes::damage(b, 8); }
  // A 20-byte name: text with NUL bytes after it, code page 437 letters, blanks, a NUL
  // inside, control codes, or any bytes at all.
  void name(Bytes& b, std::size_t offset) {
    const int length = below(21);
    for (int i = 0; i < 20; ++i) {
      const auto at = offset + static_cast<std::size_t>(i);
      switch (below(5)) {
        case 0:
        case 1:
          b[at] = static_cast<std::uint8_t>(i < length ? 'A' + below(26) : 0);
          break;
        case 2:
          b[at] = static_cast<std::uint8_t>(i < length ? 0x80 + below(128) : 0);
          break;
        case 3:
          b[at] = static_cast<std::uint8_t>(i < length ? ' ' : 0);
          break;
        default:
          b[at] = static_cast<std::uint8_t>(one_in(4) ? below(256) : i < length ? 'a' : 0);
          break;
      }
    }
  }
};

// A map's three files, each now and then missing or damaged: values outside every text
// form (any bytes), gaps, bytes after the moves, trailing and unused bytes, negative
// and oversized counts.
GameFiles generated_map(Generator& g) {
  GameFiles files;
  files.map = "0" + std::to_string(10 + g.below(90));
  const int width = g.below(12) + 1;
  const int height = g.below(12) + 1;
  const int cells = width * height;
  if (!g.one_in(10) || g.one_in(2)) {
    Bytes set = g.bytes(static_cast<std::size_t>(123 + 7 * cells + (g.one_in(2) ? 0 : g.below(40))));
    put16(set, 101, g.one_in(30) ? 100 + g.below(3) : width - 1);
    put16(set, 103, height - 1);
    g.damage(set);
    files[GameFileKind::map_set] = std::move(set);
  }
  if (!g.one_in(10)) {
    Bytes moves = g.bytes(static_cast<std::size_t>(2 * cells + (g.one_in(2) ? 0 : g.below(9))));
    g.damage(moves);
    files[GameFileKind::map_movement] = std::move(moves);
  }
  if (!g.one_in(5) || !files[GameFileKind::map_set]) {
    const int zones = g.below(9);
    const int axis_33 = g.below(5);
    const int axis_35 = g.below(4) - 1;
    const int allied = g.below(5);
    const int units = std::max(0, axis_33 + axis_35) + allied;
    const int between = g.one_in(3) ? 12 + g.below(10) : g.below(13);
    Bytes scn = g.bytes(static_cast<std::size_t>(119 + 4 * zones + 8 + between + 14 * units));
    put8(scn, 33, axis_33);
    put8(scn, 34, allied);
    put8(scn, 35, axis_35);
    put16(scn, 117, g.one_in(20) ? -1 - g.below(3) : zones);
    g.damage(scn);
    files[GameFileKind::scenario] = std::move(scn);
  }
  return files;
}

// The equipment and names files at any size, with counts near the names held or far
// from them.
GameFiles generated_lists(Generator& g) {
  GameFiles files;
  Bytes eqp = g.bytes(static_cast<std::size_t>(g.one_in(10) ? g.below(3) : g.below(400)));
  for (std::size_t at = 2; at + 50 <= eqp.size(); at += 50) {
    g.name(eqp, at);
  }
  files[GameFileKind::equipment] = std::move(eqp);
  Bytes names = g.bytes(static_cast<std::size_t>(g.one_in(10) ? g.below(3) : g.below(300)));
  for (std::size_t at = 2; at + 20 <= names.size(); at += 20) {
    g.name(names, at);
  }
  if (names.size() >= 2) {
    put16(names, 0,
          g.one_in(3) ? g.below(65536) : static_cast<int>((names.size() - 2) / 20) + g.below(3) - 1);
  }
  files[GameFileKind::names] = std::move(names);
  return files;
}

TEST(GameDocument, EveryFileComesBackByteForByte) {
  constexpr int kDocuments = 400;
  Generator g;
  int in_fields = 0;
  int as_bytes = 0;
  int names_as_text = 0;
  int names_as_hex = 0;
  for (int i = 0; i < kDocuments; ++i) {
    for (const GameFiles& files : {generated_map(g), generated_lists(g)}) {
      std::vector<KeptAsBytes> kept;
      const std::string text = text_of(files, kept);
      GameFiles back;
      std::string error;
      ASSERT_TRUE(read_game_document(text, back, error)) << error << " (document " << i << ")";
      EXPECT_EQ(back.map, files.map);
      for (std::size_t kind = 0; kind < files.files.size(); ++kind) {
        ASSERT_EQ(back.files[kind], files.files[kind]) << "document " << i << ", file kind " << kind;
      }
      as_bytes += static_cast<int>(kept.size());
      in_fields += static_cast<int>(std::count_if(files.files.begin(), files.files.end(),
                                                  [](const auto& f) { return f.has_value(); })) -
                   static_cast<int>(kept.size());
      if (files[GameFileKind::names]) {
        const nlohmann::json doc = nlohmann::json::parse(text);
        for (const nlohmann::json& name : doc["names"]["names"]) {
          (name.is_string() ? names_as_text : names_as_hex) += 1;
        }
      }
    }
  }
  // Both forms of each are tested: most files in fields, names as text and as bytes.
  EXPECT_GT(in_fields, 4 * as_bytes);
  EXPECT_GT(as_bytes, 50);
  EXPECT_GT(names_as_text, 400);
  EXPECT_GT(names_as_hex, 400);
}

// The document as version 1 wrote it: column 0 of the names, road, owner, city and
// moves out of the rows, as hexadecimal text of each layer's cells in row order (a
// word low byte first for names and moves), in the member `column_0`.
std::string as_version_1(const std::string& text) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
  doc["version"] = 1;
  const auto take_column_0 = [](nlohmann::ordered_json& rows, bool words) {
    std::string hex;
    for (nlohmann::ordered_json& row : rows) {
      const unsigned value = row[0].get<unsigned>();
      char digits[5];
      std::snprintf(digits, sizeof digits, words ? "%02X%02X" : "%02X", value & 0xFF, value >> 8);
      hex += digits;
      row.erase(0);
    }
    return hex;
  };
  if (doc.contains("map_set") && !doc["map_set"].contains("hex")) {
    nlohmann::ordered_json& part = doc["map_set"];
    nlohmann::ordered_json column_0 = nlohmann::ordered_json::object();
    for (const char* layer : {"names", "road", "owner", "city"}) {
      column_0[layer] = take_column_0(part[layer], std::string_view(layer) == "names");
    }
    part["column_0"] = column_0;
  }
  if (doc.contains("map_movement") && !doc["map_movement"].contains("hex")) {
    doc["map_movement"]["column_0"] = take_column_0(doc["map_movement"]["moves"], true);
  }
  return doc.dump(2);
}

// The files of a document's text, which must be taken.
GameFiles read_back(const std::string& text) {
  GameFiles back;
  std::string error;
  EXPECT_TRUE(read_game_document(text, back, error)) << error;
  return back;
}

std::string without_map_set(const std::string& text) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
  doc.erase("map_set");
  return doc.dump(2);
}

TEST(GameDocument, AVersion1DocumentGivesTheSameBytes) {
  constexpr int kDocuments = 200;
  Generator g;
  int movements_alone = 0;
  for (int i = 0; i < kDocuments; ++i) {
    SCOPED_TRACE("document " + std::to_string(i));
    const GameFiles files = generated_map(g);
    std::vector<KeptAsBytes> kept;
    const std::string text = text_of(files, kept);
    const std::string first = as_version_1(text);
    ASSERT_EQ(read_back(first).files, files.files);
    // A movement part without a map set part beside it takes its size from its rows.
    const nlohmann::json doc = nlohmann::json::parse(first);
    if (doc.contains("map_set") && doc.contains("map_movement") && !doc["map_movement"].contains("hex")) {
      ++movements_alone;
      for (const std::string& alone : {without_map_set(text), without_map_set(first)}) {
        EXPECT_EQ(read_back(alone)[GameFileKind::map_movement], files[GameFileKind::map_movement]);
      }
    }
  }
  EXPECT_GT(movements_alone, kDocuments / 2);
}

TEST(GameDocument, AFileThatCannotBePlacedGoesInAsBytesAndSaysWhy) {
  GameFiles files = small_map();
  put8(*files[GameFileKind::scenario], 34, -1);  // a negative Allied unit count
  files[GameFileKind::map_set]->resize(160);     // shorter than 123 + 7 x 6 = 165
  std::vector<KeptAsBytes> kept;
  const nlohmann::json doc = nlohmann::json::parse(text_of(files, kept));
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].kind, GameFileKind::map_set);
  EXPECT_EQ(kept[0].reason, "MAP FILE DOES NOT FIT ITS SIZE (160 bytes, a 3 x 2 map needs at least 165)");
  EXPECT_EQ(kept[1].kind, GameFileKind::map_movement);
  EXPECT_EQ(kept[1].reason, "its size comes from the map set file, which cannot be placed");
  EXPECT_EQ(kept[2].kind, GameFileKind::scenario);
  EXPECT_EQ(kept[2].reason.substr(0, 40), "SCENARIO FILE HAS A NEGATIVE UNIT COUNT ");
  EXPECT_EQ(doc["map_set"],
            nlohmann::json({{"hex", hex_at(*files[GameFileKind::map_set], {0, 1, 2}) +
                                        doc["map_set"]["hex"].get<std::string>().substr(6)}}));
  EXPECT_EQ(doc["map_set"]["hex"].get<std::string>().size(), 320u);
  EXPECT_EQ(doc["scenario"].size(), 1u);
  GameFiles back = round_trip(files, kept);
  EXPECT_EQ(back.files, files.files);
}

// An edit of one value in the document, and the bytes where that value lies.
struct Edit {
  const char* pointer;  // JSON pointer of the value
  nlohmann::json value;
  GameFileKind kind;
  std::vector<std::size_t> offsets;  // of its bytes in the file
  int stored;                        // the word at two offsets in a row, else the byte at the first
};

void check_edit(const GameFiles& files, const Edit& edit) {
  SCOPED_TRACE(edit.pointer);
  std::vector<KeptAsBytes> kept;
  nlohmann::json doc = nlohmann::json::parse(text_of(files, kept));
  doc[nlohmann::json::json_pointer(edit.pointer)] = edit.value;
  GameFiles back;
  std::string error;
  ASSERT_TRUE(read_game_document(doc.dump(2), back, error)) << error;
  for (std::size_t kind = 0; kind < files.files.size(); ++kind) {
    if (kind != static_cast<std::size_t>(edit.kind)) {
      EXPECT_EQ(back.files[kind], files.files[kind]);
    }
  }
  const Bytes& before = *files[edit.kind];
  const Bytes& after = *back[edit.kind];
  const std::vector<std::size_t> changed = test::differing_offsets(before, after);
  ASSERT_FALSE(changed.empty());
  for (const std::size_t offset : changed) {
    EXPECT_NE(std::find(edit.offsets.begin(), edit.offsets.end(), offset), edit.offsets.end()) << offset;
  }
  const bool word = edit.offsets.size() == 2 && edit.offsets[1] == edit.offsets[0] + 1;
  EXPECT_EQ(word ? get16(after, edit.offsets[0]) : after[edit.offsets[0]], edit.stored);
}

TEST(GameDocument, AnEditChangesTheBytesOfItsValueAndNoOthers) {
  const std::vector<Edit> map_edits = {
      {"/scenario/turns", 77, GameFileKind::scenario, {21}, 77},
      {"/scenario/ai_bucket/allied", 200, GameFileKind::scenario, {32}, 200},  // a byte's unsigned reading
      {"/scenario/country_2", -2, GameFileKind::scenario, {1, 2}, 0xFFFE},
      {"/scenario/objectives/19/1", 7, GameFileKind::scenario, {115, 116}, 7},
      {"/scenario/zones/1/0", 9, GameFileKind::scenario, {123, 124}, 9},
      {"/scenario/prestige/axis", 1234, GameFileKind::scenario, {127, 128}, 1234},
      {"/scenario/trailing/11", -3, GameFileKind::scenario, {146}, 253},
      {"/scenario/unused", "000000", GameFileKind::scenario, {147, 148, 149}, 0},
      {"/scenario/units/axis/2/strength", 99, GameFileKind::scenario, {178 + 11}, 99},
      {"/scenario/units/allied/1/x", 33, GameFileKind::scenario, {206 + 7, 206 + 8}, 33},
      {"/map_set/names/1/1", 0x1A3, GameFileKind::map_set, {131, 132}, 0x1A3},
      {"/map_set/names/0/0", 0x1A3, GameFileKind::map_set, {123, 124}, 0x1A3},  // column 0 as its own bytes
      {"/map_set/road/1/2", 200, GameFileKind::map_set, {143}, 200},
      {"/map_set/owner/1/0", 7, GameFileKind::map_set, {147}, 7},
      {"/map_set/city/0/1", 7, GameFileKind::map_set, {151}, 7},
      {"/map_set/icons/0/0", 4000, GameFileKind::map_set, {156, 157}, 4000},
      {"/map_set/gap", "ABCDEF", GameFileKind::map_set, {135, 136, 137}, 0xAB},
      {"/map_movement/moves/0/2", 9, GameFileKind::map_movement, {4, 5}, 9},
      {"/map_movement/moves/1/0", 9, GameFileKind::map_movement, {6, 7}, 9},
  };
  for (const Edit& edit : map_edits) {
    check_edit(small_map(), edit);
  }
  const std::vector<Edit> list_edits = {
      {"/equipment/entries/1/sa", -7, GameFileKind::equipment, {52 + 21}, 249},
      {"/equipment/entries/2/word_42", -1000, GameFileKind::equipment, {102 + 42, 102 + 43}, 0xFC18},
      {"/equipment/entries/0/name", "Tigers", GameFileKind::equipment, {7}, 's'},
      {"/names/count", 3, GameFileKind::names, {0, 1}, 3},
      {"/names/names/0", "Kiep", GameFileKind::names, {5}, 'p'},
  };
  for (const Edit& edit : list_edits) {
    check_edit(small_lists(), edit);
  }
}

TEST(GameDocument, TheExampleInDocsExportMdIsWhatExportWrites) {
  const std::string doc = test::read_doc("docs/export.md");
  const std::size_t start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = doc.find("```\n", start + 8);
  ASSERT_NE(end, std::string::npos);
  const std::string example = doc.substr(start + 8, end - start - 8);
  GameFiles files;
  std::string error;
  ASSERT_TRUE(read_game_document(example, files, error)) << error;
  std::vector<KeptAsBytes> kept;
  EXPECT_EQ(text_of(files, kept), example);
  // Its map set: 123 + 7 x 6 bytes; names (1, 1) at 123 + 2 x 4 is 419.
  ASSERT_TRUE(files[GameFileKind::map_set]);
  EXPECT_EQ(files[GameFileKind::map_set]->size(), 165u);
  EXPECT_EQ(get16(*files[GameFileKind::map_set], 131), 419);
}

}  // namespace
}  // namespace kord::commands
