// The names editor: the shared list screen over the names file, with F2 adding the
// typed NEW NAME at the end of the list.
#include "names/names_editor.h"

#include "formats/file_names.h"
#include "formats/number_text.h"
#include "lists/list_editor.h"
#include "names/names_file.h"
#include "names/names_screen.h"
#include "names/names_text.h"
#include "shell/save_backup.h"
#include "shell/undo_history.h"

namespace kord {
namespace {

namespace screen = names_screen;

constexpr ListScreen kNamesList{
    .layout = screen::kLayout,
    .start_field = screen::kStart,
    .message_field = screen::kMessage,
    .page_size = screen::kCells,
};

class NamesEditor final : public ListEditor {
 public:
  explicit NamesEditor(CommonRecord& record) : ListEditor(record, kNamesList), file_(record) {}

 private:
  // The pages go by the count in the header; the listing by the names in the file.
  std::uint64_t open_for_page() override {
    open_names_file(file_, Access::read_write);
    read_ = file_.details();
    read_only_ = file_.read_only();
    interrupted_ = interrupted_message(record_.backups, {formats::kNamesFileName});
    file_size_ = read_.size;
    header_count_ = read_name_count(file_);
    return formats::names_layout::paged_count(header_count_);
  }

  std::uint64_t open_for_listing() override {
    open_names_file(file_, Access::read);
    file_size_ = file_.details().size;
    return formats::names_layout::names_in_file(file_size_);
  }

  void close_data_file() override { file_.close(); }

  void clear_page(ScreenRecord& s) override {
    for (int k = 0; k < screen::kCells; ++k) {
      s.set_text(screen::number_item(k), "");
      s.set_text(screen::name_item(k), "");
    }
  }

  // A count larger than the names in the file shows the missing ones blank, without
  // reading past the end of the file.
  void show_entry(ScreenRecord& s, int slot, int n) override {
    s.set_text(screen::number_item(slot), formats::format_hex3(n));
    s.set_text(screen::name_item(slot), name_present(file_size_, n) ? read_name(file_, n) : "");
  }

  std::size_t name_item(int slot) const override { return screen::name_item(slot); }
  std::string entry_name(int n) override { return name_present(file_size_, n) ? read_name(file_, n) : ""; }

  std::string listing_line(int n) override { return name_listing_line(n, read_name(file_, n)); }

  void put_fields(ScreenRecord& s) const override { s.set_text(screen::kNewName, new_name_); }
  void take_fields(const ScreenRecord& s) override {
    const std::string typed(s.text(screen::kNewName));
    if (typed != new_name_) {
      history_.record("NEW NAME", {new_name_, typed});
    }
    new_name_ = typed;
  }
  // A page load drops what NEW NAME held, and with it the history of its texts.
  void page_loaded() override {
    new_name_ = std::string(formats::names_layout::kNameSize, ' ');
    history_.clear();
  }

  bool has_history() const override { return true; }
  std::string undo() override {
    const auto* entry = history_.undo();
    if (entry == nullptr) {
      return std::string(kNothingToUndo);
    }
    new_name_ = entry->change.before;
    return undone_message(entry->label);
  }
  std::string redo() override {
    const auto* entry = history_.redo();
    if (entry == nullptr) {
      return std::string(kNothingToRedo);
    }
    new_name_ = entry->change.after;
    return redone_message(entry->label);
  }

  void add() override {
    if (!is_new_name(new_name_)) {
      set_message("PLEASE ENTER A NEW NAME");
      return;
    }
    // Three hexadecimal digits number at most 4095 names, and a count above 9999
    // would be read back by its last four digits and put the name over another.
    if (const auto fault = formats::check_name_addition(header_count_)) {
      set_message(formats::editor_message(*fault));
      return;
    }
    const int added = pager().entry_count + 1;
    if (const std::string refusal = append_name(file_, new_name_, added - 1, read_); !refusal.empty()) {
      set_message(refusal);  // NEW NAME stays as typed
      return;
    }
    const std::string added_name = new_name_;
    load_page();  // which blanks NEW NAME
    // The file keeps the name; an undo brings its text back into NEW NAME, where the
    // next F2 would add it again.
    history_.record("NEW NAME", {added_name, new_name_});
    // The new entry may lie on another page: its number tells the user it is there.
    const std::string number = formats::format_hex3(added);
    set_message(saved_message(record_, "NAME " + number.substr(number.find_first_not_of(' ')) + " ADDED"));
  }

  // A save cut short is the news: the file may be half written.
  std::string_view entry_message() const override {
    return !interrupted_.empty() ? std::string_view(interrupted_) : read_only_ ? kFileReadOnly : "";
  }

  DataFile file_;     // open while a page, the listing or an addition goes
  FileDetails read_;  // the file as the last page load read it
  bool read_only_ = false;
  std::string interrupted_;  // the entry's message of a save of the file cut short
  std::uint64_t file_size_ = 0;
  std::uint16_t header_count_ = 0;  // as stored, before its last four digits are taken
  std::string new_name_ = std::string(formats::names_layout::kNameSize, ' ');
  // NEW NAME's texts: before and after each change.
  struct NameChange {
    std::string before;
    std::string after;
  };
  UndoHistory<NameChange> history_;
};

}  // namespace

void names_editor(CommonRecord& record, NamesState& /*state*/) { NamesEditor(record).run(); }

}  // namespace kord
