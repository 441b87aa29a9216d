// Whole game files through the file service: the transfers made and the step and status
// of every failure.
#include "formats/game_file_io.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "memory_files.h"

namespace kord::formats {
namespace {

using test::Bytes;
using test::MemoryFiles;
using Op = MemoryFiles::Op;
using Call = MemoryFiles::Call;

Bytes counted_bytes(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i] = static_cast<std::uint8_t>(i * 13 + 1);
  }
  return b;
}

TEST(GameFileIo, AFileIsReadInTransfersOfAtMost2048Bytes) {
  MemoryFiles files;
  files.files["MAP05.SET"] = counted_bytes(4097);
  const FileRead read = read_game_file(files, "MAP05.SET");
  ASSERT_TRUE(read.outcome.ok());
  EXPECT_EQ(read.bytes, files.files["MAP05.SET"]);
  EXPECT_EQ(read.outcome.transfers, 3u);
  EXPECT_EQ(files.calls, (std::vector<Call>{{Op::exists},
                                            {Op::open},
                                            {Op::details},
                                            {Op::read, 0, 2048},
                                            {Op::read, 2048, 2048},
                                            {Op::read, 4096, 1},
                                            {Op::close}}));
  EXPECT_EQ(files.open_handles, 0);

  files.files["EMPTY"] = {};
  const FileRead empty = read_game_file(files, "EMPTY");
  EXPECT_TRUE(empty.outcome.ok());
  EXPECT_TRUE(empty.bytes.empty());
}

TEST(GameFileIo, EachFailedStepOfAReadIsReportedAndTheFileClosed) {
  struct Case {
    const char* what;
    Op op;
    int nth;
    FileStep step;
    const char* message;
  };
  const Case cases[] = {
      {"missing", Op::exists, 1, FileStep::find, "CANNOT FIND FILE"},
      {"open", Op::open, 1, FileStep::open, "CANNOT OPEN FILE"},
      {"details of the open file", Op::details, 1, FileStep::open, "CANNOT OPEN FILE"},
      {"second read", Op::read, 2, FileStep::read, "ERROR READING FILE"},
      {"close", Op::close, 1, FileStep::close, "CANNOT CLOSE FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    files.files["GAME005.SCN"] = counted_bytes(3000);
    files.fail(c.op, c.nth, EIO);
    const FileRead read = read_game_file(files, "GAME005.SCN");
    EXPECT_EQ(read.outcome.failed, c.step);
    EXPECT_EQ(read.outcome.status, EIO);
    EXPECT_EQ(step_message(c.step), c.message);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(files.open_handles, 0);
  }
  MemoryFiles files;
  files.files["BIG"] = counted_bytes(101);
  const FileRead big = read_game_file(files, "BIG", 100);
  EXPECT_EQ(big.outcome.failed, FileStep::too_large);
  EXPECT_EQ(files.calls, (std::vector<Call>{{Op::exists}})) << "never opened";
}

}  // namespace
}  // namespace kord::formats
