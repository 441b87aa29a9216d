// The whole-map commands of the terrain editor.
#include "terrain/map_commands.h"

namespace kord {

int last_covered_row(const formats::MapHeader& size) { return size.max_row - 2; }

void match_defaults(MapTable& table, const formats::MapHeader& size) {
  for (int row = 0; row <= last_covered_row(size); ++row) {
    for (int column = 0; column <= size.max_column; ++column) {
      MapCell& cell = table.at(row, column);
      const int rule = matching_rule(cell.text(Layer::icons));
      if (rule == 0) {
        continue;
      }
      const formats::IconRuleFields fields = formats::rule_fields(rule);
      cell.set_text(Layer::names, fields.name);
      cell.set_text(Layer::moves, fields.move);
      cell.set_text(Layer::road, fields.road);
      cell.set_text(Layer::city, fields.city);
      cell.set_text(Layer::owner, fields.owner);
    }
  }
}

void reset_map(MapTable& table, const formats::MapHeader& size, Layer& current_layer) {
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      MapCell& cell = table.at(row, column);
      for (Layer layer : {Layer::names, Layer::icons, Layer::owner, Layer::city, Layer::road, Layer::moves}) {
        cell.set_text(layer, "");
      }
    }
  }
  current_layer = Layer::icons;
  for (int row = 0; row <= last_covered_row(size); ++row) {
    for (int column = 0; column <= size.max_column; ++column) {
      table.at(row, column).set_text(Layer::icons, kClearIcon);
    }
  }
}

}  // namespace kord
