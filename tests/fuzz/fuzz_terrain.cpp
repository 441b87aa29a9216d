// Random bytes as MAP00.SET and MAP00.STM through the terrain editor's load, then a
// match, a reset and saves: nothing may crash, read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_session.h"

namespace key = kord::key;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes say where the map set file ends and the map movement file
  // begins.
  if (size < 2) {
    return 0;
  }
  const std::span<const std::uint8_t> rest(data + 2, size - 2);
  const std::size_t split =
      std::min<std::size_t>(static_cast<std::size_t>(data[0] | data[1] << 8), rest.size());
  std::vector<kord::KeyEvent> keys = kord::fuzz::open_editor_keys("000", key::kF2);
  for (int key :
       {key::kF2, key::kF9, key::kF4, key::kF6, key::kF2, key::kF11, key::kF8, key::kF2, key::kF3}) {
    keys.push_back(kord::KeyEvent::function(key));
  }
  keys.push_back(kord::KeyEvent::function(key::kEsc));
  kord::fuzz::run_with_files({{"MAP00.SET", rest.first(split)}, {"MAP00.STM", rest.subspan(split)}}, keys);
  return 0;
}
