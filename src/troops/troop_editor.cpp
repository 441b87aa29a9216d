// The start-up troop editor: a page of 36 units of one side read from the end of the
// scenario file, the key loop, and the save of the page in place.
#include "troops/troop_editor.h"

#include <algorithm>
#include <cstdlib>

#include "formats/scenario.h"
#include "platform/run_control.h"
#include "shell/data_file.h"
#include "shell/hex_text.h"
#include "shell/main_menu.h"
#include "shell/save_backup.h"
#include "troops/troop_screen.h"

namespace kord {
namespace {

namespace ts = troop_screen;
using ts::Column;

constexpr int kSlots = ts::kSlots;

int magnitude(int value) { return std::abs(value); }

// The input conversion of one field into its place of the unit record: TYP, TRN and
// LOD through parse_hex3 of the text as typed, the others modulo their byte or word.
void store_field(UnitRecord& unit, Column column, const ScreenRecord& screen, std::size_t item) {
  const std::int64_t number = screen.number(item);
  const auto as_byte = static_cast<std::int8_t>(number & 0xFF);
  const auto as_word = static_cast<std::int16_t>(number & 0xFFFF);
  switch (column) {
    case Column::number:
      break;  // output only
    case Column::type:
      unit.type = static_cast<std::int16_t>(parse_hex3(screen.text(item)));
      break;
    case Column::transport:
      unit.transport = static_cast<std::int16_t>(parse_hex3(screen.text(item)));
      break;
    case Column::load:
      unit.load = static_cast<std::int16_t>(parse_hex3(screen.text(item)));
      break;
    case Column::country:
      unit.country = as_byte;
      break;
    case Column::x:
      unit.x = as_word;
      break;
    case Column::y:
      unit.y = as_word;
      break;
    case Column::strength:
      unit.strength = as_byte;
      break;
    case Column::entrenchment:
      unit.entrenchment = as_byte;
      break;
    case Column::unknown:
      unit.unknown = as_byte;
      break;
  }
}

class TroopEditor {
 public:
  TroopEditor(CommonRecord& record, TroopState& state)
      : record_(record), state_(state), screen_(ts::kLayout), help_(ts::kHelpLayout) {}

  void enter();
  [[noreturn]] void key_loop();

 private:
  int count() const { return state_.side == Side::axis ? counts_.axis : counts_.allied; }  // C
  int first() const { return kSlots * (page_ - 1) + 1; }
  int last() const { return std::min(kSlots * page_, count()); }
  int units_on_page() const { return std::max(0, last() - first() + 1); }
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
  // The line-25 message of a save: its refusal when it wrote nothing, or what it stored.
  std::string save();

