// The listing's dialogue: the name asked for, the report of a failed open, and a
// whole listing from its open to its end.
#include "shell/listing_dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files/listing_file.h"
#include "platform/screen/screen_record.h"
#include "platform/screen/scripted_terminal.h"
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

TEST(ListingDialogue, CutsALongNameToFiftyCharacters) {
  Fixture f;
  const std::string name(60, 'n');
  f.terminal.type(name);
  f.terminal.enter();
  ASSERT_EQ(begin_listing(f.screen, f.listing), ListingOpen::opened);
  f.listing.end_listing();
  EXPECT_TRUE(std::filesystem::exists(std::string(50, 'n')));
}

TEST(ListingDialogue, AnEmptyNameCancelsAndOpensNothing) {
  Fixture f;
  f.terminal.type("   ");
  f.terminal.enter();
  EXPECT_EQ(begin_listing(f.screen, f.listing), ListingOpen::cancelled);
  EXPECT_FALSE(f.listing.is_open());
  EXPECT_TRUE(std::filesystem::is_empty(f.dir.path()));
}

TEST(ListingDialogue, AFailedOpenShowsTheReportWaitsForAKeyAndReturns) {
  struct Case {
    const char* name;
    const char* status;
  };
  for (const Case& c : {Case{"no/such/dir/out", "35"}, Case{"plain/out", "35"}, Case{"adir", "30"}}) {
    SCOPED_TRACE(c.name);
    Fixture f;
    test::write_bytes("plain", test::Bytes(1, 0));  // a file where a folder is named: ENOTDIR
    std::filesystem::create_directory("adir");      // a folder as the name: EISDIR
    f.terminal.type(c.name);
    f.terminal.enter();
    f.terminal.then([&] {
      EXPECT_EQ(f.terminal.text_at(4, 1, 22), "ERROR OPENING FILE OUT");
      EXPECT_EQ(f.terminal.text_at(5, 1, 18), std::string("FILE STATUS IS: ") + c.status);
      EXPECT_EQ(f.terminal.line(6), pad("PRESS A KEY TO GO ON", 80));
    });
    f.terminal.type("q");  // any key goes on
    EXPECT_EQ(begin_listing(f.screen, f.listing), ListingOpen::failed);
    EXPECT_EQ(f.listing.listing_status(), c.status);
    EXPECT_EQ(f.terminal.keys_left(), 0u);
  }
}

TEST(ListingDialogue, AFailedWriteOrCloseEndsAsAFailedListingAndKeepsTheLinesBefore) {
  struct Case {
    const char* what;
    int fail_write;
    bool fail_close;
    int writes;  // writes tried: none after the first failure
    const char* kept;
  };
  for (const Case& c : {Case{"the second write", 2, false, 2, "ONE\r\n"},
                        Case{"the close", 0, true, 3, "ONE\r\nTWO\r\nTHREE\r\n"}}) {
    SCOPED_TRACE(c.what);
    Fixture f;
    if (c.fail_write != 0) {
      f.files.fail(test::Call::write, c.fail_write, ENOSPC);
    }
    if (c.fail_close) {
      f.files.fail(test::Call::close, 1, EIO);
    }
    f.terminal.type("out.txt");
    f.terminal.enter();
    ASSERT_EQ(run_listing(f.screen, f.listing,
                          [&] {
                            for (const char* line : {"ONE", "TWO", "THREE"}) {
                              f.listing.write_listing_line(line);
                            }
                          }),
              ListingOutcome::write_failed);
    EXPECT_EQ(f.files.opens, 1);
    EXPECT_EQ(f.files.writes, c.writes);
    EXPECT_EQ(f.files.closes, 1);
    EXPECT_EQ(f.files.open_handles, 0);
    EXPECT_EQ(f.listing.listing_status(), "30");
    EXPECT_EQ(test::read_text("out.txt"), c.kept);
  }
}

TEST(ListingDialogue, AFailedOpenThroughTheFileServiceIsReported) {
  Fixture f;
  f.files.fail(test::Call::open, 1, EACCES);
  f.terminal.type("out.txt");
  f.terminal.enter();
  f.terminal.then([&] { EXPECT_EQ(f.terminal.text_at(5, 1, 18), "FILE STATUS IS: 37"); });
  f.terminal.type("q");
  EXPECT_EQ(run_listing(f.screen, f.listing, [] { FAIL() << "no lines for a listing that did not open"; }),
            ListingOutcome::open_failed);
  EXPECT_EQ(f.files.opens, 1);
  EXPECT_EQ(f.files.writes, 0);
  EXPECT_FALSE(std::filesystem::exists("out.txt"));
}

}  // namespace
}  // namespace kord
