// Block transfers: the report of a failed transfer and the end of the run.
#include "platform/files/block_transfer.h"

#include <gtest/gtest.h>

#include "app/run.h"
#include "platform/run_control.h"
#include "platform/screen/scripted_terminal.h"
#include "support/session.h"

namespace kord {
namespace {

TEST(TransferReport, ShowsTheSignAndFourDigitsOfTheStatus) {
  struct Case {
    std::int16_t status;
    const char* line;
  };
  for (const Case& c : {Case{35, "FILE STATUS IS: +0035"},
                        {-2, "FILE STATUS IS: -0002"},
                        {12345, "FILE STATUS IS: +2345"},
                        {-32768, "FILE STATUS IS: -2768"}}) {
    SCOPED_TRACE(c.status);
    const std::string report = transfer_report("READING", "MAP05.SET", c.status);
    EXPECT_EQ(report, std::string("ERROR READING FILE MAP05.SET\n") + c.line + "\n");
  }
}

TEST(TransferReport, TheNameFieldLosesItsTrailingBlanksOnly) {
  struct Case {
    const char* name;
    const char* first_line;
  };
  const std::string long_name(64, 'N');
  for (const Case& c :
       {Case{"GAME005.SCN", "ERROR WRITING FILE GAME005.SCN"},
        Case{"MAP05.SET      ", "ERROR WRITING FILE MAP05.SET"}, Case{" A B ", "ERROR WRITING FILE  A B"}}) {
    SCOPED_TRACE(c.name);
    const std::string report = transfer_report("WRITING", c.name, 28);
    EXPECT_EQ(report.substr(0, report.find('\n')), c.first_line);
    EXPECT_LE(report.find('\n'), 80u) << "the first line fits the screen";
  }
  const std::string report = transfer_report("WRITING", long_name + "XYZ", 28);
  EXPECT_EQ(report.substr(0, report.find('\n')), "ERROR WRITING FILE " + long_name) << "the field holds 64";
}

struct Fixture {
  test::TempDir dir;
  ScriptedTerminal terminal;
  ScreenService screen{terminal};
  test::CountingFileService files;
  FileTransfer transfer{files, screen};
};

TEST(BlockTransfer, AFailedReadReportsAfterLeavingTheScreenAndEndsTheRun) {
  Fixture f;
  test::write_bytes("MAP05.SET", test::Bytes(200, 7));
  f.transfer.file_name = "MAP05.SET";
  ASSERT_EQ(open_file(f.transfer), 0);
  f.files.fail_transfer(2, 35);
  f.transfer.file_offset = 10;
  f.transfer.transfer_count = 4;
  read_block(f.transfer);
  EXPECT_EQ(f.transfer.file_status, 0);
  EXPECT_EQ(f.transfer.transfer_buffer[0], 7);
  EXPECT_THROW(read_block(f.transfer), detail::RunEnded);
  EXPECT_EQ(f.transfer.file_status, 35);
  EXPECT_TRUE(f.terminal.left());
  EXPECT_EQ(f.terminal.report(), "ERROR READING FILE MAP05.SET\nFILE STATUS IS: +0035\n");
  EXPECT_EQ(exit_code_of(f.transfer.file_status), 35);
}

TEST(BlockTransfer, AFailedWriteSaysWriting) {
  Fixture f;
  test::write_bytes("GAME005.SCN", test::Bytes(10, 0));
  f.transfer.file_name = "GAME005.SCN";
  ASSERT_EQ(open_file(f.transfer), 0);
  f.files.fail_transfer(1, 28);
  f.transfer.transfer_count = 1;
  EXPECT_THROW(write_block(f.transfer), detail::RunEnded);
  EXPECT_EQ(f.terminal.report().substr(0, 31), "ERROR WRITING FILE GAME005.SCN\n");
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
  write_block(f.transfer);
  EXPECT_EQ(close_file(f.transfer), 0);
  EXPECT_EQ(test::read_bytes("NAMES"), (test::Bytes{1, 1, 1, 1, 0, 0, 9, 8}));
  ASSERT_EQ(open_file(f.transfer), 0);
  f.transfer.file_offset = 7;
  EXPECT_THROW(read_block(f.transfer), detail::RunEnded);
  EXPECT_NE(f.transfer.file_status, 0);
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

TEST(ExitCode, IsNeverZeroForAFailure) {
  EXPECT_EQ(exit_code_of(0), 0);
  EXPECT_EQ(exit_code_of(35), 35);
  EXPECT_EQ(exit_code_of(256), 1);
  EXPECT_NE(exit_code_of(-1), 0);
}

}  // namespace
}  // namespace kord
