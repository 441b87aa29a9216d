// The map held in memory while the terrain editor runs: MapTable, its MapCell, the
// six layers and the text form of each layer.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

namespace kord {

// MapTable holds the largest map the files can describe: 100 rows by 100 columns.
constexpr int kMapRows = 100;
constexpr int kMapColumns = 100;

// The six layers, in the order F4 steps through them.
enum class Layer : unsigned char { names, icons, owner, city, road, moves };
constexpr int kLayerCount = 6;

// Characters of a layer's text: three for names, icons and moves, two for the
// byte layers owner, city and road.
constexpr int layer_width(Layer layer) {
  return layer == Layer::owner || layer == Layer::city || layer == Layer::road ? 2 : 3;
}

// The text of a stored number in a layer's form: hexadecimal text for names, icons
// and moves; two decimal digits with a leading zero for owner and city (a byte above
// 99 shows its last two digits); the last two characters of the hexadecimal text for
// road. The number 0 shows as spaces in every layer.
std::string layer_text(Layer layer, unsigned value);

// A layer's text back to the number the file stores: hexadecimal by position for
// names, icons and moves; for road, a space and the two characters read as
// hexadecimal; for owner and city, two spaces are 0, otherwise the low four bits of
// each character's code as tens and units, modulo 100.
unsigned text_value(Layer layer, std::string_view text);

// One layer of one cell: the text shown and typed, and the number it was read from.
// A save writes the stored number back unless the text was set since the load, so
// numbers that the text cannot hold survive saves unchanged.
struct CellField {
  std::array<char, 3> text{' ', ' ', ' '};  // two-character layers keep a space last
  std::uint16_t stored = 0;
  bool changed = false;
  friend bool operator==(const CellField&, const CellField&) = default;
};

struct MapCell {
  CellField name;
  CellField owner;
  CellField road;
  CellField city;
  CellField icon;
  CellField move;

  CellField& field(Layer layer);
  const CellField& field(Layer layer) const;

  // The layer's text, exactly layer_width characters.
  std::string_view text(Layer layer) const;
  // Sets the layer's text from the first layer_width characters of `text` (padded
  // with spaces) and marks it changed.
  void set_text(Layer layer, std::string_view text);
  // Fills the layer from a number read from a file: its text form, the number kept.
  void load(Layer layer, unsigned value);
  // The number a save writes for the layer.
  unsigned value(Layer layer) const;

  friend bool operator==(const MapCell&, const MapCell&) = default;
};

class MapTable {
 public:
  MapCell& at(int row, int column) { return cells_[index(row, column)]; }
  const MapCell& at(int row, int column) const { return cells_[index(row, column)]; }
  // True for the cells MapTable holds: rows and columns 0 to 99.
  static constexpr bool holds(int row, int column) {
    return row >= 0 && row < kMapRows && column >= 0 && column < kMapColumns;
  }
  // Every field of every cell back to spaces, nothing stored.
  void clear() { cells_.fill(MapCell{}); }

 private:
  static std::size_t index(int row, int column) {
    assert(holds(row, column) && "a cell outside MapTable");
    return static_cast<std::size_t>(row) * kMapColumns + static_cast<std::size_t>(column);
  }
  std::array<MapCell, static_cast<std::size_t>(kMapRows) * kMapColumns> cells_{};
};

}  // namespace kord
