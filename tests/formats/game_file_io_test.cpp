// Whole game files through the file service: the transfers made, the bytes written, and
// the step and status of every failure.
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

TEST(GameFileIo, AFileIsReadInTransfersOfAtMost2048Bytes) {
  MemoryFiles files;
  // 4097 is 2 * 2048 + 1, which forces a third transfer of a single byte.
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

  // A file of no bytes is a successful read, not a failure.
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
  // A failure to get the details of the opened file counts as a failed open, with the same
  // message.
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
    // 3000 bytes take two transfers, 2048 and 952, so the second read can fail after the first has
    // delivered its bytes.
    files.files["GAME005.SCN"] = counted_bytes(3000);
    files.fail(c.op, c.nth, EIO);
    const FileRead read = read_game_file(files, "GAME005.SCN");
    EXPECT_EQ(read.outcome.failed, c.step);
    EXPECT_EQ(read.outcome.status, EIO);
    EXPECT_EQ(step_message(c.step), c.message);
    // No partial content is handed out, and a failed close drops even bytes that were read in
    // full.
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(files.open_handles, 0);
  }
  MemoryFiles files;
  // One byte over the limit of 100 passed below; the size is checked before the file is opened.
  files.files["BIG"] = counted_bytes(101);
  const FileRead big = read_game_file(files, "BIG", 100);
  EXPECT_EQ(big.outcome.failed, FileStep::too_large);
  EXPECT_EQ(files.calls, (std::vector<Call>{{Op::exists}})) << "never opened";
}

TEST(GameFileIo, OnlyTheRunsOfChangedBytesAreWritten) {
  const Bytes before = counted_bytes(5000);
  Bytes after = before;
  // Bytes 10 and 11 make one run; byte 12 is unchanged, so byte 13 is a run of its own.
  after[10] ^= 1;
  after[11] ^= 1;
  after[13] ^= 1;
  // This run of 2049 bytes, 100 to 2148, is one more than a transfer holds and is split into 2048
  // and 1.
  for (std::size_t i = 100; i < 100 + 2049; ++i) {
    after[i] ^= 0xFF;
  }
  after.push_back(7);  // one byte beyond the end
  MemoryFiles files;
  files.files["MAPNAMES.STR"] = before;
  const FileRead read = read_game_file(files, "MAPNAMES.STR");
  files.calls.clear();
  const FileOutcome outcome = write_changed_bytes(files, "MAPNAMES.STR", read, after);
  ASSERT_TRUE(outcome.ok());
  EXPECT_EQ(files.files["MAPNAMES.STR"], after);
  // The details are taken before the first write, to compare the file with the one read, and the
  // flush comes after the last write and before the close.
  EXPECT_EQ(files.calls, (std::vector<Call>{{Op::open},
                                            {Op::details},
                                            {Op::write, 10, 2},
                                            {Op::write, 13, 1},
                                            {Op::write, 100, 2048},
                                            {Op::write, 2148, 1},
                                            {Op::write, 5000, 1},
                                            {Op::flush},
                                            {Op::close}}));

  MemoryFiles unchanged;
  unchanged.files["X"] = before;
  const FileRead unchanged_read = read_game_file(unchanged, "X");
  unchanged.calls.clear();
  EXPECT_TRUE(write_changed_bytes(unchanged, "X", unchanged_read, before).ok());
  // Without a difference the file is still opened and checked, but neither written nor flushed.
  EXPECT_EQ(unchanged.calls, (std::vector<Call>{{Op::open}, {Op::details}, {Op::close}}));
}

TEST(GameFileIo, EachFailedStepOfAWriteIsReportedAndTheFileClosed) {
  const Bytes before = counted_bytes(10);
  Bytes after = before;
  // Two separate changed bytes make two writes, so the second can fail after the first was made.
  after[2] ^= 1;
  after[5] ^= 1;
  struct Case {
    const char* what;
    void (*prepare)(MemoryFiles&);
    FileStep step;
    int status;
    const char* message;
  };
  // A changed file has status 0 because no call failed: the comparison with the read found the
  // difference. A failed flush is reported as a failed write.
  const Case cases[] = {
      {"open", [](MemoryFiles& f) { f.fail(Op::open, 2, EIO); }, FileStep::open, EIO, "CANNOT OPEN FILE"},
      {"read only", [](MemoryFiles& f) { f.read_only.insert("F"); }, FileStep::read_only, EACCES,
       "FILE IS READ ONLY"},
      {"changed since the read", [](MemoryFiles& f) { f.files["F"].push_back(0); }, FileStep::changed, 0,
       "FILE CHANGED SINCE IT WAS READ"},
      {"second write", [](MemoryFiles& f) { f.fail(Op::write, 2, ENOSPC); }, FileStep::write, ENOSPC,
       "ERROR WRITING FILE"},
      {"flush", [](MemoryFiles& f) { f.fail(Op::flush, 1, EIO); }, FileStep::write, EIO,
       "ERROR WRITING FILE"},
      {"close", [](MemoryFiles& f) { f.fail(Op::close, 2, EIO); }, FileStep::close, EIO, "CANNOT CLOSE FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    files.files["F"] = before;
    const FileRead read = read_game_file(files, "F");
    ASSERT_TRUE(read.outcome.ok());
    files.calls.clear();
    c.prepare(files);  // the read made the first open and close
    // Taken after prepare, since the "changed" case itself adds a byte to the file.
    const Bytes held = files.files["F"];
    const FileOutcome outcome = write_changed_bytes(files, "F", read, after);
    EXPECT_EQ(outcome.failed, c.step);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(step_message(c.step), c.message);
    EXPECT_EQ(files.open_handles, 0);
    // A failed write, flush or close can come after bytes have already reached the file, so only
    // the earlier steps promise untouched content.
    if (c.step != FileStep::write && c.step != FileStep::close) {
      EXPECT_EQ(files.files["F"], held) << "nothing written";
    }
  }
  MemoryFiles files;
  files.files["F"] = before;
  const FileRead read = read_game_file(files, "F");
  files.calls.clear();
  const Bytes shorter(before.begin(), before.end() - 1);
  EXPECT_EQ(write_changed_bytes(files, "F", read, shorter).failed, FileStep::write);
  EXPECT_TRUE(files.calls.empty()) << "a file is never made shorter, so it is not even opened";
}

}  // namespace
}  // namespace kord::formats
