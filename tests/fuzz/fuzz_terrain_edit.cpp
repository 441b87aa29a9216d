// Random bytes as MAP00.SET and MAP00.STM, and one random cell of one layer typed over
// and saved with F2: the files must change in that cell's bytes of that layer, to the
// typed value, and in no other byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "terrain/map_screen.h"
#include "text_forms.h"

namespace {

using namespace kord::fuzz;
namespace ms = kord::map_screen;

// The layers in the order F4 steps through them from the first, names.
enum class Layer : unsigned char { names, icons, owner, city, road, moves };
constexpr int kLayers = 6;

bool two_characters(Layer l) { return l == Layer::owner || l == Layer::city || l == Layer::road; }
bool decimal(Layer l) { return l == Layer::owner || l == Layer::city; }
bool word_cells(Layer l) { return l == Layer::names || l == Layer::icons || l == Layer::moves; }

// The text a cell of the layer shows for the number stored.
std::string shown(Layer l, unsigned stored) {
  if (decimal(l)) {
    if (stored == 0) {
      return "  ";
    }
    return {static_cast<char>('0' + stored % 100 / 10), static_cast<char>('0' + stored % 10)};
  }
  if (l == Layer::road) {
    return hex3_text(stored & 0xFF).substr(1);
  }
  return hex3_text(stored);
}

// The number a typed text stands for in the layer.
unsigned typed_value(Layer l, const std::string& text) {
  if (decimal(l)) {
    if (text == "  ") {
      return 0;
    }
    const auto low = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) & 0x0F); };
    return (low(text[0]) * 10 + low(text[1])) % 100;
  }
  if (l == Layer::road) {
    return static_cast<unsigned>(hex3_value(" " + text));
  }
  return static_cast<unsigned>(hex3_value(text));
}

constexpr std::string_view kHexKeys = "0123456789ABCDEFabcdef ";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputBytes input(data, size);
  const std::uint8_t choice = input.take();
  const auto layer = static_cast<Layer>(choice % kLayers);
  const int pages_down = (choice >> 3) & 3;
  const int pages_right = (choice >> 5) & 3;
  const int i = input.take() % ms::kWindowRows;
  const int j = input.take() % ms::kWindowColumns;
  std::string typed;
  for (int k = 0; k < 3; ++k) {
    const std::uint8_t b = input.take();
    typed.push_back(decimal(layer) ? static_cast<char>(' ' + b % 95) : kHexKeys[b % kHexKeys.size()]);
  }
  const std::size_t split = static_cast<std::size_t>(input.take() | input.take() << 8);
  const auto rest = input.rest();
  const auto set = rest.first(std::min(split, rest.size()));
  const auto movement = rest.subspan(set.size());

  std::vector<kord::KeyEvent> keys = open_editor_keys("000", kord::key::kF2);
  for (int n = 0; n < static_cast<int>(layer); ++n) {
    press(keys, kord::key::kF4);
  }
  for (int n = 0; n < pages_down; ++n) {
    press(keys, kord::key::kShiftF8);
  }
  for (int n = 0; n < pages_right; ++n) {
    press(keys, kord::key::kShiftF6);
  }
  tab_to(keys, ms::kLayout, ms::cell(i, j));
  type(keys, typed);
  press(keys, kord::key::kF2);
  press(keys, kord::key::kEsc);
  run_with_files({{"MAP00.SET", set}, {"MAP00.STM", movement}}, keys);

  // The map set file: the size words at 101 and 103, the names layer at 123, then the
  // road, owner, city and icons layers counted back from its end; the movement file
  // holds the moves layer from 0. Both must hold the whole map of at most 100 x 100.
  Bytes expected_set(set.begin(), set.end());
  Bytes expected_movement(movement.begin(), movement.end());
  const std::size_t s = set.size();
  if (s >= 105) {
    const int max_column = word_u(set, 101);
    const int max_row = word_u(set, 103);
    const auto width = static_cast<std::size_t>(max_column + 1);
    const std::size_t cells = width * static_cast<std::size_t>(max_row + 1);
    const int row = ms::kWindowRows * pages_down + i;
    const int column = ms::kWindowColumns * pages_right + j;
    // Column 0 is the icons layer's alone.
    const bool written = max_column < 100 && max_row < 100 && s >= 123 + 7 * cells &&
                         movement.size() >= 2 * cells && row <= max_row && column <= max_column &&
                         (column >= 1 || layer == Layer::icons);
    if (written) {
      const std::size_t cell = static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column);
      Bytes& file = layer == Layer::moves ? expected_movement : expected_set;
      std::size_t at = 0;
      switch (layer) {
        case Layer::names:
          at = 123 + 2 * cell;
          break;
        case Layer::road:
          at = s - 5 * cells + cell;
          break;
        case Layer::owner:
          at = s - 4 * cells + cell;
          break;
        case Layer::city:
          at = s - 3 * cells + cell;
          break;
        case Layer::icons:
          at = s - 2 * cells + 2 * cell;
          break;
        case Layer::moves:
          at = 2 * cell;
          break;
      }
      const unsigned stored = word_cells(layer) ? static_cast<unsigned>(word_u(file, at)) : file[at];
      std::string text = typed.substr(0, two_characters(layer) ? 2 : 3);
      if (!decimal(layer)) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
      }
      if (text != shown(layer, stored)) {
        const unsigned value = typed_value(layer, text);
        if (word_cells(layer)) {
          put_word(file, at, value);
        } else {
          file[at] = static_cast<std::uint8_t>(value & 0xFF);
        }
      }
    }
  }
  require_same(expected_set, file_bytes("MAP00.SET"), "map set file after one cell saved");
  require_same(expected_movement, file_bytes("MAP00.STM"), "map movement file after one cell saved");
  return 0;
}
