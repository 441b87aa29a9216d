// The data-file session: the refusals of an open and a reopen, the fatal report of a
// failed transfer, the close, and the file closed whatever way its owner leaves.
#include "shell/data_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "app/run.h"
#include "platform/run_control.h"
#include "platform/screen/scripted_terminal.h"
#include "support/session.h"

namespace kord {
namespace {

// The sign stands apart from the digits, and the digits are the last four of the value: 12345
// gives +2345. -32768 is in the table because its positive counterpart does not fit in 16 bits.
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
  // The blank in front of A and the one between the letters stay, so the third line has two blanks
  // after FILE.
  for (const Case& c :
       {Case{"GAME005.SCN", "ERROR WRITING FILE GAME005.SCN"},
        Case{"MAP05.SET      ", "ERROR WRITING FILE MAP05.SET"}, Case{" A B ", "ERROR WRITING FILE  A B"}}) {
    SCOPED_TRACE(c.name);
    const std::string report = transfer_report("WRITING", c.name, 28);
    EXPECT_EQ(report.substr(0, report.find('\n')), c.first_line);
    EXPECT_LE(report.find('\n'), 80u) << "the first line fits the screen";
  }
  // 67 characters go in and the first 64 come out: XYZ is cut off.
  const std::string report = transfer_report("WRITING", long_name + "XYZ", 28);
  EXPECT_EQ(report.substr(0, report.find('\n')), "ERROR WRITING FILE " + long_name) << "the field holds 64";
}

// The order of the members matters. The screen takes the terminal, and the record takes the screen
// and the files, so each is built after what it refers to and destroyed before it. A DataFile is
// declared after its Fixture for the same reason: its destructor still needs the record.
struct Fixture {
  test::TempDir dir;
  ScriptedTerminal terminal;
  ScreenService screen{terminal};
  test::CountingFileService files;
  CommonRecord record{screen, files};
};

TEST(DataFile, AFailedTransferReportsAfterLeavingTheScreenAndEndsTheRun) {
  struct Case {
    const char* action;
    std::function<void(DataFile&)> transfer;
    test::Call call;
    int nth;  // of the calls of its kind: the read before it is the first read
    const char* report;
  };
  const std::uint8_t byte = 1;
  for (const Case& c : {Case{"read", [](DataFile& f) { f.read(10, 4); }, test::Call::read, 2,
                             "ERROR READING FILE MAP05.SET\nFILE STATUS IS: +0035\n"},
                        Case{"write", [&](DataFile& f) { f.write(10, std::span(&byte, 1)); }, test::Call::write, 1,
                             "ERROR WRITING FILE MAP05.SET\nFILE STATUS IS: +0035\n"}}) {
    SCOPED_TRACE(c.action);
    Fixture f;
    test::write_bytes("MAP05.SET", test::Bytes(200, 7));
    {
      DataFile file(f.record);
      EXPECT_EQ(file.open("MAP05.SET", Access::read_write), 200u);
      EXPECT_EQ(file.read(10, 4)[0], 7);
      // Checked before the fault is set: a good open and a good read leave the screen up, so
      // left() further down is the work of the failed transfer.
      EXPECT_FALSE(f.terminal.left());
      f.files.fail(c.call, c.nth, 35);
      // The end of the run arrives as an exception, which lets the destructors run and the test
      // look at the record afterwards.
      EXPECT_THROW(c.transfer(file), detail::RunEnded);
    }
    EXPECT_EQ(f.record.transfer.file_status, 35) << "the status is the exit code";
    EXPECT_EQ(exit_code_of(f.record.transfer.file_status), 35);
    EXPECT_TRUE(f.terminal.left());
    EXPECT_EQ(f.terminal.report(), c.report);
    EXPECT_EQ(f.files.open_handles, 0) << "closed on the way out";
    // The failed write changed nothing: all 200 bytes still hold 7.
    EXPECT_EQ(test::read_bytes("MAP05.SET"), test::Bytes(200, 7));
  }
}

TEST(DataFile, AnOpenThatFailsGoesBackToTheMenuWithItsText) {
  enum class Fault : unsigned char { missing, folder, refused };
  struct Case {
    const char* name;
    Fault fault;
    Lookup lookup;
    const char* message;
    int status;
  };
  // The lookup decides the text for a missing file: a required lookup says that it cannot be
  // found, while by_open leaves the discovery to the open and says that it cannot be opened. The
  // status is ENOENT both times. A folder counts as not found in either mode and has a status of
  // its own.
  for (const Case& c :
       {Case{"missing", Fault::missing, Lookup::required, "CANNOT FIND FILE", ENOENT},
        {"missing, found by the open", Fault::missing, Lookup::by_open, "CANNOT OPEN FILE", ENOENT},
        {"a folder", Fault::folder, Lookup::required, "CANNOT FIND FILE", kNotRegularFile},
        {"a folder, found by the open", Fault::folder, Lookup::by_open, "CANNOT FIND FILE", kNotRegularFile},
        {"refused", Fault::refused, Lookup::required, "CANNOT OPEN FILE", EACCES}}) {
    SCOPED_TRACE(c.name);
    Fixture f;
    if (c.fault == Fault::folder) {
      std::filesystem::create_directory("MAP05.SET");
    }
    if (c.fault == Fault::refused) {
      test::write_bytes("MAP05.SET", test::Bytes(4, 0));
      f.files.fail_every(test::Call::open, EACCES);  // as root no file mode stops an open
    }
    DataFile file(f.record);
    EXPECT_THROW(file.open("MAP05.SET", Access::read, c.lookup), detail::ReturnToMenu);
    EXPECT_EQ(f.record.message_line, message(c.message));
    EXPECT_EQ(f.record.transfer.file_status, c.status);
    // The object outlives the exception here, so this shows that the failed open itself left it
    // closed, without help from the destructor.
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(f.files.open_handles, 0);
  }
}

// Unlike open, reopen hands back a Refusal and does not throw, and it leaves the message line
// blank. The caller chooses what to do about it.
TEST(DataFile, AReopenRefusesAnotherOrAChangedFileAndLeavesNothingOpen) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> change;
    Access access;
    Refusal refusal;
  };
  const Case cases[] = {
      {"unchanged", [](Fixture&) {}, Access::read_write, Refusal::none},
      {"grown", [](Fixture&) { test::write_bytes("GAME005.SCN", test::Bytes(11, 0)); }, Access::read,
       Refusal::changed},
      {"replaced",
       [](Fixture&) {
         // The new file has the same name, the same 10 bytes and the same length as the old one. A
         // comparison of name and size would let it pass; the details have to tell the two files
         // apart by something else.
         test::write_bytes("other", test::Bytes(10, 0));
         std::filesystem::rename("other", "GAME005.SCN");
       },
       Access::read, Refusal::changed},
      {"read only, to read", [](Fixture& f) { f.files.refuse_writing(); }, Access::read, Refusal::none},
      {"read only, to write", [](Fixture& f) { f.files.refuse_writing(); }, Access::read_write,
       Refusal::read_only},
      {"deleted", [](Fixture&) { std::filesystem::remove("GAME005.SCN"); }, Access::read, Refusal::missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    test::write_bytes("GAME005.SCN", test::Bytes(10, 0));
    DataFile file(f.record);
    file.open("GAME005.SCN", Access::read_write);
    // The details are taken while the file is open and describe the file that the reopen must find
    // again.
    const FileDetails known = file.details();
    file.close();
    // The change falls between the close and the reopen, the gap in which another program could
    // touch the file.
    c.change(f);
    EXPECT_EQ(file.reopen("GAME005.SCN", known, c.access), c.refusal);
    EXPECT_EQ(file.is_open(), c.refusal == Refusal::none);
    EXPECT_EQ(f.files.open_handles, c.refusal == Refusal::none ? 1 : 0);
    EXPECT_EQ(f.record.message_line, message("")) << "the caller's screen stays";
  }
}

