// Random bytes as the scenario file, and one random field of the scenario screen typed
// over and saved with F2: the file must change in the bytes of that field, to the
// typed value, and in no other byte but byte 25, which a save always sets from the
// first trailing byte. An objective rewrites the objective list from its end on, and a
// zone its own pair. The low byte of "Unkonwn 2:" value 3 is also part of the Axis unit
// count: a save that would leave counts that either editor refuses writes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "scenario/scenario_screen.h"
#include "scenario_places.h"
#include "text_forms.h"

namespace {

namespace sc = kord::scenario_screen;
using namespace kord::fuzz;

// Where the value of a field of the screen lives.
enum class Region : unsigned char {
  screen_only,  // no place in the file
  fixed,        // at `offset` of the file
  side,         // at P + `offset`
  trailing,     // trailing byte `offset` (from 0), when the file has it
  objective,    // objective `offset` (from 1), x or y
  zone,         // zone `offset` (from 1) of the first page, x or y
};

struct Field {
  std::size_t item;
  Region region;
  std::size_t offset = 0;
  bool word = false;
  bool y = false;  // of an objective or zone: the y half
};

std::vector<Field> screen_fields() {
  std::vector<Field> f;
  f.push_back({sc::country(1), Region::fixed, 0});
  for (int k = 2; k <= 6; ++k) {
    f.push_back({sc::country(k), Region::fixed, 1 + 2 * static_cast<std::size_t>(k - 2), true});
  }
  f.push_back({sc::country(7), Region::fixed, 11});
  for (int k = 8; k <= 11; ++k) {
    f.push_back({sc::country(k), Region::screen_only});
  }
  f.push_back({sc::kTurns, Region::fixed, 21});
  f.push_back({sc::kMajor, Region::fixed, 22});
  f.push_back({sc::kDaysPerTurn, Region::fixed, 26});
  f.push_back({sc::kDateFirst, Region::fixed, 23});
  f.push_back({sc::kDateSecond, Region::fixed, 24});
  f.push_back({sc::kPrestigeAxis, Region::side, 0, true});
  f.push_back({sc::kPrestigeAllied, Region::side, 2, true});
  f.push_back({sc::kAiBonusAxis, Region::fixed, 27, true});
  f.push_back({sc::kAiBonusAllied, Region::fixed, 29, true});
  f.push_back({sc::kAiBucketAxis, Region::fixed, 31});
  f.push_back({sc::kAiBucketAllied, Region::fixed, 32});
  f.push_back({sc::kAirAxis, Region::side, 4});
  f.push_back({sc::kAirAllied, Region::side, 5});
  f.push_back({sc::kNavalAxis, Region::side, 6});
  f.push_back({sc::kNavalAllied, Region::side, 7});
  f.push_back({sc::unknown1(1), Region::fixed, 16});
  f.push_back({sc::unknown1(2), Region::fixed, 17});
  // Value 3 is the first trailing byte, or byte 25 when there is none; k from 4 on is
  // trailing byte k - 2.
  for (int k = 3; k <= 14; ++k) {
    f.push_back({sc::unknown1(k), Region::trailing, static_cast<std::size_t>(k - 3)});
  }
  f.push_back({sc::unknown2(1), Region::fixed, 12, true});
  f.push_back({sc::unknown2(2), Region::fixed, 14, true});
  f.push_back({sc::unknown2(3), Region::fixed, 35, true});
  for (int j = 1; j <= 20; ++j) {
    f.push_back({sc::objective_x(j), Region::objective, static_cast<std::size_t>(j), true, false});
    f.push_back({sc::objective_y(j), Region::objective, static_cast<std::size_t>(j), true, true});
  }
  for (int p = 1; p <= sc::kGridPositions; ++p) {
    f.push_back({sc::zone_x(p), Region::zone, static_cast<std::size_t>(p), true, false});
    f.push_back({sc::zone_y(p), Region::zone, static_cast<std::size_t>(p), true, true});
  }
  return f;
}

// A list of (x, y) word pairs from `first`: how many lead it before the first whose x
// is below 1.
std::size_t listed_pairs(std::span<const std::uint8_t> file, std::size_t first, std::size_t pairs) {
  for (std::size_t i = 0; i < pairs; ++i) {
    if (word_s(file, first + 4 * i) < 1) {
      return i;
    }
  }
  return pairs;
}

// What the file holds after the save of one typed field: `value` is the typed number,
// `typed_is_shown` says the typed text is the one the field showed (no edit then).
void apply_edit(Bytes& out, std::span<const std::uint8_t> file, const ScenarioPlaces& places, const Field& f,
                std::int64_t value, const std::string& typed, int width, bool blank_when_zero) {
  const auto shown_as = [&](std::int64_t stored) { return number_text(stored, width, blank_when_zero); };
  const auto put = [&](std::size_t at, bool word) {
    const std::int64_t stored = word ? word_s(file, at) : byte_s(file, at);
    if (typed == shown_as(stored)) {
      return;
    }
    if (word) {
      put_word(out, at, value);
    } else {
      out[at] = static_cast<std::uint8_t>(value & 0xFF);
    }
  };
  switch (f.region) {
    case Region::screen_only:
      return;
    case Region::fixed:
      put(f.offset, f.word);
      return;
    case Region::side:
      put(static_cast<std::size_t>(places.side_values) + f.offset, f.word);
      return;
    case Region::trailing:
      if (f.offset == 0 && places.trailing == 0) {
        put(25, false);
      } else if (static_cast<std::int64_t>(f.offset) < places.trailing) {
        put(static_cast<std::size_t>(places.trailing_start()) + f.offset, false);
      }
      return;
    case Region::objective: {
      constexpr std::size_t kFirst = 37;
      const std::size_t listed = listed_pairs(file, kFirst, 20);
      const auto shown = [&](std::size_t j, bool y) -> std::int64_t {
        return j <= listed ? word_s(file, kFirst + 4 * (j - 1) + (y ? 2 : 0)) : 0;
      };
      if (typed == shown_as(shown(f.offset, f.y))) {
        return;
      }
      // The list is written whole: it ends at the first x below 1, and that pair and
      // every later one are written as (0, 0).
      bool ended = false;
      for (std::size_t j = 1; j <= 20; ++j) {
        const std::int64_t x = j == f.offset && !f.y ? value : shown(j, false);
        const std::int64_t y = j == f.offset && f.y ? value : shown(j, true);
        ended = ended || x < 1;
        put_word(out, kFirst + 4 * (j - 1), ended ? 0 : x);
        put_word(out, kFirst + 4 * (j - 1) + 2, ended ? 0 : y);
      }
      return;
    }
    case Region::zone: {
      constexpr std::size_t kFirst = 119;
      const auto on_page = static_cast<std::size_t>(std::min<std::int64_t>(places.zones, sc::kGridPositions));
      const std::size_t listed = listed_pairs(file, kFirst, on_page);
      const auto shown = [&](std::size_t p, bool y) -> std::int64_t {
        return p <= listed ? word_s(file, kFirst + 4 * (p - 1) + (y ? 2 : 0)) : 0;
      };
      // A pair after the end of the list as the grid shows it has no place; the pair
      // that ends it is written, so that the list ends where the grid shows it ending.
      if (typed == shown_as(shown(f.offset, f.y)) || f.offset > on_page || f.offset > listed + 1) {
        return;
      }
      const std::size_t at = kFirst + 4 * (f.offset - 1);
      put_word(out, at, f.y ? shown(f.offset, false) : value);
      put_word(out, at + 2, f.y ? value : shown(f.offset, true));
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<Field> kFields = screen_fields();
  InputBytes input(data, size);
  const std::uint8_t high = input.take();
  const Field& field = kFields[(high << 8 | input.take()) % kFields.size()];
  const kord::Item& item = sc::kLayout[field.item];
  std::string typed;
  for (int i = 0; i < item.width; ++i) {
    typed.push_back(static_cast<char>('0' + input.take() % 10));
  }
  const auto file = input.rest();

  std::vector<kord::KeyEvent> keys = open_editor_keys("000", kord::key::kF3);
  tab_to(keys, sc::kLayout, field.item);
  type(keys, typed);
  press(keys, kord::key::kF2);
  press(keys, kord::key::kEsc);
  constexpr std::uint8_t kMapSet[105] = {};
  run_with_files({{"MAP00.SET", kMapSet}, {"GAME000.SCN", file}}, keys);

  Bytes expected(file.begin(), file.end());
  const ScenarioPlaces places = scenario_places(file);
  if (places.placed) {
    apply_edit(expected, file, places, field, number_value(typed), typed, item.width,
               item.form == kord::Form::blank_when_zero);
    save_first_trailing_byte(expected, places);
    if (!scenario_places(expected).placed || !scenario_places(expected, true).placed) {
      expected.assign(file.begin(), file.end());  // refused, nothing written
    }
  }
  require_same(expected, file_bytes("GAME000.SCN"), "scenario file after one field saved");
  return 0;
}
