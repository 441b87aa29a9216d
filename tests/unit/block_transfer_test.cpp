// Block transfers on the transfer fields: statuses, positions and the exit code.
#include "platform/files/block_transfer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "app/run.h"
#include "support/session.h"

namespace kord {
namespace {

struct Fixture {
  test::TempDir dir;
  test::CountingFileService files;
  FileTransfer transfer{files};
};

TEST(BlockTransfer, AFailedTransferReturnsItsStatusAndEndsNothing) {
  Fixture f;
  test::write_bytes("MAP05.SET", test::Bytes(200, 7));
  f.transfer.file_name = "MAP05.SET";
  ASSERT_EQ(open_file(f.transfer), 0);
  f.files.fail(test::Call::write, 1, 35);
  f.transfer.file_offset = 10;
  f.transfer.transfer_count = 4;
  EXPECT_EQ(read_block(f.transfer), 0);
  EXPECT_EQ(f.transfer.transfer_buffer[0], 7);
  EXPECT_EQ(write_block(f.transfer), 35);
  EXPECT_EQ(f.transfer.file_status, 35);
  EXPECT_EQ(close_file(f.transfer), 0);
}

TEST(BlockTransfer, AWriteBeyondTheEndExtendsTheFileAndAReadPastItFails) {
  Fixture f;
  test::write_bytes("NAMES", test::Bytes(4, 1));
  f.transfer.file_name = "NAMES";
  ASSERT_EQ(file_exists(f.transfer), 0);
  EXPECT_EQ(f.transfer.file_details.size, 4u);
  ASSERT_EQ(open_file(f.transfer), 0);
  f.transfer.file_offset = 6;
  f.transfer.transfer_count = 2;
  f.transfer.transfer_buffer[0] = 9;
  f.transfer.transfer_buffer[1] = 8;
  EXPECT_EQ(write_block(f.transfer), 0);
  EXPECT_EQ(close_file(f.transfer), 0);
  EXPECT_EQ(test::read_bytes("NAMES"), (test::Bytes{1, 1, 1, 1, 0, 0, 9, 8}));
  ASSERT_EQ(open_file(f.transfer), 0);
  f.transfer.file_offset = 7;
  EXPECT_NE(read_block(f.transfer), 0);
  EXPECT_NE(f.transfer.file_status, 0);
  EXPECT_EQ(close_file(f.transfer), 0);
}

TEST(FileService, AFlushPutsAnOpenFileOnTheDeviceAndNamesABadHandle) {
  test::TempDir dir;
  test::write_bytes("MAP05.SET", test::Bytes(4, 1));
  PosixFileService files;
  int handle = -1;
  ASSERT_EQ(files.open_file("MAP05.SET", OpenMode::read_write, handle), 0);
  EXPECT_EQ(files.flush_file(handle), 0);
  EXPECT_EQ(files.close_file(handle), 0);
  EXPECT_EQ(files.flush_file(handle), EBADF);
}

TEST(FileService, MissingFilesAndDirectoriesAreNotFound) {
  Fixture f;
  std::filesystem::create_directory("MAP00.SET");
  f.transfer.file_name = "MAP00.SET";
  EXPECT_NE(file_exists(f.transfer), 0);
  f.transfer.file_name = "MAP01.SET";
  EXPECT_NE(file_exists(f.transfer), 0);
  EXPECT_NE(open_file(f.transfer), 0);
  EXPECT_EQ(f.transfer.file_handle, -1);
}

// Stand-ins for pwrite, each a device that behaves in one way. A device that keeps
// taking nothing gives up with EIO after a while, so that a loop that would spin on it
// fails the test instead of hanging it.
int g_write_calls = 0;
std::string g_written;

ssize_t takes_nothing(int, const void*, std::size_t, off_t) {
  ++g_write_calls;
  errno = EIO;
  return g_write_calls > 1000 ? -1 : 0;
}

ssize_t takes_one_byte(int, const void* buffer, std::size_t count, off_t offset) {
  ++g_write_calls;
  EXPECT_GE(count, 1u);
  EXPECT_EQ(offset, static_cast<off_t>(100 + g_written.size()));
  g_written += *static_cast<const char*>(buffer);
  return 1;
}

ssize_t interrupted_once(int, const void*, std::size_t count, off_t) {
  if (++g_write_calls == 1) {
    errno = EINTR;
    return -1;
  }
  return static_cast<ssize_t>(count);
}

ssize_t file_too_large(int, const void*, std::size_t, off_t) {
  ++g_write_calls;
  errno = EFBIG;
  return -1;
}

TEST(FileService, AWriteEndsWhateverTheDeviceAnswers) {
  struct Case {
    const char* device;
    PositionedWrite write;
    int status;
    int calls;
    const char* recorded;  // what the one-byte device was given
  };
  for (const Case& c : {Case{"takes nothing: full", takes_nothing, ENOSPC, 1, ""},
                        {"one byte at a time", takes_one_byte, 0, 5, "abcde"},
                        {"interrupted, then all", interrupted_once, 0, 2, ""},
                        {"refuses with EFBIG", file_too_large, EFBIG, 1, ""}}) {
    SCOPED_TRACE(c.device);
    g_write_calls = 0;
    g_written.clear();
    const std::uint8_t bytes[] = {'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(write_fully(c.write, -1, 100, 5, bytes), c.status);
    EXPECT_EQ(g_write_calls, c.calls);
    EXPECT_EQ(g_written, c.recorded);
  }
}

// The whole run on a device that takes nothing: adding a name ends with the write
// report and its status as the exit code, instead of trying for ever.
TEST(FileService, AWriteThatMovesNothingEndsTheRunWithTheWriteReport) {
  test::TempDir dir;
  // A names file of one name: the count 1 at offset 0, then the 20-byte name "OLD".
  test::Bytes names(22, 0);
  names[0] = 1;
  names[2] = 'O', names[3] = 'L', names[4] = 'D';
  test::write_bytes("MAPNAMES.STR", names);
  g_write_calls = 0;
  PosixFileService files(takes_nothing);
  ScriptedTerminal terminal;
  terminal.type("000");
  terminal.press(key::kF6);
  terminal.key(KeyEvent::of(KeyType::tab));
  terminal.type("NEW");
  terminal.press(key::kF2);
  EXPECT_EQ(run(terminal, files), ENOSPC);
  EXPECT_EQ(g_write_calls, 1);
  EXPECT_TRUE(terminal.left());
  EXPECT_EQ(terminal.report(), "ERROR WRITING FILE MAPNAMES.STR\nFILE STATUS IS: +0028\n");
  EXPECT_EQ(test::read_bytes("MAPNAMES.STR"), names);
}

TEST(ExitCode, IsNeverZeroForAFailure) {
  EXPECT_EQ(exit_code_of(0), 0);
  EXPECT_EQ(exit_code_of(35), 35);
  EXPECT_EQ(exit_code_of(256), 1);
  EXPECT_NE(exit_code_of(-1), 0);
}

}  // namespace
}  // namespace kord
