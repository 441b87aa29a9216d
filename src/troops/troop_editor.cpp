// The start-up troop editor: a page of 36 units of one side read from the end of the
// scenario file, the key loop, and the save of the page in place.
#include "troops/troop_editor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "formats/file_names.h"
#include "formats/number_text.h"
#include "formats/scenario.h"
#include "shell/data_file.h"
#include "shell/main_menu.h"
#include "shell/save_backup.h"
#include "shell/scenario_editors.h"
#include "troops/troop_screen.h"

namespace kord {
namespace {

namespace ts = troop_screen;
namespace sl = formats::scenario_layout;
using formats::Side;
using formats::UnitField;
using formats::UnitRecord;
using ts::Column;

constexpr int kSlots = ts::kSlots;

// A field the screen takes in hexadecimal: TYP, TRN and LOD.
constexpr bool hexadecimal(std::size_t item) { return ts::kLayout[item].kind == Kind::hexadecimal_input; }

// The input conversion of one field into its place of the unit record: TYP, TRN and
// LOD through parse_hex3 of the text as typed, the others modulo their byte or word.
void store_field(UnitRecord& unit, UnitField f, const ScreenRecord& screen, std::size_t item) {
  const std::int64_t number =
      hexadecimal(item) ? formats::parse_hex3(screen.text(item)) : screen.number(item);
  unit[f] = formats::stored_value(formats::field_of(f), number);
}

// The unit of the page and its field behind an input field of a row that holds one.
struct UnitSlot {
  std::size_t index;  // into the page's units
  UnitField field;
};
std::optional<UnitSlot> unit_slot_of(std::size_t item, int units_on_page) {
  for (int slot = 1; slot <= units_on_page; ++slot) {
    for (std::size_t c = 0; c < ts::kRowItems; ++c) {
      const auto column = static_cast<Column>(c);
      if (const std::optional<UnitField> f = ts::kRow[c].field; f && ts::field(slot, column) == item) {
        return UnitSlot{static_cast<std::size_t>(slot - 1), *f};
      }
    }
  }
  return std::nullopt;
}

class TroopEditor {
 public:
  TroopEditor(CommonRecord& record, TroopState& state)
      : record_(record), state_(state), screen_(ts::kLayout), help_(ts::kHelpLayout) {}

  void enter();
  [[noreturn]] void key_loop();

 private:
  // C, the unit count of the side shown.
  int count() const { return static_cast<int>(state_.side == Side::axis ? counts_.axis : counts_.allied); }
  int first() const { return kSlots * (page_ - 1) + 1; }
  int last() const { return std::min(kSlots * page_, count()); }
  int units_on_page() const { return std::max(0, last() - first() + 1); }
  std::optional<UnitSlot> unit_slot(std::size_t item) const { return unit_slot_of(item, units_on_page()); }
  // Reads the page of the side from the open file, S bytes long, and closes it.
  void read_page(DataFile& file, std::uint64_t size);
  // F4, F7 and F8: the page `page` of `side`, from the file as it was read; when the
  // file has changed since, the page and what was typed on it stay.
  void turn_page(Side side, int page);
  void show_page();
  void show_unit(int slot, int number, const UnitRecord& unit);
  void clear_slot(int slot);
  bool typed_past_last_unit() const;
  void refresh_header();
  void show_help();
  // F4, F7 and F8 from the page `page` of `side`, where the accept was made.
  void page_key(const KeyFlags& key, Side side, int page);
  // The line-25 message of a save: its refusal when it wrote nothing, or what it stored.
  std::string save();

  CommonRecord& record_;
  TroopState& state_;
  ScreenRecord screen_;
  ScreenRecord help_;
  formats::MapHeader map_;
  FileDetails file_;  // the scenario file as read at entry, or as the last save left it
  int page_ = 1;
  // Fixed at each page load.
  formats::ScenarioCounts counts_;  // N as 0 when negative: this editor has no use for the zones
  std::int8_t core_ = 0;
  std::int8_t axis_aux_ = 0;
  std::array<UnitRecord, kSlots> units_{};  // the units of the page as read or since saved
  FieldHistory history_;                    // of the page shown
};

// The headings of the columns of a row, in the order of Column.
constexpr std::array<std::string_view, ts::kRowItems> kHeadings{"#", "TYP", "TRN", "LOD", "CN",
                                                                "X", "Y",   "ST",  "EN",  "??"};

// A typed field as line 25 names it: its unit's number and its column's heading.
std::string field_label(std::size_t item, int first_unit) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    for (std::size_t c = 0; c < ts::kRowItems; ++c) {
      if (ts::field(slot, static_cast<Column>(c)) == item) {
        return "UNIT " + std::to_string(first_unit + slot - 1) + " " + std::string(kHeadings[c]);
      }
    }
  }
  return "FIELD";
}

