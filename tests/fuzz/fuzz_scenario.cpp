// Random bytes as the scenario file, through the loads, page changes and saves of the
// scenario editor and, in a second run, of the troop editor.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "fuzz_session.h"

namespace {

namespace key = kord::key;

// A map set file head: 105 bytes; the size words at 101 and 103 are 0.
constexpr std::uint8_t kMapSet[105] = {};

std::vector<kord::KeyEvent> keys_for(int editor, std::initializer_list<int> function_keys) {
  std::vector<kord::KeyEvent> keys = kord::fuzz::open_editor_keys("000", editor);
  for (int key : function_keys) {
    keys.push_back(kord::KeyEvent::function(key));
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> scenario(data, size);
  // Page the zones both ways, save, page again; Esc.
  kord::fuzz::run_with_files(
      {{"MAP00.SET", kMapSet}, {"GAME000.SCN", scenario}},
      keys_for(key::kF3, {key::kF8, key::kF8, key::kF7, key::kF2, key::kF8, key::kEsc}));
  // Page and save the Axis side, then the Allied side; Esc.
  kord::fuzz::run_with_files(
      {{"MAP00.SET", kMapSet}, {"GAME000.SCN", scenario}},
      keys_for(key::kF4, {key::kF8, key::kF2, key::kF7, key::kF4, key::kF8, key::kF2, key::kEsc}));
  return 0;
}
