// The two whole-map commands of the terrain editor on the icon rules of formats:
// match_defaults and reset_map.
#pragma once

#include "formats/icon_defaults.h"
#include "formats/map_set.h"
#include "terrain/map_table.h"

namespace kord {

using formats::IconRuleText;
using formats::kClearIcon;
using formats::kIconDefaults;
using formats::matching_rule;

// The rows that match_defaults and reset_map cover: 0 to max_row - 2.
int last_covered_row(const formats::MapHeader& size);

// For each covered cell, rows 0 to max_row - 2 and columns 0 to max_column, sets
// the name, move, road, city and owner from the first rule that holds its icon;
// cells that no rule holds keep their values.
void match_defaults(MapTable& table, const formats::MapHeader& size);

// Blanks every field of the whole table, shows the icons layer, and sets the icon
// of each covered cell to the clear icon.
void reset_map(MapTable& table, const formats::MapHeader& size, Layer& current_layer);

}  // namespace kord
