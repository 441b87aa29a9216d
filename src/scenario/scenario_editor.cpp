// The scenario editor: loading the scenario file onto its screen, the key loop, and
// the save that writes back in place what was read.
#include "scenario/scenario_editor.h"

#include <algorithm>
#include <vector>

#include "formats/scenario.h"
#include "platform/run_control.h"
#include "scenario/objectives_zones.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_screen.h"
#include "shell/data_file.h"
#include "shell/main_menu.h"
#include "shell/save_backup.h"

namespace kord {
namespace {

namespace sc = scenario_screen;
namespace sl = scenario_layout;

// Where a field's value lives: in the fixed part, among the side values at P, or among
// the trailing bytes at P + 8.
enum class Region : unsigned char { fixed, side, trailing };

struct Place {
  Region region;
  std::size_t offset;
  bool word;
};

struct FieldPlace {
  std::size_t field;
  Place place;
};

constexpr Place byte_at(std::size_t offset) { return {Region::fixed, offset, false}; }
constexpr Place word_at(std::size_t offset) { return {Region::fixed, offset, true}; }
constexpr Place side_byte(std::size_t offset) { return {Region::side, offset, false}; }
constexpr Place side_word(std::size_t offset) { return {Region::side, offset, true}; }

// Every field with a place that does not depend on the trailing length, in screen order.
constexpr std::array<FieldPlace, 28> kFixedPlaces{{
    {sc::country(1), byte_at(sl::kCountry1)},
    {sc::country(2), word_at(sl::kCountries2To6)},
    {sc::country(3), word_at(sl::kCountries2To6 + 2)},
    {sc::country(4), word_at(sl::kCountries2To6 + 4)},
    {sc::country(5), word_at(sl::kCountries2To6 + 6)},
    {sc::country(6), word_at(sl::kCountries2To6 + 8)},
    {sc::country(7), byte_at(sl::kCountry7)},
    {sc::kTurns, byte_at(sl::kTurns)},
    {sc::kMajor, byte_at(sl::kMajor)},
    {sc::kDaysPerTurn, byte_at(sl::kDaysPerTurn)},
    {sc::kDateFirst, byte_at(sl::kDateFirst)},
    {sc::kDateSecond, byte_at(sl::kDateSecond)},
    {sc::kPrestigeAxis, side_word(sl::kPrestigeAxis)},
    {sc::kPrestigeAllied, side_word(sl::kPrestigeAllied)},
    {sc::kAiBonusAxis, word_at(sl::kAiBonusAxis)},
    {sc::kAiBonusAllied, word_at(sl::kAiBonusAllied)},
    {sc::kAiBucketAxis, byte_at(sl::kAiBucketAxis)},
    {sc::kAiBucketAllied, byte_at(sl::kAiBucketAllied)},
    {sc::kAirAxis, side_byte(sl::kAirAxis)},
    {sc::kAirAllied, side_byte(sl::kAirAllied)},
    {sc::kNavalAxis, side_byte(sl::kNavalAxis)},
    {sc::kNavalAllied, side_byte(sl::kNavalAllied)},
    {sc::unknown1(1), byte_at(sl::kUnknown1First)},
    {sc::unknown1(2), byte_at(sl::kUnknown1First + 1)},
    {sc::unknown2(1), word_at(sl::kUnknown2First)},
    {sc::unknown2(2), word_at(sl::kUnknown2First + 2)},
    {sc::unknown2(3), word_at(sl::kUnknown2Third)},
    {sc::kZoneCount, word_at(sl::kZoneCount)},
}};

// The bytes of every group read, kept beside the screen so that a save writes back
// what was read for each field the user left alone.
struct ScenarioImage {
  std::array<std::uint8_t, sl::kFixedSize> fixed{};
  std::array<std::uint8_t, sl::kSideSize> side{};
  std::array<std::uint8_t, sl::kMaxTrailing> trailing{};

  std::span<std::uint8_t> region(Region r) {
    switch (r) {
      case Region::fixed:
        return fixed;
      case Region::side:
        return side;
      case Region::trailing:
        return trailing;
    }
    return fixed;
  }
  std::int64_t get(Place p) {
    const auto bytes = region(p.region);
    return p.word ? get_le16s(bytes, p.offset) : get_s8(bytes, p.offset);
  }
  // The input conversion: modulo 65,536 into a word, modulo 256 into a byte.
  void put(Place p, std::int64_t value) {
    const auto bytes = region(p.region);
    if (p.word) {
      put_le16(bytes, p.offset, value);
      return;
    }
    put_s8(bytes, p.offset, value);
  }
};

class ScenarioEditor {
 public:
  ScenarioEditor(CommonRecord& record, ScenarioState& state)
      : record_(record), state_(state), screen_(sc::kLayout) {}