TEST(DataFile, AReopenOrLeaveGoesBackToTheMenuOnlyWhenTheFileIsGone) {
  Fixture f;
  test::write_bytes("MAPNAMES.STR", test::Bytes(2, 0));
  DataFile file(f.record);
  file.open("MAPNAMES.STR", Access::read_write);
  const FileDetails known = file.details();
  file.close();
  f.files.refuse_writing();
  // A refusal to write comes back as a value and the session goes on; the missing file below
  // throws.
  EXPECT_EQ(file.reopen_or_leave("MAPNAMES.STR", known, Access::read_write), kFileReadOnly);
  std::filesystem::remove("MAPNAMES.STR");
  // Writing is still refused at this point. Asking for reading alone keeps that out of the way, so
  // the deleted file is the one reason left.
  EXPECT_THROW(file.reopen_or_leave("MAPNAMES.STR", known, Access::read), detail::ReturnToMenu);
  EXPECT_EQ(f.record.message_line, message("CANNOT FIND FILE"));
  EXPECT_EQ(f.files.open_handles, 0);
}

TEST(DataFile, AFileIsClosedHoweverItsSessionEnds) {
  struct Case {
    const char* name;
    std::function<void(DataFile&)> end;
    int close_status;
    const char* message;
  };
  // The three ways out differ in who closes. A refusal sets its message and throws, the bare
  // return to the menu leaves the closing to the destructor, and the third closes by itself and
  // fails with EIO.
  for (const Case& c : {Case{"refused", [](DataFile& f) { f.refuse("MAP IS LARGER THAN 100 X 100"); }, 0,
                             "MAP IS LARGER THAN 100 X 100"},
                        Case{"unwound", [](DataFile&) { return_to_menu(); }, 0, ""},
                        Case{"a failed close", [](DataFile& f) { f.close(); }, EIO, "CANNOT CLOSE FILE"}}) {
    SCOPED_TRACE(c.name);
    Fixture f;
    test::write_bytes("MAP05.STM", test::Bytes(8, 0));
    if (c.close_status != 0) {
      f.files.fail(test::Call::close, 1, c.close_status);
    }
    // The DataFile lives inside the statement, so it is destroyed while the exception passes and
    // the counts below include its destructor.
    EXPECT_THROW(
        {
          DataFile file(f.record);
          file.open("MAP05.STM", Access::read_write);
          c.end(file);
        },
        detail::ReturnToMenu);
    // For the failed close this means no second try from the destructor. After a close the handle
    // number may already belong to another file, even when the close reported an error.
    EXPECT_EQ(f.files.closes, 1) << "one close, none after it";
    EXPECT_EQ(f.files.open_handles, 0);
    EXPECT_EQ(f.record.message_line, message(c.message));
    // -1 stands for no file, so nothing later can use the old handle by way of the shared record.
    EXPECT_EQ(f.record.transfer.file_handle, -1);
  }
}

