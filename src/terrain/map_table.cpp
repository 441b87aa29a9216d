// The text forms of the map layers and the fields of a map cell.
#include "terrain/map_table.h"

#include <cassert>

#include "formats/number_text.h"

namespace kord {

// Converts layer values between number and text, and keeps both forms in each cell. load fills a
// field from a number and clears its changed mark, while set_text replaces the text and sets the
// mark. value then uses the mark to choose between the stored number and the parsed text.
std::string layer_text(Layer layer, unsigned value) {
  const auto number = static_cast<int>(value);
  switch (layer) {
    case Layer::names:
    case Layer::icons:
    case Layer::moves:
      return formats::format_hex3(number);
    case Layer::road:
      return formats::format_hex2(number);
    case Layer::owner:
    case Layer::city:
      // Zero is handled apart because it shows as two spaces, which text_value turns back into 0.
      return value == 0 ? "  " : formats::format_decimal2(number);
  }
  return {};
}

unsigned text_value(Layer layer, std::string_view text) {
  switch (layer) {
    case Layer::names:
    case Layer::icons:
    case Layer::moves:
      return static_cast<unsigned>(formats::parse_hex3(text));
    case Layer::road:
      return static_cast<unsigned>(formats::parse_hex2(text));
    case Layer::owner:
    case Layer::city:
      return static_cast<unsigned>(formats::parse_decimal2(text));
  }
  return 0;
}

namespace {

// The field of a layer, for a cell and for a const cell alike.
template <typename Cell>
auto& field_of(Cell& cell, Layer layer) {
  switch (layer) {
    case Layer::names:
      return cell.name;
    case Layer::icons:
      return cell.icon;
    case Layer::owner:
      return cell.owner;
    case Layer::city:
      return cell.city;
    case Layer::road:
      return cell.road;
    case Layer::moves:
      return cell.move;
  }
  assert(false && "every layer has its field");
  return cell.name;
}

}  // namespace

CellField& MapCell::field(Layer layer) { return field_of(*this, layer); }
const CellField& MapCell::field(Layer layer) const { return field_of(*this, layer); }

std::string_view MapCell::text(Layer layer) const {
  // The view points into the cell itself, so a later set_text or load changes what it shows.
  return {field(layer).text.data(), static_cast<std::size_t>(layer_width(layer))};
}

void MapCell::set_text(Layer layer, std::string_view text) {
  CellField& f = field(layer);
  const auto width = static_cast<std::size_t>(layer_width(layer));
  for (std::size_t i = 0; i < f.text.size(); ++i) {
    // Short text is padded, and in two-character layers the third place stays a space whatever was
    // passed.
    f.text[i] = i < width && i < text.size() ? text[i] : ' ';
  }
  // The mark is set even when the text is the same, so a caller that wants the stored number kept
  // must compare first, as store_view does.
  f.changed = true;
}

void MapCell::load(Layer layer, unsigned value) {
  CellField& f = field(layer);
  const std::string shown = layer_text(layer, value);
  for (std::size_t i = 0; i < f.text.size(); ++i) {
    f.text[i] = i < shown.size() ? shown[i] : ' ';
  }
  f.stored = static_cast<std::uint16_t>(value);
  f.changed = false;
}

unsigned MapCell::value(Layer layer) const {
  const CellField& f = field(layer);
  // An owner byte of 123 shows as "23" but still yields 123 while unchanged; once "23" is set as
  // text, it yields 23.
  return f.changed ? text_value(layer, text(layer)) : f.stored;
}

}  // namespace kord