  void load();
  [[noreturn]] void key_loop();

 private:
  std::vector<FieldPlace> places() const;
  bool objectives_changed() const;
  void fill_screen();
  void fill_title();
  void remember_kept_fields();
  // The line-25 message of a save: its refusal when it wrote nothing, or what it stored.
  std::string save();

  CommonRecord& record_;
  ScenarioState& state_;
  ScreenRecord screen_;  // its edited fields are those typed since the last load or save
  MapSizeWords map_;
  FileDetails file_;  // the scenario file as read, or as the last save left it
  ScenarioImage image_;
  std::uint64_t size_ = 0;     // S
  std::int64_t zones_ = 0;     // N
  std::int64_t trailing_ = 0;  // T
  ZonePage page_;
};

// The fixed places and the "Unknown 1:" values that the trailing bytes give: value 3 is
// the first trailing byte, or byte 25 when there is none; value k is trailing byte k - 2.
std::vector<FieldPlace> ScenarioEditor::places() const {
  std::vector<FieldPlace> all(kFixedPlaces.begin(), kFixedPlaces.end());
  all.push_back(
      {sc::unknown1(3), trailing_ >= 1 ? Place{Region::trailing, 0, false} : byte_at(sl::kUnknown1Third)});
  for (int k = 4; k <= trailing_ + 2; ++k) {
    all.push_back({sc::unknown1(k), Place{Region::trailing, static_cast<std::size_t>(k - 3), false}});
  }
  return all;
}

bool ScenarioEditor::objectives_changed() const {
  for (int j = 1; j <= sl::kObjectiveCount; ++j) {
    if (screen_.edited(sc::objective_x(j)) || screen_.edited(sc::objective_y(j))) {
      return true;
    }
  }
  return false;
}

// One open, the groups in the file's order, one close. The counts are checked against
// the file before anything that depends on them is read.
void ScenarioEditor::load() {
  map_ = read_map_size(record_);
  DataFile file(record_);
  size_ = file.open(scenario_file_name(record_.map_number), Access::read_write);
  file_ = file.details();
  const bool read_only = file.read_only();
  if (const auto fault = formats::check_scenario_fixed_part(size_)) {
    file.refuse(*fault);
  }
  for (const ByteGroup& g : kFixedGroups) {
    const auto bytes = file.read(g.offset, g.count);
    std::copy(bytes.begin(), bytes.end(), image_.fixed.begin() + static_cast<std::ptrdiff_t>(g.offset));
  }
  const UnitCounts counts = unit_counts(std::span(image_.fixed).subspan(sl::kAxisUnits, 3));
  zones_ = get_le16s(image_.fixed, sl::kZoneCount);
  if (const auto fault =
          formats::check_scenario(size_, {.zones = zones_, .axis = counts.axis, .allied = counts.allied},
                                  formats::ScenarioReader::scenario_editor)) {
    file.refuse(*fault);
  }
  trailing_ = trailing_length(zones_, size_, counts.axis, counts.allied);

  page_ = ZonePage{};
  page_.zones = zones_;
  show_zone_page(file, page_, screen_);
  const auto p = static_cast<std::uint64_t>(side_values_offset(zones_));
  const auto prestige = file.read(p, 4);
  std::copy(prestige.begin(), prestige.end(), image_.side.begin());
  const auto transports = file.read(p + 4, 4);
  std::copy(transports.begin(), transports.end(), image_.side.begin() + 4);
  const auto trailing =
      file.read(static_cast<std::uint64_t>(trailing_offset(zones_)), static_cast<std::uint32_t>(trailing_));
  std::copy(trailing.begin(), trailing.end(), image_.trailing.begin());
  file.close();

  fill_screen();
  fill_title();
  if (read_only) {
    screen_.set_text(sc::kMessage, kFileReadOnly);
  }
}

void ScenarioEditor::fill_screen() {
  for (int k = 8; k <= sc::kCountries; ++k) {
    screen_.set_text(sc::country(k), state_.countries_8_to_11[static_cast<std::size_t>(k - 8)]);
  }
  for (int k = 1; k <= sc::kUnknown1; ++k) {
    screen_.set_text(sc::unknown1(k), state_.unknown1[static_cast<std::size_t>(k - 1)]);
  }
  for (const FieldPlace& f : places()) {
    screen_.set_number(f.field, image_.get(f.place));
  }
  show_objectives(std::span(image_.fixed).subspan(sl::kObjectives, sl::kObjectivesSize), screen_);
}

void ScenarioEditor::fill_title() {
  screen_.set_text(sc::kMapNumber, record_.map_number);
  screen_.set_number(sc::kX, map_.max_row);
  screen_.set_number(sc::kY, map_.max_column);
}

void ScenarioEditor::remember_kept_fields() {
  for (int k = 8; k <= sc::kCountries; ++k) {
    state_.countries_8_to_11[static_cast<std::size_t>(k - 8)] = screen_.text(sc::country(k));
  }
  for (int k = 1; k <= sc::kUnknown1; ++k) {
    state_.unknown1[static_cast<std::size_t>(k - 1)] = screen_.text(sc::unknown1(k));
  }
}

// Writes the groups in the order they were read. A field the user did not change
// writes the bytes it was read from; a changed one goes through the input conversion.
// The file must be the one read, unchanged, so every group lies where the load found it.
// The screen is then filled again from what was written.
std::string ScenarioEditor::save() {
  DataFile file(record_);
  if (const std::string_view refusal =
          file.reopen_or_leave(scenario_file_name(record_.map_number), file_, Access::read_write);
      !refusal.empty()) {
    return std::string(refusal);
  }
  file.back_up_before_save();
  const auto p = static_cast<std::uint64_t>(side_values_offset(zones_));
  ScenarioImage next = image_;
  for (const FieldPlace& f : places()) {
    if (screen_.edited(f.field)) {
      next.put(f.place, screen_.number(f.field));
    }
  }
  if (trailing_ >= 1) {
    next.fixed[sl::kUnknown1Third] = next.trailing[0];  // "Unknown 1:" value 3 has two places
  }
  bool dropped = false;
  if (objectives_changed()) {
    const ObjectivesWrite objectives =
        store_objectives(std::span(image_.fixed).subspan(sl::kObjectives, sl::kObjectivesSize), screen_);
    std::copy(objectives.bytes.begin(), objectives.bytes.end(), next.fixed.begin() + sl::kObjectives);
    dropped = objectives.dropped;
  }
  const ZoneWrite zones = take_zone_edits(page_, screen_);
  dropped = dropped || zones.dropped;

  for (const ByteGroup& g : kFixedGroups) {
    file.write(g.offset, std::span(next.fixed).subspan(g.offset, g.count));
  }
  if (zones.offset) {
    file.write(*zones.offset, zones.bytes);
  }
  file.write(p, std::span(next.side).first(4));
  file.write(p + 4, std::span(next.side).subspan(4, 4));
  file.write(p + sl::kSideSize, std::span(next.trailing).first(static_cast<std::size_t>(trailing_)));
  file_ = file.saved_details();
  file.close();

  image_ = next;
  fill_screen();
  fill_zone_grid(page_, screen_);  // the grid shows the page as the file now holds it
  return saved_message(record_, dropped ? kSavedPastTheEnd : "TROOPS SAVED");
}

void ScenarioEditor::key_loop() {
  for (;;) {
    record_.screen.display_screen(sc::kLayout, screen_);
    record_.screen.accept_screen(sc::kLayout, screen_);
    remember_kept_fields();
    screen_.set_text(sc::kMessage, "");
    decode_key(record_);
    const KeyFlags& key = record_.key_flags;
    if (key.esc) {
      end_run();
    }
    if (key.f1) {
      record_.screen.wait_for_any_key();  // this editor has no help screen
      continue;
    }
    if (key.f2) {
      screen_.set_text(sc::kMessage, save());
      fill_title();
      continue;
    }
    if (key.f3) {
      return_to_menu();
    }
    if (key.f7) {
      zone_page_back(record_, page_, screen_, file_);
      fill_title();
      continue;
    }
    if (key.f8) {
      zone_page_forward(record_, page_, screen_, file_);
      fill_title();
      continue;
    }
    // Enter and every other key (F12 included: there is no print layout for this
    // screen) show the screen again with the typed values.
  }
}

}  // namespace

void scenario_editor(CommonRecord& record, ScenarioState& state) {
  show_on_main_menu(record, kReadingMap);
  ScenarioEditor editor(record, state);
  editor.load();
  editor.key_loop();
}

}  // namespace kord
