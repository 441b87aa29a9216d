// Whole game files through the file service: the transfers made and the step and status
// of every failure.
#include "formats/game_file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <tuple>
#include <vector>

#include "support/counting_file_service.h"
#include "support/temp_dir.h"

namespace kord::formats {
namespace {

using test::Bytes;
using test::Call;
using test::CountingFileService;

// Runs read_game_file and write_changed_bytes against files held in memory, which record each call
// and can be told to fail the nth call of one kind. The tests compare the whole list of calls, so
// an added, missing or reordered step fails them even when the bytes come out right. A write
// starts from the result of an earlier read, which tells it what changed and whether the file is
// still the same. Tests clear the recorded calls after that read to see the write alone.
Bytes counted_bytes(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < b.size(); ++i) {
    // The cast keeps the low eight bits, so i = 20 gives 261 - 256 = 5. The pattern repeats every
    // 256 bytes, so blocks 2048 apart look alike and the recorded offsets tell them apart.
    b[i] = static_cast<std::uint8_t>(i * 13 + 1);
  }
  return b;
}

// Each call made, with the offset and byte count of a transfer.
using Made = std::tuple<Call, std::uint64_t, std::uint32_t>;
std::vector<Made> made(const CountingFileService& files) {
  std::vector<Made> calls;
  for (const test::CallRecord& record : files.trace) {
    calls.emplace_back(record.call, record.offset, record.count);
  }
  return calls;
}

TEST(GameFileIo, AFileIsReadInTransfersOfAtMost2048Bytes) {
  test::TempDir dir;
  const Bytes bytes = counted_bytes(4097);
  test::write_bytes(dir.path() / "MAP05.SET", bytes);
  CountingFileService files;
  const FileRead read = read_game_file(files, "MAP05.SET");
  ASSERT_TRUE(read.outcome.ok());
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(read.outcome.transfers, 3u);
  EXPECT_EQ(made(files), (std::vector<Made>{{Call::file_exists, 0, 0},
                                            {Call::open, 0, 0},
                                            {Call::details, 0, 0},
                                            {Call::read, 0, 2048},
                                            {Call::read, 2048, 2048},
                                            {Call::read, 4096, 1},
                                            {Call::close, 0, 0}}));
  EXPECT_EQ(files.open_handles, 0);

  test::write_bytes(dir.path() / "EMPTY", {});
  const FileRead empty = read_game_file(files, "EMPTY");
  EXPECT_TRUE(empty.outcome.ok());
  EXPECT_TRUE(empty.bytes.empty());
}

TEST(GameFileIo, EachFailedStepOfAReadIsReportedAndTheFileClosed) {
  struct Case {
    const char* what;
    Call call;
    int nth;
    FileStep step;
    const char* message;
  };
  const Case cases[] = {
      {"missing", Call::file_exists, 1, FileStep::find, "CANNOT FIND FILE"},
      {"open", Call::open, 1, FileStep::open, "CANNOT OPEN FILE"},
      {"details of the open file", Call::details, 1, FileStep::open, "CANNOT OPEN FILE"},
      {"second read", Call::read, 2, FileStep::read, "ERROR READING FILE"},
      {"close", Call::close, 1, FileStep::close, "CANNOT CLOSE FILE"},
  };
  test::TempDir dir;
  test::write_bytes(dir.path() / "GAME005.SCN", counted_bytes(3000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountingFileService files;
    files.fail(c.call, c.nth, EIO);
    const FileRead read = read_game_file(files, "GAME005.SCN");
    EXPECT_EQ(read.outcome.failed, c.step);
    EXPECT_EQ(read.outcome.status, EIO);
    EXPECT_EQ(step_message(c.step), c.message);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(files.open_handles, 0);
  }
  test::write_bytes(dir.path() / "BIG", counted_bytes(101));
  CountingFileService files;
  const FileRead big = read_game_file(files, "BIG", 100);
  EXPECT_EQ(big.outcome.failed, FileStep::too_large);
  EXPECT_EQ(made(files), (std::vector<Made>{{Call::file_exists, 0, 0}})) << "never opened";
}

}  // namespace
}  // namespace kord::formats
