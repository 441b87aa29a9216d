// Random bytes as the equipment file and as the names file, through page loads,
// START # jumps, paging, an addition and the listings of both list editors.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_session.h"

namespace {

using kord::KeyEvent;
namespace key = kord::key;

void type(std::vector<KeyEvent>& keys, const char* text) {
  for (const char* c = text; *c != '\0'; ++c) {
    keys.push_back(KeyEvent::character(static_cast<unsigned char>(*c)));
  }
}

// The keys of one visit: the last page reached with F8, a jump to the last entry
// number and back, F7 on page 1, a listing to a file, then Esc.
std::vector<KeyEvent> visit(int editor_key, bool add) {
  std::vector<KeyEvent> keys = kord::fuzz::open_editor_keys("000", editor_key);
  for (int i = 0; i < 4; ++i) {
    keys.push_back(KeyEvent::function(key::kF8));
  }
  type(keys, "FFF");
  keys.push_back(KeyEvent::of(kord::KeyType::enter));
  keys.push_back(KeyEvent::function(key::kF7));
  type(keys, "0a0");
  keys.push_back(KeyEvent::of(kord::KeyType::enter));
  if (add) {
    keys.push_back(KeyEvent::of(kord::KeyType::tab));
    type(keys, "Fuzzed Name");
    keys.push_back(KeyEvent::function(key::kF2));
  }
  keys.push_back(KeyEvent::function(key::kF12));
  type(keys, "listing.txt");
  keys.push_back(KeyEvent::of(kord::KeyType::enter));
  keys.push_back(KeyEvent::function(key::kEsc));
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  kord::fuzz::run_with_files({{"KORDEQUP.EQP", bytes}}, visit(key::kF5, false));
  kord::fuzz::run_with_files({{"MAPNAMES.STR", bytes}}, visit(key::kF6, true));
  return 0;
}
