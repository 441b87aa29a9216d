// Random bytes as the scenario file, through the loads, page changes and saves of the
// scenario editor and the troop editor.
#include <cstddef>
#include <cstdint>

#include "fuzz_session.h"

namespace {

// A map set file head: 105 bytes with the size words at 101 and 103.
constexpr std::uint8_t kMapSet[105] = {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kord::KeyEvent;
  std::vector<KeyEvent> keys = kord::fuzz::open_editor_keys("000", 3);
  for (int key : {8, 8, 7, 2, 3}) {  // page the zones, save, back to the menu
    keys.push_back(KeyEvent::function(key));
  }
  for (int key : {4, 8, 2, 4, 8, 7, 2, 0}) {  // the troop editor: both sides, paging, saves
    keys.push_back(KeyEvent::function(key));
  }
  kord::fuzz::run_with_files({{"MAP00.SET", kMapSet}, {"GAME000.SCN", {data, size}}}, keys);
  return 0;
}
