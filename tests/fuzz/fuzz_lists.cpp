// Random bytes as the equipment file and as the names file, through page loads,
// START # jumps, paging and the listings of both list editors. Neither visit adds a
// name, so both files must stay as they were, byte for byte.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_session.h"

namespace {

using kord::KeyEvent;
using kord::fuzz::press;
using kord::fuzz::type;

// The keys of one visit: the last page reached with F8, a jump to the last entry
// number and back, F7 on page 1, a listing to a file, then Esc.
std::vector<KeyEvent> visit(int editor_key) {
  std::vector<KeyEvent> keys = kord::fuzz::open_editor_keys("000", editor_key);
  for (int i = 0; i < 4; ++i) {
    press(keys, kord::key::kF8);
  }
  type(keys, "FFF");
  keys.push_back(KeyEvent::of(kord::KeyType::enter));
  press(keys, kord::key::kF7);
  type(keys, "0a0");
  keys.push_back(KeyEvent::of(kord::KeyType::enter));
  press(keys, kord::key::kF12);
  type(keys, "listing.txt");
  keys.push_back(KeyEvent::of(kord::KeyType::enter));
  press(keys, kord::key::kEsc);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kord::fuzz;
  const std::span<const std::uint8_t> bytes(data, size);
  run_with_files({{"KORDEQUP.EQP", bytes}}, visit(kord::key::kF5));
  require_same(bytes, file_bytes("KORDEQUP.EQP"), "equipment file after a visit");
  run_with_files({{"MAPNAMES.STR", bytes}}, visit(kord::key::kF6));
  require_same(bytes, file_bytes("MAPNAMES.STR"), "names file after a visit without an addition");
  return 0;
}
