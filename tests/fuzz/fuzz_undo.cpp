// Random bytes as the map's files or the scenario file, random keys in the terrain, the
// troop or the scenario editor (typing, moves, layers, F9, F11, saves, undo and redo),
// then undo to the start of the history and F2: every byte of the files must be as it
// was read, however many saves came between. In the scenario file byte 25 is the one
// exception: a save writes "Unknown 1:" value 3 there as well as in the first trailing
// byte, so it takes that byte's value.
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
// name, and in the troop and scenario editors none turns the page, which would start
// the history again or forget the zone grid's part of it.
constexpr int kTerrainKeys[] = {key::kF2,      key::kF4, key::kShiftF4, key::kF5,      key::kF6,
                                key::kF7,      key::kF8, key::kShiftF5, key::kShiftF6, key::kShiftF7,
                                key::kShiftF8, key::kF9, key::kF11,     key::kUndo,    key::kRedo};
constexpr int kFieldKeys[] = {key::kF2, key::kUndo, key::kRedo};

enum class Editor : unsigned char { terrain, troops, scenario };

// The scenario file's byte that a save may rewrite from the first trailing byte.
constexpr std::size_t kUnknown1Value3 = 25;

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
  const auto editor = static_cast<Editor>(input.take() % 3);
  const int steps = input.take() % 48;
  const int function_key = editor == Editor::terrain  ? key::kF2
                           : editor == Editor::troops ? key::kF4
                                                      : key::kF3;
  std::vector<kord::KeyEvent> keys = open_editor_keys("000", function_key);
  for (int n = 0; n < steps; ++n) {
    const std::uint8_t b = input.take();
    if (editor == Editor::terrain) {
      add_step(keys, b, kTerrainKeys);
    } else {
      add_step(keys, b, kFieldKeys);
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
  if (editor == Editor::troops) {
    run_with_files({{"MAP00.SET", first}, {"GAME000.SCN", second}}, keys);
    require_same(second, file_bytes("GAME000.SCN"), "GAME000.SCN after undoing every change");
  } else if (editor == Editor::scenario) {
    run_with_files({{"MAP00.SET", first}, {"GAME000.SCN", second}}, keys);
    Bytes after = file_bytes("GAME000.SCN");
    if (after.size() > kUnknown1Value3 && after.size() == second.size()) {
      after[kUnknown1Value3] = second[kUnknown1Value3];
    }
    require_same(second, after, "GAME000.SCN after undoing every change");
  } else {
    run_with_files({{"MAP00.SET", first}, {"MAP00.STM", second}}, keys);
    require_same(first, file_bytes("MAP00.SET"), "MAP00.SET after undoing every change");
    require_same(second, file_bytes("MAP00.STM"), "MAP00.STM after undoing every change");
  }
  return 0;
}
