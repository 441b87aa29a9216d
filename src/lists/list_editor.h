// The list screen shared by the equipment and names editors: the key loop, the START #
// jump, paging, the page load and the listing. Each editor brings its screen, its
// page size and the operations on its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lists/entry_pager.h"
#include "platform/screen/layout.h"
#include "platform/screen/screen_record.h"
#include "shell/common_record.h"

namespace kord {

// Where the shared fields are in an editor's screen table.
struct ListScreen {
  Layout layout;
  std::size_t start_field;    // the START # input field
  std::size_t message_field;  // line 25
  int page_size;              // entries on one page
};

class ListEditor {
 public:
  ListEditor(CommonRecord& record, const ListScreen& screen);
  virtual ~ListEditor() = default;
  ListEditor(const ListEditor&) = delete;
  ListEditor& operator=(const ListEditor&) = delete;

  // Starts at page 1 with START # "000" and runs the key loop until F3 or Esc.
  [[noreturn]] void run();

 protected:
  // Opens the data file and returns the count of entries that the pages go by.
  virtual std::uint64_t open_for_page() = 0;
  // Shows no entry in any cell of the page.
  virtual void clear_page(ScreenRecord& screen) = 0;
  // Reads entry n into the page's cell `slot` (0 for the page's first entry).
  virtual void show_entry(ScreenRecord& screen, int slot, int n) = 0;
  // Opens the data file and returns the count of entries that the listing goes by.
  virtual std::uint64_t open_for_listing() = 0;
  // Reads entry n and returns its listing line.
  virtual std::string listing_line(int n) = 0;
  virtual void close_data_file() = 0;

  // The editor's own input fields, put on the screen before an exchange and taken
  // back after it; and what a page load does to them.
  virtual void put_fields(ScreenRecord& /*screen*/) const {}
  virtual void take_fields(const ScreenRecord& /*screen*/) {}
  virtual void page_loaded() {}
  // F2; a list that takes no additions ignores it.
  virtual void add() {}
  // Line 25 once the first page is shown on entry.
  virtual std::string_view entry_message() const { return ""; }

  // Opens the file, places the page, fills its cells and closes the file again.
  void load_page();
  void set_message(std::string_view text) { message_ = message(text); }
  const EntryPager& pager() const { return pager_; }

  CommonRecord& record_;

 private:
  void exchange();
  void jump();
  void previous_page();
  void next_page();
  void write_listing();

  ListScreen screen_layout_;
  ScreenRecord screen_;
  EntryPager pager_;
  std::string message_ = message("");
};

}  // namespace kord
