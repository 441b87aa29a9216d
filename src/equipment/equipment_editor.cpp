// The equipment editor: the equipment file twenty entries to a page, read only, with
// its listing.
#include "equipment/equipment_editor.h"

#include "equipment/equipment_file.h"
#include "equipment/equipment_screen.h"
#include "equipment/equipment_text.h"
#include "formats/number_text.h"
#include "lists/list_editor.h"

namespace kord {
namespace {

namespace screen = equipment_screen;

// Shows the equipment file page by page and produces its listing by filling in the steps that
// ListEditor leaves open: opening, closing, clearing a page, showing one entry and making one
// listing line. Every entry is read from the file when it is needed, through the one DataFile
// member, so showing and listing depend on an open call having come first.
constexpr ListScreen kEquipmentList{
    .layout = screen::kLayout,
    .start_field = screen::kStart,
    .message_field = screen::kMessage,
    .page_size = screen::kRows,
};

class EquipmentEditor final : public ListEditor {
 public:
  explicit EquipmentEditor(CommonRecord& record) : ListEditor(record, kEquipmentList), file_(record) {}

 private:
  std::uint64_t open_for_page() override { return open_equipment_file(file_); }
  std::uint64_t open_for_listing() override { return open_equipment_file(file_); }
  void close_data_file() override { file_.close(); }

  void clear_page(ScreenRecord& s) override {
    // Only the number and the name become blank. The values come from a default entry, so an empty
    // row shows " 0" in every value column.
    for (int r = 0; r < screen::kRows; ++r) {
      fill_row(s, r, "", "", screen_values(formats::EquipmentEntry{}));
    }
  }

  void show_entry(ScreenRecord& s, int slot, int n) override {
    const formats::EquipmentEntry entry = read_equipment_entry(file_, n);
    fill_row(s, slot, formats::format_hex3(n), kord::entry_name(entry), screen_values(entry));
  }

  std::size_t name_item(int slot) const override { return screen::row_item(slot, screen::row::kName); }
  std::string entry_name(int n) override { return kord::entry_name(read_equipment_entry(file_, n)); }

  std::string listing_line(int n) override {
    return equipment_listing_line(n, read_equipment_entry(file_, n));
  }

  // Items are addressed by position: a row takes 21 of them, so row 1 starts at item 25 and its
  // first value is item 27. The slash is fixed text in the layout and isn't written here.
  static void fill_row(ScreenRecord& s, int r, std::string_view number, std::string_view name,
                       const std::array<std::string, screen::kValueColumns>& values) {
    s.set_text(screen::row_item(r, screen::row::kNumber), number);
    s.set_text(screen::row_item(r, screen::row::kName), name);
    for (std::size_t k = 0; k < values.size(); ++k) {
      s.set_text(screen::row_item(r, screen::row::kFirstValue + k), values[k]);
    }
  }

  DataFile file_;  // open while a page or the listing is read
};

}  // namespace

void equipment_editor(CommonRecord& record, EquipmentState& /*state*/) { EquipmentEditor(record).run(); }

}  // namespace kord
