// Random bytes as the scenario file, and one random field of one unit on the first
// page of a side typed over and saved with F2: the file must change in that field's
// bytes of that unit's record, to the typed value, and in no other byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "scenario_places.h"
#include "text_forms.h"
#include "troops/troop_screen.h"

namespace {

using kord::troop_screen::Column;

// Where a column's value lies in the 14-byte unit record.
struct UnitField {
  Column column;
  std::size_t offset;
  bool word;
  bool hexadecimal;  // typed and shown as three hexadecimal digits, else decimal
};

constexpr std::array<UnitField, 9> kFields{{
    {Column::type, 0, true, true},
    {Column::transport, 2, true, true},
    {Column::load, 5, true, true},
    {Column::country, 4, false, false},
    {Column::x, 7, true, false},
    {Column::y, 9, true, false},
    {Column::strength, 11, false, false},
    {Column::entrenchment, 12, false, false},
    {Column::unknown, 13, false, false},
}};

constexpr std::string_view kHexKeys = "0123456789ABCDEFabcdef ";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kord::fuzz;
  InputBytes input(data, size);
  const std::uint8_t choice = input.take();
  const bool allied = (choice & 1) != 0;
  const int slot = (choice >> 1) % kord::troop_screen::kSlots + 1;
  const UnitField& field = kFields[input.take() % kFields.size()];
  std::string typed;
  for (int i = 0; i < (field.hexadecimal ? 3 : 2); ++i) {
    const std::uint8_t b = input.take();
    typed.push_back(field.hexadecimal ? kHexKeys[b % kHexKeys.size()] : static_cast<char>('0' + b % 10));
  }
  const auto file = input.rest();

  std::vector<kord::KeyEvent> keys = open_editor_keys("000", kord::key::kF4);
  if (allied) {
    press(keys, kord::key::kF4);
  }
  tab_to(keys, kord::troop_screen::kLayout, kord::troop_screen::field(slot, field.column));
  type(keys, typed);
  press(keys, kord::key::kF2);
  press(keys, kord::key::kEsc);
  constexpr std::uint8_t kMapSet[105] = {};
  run_with_files({{"MAP00.SET", kMapSet}, {"GAME000.SCN", file}}, keys);

  Bytes expected(file.begin(), file.end());
  const ScenarioPlaces places = scenario_places(file, true);
  const std::int64_t count = allied ? places.allied : places.axis;
  if (places.placed && slot <= count) {
    const auto at =
        static_cast<std::size_t>(allied ? places.allied_unit(slot) : places.axis_unit(slot)) + field.offset;
    const int stored = field.word ? word_s(file, at) : byte_s(file, at);
    std::string typed_as_shown = typed;
    for (char& c : typed_as_shown) {
      c = c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string shown =
        field.hexadecimal ? hex3_text(stored < 0 ? -stored : stored) : number_text(stored, 2, true);
    if (typed_as_shown != shown) {
      const std::int64_t value = field.hexadecimal ? hex3_value(typed_as_shown) : number_value(typed);
      if (field.word) {
        put_word(expected, at, value);
      } else {
        expected[at] = static_cast<std::uint8_t>(value & 0xFF);
      }
    }
  }
  require_same(expected, file_bytes("GAME000.SCN"), "scenario file after one unit field saved");
  return 0;
}
