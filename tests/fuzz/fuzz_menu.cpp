// Random keys on the main menu: the menu must neither crash nor end but on Esc.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<kord::KeyEvent> keys;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b < 0x20) {
      keys.push_back(kord::KeyEvent::of(static_cast<kord::KeyType>(b % 18)));
    } else if (b >= 0xF0) {
      keys.push_back(kord::KeyEvent::function(b - 0xF0 + 1));
    } else {
      keys.push_back(kord::KeyEvent::character(b));
    }
  }
  kord::fuzz::run_with_files({}, keys);
  return 0;
}
