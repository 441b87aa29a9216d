// Random bytes as the scenario file, through the loads, page changes and saves of the
// scenario editor and, in a second run, of the troop editor. No key edits a field, so
// each save must give back the file it read, byte for byte, but for byte 25.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "fuzz_session.h"
#include "scenario_places.h"

namespace {

namespace key = kord::key;

// A map set file head: 105 bytes; the size words at 101 and 103 are 0.
constexpr std::uint8_t kMapSet[105] = {};

std::vector<kord::KeyEvent> keys_for(int editor, std::initializer_list<int> function_keys) {
  std::vector<kord::KeyEvent> keys = kord::fuzz::open_editor_keys("000", editor);
  for (int key : function_keys) {
    kord::fuzz::press(keys, key);
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kord::fuzz;
  const std::span<const std::uint8_t> scenario(data, size);
  // Page the zones both ways, save, page again, save again; Esc.
  run_with_files({{"MAP00.SET", kMapSet}, {"GAME000.SCN", scenario}},
                 keys_for(key::kF3, {key::kF8, key::kF8, key::kF7, key::kF2, key::kF8, key::kF2, key::kEsc}));
  Bytes expected(scenario.begin(), scenario.end());
  save_first_trailing_byte(expected, scenario_places(scenario));
  require_same(expected, file_bytes("GAME000.SCN"), "scenario file after scenario saves with no edit");
  // Page and save the Axis side, then the Allied side; Esc.
  run_with_files({{"MAP00.SET", kMapSet}, {"GAME000.SCN", scenario}},
                 keys_for(key::kF4, {key::kF8, key::kF2, key::kF7, key::kF4, key::kF8, key::kF2, key::kEsc}));
  require_same(scenario, file_bytes("GAME000.SCN"), "scenario file after troop saves with no edit");
  return 0;
}