// The close after a write flushes first, once; a close after reads alone does not.
TEST(DataFile, TheCloseOfAWrittenFileFlushesItFirst) {
  Fixture f;
  test::write_bytes("MAP05.STM", test::Bytes(8, 0));
  const std::uint8_t two[] = {1, 2};
  DataFile file(f.record);
  file.open("MAP05.STM", Access::read_write);
  file.read(0, 2);
  file.close();
  file.open("MAP05.STM", Access::read_write);
  file.write(0, two);
  file.write(4, two);
  file.close();
  // The third session writes nothing. It shows that the need for a flush ended with the session
  // before it.
  file.open("MAP05.STM", Access::read_write);
  file.close();
  // One letter for each call: o open, r read, w write, f flush, c close. Two writes share a single
  // f, which stands after the last w and before the c.
  EXPECT_EQ(f.files.calls,
            "orc"
            "owwfc"
            "oc");
}

// A flush that fails is a write that failed: the report, and the run ends.
TEST(DataFile, AFailedFlushIsAFailedWrite) {
  Fixture f;
  test::write_bytes("MAP05.STM", test::Bytes(8, 0));
  const std::uint8_t two[] = {1, 2};
  f.files.fail_every(test::Call::flush, EIO);
  {
    DataFile file(f.record);
    file.open("MAP05.STM", Access::read_write);
    file.write(0, two);
    // A close that fails returns to the menu, but a flush that fails ends the run, since the bytes
    // already handed over may not have reached the file.
    EXPECT_THROW(file.close(), detail::RunEnded);
  }
  // EIO is 5 on Linux, hence +0005. The action named is WRITING although the call was a close.
  EXPECT_EQ(f.terminal.report(), "ERROR WRITING FILE MAP05.STM\nFILE STATUS IS: +0005\n");
  EXPECT_EQ(f.record.transfer.file_status, EIO);
  // The c after the f shows that the failed flush did not skip the close, and there is one c even
  // though the destructor ran as well.
  EXPECT_EQ(f.files.calls, "owfc") << "closed as the run ends";
}

TEST(DataFile, NoBytesMakeNoTransfer) {
  Fixture f;
  test::write_bytes("GAME005.SCN", test::Bytes(10, 3));
  DataFile file(f.record);
  file.open("GAME005.SCN", Access::read_write);
  EXPECT_TRUE(file.read(4, 0).empty());
  file.write(4, {});
  // Both calls with no bytes end before they reach the file service.
  EXPECT_EQ(f.files.reads + f.files.writes, 0);
  file.close();
  EXPECT_EQ(test::read_bytes("GAME005.SCN"), test::Bytes(10, 3));
}

// Both sessions work through the same record, so each has to put its own file into the transfer
// fields again before it reads or writes. Calls that alternate between the two would otherwise hit
// whichever file was used last.
TEST(DataFile, TwoSessionsKeepTheirOwnFilesThroughTheOneSetOfTransferFields) {
  Fixture f;
  test::write_bytes("MAP05.SET", test::Bytes(4, 1));
  test::write_bytes("MAP05.STM", test::Bytes(4, 2));
  DataFile set(f.record);
  DataFile movement(f.record);
  movement.open("MAP05.STM", Access::read_write);
  set.open("MAP05.SET", Access::read_write);
  const std::uint8_t nine = 9;
  set.write(0, std::span(&nine, 1));
  // The set was opened and written just before. A stale handle would read from MAP05.SET and give
  // 9 instead of 2.
  EXPECT_EQ(movement.read(0, 1)[0], 2);
  movement.write(3, std::span(&nine, 1));
  EXPECT_EQ(set.read(1, 1)[0], 1);
  set.close();
  movement.close();
  EXPECT_EQ(test::read_bytes("MAP05.SET"), (test::Bytes{9, 1, 1, 1}));
  EXPECT_EQ(test::read_bytes("MAP05.STM"), (test::Bytes{2, 2, 2, 9}));
  EXPECT_EQ(f.files.open_handles, 0);
}

}  // namespace
}  // namespace kord