void TroopEditor::enter() {
  map_ = read_map_size(record_);
  page_ = 1;
  DataFile file(record_);
  const std::uint64_t size = file.open(formats::scenario_file_name(record_.map_number), Access::read_write);
  file_ = file.details();
  const bool read_only = file.read_only();
  read_page(file, size);
  if (read_only) {
    screen_.set_text(ts::kMessage, kFileReadOnly);
  }
  // A save cut short is the news: the file may be half written.
  if (const std::string interrupted =
          interrupted_message(record_.backups, {formats::scenario_file_name(record_.map_number)});
      !interrupted.empty()) {
    screen_.set_text(ts::kMessage, interrupted);
  }
}

void TroopEditor::turn_page(Side side, int page) {
  DataFile file(record_);
  if (const std::string_view refusal =
          file.reopen_or_leave(formats::scenario_file_name(record_.map_number), file_, Access::read);
      !refusal.empty()) {
    screen_.set_text(ts::kMessage, refusal);
    return;
  }
  state_.side = side;
  page_ = page;
  read_page(file, file_.size);
}

// The counts, the values at 18 and the zone count, checked before any unit is read; one
// transfer per unit of the page; one close.
void TroopEditor::read_page(DataFile& file, std::uint64_t size) {
  using formats::field_of;
  using formats::FixedValue;
  if (const auto fault = formats::check_scenario_fixed_part(size)) {
    file.refuse(*fault);
  }
  // The three runs of the fixed part this editor reads, each into its place: the unit
  // counts, the values from 18, and the zone count. The zone count places the side
  // values, which the unit records must not overlap; a negative count, which only the
  // scenario editor would have to place zones by, is taken as no zones.
  const std::array runs{
      formats::FieldRun{sl::kAxisUnits, sl::kCountBytes},
      formats::field_run(field_of(FixedValue::core), field_of(FixedValue::byte_20)),
      formats::field_run(field_of(FixedValue::zone_count), field_of(FixedValue::zone_count))};
  std::array<std::uint8_t, sl::kFixedSize> fixed{};
  read_runs(file, 0, runs, fixed);
  core_ = static_cast<std::int8_t>(formats::get_field(fixed, field_of(FixedValue::core)));
  axis_aux_ = static_cast<std::int8_t>(formats::get_field(fixed, field_of(FixedValue::axis_aux)));
  counts_ = formats::placing_counts(formats::scenario_counts(fixed), formats::ScenarioReader::troop_editor);
  if (const auto fault = formats::check_scenario(size, counts_, formats::ScenarioReader::troop_editor)) {
    file.refuse(*fault);
  }
  const formats::ScenarioPlacement place{.file_size = size, .counts = counts_};
  for (int i = first(); i <= last(); ++i) {
    const auto at = static_cast<std::uint64_t>(place.unit_offset(state_.side, i));
    const auto bytes = file.read(at, formats::unit_record_layout::kSize);
    units_[static_cast<std::size_t>(i - first())] =
        formats::decode_unit(bytes.first<formats::unit_record_layout::kSize>());
  }
  file.close();
  show_page();
  refresh_header();
}

// The units of the page as read or last saved, each in its slot; the slots after the
// side's last unit blank.
void TroopEditor::show_page() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (slot <= units_on_page()) {
      show_unit(slot, first() + slot - 1, units_[static_cast<std::size_t>(slot - 1)]);
    } else {
      clear_slot(slot);
    }
  }
}

void TroopEditor::show_unit(int slot, int number, const UnitRecord& unit) {
  screen_.set_number(ts::field(slot, Column::number), number);
  for (std::size_t c = 0; c < ts::kRowItems; ++c) {
    const auto column = static_cast<Column>(c);
    const std::optional<UnitField> f = ts::kRow[c].field;
    if (!f) {
      continue;
    }
    const std::size_t item = ts::field(slot, column);
    if (hexadecimal(item)) {
      screen_.set_text(item, formats::format_hex3(unit[*f]));
    } else {
      screen_.set_number(item, unit[*f]);
    }
  }
}

void TroopEditor::clear_slot(int slot) {
  for (std::size_t c = 0; c < ts::kRowItems; ++c) {
    screen_.set_text(ts::field(slot, static_cast<Column>(c)), "");
  }
}

void TroopEditor::refresh_header() {
  screen_.set_text(ts::kMapNumber, record_.map_number);
  screen_.set_number(ts::kX, map_.max_row);
  screen_.set_number(ts::kY, map_.max_column);
  screen_.set_text(ts::kSide, state_.side == Side::axis ? "AXIS   " : "ALLIED ");
  screen_.set_number(ts::kStartup, count());
  screen_.set_number(ts::kCore, core_);
  screen_.set_number(ts::kAxisAux, axis_aux_);
  screen_.set_number(ts::kAlliedAux, counts_.allied);
  screen_.set_text(ts::kHint, count() <= kSlots ? "" : page_ == 1 ? "NEXT" : "PREV");
}

