// Random bytes as the map's files or the scenario file, random keys in the terrain or
// the troop editor (typing, moves, layers, F9, F11, saves, undo and redo), then undo
// to the start of the history and F2: every byte of the files must be as it was read,
// however many saves came between.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_session.h"

namespace {

using namespace kord::fuzz;
namespace key = kord::key;

constexpr std::string_view kTyped = "0123456789ABCDEFabcdef ";

// The keys a step can press besides typing: none leaves the editor or waits for a
// name, and in the troop editor none turns the page, which would start the history
// again.
constexpr int kTerrainKeys[] = {key::kF2,      key::kF4, key::kShiftF4, key::kF5,      key::kF6,
                                key::kF7,      key::kF8, key::kShiftF5, key::kShiftF6, key::kShiftF7,
                                key::kShiftF8, key::kF9, key::kF11,     key::kUndo,    key::kRedo};
constexpr int kTroopKeys[] = {key::kF2, key::kUndo, key::kRedo};

template <std::size_t N>
void add_step(std::vector<kord::KeyEvent>& keys, std::uint8_t b, const int (&commands)[N]) {
  if (b < kTyped.size()) {
    type(keys, kTyped.substr(b, 1));
    return;
  }
  b = static_cast<std::uint8_t>(b - kTyped.size());
  switch (b % (N + 3)) {
    case 0:
      keys.push_back(kord::KeyEvent::of(kord::KeyType::tab));
      return;
    case 1:
      keys.push_back(kord::KeyEvent::of(kord::KeyType::back_tab));
      return;
    case 2:
      keys.push_back(kord::KeyEvent::of(kord::KeyType::enter));
      return;
    default:
      press(keys, commands[b % (N + 3) - 3]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputBytes input(data, size);
  const bool troops = (input.take() & 1) != 0;
  const int steps = input.take() % 48;
  std::vector<kord::KeyEvent> keys = open_editor_keys("000", troops ? key::kF4 : key::kF2);
  for (int n = 0; n < steps; ++n) {
    const std::uint8_t b = input.take();
    if (troops) {
      add_step(keys, b, kTroopKeys);
    } else {
      add_step(keys, b, kTerrainKeys);
    }
  }
  // Each step makes one change at most.
  for (int n = 0; n <= steps; ++n) {
    press(keys, key::kUndo);
  }
  press(keys, key::kF2);
  press(keys, key::kEsc);

  const std::size_t split = static_cast<std::size_t>(input.take() | input.take() << 8);
  const auto rest = input.rest();
  const auto first = rest.first(std::min(split, rest.size()));
  const auto second = rest.subspan(first.size());
  if (troops) {
    run_with_files({{"MAP00.SET", first}, {"GAME000.SCN", second}}, keys);
    require_same(second, file_bytes("GAME000.SCN"), "GAME000.SCN after undoing every change");
  } else {
    run_with_files({{"MAP00.SET", first}, {"MAP00.STM", second}}, keys);
    require_same(first, file_bytes("MAP00.SET"), "MAP00.SET after undoing every change");
    require_same(second, file_bytes("MAP00.STM"), "MAP00.STM after undoing every change");
  }
  return 0;
}
