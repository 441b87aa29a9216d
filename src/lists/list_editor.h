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
  // The layout index of the name of the page's cell `slot`, which a search marks.
  virtual std::size_t name_item(int slot) const = 0;
  // The name of entry n, read from the file open for a page, as the page shows it.
  virtual std::string entry_name(int n) = 0;
  // Alt+U and Alt+E on the editor's own input fields, for a list that has any: the
  // line-25 message. A list without them never enables the keys.
  virtual bool has_history() const { return false; }
  virtual std::string undo() { return ""; }
  virtual std::string redo() { return ""; }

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
  // Ctrl+W and Ctrl+F: asks on line 25 for a text and shows the page of the next entry
  // whose name holds it.
  void find();
  // The first entry after `from`, going round past the last, whose name holds `text`;
  // 0 when none does.
  int next_holding(std::string_view text, int from);

  ListScreen screen_layout_;
  ScreenRecord screen_;
  EntryPager pager_;
  std::string message_ = message("");
  std::string find_text_;  // the text of the last search
  int found_ = 0;          // the entry the last search found, while its page shows
};

}  // namespace kord
