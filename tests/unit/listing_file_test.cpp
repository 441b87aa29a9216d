// The listing file: the dialogue, the line form, the printer and the failures.
#include "platform/files/listing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/screen/scripted_terminal.h"
#include "support/session.h"

namespace kord {
namespace {

struct Fixture {
  test::TempDir dir;
  ScriptedTerminal terminal;
  ScreenService screen{terminal};
  ListingFile listing{screen};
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
  ASSERT_EQ(f.listing.begin_listing(), ListingOpen::opened);
  EXPECT_EQ(f.listing.listing_name(), pad("out.txt", 50));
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
  ASSERT_EQ(f.listing.begin_listing(), ListingOpen::opened);
  f.listing.end_listing();
  EXPECT_EQ(test::read_bytes("list").size(), 0u);
}

TEST(Listing, CutsALongNameToFiftyCharacters) {
  Fixture f;
  const std::string name(60, 'n');
  f.terminal.type(name);
  f.terminal.enter();
  ASSERT_EQ(f.listing.begin_listing(), ListingOpen::opened);
  f.listing.end_listing();
  EXPECT_TRUE(std::filesystem::exists(std::string(50, 'n')));
}

TEST(Listing, AnEmptyNameCancelsAndOpensNothing) {
  Fixture f;
  f.terminal.type("   ");
  f.terminal.enter();
  EXPECT_EQ(f.listing.begin_listing(), ListingOpen::cancelled);
  EXPECT_FALSE(f.listing.is_open());
  EXPECT_TRUE(std::filesystem::is_empty(f.dir.path()));
}

TEST(Listing, AFailedOpenShowsTheReportWaitsForAKeyAndReturns) {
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
    });
    f.terminal.type("q");  // any key goes on
    EXPECT_EQ(f.listing.begin_listing(), ListingOpen::failed);
    EXPECT_EQ(f.listing.listing_status(), c.status);
    EXPECT_EQ(f.terminal.keys_left(), 0u);
  }
}

TEST(Listing, AFolderWithoutWritePermissionGivesStatus37) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes anywhere; this case needs an ordinary user";
  }
  Fixture f;
  std::filesystem::create_directory("locked");
  ::chmod("locked", 0500);
  f.terminal.type("locked/out");
  f.terminal.enter();
  f.terminal.type("q");
  EXPECT_EQ(f.listing.begin_listing(), ListingOpen::failed);
  EXPECT_EQ(f.listing.listing_status(), "37");
}

TEST(Listing, AnAccentedNameBecomesAUtf8FileName) {
  Fixture f;
  f.terminal.type("Liste-");
  f.terminal.key(KeyEvent::character(U'\u00E9'));
  f.terminal.type(".txt");
  f.terminal.enter();
  ASSERT_EQ(f.listing.begin_listing(), ListingOpen::opened);
  f.listing.end_listing();
  EXPECT_TRUE(std::filesystem::exists("Liste-\u00E9.txt"));
}

TEST(Listing, ListingStatusesOfErrors) {
  EXPECT_EQ(listing_status_of(0), "00");
  EXPECT_EQ(listing_status_of(ENOENT), "35");
  EXPECT_EQ(listing_status_of(EACCES), "37");
  EXPECT_EQ(listing_status_of(ENOSPC), "30");
}

TEST(Listing, PrnHandsTheLinesToThePrinterCommand) {
  test::Session s;  // for its fake printer
  const auto printed = s.install_fake_printer();
  ScreenService screen(s.terminal);
  ListingFile listing(screen);
  listing.set_printer_commands({s.printer_command()});
  s.terminal.type("PRN");
  s.terminal.enter();
  ASSERT_EQ(listing.begin_listing(), ListingOpen::opened);
  listing.write_listing_line("HELLO");
  EXPECT_EQ(listing.end_listing(), ListingEnd::done);
  EXPECT_EQ(test::read_text(printed), "HELLO\r\n");
  EXPECT_FALSE(std::filesystem::exists(s.file("PRN")));
}

TEST(Listing, AFailingPrinterIsReportedAndAMissingOneCannotBeOpened) {
  test::Session s;
  s.install_fake_printer(false);
  ScreenService screen(s.terminal);
  ListingFile listing(screen);
  listing.set_printer_commands({s.printer_command()});
  s.terminal.type("prn");
  s.terminal.enter();
  ASSERT_EQ(listing.begin_listing(), ListingOpen::opened);
  EXPECT_EQ(listing.end_listing(), ListingEnd::printer_failed);
  EXPECT_NE(listing.printer_output().find("no default destination"), std::string::npos);

  // No printer at all is no failed open: no report, no key waited for.
  listing.set_printer_commands({"/nonexistent/lp"});
  s.terminal.type("PRN");
  s.terminal.enter();
  EXPECT_EQ(listing.begin_listing(), ListingOpen::no_printer);
  EXPECT_FALSE(listing.is_open());
  EXPECT_EQ(s.terminal.keys_left(), 0u);
}

}  // namespace
}  // namespace kord
