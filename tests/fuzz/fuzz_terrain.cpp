// Random bytes as MAP00.SET and MAP00.STM through the terrain editor: first layer
// changes, window moves and saves with no edit, which must give back both files byte
// for byte; then a match, a reset and saves, where nothing may crash, read or write out
// of bounds, and a listing of the map.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kord::fuzz;
  using namespace kord::key;
  // The first two bytes say where the map set file ends and the map movement file
  // begins.
  if (size < 2) {
    return 0;
  }
  const std::span<const std::uint8_t> rest(data + 2, size - 2);
  const std::size_t split =
      std::min<std::size_t>(static_cast<std::size_t>(data[0] | data[1] << 8), rest.size());
  const auto set = rest.first(split);
  const auto movement = rest.subspan(split);

  std::vector<kord::KeyEvent> keys = open_editor_keys("000", kF2);
  for (int key : {kF2, kF4, kF8, kShiftF6, kF2, kShiftF4, kShiftF4, kShiftF8, kF2, kEsc}) {
    press(keys, key);
  }
  run_with_files({{"MAP00.SET", set}, {"MAP00.STM", movement}}, keys);
  require_same(set, file_bytes("MAP00.SET"), "map set file after saves with no edit");
  require_same(movement, file_bytes("MAP00.STM"), "map movement file after saves with no edit");

  keys = open_editor_keys("000", kF2);
  for (int key : {kF2, kF9, kF4, kF6, kF2, kF11, kF8, kF2, kF12}) {
    press(keys, key);
  }
  type(keys, "map.txt");
  keys.push_back(kord::KeyEvent::of(kord::KeyType::enter));
  press(keys, kF3);
  press(keys, kEsc);
  run_with_files({{"MAP00.SET", set}, {"MAP00.STM", movement}}, keys);
  return 0;
}
