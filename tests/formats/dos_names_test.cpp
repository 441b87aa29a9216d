// The DOS name rule over a folder's entries, which the file service and the folder
// listings of the game files share.
#include "platform/files/dos_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace kord {
namespace {

TEST(DosNames, TheNameAsBuiltThenItsOneCaseVariant) {
  struct Case {
    const char* what;
    std::vector<std::string> entries;
    std::optional<std::string> match;
  };
  const Case cases[] = {
      {"as built", {"map05.set", "MAP05.SET"}, "MAP05.SET"},
      {"one variant", {"x", "map05.set"}, "map05.set"},
      {"mixed case", {"Map05.Set"}, "Map05.Set"},
      {"two variants", {"map05.set", "Map05.SET"}, std::nullopt},
      {"none", {"map05.stm", "MAP06.SET"}, std::nullopt},
      {"an empty folder", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dos_match("MAP05.SET", c.entries), c.match);
  }
  EXPECT_TRUE(same_ignoring_case("Kordequp.EQP", "KORDEQUP.eqp"));
  EXPECT_FALSE(same_ignoring_case("MAP05.SET", "MAP05.SET~"));
  EXPECT_FALSE(same_ignoring_case("\xC4", "\xE4")) << "only ASCII letters have a case";
}

}  // namespace
}  // namespace kord
