// The listing file: the line form, the printer and the failures.
#include "platform/files/listing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/files/printer.h"
#include "platform/screen/scripted_terminal.h"
#include "platform/terminal_signals.h"
#include "shell/listing_dialogue.h"
#include "support/ordinary_user.h"
#include "support/session.h"

namespace kord {
namespace {

struct Fixture {
  test::TempDir dir;
  ScriptedTerminal terminal;
  ScreenService screen{terminal};
  test::CountingFileService files;
  ListingFile listing{files};
  Fixture() { screen.enable_function_keys(0, 10); }
};

TEST(Listing, AsksForANameAndWritesLinesEndedByCrLf) {
  Fixture f;
  f.terminal.then([&] {
    EXPECT_EQ(f.terminal.line(1), std::string(80, ' '));
    EXPECT_EQ(f.terminal.text_at(2, 1, 31), "ENTER OUTPUT NAME (PRN=PRINTER)");
    EXPECT_EQ(f.terminal.cursor_line(), 3);
  });
  f.terminal.type("out.txt");
  f.terminal.enter();
  std::string typed_name;
  ASSERT_EQ(begin_listing(f.screen, f.listing, typed_name), ListingOpen::opened);
  EXPECT_EQ(typed_name, pad("out.txt", 50));
  std::string line(400, ' ');
  line.replace(0, 3, "  1");
  line[142] = 'Z';
  f.listing.write_listing_line(line);
  f.listing.write_listing_line(std::string(400, ' '));
  f.listing.write_listing_line(std::string("A\x82\xB3\x01\0 B", 7) + std::string(393, '\0'));
  EXPECT_EQ(f.listing.end_listing(), ListingEnd::done);
  EXPECT_EQ(f.listing.listing_status(), "00");
  const std::string expected = "  1" + std::string(139, ' ') + "Z\r\n" + "\r\n" +
                               "A\u00E9\u2502   B\r\n";  // control bytes as blanks, UTF-8 text
  EXPECT_EQ(test::read_text("out.txt"), expected);
}

TEST(Listing, ReplacesAnExistingFileAndWritesNothingForNoLines) {
  Fixture f;
  test::write_bytes("list", test::Bytes(100, 'x'));
  f.terminal.type("list");
  f.terminal.enter();
  ASSERT_EQ(begin_listing(f.screen, f.listing), ListingOpen::opened);
  f.listing.end_listing();
  EXPECT_EQ(test::read_bytes("list").size(), 0u);
}

// Root writes in any folder: as root, the case runs again as the user nobody.
TEST(Listing, AFolderWithoutWritePermissionGivesStatus37) {
  if (test::rerun_as_ordinary_user()) {
    return;
  }
  Fixture f;
  std::filesystem::create_directory("locked");
  ::chmod("locked", 0500);
  f.terminal.type("locked/out");
  f.terminal.enter();
  f.terminal.type("q");
  EXPECT_EQ(begin_listing(f.screen, f.listing), ListingOpen::failed);
  EXPECT_EQ(f.listing.listing_status(), "37");
}

TEST(Listing, AnAccentedNameBecomesAUtf8FileName) {
  Fixture f;
  f.terminal.type("Liste-");
  f.terminal.key(KeyEvent::character(U'\u00E9'));
  f.terminal.type(".txt");
  f.terminal.enter();
  ASSERT_EQ(begin_listing(f.screen, f.listing), ListingOpen::opened);
  f.listing.end_listing();
  EXPECT_TRUE(std::filesystem::exists("Liste-\u00E9.txt"));
}

// The statuses that the manual page and README list, each with the errors behind it.
TEST(Listing, ListingStatusesOfErrors) {
  struct Case {
    int error;
    const char* status;
  };
  for (const Case& c :
       {Case{0, "00"}, Case{ENOENT, "35"}, Case{ENOTDIR, "35"}, Case{EACCES, "37"}, Case{EPERM, "37"},
        Case{EROFS, "37"}, Case{EISDIR, "30"}, Case{ENXIO, "30"}, Case{ENOSPC, "30"}, Case{ELOOP, "30"}}) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(listing_status_of(c.error), c.status);
  }
}

TEST(Listing, PrnHandsTheLinesToThePrinterCommand) {
  test::Session s;  // for its fake printer
  const auto printed = s.install_fake_printer();
  ScreenService screen(s.terminal);
  ListingFile listing(s.files);
  listing.set_printer_commands({s.printer_command()});
  s.terminal.type("PRN");
  s.terminal.enter();
  ASSERT_EQ(begin_listing(screen, listing), ListingOpen::opened);
  listing.write_listing_line("HELLO");
  EXPECT_EQ(listing.end_listing(), ListingEnd::done);
  EXPECT_EQ(test::read_text(printed), "HELLO\r\n");
  EXPECT_FALSE(std::filesystem::exists(s.file("PRN")));
}

TEST(Listing, AFailingPrinterIsReportedAndAMissingOneCannotBeOpened) {
  test::Session s;
  s.install_fake_printer(false);
  ScreenService screen(s.terminal);
  ListingFile listing(s.files);
  listing.set_printer_commands({s.printer_command()});
  s.terminal.type("prn");
  s.terminal.enter();
  ASSERT_EQ(begin_listing(screen, listing), ListingOpen::opened);
  EXPECT_EQ(listing.end_listing(), ListingEnd::printer_failed);

  // The failing printer's message is captured, never left to reach the screen.
  const std::filesystem::path spool = s.file("spool.txt");
  test::write_script(spool, "");
  std::string output;
  EXPECT_FALSE(run_printer(s.printer_command(), spool.string(), kPrinterTimeLimit, output));
  EXPECT_NE(output.find("no default destination"), std::string::npos);

  // No printer at all is no failed open: no report, no key waited for.
  listing.set_printer_commands({"/nonexistent/lp"});
  s.terminal.type("PRN");
  s.terminal.enter();
  EXPECT_EQ(begin_listing(screen, listing), ListingOpen::no_printer);
  EXPECT_FALSE(listing.is_open());
  EXPECT_EQ(s.terminal.keys_left(), 0u);
}

TEST(Listing, TheOpenRefusesAGameFileUnderAnyNameAndCreatesNothingThroughALink) {
  test::TempDir dir;
  test::write_bytes("map01.set", test::Bytes(5, 9));
  std::filesystem::create_hard_link("map01.set", "same");
  std::filesystem::create_symlink("map01.set", "link");
  std::filesystem::create_symlink("missing", "dangling");
  test::write_bytes("other", test::Bytes(5, 9));
  PosixFileService files;
  // Neither "same" nor "link" has the form of a game file name, so a check of the typed name could
  // not refuse them; the refusal has to rest on which file they lead to. The handle must stay at
  // -1, as nothing was opened.
  for (const char* name : {"map01.set", "same", "link", "./same"}) {
    SCOPED_TRACE(name);
    int handle = -1;
    EXPECT_EQ(files.open_listing(name, handle), FileService::kGameFileStatus);
    EXPECT_EQ(handle, -1);
  }
  // The five bytes are intact, so the refusal comes before the file could be emptied.
  EXPECT_EQ(test::read_bytes("map01.set"), test::Bytes(5, 9));

  int handle = -1;
  // A plain open with O_CREAT would follow the dangling link and create its target, so ENOENT
  // together with the absent file shows that creation does not go through links.
  EXPECT_EQ(files.open_listing("dangling", handle), ENOENT);
  EXPECT_FALSE(std::filesystem::exists("missing")) << "nothing is created through a link";

  ASSERT_EQ(files.open_listing("other", handle), 0);
  EXPECT_EQ(files.close_file(handle), 0);
  EXPECT_EQ(test::read_bytes("other").size(), 0u) << "an ordinary file is replaced";
  // A character device is accepted although it is not an ordinary file, unlike the FIFO in the
  // next test.
  ASSERT_EQ(files.open_listing("/dev/null", handle), 0);
  const std::uint8_t text[] = {'t', '\r', '\n'};
  EXPECT_EQ(files.write_file(handle, 0, 3, text), 0);
  EXPECT_EQ(files.close_file(handle), 0);
}

TEST(Listing, AFifoIsNoListingWithOrWithoutAReader) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  PosixFileService files;
  int handle = -1;
  // A plain open of a FIFO for writing would block until a reader came, which would hang the
  // program at the name dialogue.
  EXPECT_EQ(files.open_listing("fifo", handle), ENXIO) << "no reader: not waited for";
  // O_NONBLOCK lets this end open without a writer; otherwise the test itself would wait here.
  // With a reader present, even a non-blocking open for writing would succeed, so the second ENXIO
  // must come from refusing the FIFO as such.
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(files.open_listing("fifo", handle), ENXIO) << "a reader: still no file";
  ::close(reader);
}