void TroopEditor::show_help() {
  record_.screen.display_screen(ts::kHelpLayout, help_);
  record_.screen.wait_for_any_key();  // any key; it is ignored
}

// True when something was typed into a slot after the side's last unit and still shows.
bool TroopEditor::typed_past_last_unit() const {
  for (int slot = units_on_page() + 1; slot <= kSlots; ++slot) {
    for (std::size_t c = 0; c < ts::kRowItems; ++c) {
      const std::size_t item = ts::field(slot, static_cast<Column>(c));
      if (screen_.edited(item) && screen_.text(item).find_first_not_of(' ') != std::string_view::npos) {
        return true;
      }
    }
  }
  return false;
}

// Writes every unit of the page, in place: the fields the user left alone keep the
// bytes they were read from. Slots after the side's last unit are never written; the
// page is shown again as the file now holds it, so what was typed there goes. The file
// must be the one read, unchanged, so the units lie where the page load found them.
std::string TroopEditor::save() {
  DataFile file(record_);
  if (const std::string_view refusal =
          file.reopen_or_leave(formats::scenario_file_name(record_.map_number), file_, Access::read_write);
      !refusal.empty()) {
    return std::string(refusal);
  }
  if (units_on_page() > 0) {
    file.back_up_before_save();  // a page without units writes nothing
  }
  const formats::ScenarioPlacement place{.file_size = file_.size, .counts = counts_};
  for (int i = first(); i <= last(); ++i) {
    const int slot = i - first() + 1;
    UnitRecord& unit = units_[static_cast<std::size_t>(slot - 1)];
    for (std::size_t c = 0; c < ts::kRowItems; ++c) {
      const auto column = static_cast<Column>(c);
      const std::size_t item = ts::field(slot, column);
      if (const std::optional<UnitField> f = ts::kRow[c].field; f && screen_.edited(item)) {
        store_field(unit, *f, screen_, item);
      }
    }
    const auto at = static_cast<std::uint64_t>(place.unit_offset(state_.side, i));
    file.write(at, formats::encode_unit(unit));
  }
  file_ = file.saved_details();
  file.close();
  file.end_save();
  const bool dropped = typed_past_last_unit();
  show_page();
  return saved_message(record_, troops_saved(dropped));
}

void TroopEditor::key_loop() {
  // The page the accept was made on: F4, F7 and F8 forget its history once they leave it.
  Side side = state_.side;
  int page = page_;
  run_field_keys(record_, ts::kLayout, ts::kMessage, screen_, history_,
                 {
                     .label = [&](std::size_t item) { return field_label(item, first()); },
                     .value_of = [&](std::size_t item) -> std::optional<std::int64_t> {
                       const std::optional<UnitSlot> at = unit_slot(item);
                       return at ? std::optional<std::int64_t>(units_[at->index][at->field]) : std::nullopt;
                     },
                     .put_back =
                         [&](std::size_t item, std::int64_t value) {
                           if (const std::optional<UnitSlot> at = unit_slot(item)) {
                             units_[at->index][at->field] = static_cast<std::int16_t>(value);
                           }
                         },
                     .after_change =
                         [&] {
                           side = state_.side;
                           page = page_;
                         },
                     .help = [&] { show_help(); },
                     .save = [&] { return save(); },
                     .after_save = [&] { refresh_header(); },
                     .other_key = [&](const KeyFlags& key) { page_key(key, side, page); },
                 });
}

// F4, F7 and F8. Enter and every other key (F12 included: there is no print layout for
// units) show the screen again with the typed values.
void TroopEditor::page_key(const KeyFlags& key, Side side, int page) {
  if (key.f4) {
    turn_page(state_.side == Side::axis ? Side::allied : Side::axis, 1);
  } else if (key.f7) {
    if (page_ == 1) {
      screen_.set_text(ts::kMessage, "ALREADY ON FIRST PAGE");
      return;
    }
    turn_page(state_.side, page_ - 1);
  } else if (key.f8) {
    if (count() <= last()) {
      screen_.set_text(ts::kMessage, "ALREADY ON LAST PAGE");
      return;
    }
    turn_page(state_.side, page_ + 1);
  } else {
    return;
  }
  // Another page or side drops what was typed on this one, and every change of the
  // history belongs to this one: the history starts again on the new page.
  if (state_.side != side || page_ != page) {
    history_.changes().clear();
  }
}

}  // namespace

void troop_editor(CommonRecord& record, TroopState& state) {
  show_on_main_menu(record, kReadingMap);
  TroopEditor editor(record, state);
  editor.enter();
  editor.key_loop();
}

}  // namespace kord
