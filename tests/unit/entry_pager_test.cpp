// EntryPager: the page a START # selects, paging at either end, the cap at entry FFF
// and the characters START # may hold.
#include <gtest/gtest.h>

#include "lists/entry_pager.h"

namespace kord {
namespace {

// The page is start_entry / page_size + 1 in whole numbers: 256 / 20 is 12, so page 13, which
// holds entries 241 to 260. A start past the list still gets its page, but last_entry stops at the
// count: with 30 entries, start 40 gives 41 to 30, a page of no entries.
TEST(EntryPager, ANewStartSelectsThePageAfterEachFullPageBeforeIt) {
  struct Case {
    int page_size, start_entry, count;
    int page, first, last;
  };
  for (const Case& c : {Case{20, 0, 30, 1, 1, 20},
                        {20, 19, 30, 1, 1, 20},
                        {20, 20, 30, 2, 21, 30},
                        {20, 256, 300, 13, 241, 260},
                        {20, 40, 30, 3, 41, 30},
                        {20, 1980, 2100, 100, 1981, 2000},
                        {60, 59, 200, 1, 1, 60},
                        {60, 60, 200, 2, 61, 120},
                        {60, 171, 200, 3, 121, 180},
                        {20, 0, 0, 1, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.page_size << " " << c.start_entry << " " << c.count);
    EntryPager pager(c.page_size);
    pager.start_text = "XYZ";  // any text other than the previous one
    // Set by hand: place_page goes by the number and does not read it out of the text, which here
    // is no hexadecimal at all.
    pager.start_entry = c.start_entry;
    pager.place_page(c.count);
    EXPECT_EQ(pager.page, c.page);
    EXPECT_EQ(pager.first_entry, c.first);
    EXPECT_EQ(pager.last_entry, c.last);
    EXPECT_EQ(pager.entries_on_page(), std::max(0, c.last - c.first + 1));
  }
}

// Start entry 0 would select page 1, but the text has not changed, so page 3 stands.
TEST(EntryPager, AnUnchangedStartKeepsThePage) {
  EntryPager pager(20);
  pager.page = 3;
  pager.start_entry = 0;
  pager.place_page(100);
  EXPECT_EQ(pager.page, 3);
  EXPECT_EQ(pager.first_entry, 41);
  EXPECT_EQ(pager.last_entry, 60);
}

TEST(EntryPager, PagesStopAtTheLastEntryANumberCanShow) {
  EntryPager pager(20);
  pager.place_page(5000);
  EXPECT_EQ(pager.entry_count, kMaxListEntries);
  pager.page = 205;
  // The bounds are those of the last place_page, so it runs again after the page is set. Page 205
  // would be entries 4081 to 4100 and is cut at 4095, which is FFF.
  pager.place_page(5000);
  EXPECT_EQ(pager.last_entry, 4095);
  EXPECT_FALSE(pager.to_next_page());
}

TEST(EntryPager, PagesForwardUntilTheLastEntryAndBackToPageOne) {
  EntryPager pager(20);
  pager.place_page(40);
  EXPECT_FALSE(pager.to_previous_page());
  EXPECT_EQ(pager.page, 1);
  ASSERT_TRUE(pager.to_next_page());
  // Brings the bounds up to the new page before the next question about a page after it.
  pager.place_page(40);
  EXPECT_EQ(pager.page, 2);
  EXPECT_FALSE(pager.to_next_page()) << "page 2 holds entry 40, the last";
  EXPECT_EQ(pager.page, 2);
  ASSERT_TRUE(pager.to_previous_page());
  EXPECT_EQ(pager.page, 1);
}

TEST(EntryPager, ResetAndLoadedStartTexts) {
  EntryPager pager(60);
  pager.page = 7;
  pager.start_text = "0AB";
  EXPECT_TRUE(pager.start_changed());
  // Turns the text into the number: 0AB is 10 x 16 + 11 = 171.
  pager.take_start();
  EXPECT_EQ(pager.start_entry, 171);
  // Makes the present text the previous one, so the same START # does not select its page again.
  pager.page_loaded();
  EXPECT_FALSE(pager.start_changed());
  pager.reset();
  EXPECT_EQ(pager.start_text, "000");
  EXPECT_EQ(pager.previous_start_text, "000");
  EXPECT_EQ(pager.start_entry, 0);
  EXPECT_EQ(pager.page, 1);
}

TEST(EntryPager, StartTextIsUpperCasedAndCheckedByCharacter) {
  EXPECT_EQ(upper_case("0ab"), "0AB");
  EXPECT_EQ(upper_case("z9 "), "Z9 ");
  EXPECT_EQ(upper_case("\x82q"), "\x82Q") << "only a-z change";
  struct Case {
    const char* text;
    bool valid;
  };
  // Lower case is refused, so a typed text has to go through upper_case first. The last text is
  // split in two because a hexadecimal escape would otherwise take the zeros after it as its own
  // digits.
  for (const Case& c : {Case{"000", true},
                        {"   ", true},
                        {"1  ", true},
                        {"FFF", true},
                        {"0AB", true},
                        {"0G1", false},
                        {"0ab", false},
                        {"-12", false},
                        {"\x82"
                         "00",
                         false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(is_start_text(c.text), c.valid);
  }
}

}  // namespace
}  // namespace kord