TEST(Listing, AWriteToAFullDeviceIsAFailedListing) {
  Fixture f;
  f.terminal.type("/dev/full");
  f.terminal.enter();
  ASSERT_EQ(begin_listing(f.screen, f.listing), ListingOpen::opened);
  f.listing.write_listing_line("LINE");
  EXPECT_EQ(f.listing.listing_status(), "30");
  EXPECT_EQ(f.listing.end_listing(), ListingEnd::write_failed);
  EXPECT_FALSE(f.listing.is_open());
}

TEST(Listing, APrinterListingThatCannotBeWrittenIsNotPrintedAndItsSpoolGoes) {
  test::Session s;
  const auto printed = s.install_fake_printer();
  ScreenService screen(s.terminal);
  ListingFile listing(s.files);
  s.files.fail(test::Call::write, 1, ENOSPC);
  listing.set_printer_commands({s.printer_command()});
  s.terminal.type("PRN");
  s.terminal.enter();
  ASSERT_EQ(begin_listing(screen, listing), ListingOpen::opened);
  listing.write_listing_line("LOST");
  EXPECT_EQ(listing.end_listing(), ListingEnd::write_failed);
  EXPECT_FALSE(std::filesystem::exists(printed)) << "the printer did not run";
  ASSERT_EQ(s.files.removed.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(s.files.removed[0]));
  EXPECT_EQ(s.files.open_handles, 0);
}

