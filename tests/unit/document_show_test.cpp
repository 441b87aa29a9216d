// kordedit show: the kind a name tells, the moves alone as rows of 16 words, and a
// file that is the part of export's document for it.
#include "commands/document_show.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands/command_dispatch.h"
#include "support/bytes.h"
#include "support/captured_io.h"
#include "support/document_fixtures.h"
#include "support/session.h"

namespace kord::commands {
namespace {

using formats::GameFileKind;
using test::Bytes;
using test::CapturedIo;

int run(const std::vector<std::string_view>& args, const CapturedIo& captured) {
  return run_command(args, captured.io());
}

TEST(ShowCommand, TellsTheKindByTheNameAPrefixOrTheExtension) {
  struct Case {
    const char* name;
    std::optional<GameFileKind> kind;
  };
  for (const Case& c : {Case{"MAP05.SET", GameFileKind::map_set},
                        {"map05.stm", GameFileKind::map_movement},
                        {"/tmp/Xy12Ab_GAME005.SCN", GameFileKind::scenario},
                        {"old/KORDEQUP.EQP", GameFileKind::equipment},
                        {"mapnames.str", GameFileKind::names},
                        {"copy of map.set", GameFileKind::map_set},
                        {"MAP05.SET~", std::nullopt},
                        {"README", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kind_of_name(c.name), c.kind);
  }
}

TEST(ShowCommand, ShowsTheMovesAloneAsRowsOfSixteenWordsAndTheRest) {
  test::TempDir dir;
  Bytes moves(2 * 40 + 3, 0);  // two rows and 8 words more, then 3 bytes
  for (std::size_t k = 0; k < 40; ++k) {
    test::put16(moves, 2 * k, static_cast<int>(100 + k));
  }
  test::write_bytes("MOVES.STM", moves);
  CapturedIo captured;
  ASSERT_EQ(run({"show", "MOVES.STM"}, captured), 0) << captured.err();
  const nlohmann::json shown = nlohmann::json::parse(captured.out());
  ASSERT_EQ(shown["moves"].size(), 2u);
  EXPECT_EQ(shown["moves"][1].back(), 131);  // word 31, the last of row 2
  EXPECT_EQ(captured.err(), "");
}

TEST(ShowCommand, WritesTheFilesPartOfExportsDocument) {
  test::TempDir dir;
  test::write_bytes("MAP05.SET", test::small_map_set());
  test::write_bytes("MAPNAMES.STR", test::small_names());
  CapturedIo exported;
  ASSERT_EQ(run({"export", "005", "-o", "-"}, exported), 0) << exported.err();
  CapturedIo lists;
  ASSERT_EQ(run({"export", "--lists", "-o", "-"}, lists), 0) << lists.err();
  for (const auto& [file, part, document] : {std::tuple{"MAP05.SET", "map_set", exported.out()},
                                             std::tuple{"MAPNAMES.STR", "names", lists.out()}}) {
    SCOPED_TRACE(file);
    CapturedIo shown;
    ASSERT_EQ(run({"show", file}, shown), 0) << shown.err();
    EXPECT_EQ(nlohmann::ordered_json::parse(shown.out()), nlohmann::ordered_json::parse(document)[part]);
  }
}

TEST(ShowCommand, RefusesANameOfNoKindAndAMissingFile) {
  test::TempDir dir;
  CapturedIo no_kind;
  EXPECT_EQ(run({"show", "notes.txt"}, no_kind), kUsageError);
  EXPECT_NE(no_kind.err().find("--as KIND"), std::string::npos) << no_kind.err();
  CapturedIo missing;
  EXPECT_EQ(run({"show", "MAP05.SET"}, missing), kFailure);
  EXPECT_EQ(missing.out(), "");
  CapturedIo as;
  test::write_bytes("notes.txt", test::small_names());
  EXPECT_EQ(run({"show", "notes.txt", "--as", "names"}, as), 0) << as.err();
}

}  // namespace
}  // namespace kord::commands