  CommonRecord& record_;
  TroopState& state_;
  ScreenRecord screen_;
  ScreenRecord help_;
  MapSizeWords map_;
  FileDetails file_;  // the scenario file as read at entry, or as the last save left it
  int page_ = 1;
  // Fixed at each page load.
  UnitCounts counts_;
  std::int64_t zones_ = 0;  // N, or 0 for a negative N: this editor has no use for the zones
  std::int8_t core_ = 0;
  std::int8_t axis_aux_ = 0;
  std::array<UnitRecord, kSlots> units_{};  // the units of the page as read or since saved
};

void TroopEditor::enter() {
  map_ = read_map_size(record_);
  page_ = 1;
  DataFile file(record_);
  const std::uint64_t size = file.open(scenario_file_name(record_.map_number), Access::read_write);
  file_ = file.details();
  const bool read_only = file.read_only();
  read_page(file, size);
  if (read_only) {
    screen_.set_text(ts::kMessage, kFileReadOnly);
  }
}

void TroopEditor::turn_page(Side side, int page) {
  DataFile file(record_);
  if (const std::string_view refusal =
          file.reopen_or_leave(scenario_file_name(record_.map_number), file_, Access::read);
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
  if (const auto fault = formats::check_scenario_fixed_part(size)) {
    file.refuse(*fault);
  }
  counts_ = unit_counts(file.read(scenario_layout::kAxisUnits, 3));
  const auto head = file.read(scenario_layout::kCore, 3);
  core_ = get_s8(head, 0);
  axis_aux_ = get_s8(head, 1);
  // The zone count places the side values, which the unit records must not overlap. A
  // negative count, which only the scenario editor would have to place zones by, is
  // taken as no zones.
  zones_ = std::max<std::int64_t>(0, get_le16s(file.read(scenario_layout::kZoneCount, 2), 0));
  if (const auto fault =
          formats::check_scenario(size, {.zones = zones_, .axis = counts_.axis, .allied = counts_.allied},
                                  formats::ScenarioReader::troop_editor)) {
    file.refuse(*fault);
  }
  for (int i = first(); i <= last(); ++i) {
    const auto at = unit_offset(state_.side, i, size, counts_.axis, counts_.allied);
    const auto bytes = file.read(static_cast<std::uint64_t>(at), unit_record::kSize);
    units_[static_cast<std::size_t>(i - first())] = decode_unit(bytes.first<unit_record::kSize>());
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
  screen_.set_text(ts::field(slot, Column::type), format_hex3(magnitude(unit.type)));
  screen_.set_text(ts::field(slot, Column::transport), format_hex3(magnitude(unit.transport)));
  screen_.set_text(ts::field(slot, Column::load), format_hex3(magnitude(unit.load)));
  screen_.set_number(ts::field(slot, Column::country), unit.country);
  screen_.set_number(ts::field(slot, Column::x), unit.x);
  screen_.set_number(ts::field(slot, Column::y), unit.y);
  screen_.set_number(ts::field(slot, Column::strength), unit.strength);
  screen_.set_number(ts::field(slot, Column::entrenchment), unit.entrenchment);
  screen_.set_number(ts::field(slot, Column::unknown), unit.unknown);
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
          file.reopen_or_leave(scenario_file_name(record_.map_number), file_, Access::read_write);
      !refusal.empty()) {
    return std::string(refusal);
  }
  if (units_on_page() > 0) {
    file.back_up_before_save();  // a page without units writes nothing
  }
  const std::uint64_t size = file_.size;
  for (int i = first(); i <= last(); ++i) {
    const int slot = i - first() + 1;
    UnitRecord& unit = units_[static_cast<std::size_t>(slot - 1)];
    for (std::size_t c = 0; c < ts::kRowItems; ++c) {
      const std::size_t item = ts::field(slot, static_cast<Column>(c));
      if (screen_.edited(item)) {
        store_field(unit, static_cast<Column>(c), screen_, item);
      }
    }
    const auto at = unit_offset(state_.side, i, size, counts_.axis, counts_.allied);
    file.write(static_cast<std::uint64_t>(at), encode_unit(unit));
  }
  file_ = file.saved_details();
  file.close();
  const bool dropped = typed_past_last_unit();
  show_page();
  return saved_message(record_, dropped ? kSavedPastTheEnd : "TROOPS SAVED");
}

void TroopEditor::key_loop() {
  for (;;) {
    record_.screen.display_screen(ts::kLayout, screen_);
    record_.screen.accept_screen(ts::kLayout, screen_);
    screen_.set_text(ts::kMessage, "");
    decode_key(record_);
    const KeyFlags& key = record_.key_flags;
    if (key.esc) {
      end_run();
    }
    if (key.f1) {
      show_help();
      continue;
    }
    if (key.f3) {
      return_to_menu();
    }
    if (key.f2) {
      screen_.set_text(ts::kMessage, save());
      refresh_header();
      continue;
    }
    if (key.f4) {
      turn_page(state_.side == Side::axis ? Side::allied : Side::axis, 1);
      continue;
    }
    if (key.f7) {
      if (page_ == 1) {
        screen_.set_text(ts::kMessage, "ALREADY ON FIRST PAGE");
        continue;
      }
      turn_page(state_.side, page_ - 1);
      continue;
    }
    if (key.f8) {
      if (count() <= last()) {
        screen_.set_text(ts::kMessage, "ALREADY ON LAST PAGE");
        continue;
      }
      turn_page(state_.side, page_ + 1);
      continue;
    }
    // Enter and every other key (F12 included: there is no print layout for units)
    // show the screen again with the typed values.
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