TEST(Listing, APrinterCommandIsFoundInTheAbsoluteFoldersOfPathOnly) {
  test::TempDir dir;
  const std::string root = dir.path().string();
  for (const char* folder : {"a", "b", "c"}) {
    std::filesystem::create_directory(folder);
  }
  test::write_script("a/lp", "exit 0\n");
  test::write_script("b/lpr", "exit 0\n");
  test::write_script("lp", "exit 0\n");
  test::write_bytes("c/lp", test::Bytes(1, 0));  // not executable
  std::filesystem::create_directory("c/lpr");    // a folder
  struct Case {
    std::string path;
    std::string found;
  };
  // The order of the commands outranks the order of the folders: with b before a, a/lp still wins
  // over b/lpr. In c, lp is not executable and lpr is a folder, so the search goes on to b. The
  // relative entries and the empty one, which by custom means the current folder, are skipped,
  // although an lp lies there.
  for (const Case& c :
       {Case{root + "/a:" + root + "/b", root + "/a/lp"}, Case{root + "/b:" + root + "/a", root + "/a/lp"},
        Case{root + "/b", root + "/b/lpr"}, Case{root + "/c:" + root + "/b", root + "/b/lpr"},
        Case{".:a:b::" + root + "/c", ""}, Case{"", ""}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(find_printer_command({"lp", "lpr"}, c.path.c_str()), c.found);
  }
  // An absolute command is taken without a search, so the empty path does not matter. The relative
  // a/lp is refused even though it exists below the folder given.
  EXPECT_EQ(find_printer_command({root + "/b/lpr"}, ""), root + "/b/lpr");
  EXPECT_EQ(find_printer_command({"a/lp"}, root.c_str()), "") << "a relative command is never run";
}

// The printer command and its listing, for the runs below.
struct PrinterRun {
  test::Session s;
  ScreenService screen{s.terminal};
  ListingFile listing{s.files};
  explicit PrinterRun(std::string_view script) {
    s.install_printer_script("echo \"$1\" > spool-name\n" + std::string(script));
    listing.set_printer_commands({s.printer_command()});
  }
  ListingEnd print() {
    s.terminal.type("PRN");
    s.terminal.enter();
    EXPECT_EQ(begin_listing(screen, listing), ListingOpen::opened);
    listing.write_listing_line("LINE");
    return listing.end_listing();
  }
  bool spool_removed() const {
    const std::string spool = test::read_text(s.file("spool-name"));
    return !spool.empty() && !std::filesystem::exists(spool.substr(0, spool.size() - 1));
  }
};

TEST(Listing, APrinterCommandIsStoppedAtItsTimeLimit) {
  PrinterRun run("sleep 30\n");
  // 100 ms against a sleep of 30 s: the run can end in time only if the command is stopped. That
  // is reported like a command that failed by itself.
  run.listing.set_printer_time_limit(std::chrono::milliseconds(100));
  EXPECT_EQ(run.print(), ListingEnd::printer_failed);
  EXPECT_TRUE(run.spool_removed());
}

// A termination signal while the printer runs: the printer is stopped at once, its
// spool file removed, and the signal left pending for the run to end at its next
// wait for a key. In a child process, as the handlers and the pending signal stay.
TEST(Listing, ATerminationSignalStopsThePrinterCommandAtOnce) {
  // In this style the child starts the test program afresh and runs this test alone, instead of
  // going on from a fork of a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The handlers must be installed first, as an unhandled SIGTERM would end the child. The script
  // signals its parent, the process running the listing, and would write late after 5 seconds. The
  // exit code is 0 only if the listing reports a failed printer, late is absent, the spool is gone
  // and SIGTERM is still pending; the parent sees nothing but this code.
  EXPECT_EXIT(
      {
        terminal_signals::install();
        // Had the signal been missed, the printer would write `late` and end well.
        PrinterRun run("kill -TERM $PPID\nsleep 5\necho late > late\n");
        const ListingEnd end = run.print();
        const bool late = std::filesystem::exists(run.s.file("late"));
        std::exit(end == ListingEnd::printer_failed && !late && run.spool_removed() &&
                          terminal_signals::pending() == SIGTERM
                      ? 0
                      : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kord
