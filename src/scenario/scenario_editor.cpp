// The scenario editor: loading the scenario file onto its screen, the key loop, and
// the save that writes back in place what was read.
#include "scenario/scenario_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/file_names.h"
#include "formats/scenario.h"
#include "scenario/objectives_zones.h"
#include "scenario/scenario_screen.h"
#include "shell/data_file.h"
#include "shell/main_menu.h"
#include "shell/save_backup.h"
#include "shell/scenario_editors.h"

namespace kord {
namespace {

namespace sc = scenario_screen;
namespace sl = formats::scenario_layout;
using formats::field_of;
using formats::field_run;
using formats::FieldRun;
using formats::FieldSpec;
using formats::FixedValue;
using formats::SideValue;

// Where a field's value lives: in the fixed part, among the side values at P, or among
// the trailing bytes at P + 8.
enum class Region : unsigned char { fixed, side, trailing };

struct Place {
  Region region;
  FieldSpec field;  // its offset counted from the start of the region
};

struct FieldPlace {
  std::size_t field;
  Place place;
};

constexpr Place fixed(FixedValue v) { return {Region::fixed, field_of(v)}; }
constexpr Place side(SideValue v) { return {Region::side, field_of(v)}; }
// Trailing byte k, from 0: "Unknown 1:" value k + 3.
constexpr Place trailing_byte(std::size_t k) {
  FieldSpec byte = formats::kTrailingByte;
  byte.offset = k;
  return {Region::trailing, byte};
}

// Every field with a place that does not depend on the trailing length, in screen order.
constexpr auto kFixedPlaces = std::to_array<FieldPlace>({
    {sc::country(1), fixed(FixedValue::country_1)},
    {sc::country(2), fixed(FixedValue::country_2)},
    {sc::country(3), fixed(FixedValue::country_3)},
    {sc::country(4), fixed(FixedValue::country_4)},
    {sc::country(5), fixed(FixedValue::country_5)},
    {sc::country(6), fixed(FixedValue::country_6)},
    {sc::country(7), fixed(FixedValue::country_7)},
    {sc::kTurns, fixed(FixedValue::turns)},
    {sc::kMajor, fixed(FixedValue::major)},
    {sc::kDaysPerTurn, fixed(FixedValue::days_per_turn)},
    {sc::kDateFirst, fixed(FixedValue::date_first)},
    {sc::kDateSecond, fixed(FixedValue::date_second)},
    {sc::kPrestigeAxis, side(SideValue::prestige_axis)},
    {sc::kPrestigeAllied, side(SideValue::prestige_allied)},
    {sc::kAiBonusAxis, fixed(FixedValue::ai_bonus_axis)},
    {sc::kAiBonusAllied, fixed(FixedValue::ai_bonus_allied)},
    {sc::kAiBucketAxis, fixed(FixedValue::ai_bucket_axis)},
    {sc::kAiBucketAllied, fixed(FixedValue::ai_bucket_allied)},
    {sc::kAirAxis, side(SideValue::air_transports_axis)},
    {sc::kAirAllied, side(SideValue::air_transports_allied)},
    {sc::kNavalAxis, side(SideValue::naval_transports_axis)},
    {sc::kNavalAllied, side(SideValue::naval_transports_allied)},
    {sc::unknown1(1), fixed(FixedValue::unknown1_1)},
    {sc::unknown1(2), fixed(FixedValue::unknown1_2)},
    {sc::unknown2(1), fixed(FixedValue::unknown2_1)},
    {sc::unknown2(2), fixed(FixedValue::unknown2_2)},
    {sc::unknown2(3), fixed(FixedValue::unknown2_3)},
    {sc::kZoneCount, fixed(FixedValue::zone_count)},
});

// The fixed values no field of this screen shows: the troop editor's, byte 20, the
// Axis count's first part, and "Unknown 1:" value 3, which the trailing length places.
constexpr bool bound_elsewhere(FixedValue v) {
  return v == FixedValue::core || v == FixedValue::axis_aux || v == FixedValue::byte_20 ||
         v == FixedValue::unknown1_3 || v == FixedValue::axis_units || v == FixedValue::allied_units;
}

// Every other fixed value and every side value is bound to exactly one field, no field
// twice, and each field is as wide on the screen as its value's text in formats.
constexpr bool places_bind_each_field_once() {
  for (std::size_t i = 0; i < kFixedPlaces.size(); ++i) {
    const FieldPlace& p = kFixedPlaces[i];
    if (sc::kLayout[p.field].width != formats::text_width(p.place.field)) {
      return false;
    }
    for (std::size_t j = i + 1; j < kFixedPlaces.size(); ++j) {
      const FieldPlace& q = kFixedPlaces[j];
      if (p.field == q.field ||
          (p.place.region == q.place.region && p.place.field.offset == q.place.field.offset)) {
        return false;
      }
    }
  }
  const auto bound = [](Region region, const FieldSpec& field) {
    return std::ranges::count_if(kFixedPlaces, [&](const FieldPlace& p) {
             return p.place.region == region && p.place.field.offset == field.offset;
           }) == 1;
  };
  for (const formats::FixedValueSpec& v : formats::kFixedValues) {
    if (bound(Region::fixed, v.field) == bound_elsewhere(v.id)) {
      return false;
    }
  }
  return std::ranges::all_of(formats::kSideValues,
                             [&](const formats::SideValueSpec& v) { return bound(Region::side, v.field); });
}
static_assert(places_bind_each_field_once(),
              "each screen field is bound once, to a value of its own, and is as wide as that value's text");

// The "Unknown 1:" fields from value 3 and the objective pairs, bound by their order.
constexpr bool unbound_fields_as_wide_as_their_values() {
  for (int k = 3; k <= sc::kUnknown1; ++k) {
    if (sc::kLayout[sc::unknown1(k)].width != formats::text_width(formats::kTrailingByte)) {
      return false;
    }
  }
  for (int j = 1; j <= sl::kObjectiveCount; ++j) {
    if (sc::kLayout[sc::objective_x(j)].width != formats::text_width(formats::kPairX) ||
        sc::kLayout[sc::objective_y(j)].width != formats::text_width(formats::kPairY)) {
      return false;
    }
  }
  return true;
}
static_assert(unbound_fields_as_wide_as_their_values());

constexpr FieldRun fixed_group(FixedValue first, FixedValue last) {
  return field_run(field_of(first), field_of(last));
}
constexpr FieldRun side_group(SideValue first, SideValue last) {
  return field_run(field_of(first), field_of(last));
}

// The groups of the fixed part, in the order both the load and the save move them.
// Bytes 18 to 20 are the troop editor's and lie in none.
constexpr auto kFixedGroups = std::to_array<FieldRun>({
    fixed_group(FixedValue::country_1, FixedValue::country_1),
    fixed_group(FixedValue::country_2, FixedValue::country_6),
    fixed_group(FixedValue::country_7, FixedValue::country_7),
    fixed_group(FixedValue::unknown2_1, FixedValue::unknown2_2),
    fixed_group(FixedValue::unknown1_1, FixedValue::unknown1_2),
    fixed_group(FixedValue::turns, FixedValue::days_per_turn),
    fixed_group(FixedValue::ai_bonus_axis, FixedValue::ai_bonus_allied),
    fixed_group(FixedValue::ai_bucket_axis, FixedValue::ai_bucket_allied),
    fixed_group(FixedValue::axis_units, FixedValue::allied_units),
    fixed_group(FixedValue::unknown2_3, FixedValue::unknown2_3),
    {sl::kObjectives, sl::kObjectivesSize},
    fixed_group(FixedValue::zone_count, FixedValue::zone_count),
});

// The side values move in two groups: the prestige words, then the transport bytes.
constexpr auto kSideGroups = std::to_array<FieldRun>({
    side_group(SideValue::prestige_axis, SideValue::prestige_allied),
    side_group(SideValue::air_transports_axis, SideValue::naval_transports_allied),
});

constexpr bool in_groups(std::span<const FieldRun> groups, std::size_t offset, std::size_t size) {
  return std::ranges::any_of(
      groups, [&](const FieldRun& g) { return g.offset <= offset && offset + size <= g.offset + g.count; });
}

// The groups lie in increasing offsets without overlapping, so each byte moves once, and
// they hold every field the screen binds (and the objectives), so none is left unread.
constexpr bool groups_hold_each_bound_field(std::span<const FieldRun> groups, Region region) {
  for (std::size_t i = 1; i < groups.size(); ++i) {
    if (groups[i - 1].offset + groups[i - 1].count > groups[i].offset) {
      return false;
    }
  }
  return std::ranges::all_of(kFixedPlaces, [&](const FieldPlace& p) {
    return p.place.region != region ||
           in_groups(groups, p.place.field.offset, static_cast<std::size_t>(p.place.field.width));
  });
}
static_assert(groups_hold_each_bound_field(kFixedGroups, Region::fixed) &&
                  in_groups(kFixedGroups, sl::kObjectives, sl::kObjectivesSize),
              "the fixed groups move every bound fixed value and the objectives once, in file order");
static_assert(groups_hold_each_bound_field(kSideGroups, Region::side),
              "the side groups move every side value once, in file order");

// The bytes of every group read, kept beside the screen so that a save writes back
// what was read for each field the user left alone.
struct ScenarioImage {
  std::array<std::uint8_t, sl::kFixedSize> fixed{};
  std::array<std::uint8_t, sl::kSideSize> side{};
  std::array<std::uint8_t, static_cast<std::size_t>(sl::kMaxTrailing)> trailing{};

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
  std::int64_t get(const Place& p) { return formats::get_field(region(p.region), p.field); }
  // The input conversion: modulo 65,536 into a word, modulo 256 into a byte.
  void put(const Place& p, std::int64_t value) { formats::put_field(region(p.region), p.field, value); }
};

class ScenarioEditor {
 public:
  ScenarioEditor(CommonRecord& record, ScenarioState& state)
      : record_(record), state_(state), screen_(sc::kLayout) {}

