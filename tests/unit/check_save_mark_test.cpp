// check and the mark of an editor's save cut short beside a game file: a warning for
// that file, which names the mark and says what its backup holds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_dispatch.h"
#include "support/bytes.h"
#include "support/captured_io.h"
#include "support/session.h"

namespace kord::commands {
namespace {

using test::Bytes;

std::vector<std::string> check_lines() {
  std::vector<std::string_view> args{"check"};
  test::CapturedIo captured;
  run_command(args, captured.io());
  std::vector<std::string> lines;
  std::istringstream out(captured.out());
  for (std::string line; std::getline(out, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(CheckSaveMark, AMarkBesideAGameFileIsAWarning) {
  struct Case {
    const char* what;
    SaveMark mark;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"no mark", SaveMark::none, {"1 file, 0 problems, 0 warnings"}},
      {"a mark with its backup",
       SaveMark::backup_before,
       {"MAPNAMES.STR: warning: last save was interrupted: MAPNAMES.STR.SAVING is beside it: a save was cut "
        "short and the file may be half written; MAPNAMES.STR~ is the file before it",
        "1 file, 0 problems, 1 warning"}},
      {"a mark without",
       SaveMark::no_backup,
       {"MAPNAMES.STR: warning: last save was interrupted: MAPNAMES.STR.SAVING is beside it: a save was cut "
        "short and the file may be half written; no backup holds the file before it",
        "1 file, 0 problems, 1 warning"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    Bytes names(2 + 20, 0);
    test::put16(names, 0, 1);
    test::write_bytes("MAPNAMES.STR", names);
    if (c.mark != SaveMark::none) {
      PosixFileService files;
      ASSERT_EQ(files.put_save_mark("MAPNAMES.STR", c.mark), 0);
    }
    EXPECT_EQ(check_lines(), c.lines);
  }
}

}  // namespace
}  // namespace kord::commands