  void load();
  [[noreturn]] void key_loop();

 private:
  std::vector<FieldPlace> places() const;
  // Where the number lies that a save writes for a field while it is not edited: the
  // fixed places and the objectives. The zone grid's lie in the page.
  std::optional<Place> place_of(std::size_t item) const;
  // That number itself, the zone grid's included, and the way an undo puts it back.
  std::optional<std::int64_t> kept_number(std::size_t item);
  void put_back(std::size_t item, std::int64_t value);
  bool objectives_changed() const;
  // The words of the objectives that a save writing `fixed_after` changes although
  // their fields were not typed: the pairs from the end of the list on.
  std::vector<RewrittenWord> rewritten_objectives(std::span<const std::uint8_t> fixed_after) const;
  void fill_screen();
  void fill_title();
  void remember_kept_fields();
  void page_key(const KeyFlags& key);
  // The line-25 message of a save: its refusal when it wrote nothing, or what it stored.
  std::string save();
  // Why a save that leaves the fixed part as `fixed_after` must not be made; empty when
  // it may.
  std::string refusal_of(std::span<const std::uint8_t> fixed_after) const;

  CommonRecord& record_;
  ScenarioState& state_;
  ScreenRecord screen_;  // its edited fields are those typed since the last load or save
  formats::MapHeader map_;
  FileDetails file_;  // the scenario file as read, or as the last save left it
  ScenarioImage image_;
  formats::ScenarioPlacement place_;  // S and the counts as read
  std::int64_t trailing_ = 0;         // T
  ZonePage page_;
  FieldHistory history_;
};

// A typed field as line 25 names it: by its place on the screen, line and column.
std::string field_label(std::size_t item) {
  const Item& field = sc::kLayout[item];
  return "FIELD " + std::to_string(field.line) + "," + std::to_string(field.column);
}

constexpr int kZonesOnPage = 70;
bool in_zone_grid(std::size_t item) { return item >= sc::zone_x(1) && item <= sc::zone_y(kZonesOnPage); }

bool is_objective(std::size_t item) {
  for (int j = 1; j <= sl::kObjectiveCount; ++j) {
    if (item == sc::objective_x(j) || item == sc::objective_y(j)) {
      return true;
    }
  }
  return false;
}

// The fixed places and the "Unknown 1:" values that the trailing bytes give: value 3 is
// the first trailing byte, or byte 25 when there is none; value k is trailing byte k - 2.
std::vector<FieldPlace> ScenarioEditor::places() const {
  std::vector<FieldPlace> all(kFixedPlaces.begin(), kFixedPlaces.end());
  all.push_back({sc::unknown1(3), trailing_ >= 1 ? trailing_byte(0) : fixed(FixedValue::unknown1_3)});
  for (int k = 4; k <= trailing_ + 2; ++k) {
    all.push_back({sc::unknown1(k), trailing_byte(static_cast<std::size_t>(k - 3))});
  }
  return all;
}

std::optional<Place> ScenarioEditor::place_of(std::size_t item) const {
  for (const FieldPlace& f : places()) {
    if (f.field == item) {
      return f.place;
    }
  }
  for (int j = 1; j <= sl::kObjectiveCount; ++j) {
    const std::size_t pair = sl::kObjectives + sl::kPairSize * static_cast<std::size_t>(j - 1);
    for (const auto& [field, half] :
         {std::pair{sc::objective_x(j), formats::kPairX}, {sc::objective_y(j), formats::kPairY}}) {
      if (field == item) {
        return Place{Region::fixed, {half.name, pair + half.offset, half.width, half.form, half.digits}};
      }
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> ScenarioEditor::kept_number(std::size_t item) {
  if (in_zone_grid(item)) {
    return zone_word(page_, item);
  }
  const std::optional<Place> place = place_of(item);
  return place ? std::optional(image_.get(*place)) : std::nullopt;
}

void ScenarioEditor::put_back(std::size_t item, std::int64_t value) {
  if (in_zone_grid(item)) {
    restore_zone_word(page_, item, value, screen_);
  } else if (const std::optional<Place> place = place_of(item)) {
    image_.put(*place, value);
    if (is_objective(item)) {
      show_kept_objectives(std::span(image_.fixed).subspan(sl::kObjectives), screen_);
    }
  }
}

std::vector<RewrittenWord> ScenarioEditor::rewritten_objectives(
    std::span<const std::uint8_t> fixed_after) const {
  std::vector<RewrittenWord> words;
  for (int j = 1; j <= sl::kObjectiveCount; ++j) {
    for (const std::size_t field : {sc::objective_x(j), sc::objective_y(j)}) {
      const FieldSpec where = place_of(field)->field;
      const std::int64_t before = formats::get_field(image_.fixed, where);
      const std::int64_t after = formats::get_field(fixed_after, where);
      if (!screen_.edited(field) && before != after) {
        words.push_back({.item = field, .before = before, .after = after});
      }
    }
  }
  return words;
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
  const std::uint64_t size = file.open(formats::scenario_file_name(record_.map_number), Access::read_write);
  file_ = file.details();
  const bool read_only = file.read_only();
  if (const auto fault = formats::check_scenario_fixed_part(size)) {
    file.refuse(*fault);
  }
  read_runs(file, 0, kFixedGroups, image_.fixed);
  const formats::ScenarioCounts counts = formats::scenario_counts(image_.fixed);
  if (const auto fault = formats::check_scenario(size, counts, formats::ScenarioReader::scenario_editor)) {
    file.refuse(*fault);
  }
  place_ = {.file_size = size, .counts = counts};
  trailing_ = place_.trailing_length();

  page_ = ZonePage{};
  page_.zones = counts.zones;
  show_zone_page(file, page_, screen_);
  const auto p = static_cast<std::uint64_t>(place_.side_values());
  read_runs(file, p, kSideGroups, image_.side);
  const auto trailing =
      file.read(static_cast<std::uint64_t>(place_.trailing_offset()), static_cast<std::uint32_t>(trailing_));
  std::copy(trailing.begin(), trailing.end(), image_.trailing.begin());
  file.close();

  fill_screen();
  fill_title();
  if (read_only) {
    screen_.set_text(sc::kMessage, kFileReadOnly);
  }
  // A save cut short is the news: the file may be half written.
  if (const std::string interrupted =
          interrupted_message(record_.backups, {formats::scenario_file_name(record_.map_number)});
      !interrupted.empty()) {
    screen_.set_text(sc::kMessage, interrupted);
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

// The low byte of "Unkonwn 2:" value 3, the word at 35, is also part of the Axis unit
// count (byte 33 + byte 35), which places the unit records: a value that changes it may
// give a count the file cannot hold. The file as the save would leave it must pass both
// editors' checks of the load, or neither editor could open it again.
std::string ScenarioEditor::refusal_of(std::span<const std::uint8_t> fixed_after) const {
  const formats::ScenarioCounts counts = formats::scenario_counts(fixed_after);
  for (const auto reader :
       {formats::ScenarioReader::scenario_editor, formats::ScenarioReader::troop_editor}) {
    if (const auto fault = formats::check_scenario(place_.file_size, counts, reader)) {
      if (counts.axis != place_.counts.axis) {
        return "UNKNOWN 2 VALUE 3 WOULD CHANGE THE UNIT COUNT TO " + std::to_string(counts.axis) +
               "; NOTHING SAVED";
      }
      return std::string(formats::message(fault->kind));
    }
  }
  return "";
}

// Writes the groups in the order they were read. A field the user did not change
// writes the bytes it was read from; a changed one goes through the input conversion.
// The file must be the one read, unchanged, so every group lies where the load found it.
// The screen is then filled again from what was written.
std::string ScenarioEditor::save() {
  DataFile file(record_);
  if (const std::string_view refusal =
          file.reopen_or_leave(formats::scenario_file_name(record_.map_number), file_, Access::read_write);
      !refusal.empty()) {
    return std::string(refusal);
  }
  const auto p = static_cast<std::uint64_t>(place_.side_values());
  ScenarioImage next = image_;
  for (const FieldPlace& f : places()) {
    if (screen_.edited(f.field)) {
      next.put(f.place, screen_.number(f.field));
    }
  }
  if (const std::string refusal = refusal_of(next.fixed); !refusal.empty()) {
    return refusal;  // nothing written, the screen as typed
  }
  file.back_up_before_save();
  if (trailing_ >= 1) {
    // "Unknown 1:" value 3 has two places.
    next.fixed[field_of(FixedValue::unknown1_3).offset] = next.trailing[0];
  }
  bool dropped = false;
  std::vector<RewrittenWord> rewritten;
  if (objectives_changed()) {
    const ObjectivesWrite objectives =
        store_objectives(std::span(image_.fixed).subspan(sl::kObjectives, sl::kObjectivesSize), screen_);
    std::copy(objectives.bytes.begin(), objectives.bytes.end(), next.fixed.begin() + sl::kObjectives);
    dropped = objectives.dropped;
    rewritten = rewritten_objectives(next.fixed);
  }
  const ZoneWrite zones = take_zone_edits(page_, screen_);
  dropped = dropped || zones.dropped;

  write_runs(file, 0, kFixedGroups, next.fixed);
  if (zones.offset) {
    file.write(*zones.offset, zones.bytes);
  }
  write_runs(file, p, kSideGroups, next.side);
  file.write(static_cast<std::uint64_t>(place_.trailing_offset()),
             std::span(next.trailing).first(static_cast<std::size_t>(trailing_)));
  file_ = file.saved_details();
  file.close();
  file.end_save();

  // An undo of the typing that ended the list gives the pairs after it back.
  history_.rewritten(rewritten, is_objective);
  image_ = next;
  fill_screen();
  fill_zone_grid(page_, screen_);  // the grid shows the page as the file now holds it
  return saved_message(record_, troops_saved(dropped));
}

void ScenarioEditor::key_loop() {
  run_field_keys(record_, sc::kLayout, sc::kMessage, screen_, history_,
                 {
                     .label = field_label,
                     .value_of = [&](std::size_t item) { return kept_number(item); },
                     .put_back = [&](std::size_t item, std::int64_t value) { put_back(item, value); },
                     .after_change = [&] { remember_kept_fields(); },
                     .help = [&] { record_.screen.wait_for_any_key(); },  // this editor has no help screen
                     .save = [&] { return save(); },
                     .after_save = [&] { fill_title(); },
                     .other_key = [&](const KeyFlags& key) { page_key(key); },
                 });
}

// F7 and F8. Enter and every other key (F12 included: there is no print layout for this
// screen) show the screen again with the typed values.
void ScenarioEditor::page_key(const KeyFlags& key) {
  if (!key.f7 && !key.f8) {
    return;
  }
  // The grid of another page drops what was typed into it: its changes can be neither
  // undone nor redone there. The other fields keep theirs.
  const std::int64_t first = page_.first;
  (key.f7 ? zone_page_back : zone_page_forward)(record_, page_, screen_, file_);
  if (page_.first != first) {
    history_.changes().forget([](const FieldChange& c) { return in_zone_grid(c.item); });
  }
  fill_title();
}

}  // namespace

void scenario_editor(CommonRecord& record, ScenarioState& state) {
  show_on_main_menu(record, kReadingMap);
  ScenarioEditor editor(record, state);
  editor.load();
  editor.key_loop();
}

}  // namespace kord
