// From the decoded files of a map to render's picture and its legend.
#include "commands/render_map.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "formats/icon_defaults.h"
#include "formats/number_text.h"

namespace kord::commands {
namespace {

using formats::MapLayer;

std::size_t cell_count(const formats::MapSet& set) { return static_cast<std::size_t>(set.header.cells()); }

unsigned layer_value(const DecodedMap& map, MapLayer layer, std::size_t index) {
  return layer == MapLayer::moves ? map.movement.moves[index] : map.set.value(layer, index);
}

// "1-3, 7, 9-11".
std::string number_ranges(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) {
      ++j;
    }
    text += (text.empty() ? "" : ", ") + std::to_string(numbers[i]);
    if (j > i) {
      text += (j == i + 1 ? ", " : "-") + std::to_string(numbers[j]);
    }
    i = j + 1;
  }
  return text;
}

std::string cells_text(std::size_t n) {
  return formats::with_thousands(static_cast<long long>(n)) + (n == 1 ? " cell" : " cells");
}

std::string value_text(MapLayer layer, unsigned value) {
  if (layer == MapLayer::owner || layer == MapLayer::city) {
    return std::to_string(value);
  }
  char text[8];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

std::string first_line(const DecodedMap& map, const RenderArguments& args) {
  const std::string what =
      args.layer ? "the " + std::string(formats::layer_name(*args.layer)) + " layer of map " + args.map
                 : "map " + args.map;
  return args.output.filename().string() + ": " + what + ", " + std::to_string(map.set.header.width()) +
         " x " + std::to_string(map.set.header.height()) + " cells of " + std::to_string(args.scale) + " x " +
         std::to_string(args.scale) + " pixels\n";
}

constexpr std::string_view kIndent = "         ";
constexpr std::size_t kLineWidth = 80;

// `text` in lines of at most 80 characters, each after the indent, broken after commas.
std::string indented(std::string_view text) {
  std::string lines;
  std::string line(kIndent);
  while (!text.empty()) {
    const std::size_t comma = text.find(", ");
    const std::string_view word = text.substr(0, comma == std::string_view::npos ? text.size() : comma + 1);
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 2);
    if (line.size() > kIndent.size() && line.size() + 1 + word.size() > kLineWidth) {
      lines += line + "\n";
      line = kIndent;
    }
    line += (line.size() > kIndent.size() ? " " : "") + std::string(word);
  }
  return lines + line + "\n";
}

// "4B-52, 81, 82, 8B": icon numbers in hexadecimal, runs of them as their first and last.
std::string icon_ranges(const std::vector<unsigned>& icons) {
  std::string text;
  for (std::size_t i = 0; i < icons.size();) {
    std::size_t j = i;
    while (j + 1 < icons.size() && icons[j + 1] == icons[j] + 1) {
      ++j;
    }
    text += (text.empty() ? "" : ", ") + value_text(MapLayer::icons, icons[i]);
    if (j > i) {
      text += "-" + value_text(MapLayer::icons, icons[j]);
    }
    i = j + 1;
  }
  return text;
}

// The icons that each rule is the first to match, rule 1 first: an icon that several
// rules list (BE) stands under the first of them only, as F9 takes that one.
std::vector<std::vector<unsigned>> icons_by_rule() {
  std::vector<std::vector<unsigned>> icons(formats::kIconDefaults.size() + 1);
  for (unsigned icon = 0; icon <= static_cast<unsigned>(formats::kHex3Max); ++icon) {
    icons[static_cast<std::size_t>(formats::icon_rule(icon))].push_back(icon);
  }
  return icons;
}

std::string terrain_legend(const DecodedMap& map, int scale) {
  const TerrainCells cells = terrain_cells(map.set);
  std::map<TerrainClass, std::size_t> terrain;
  std::size_t roads = 0;
  std::size_t cities = 0;
  std::map<unsigned, std::size_t> lines;  // by owner, the cells that draw a border line
  for (int row = 0; row < cells.height; ++row) {
    for (int column = 0; column < cells.width; ++column) {
      const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(cells.width) +
                            static_cast<std::size_t>(column);
      ++terrain[cells.terrain[i]];
      const CellMarks marks = cell_marks(cells, row, column);
      roads += marks.road ? 1 : 0;
      cities += marks.city ? 1 : 0;
      if (marks.border.any()) {
        ++lines[cells.owner[i]];
      }
    }
  }
  const std::vector<std::vector<unsigned>> rule_icons = icons_by_rule();
  std::string text;
  for (const TerrainClass c : kTerrainClasses) {
    text += colour_text(terrain_colour(c)) + "  " + std::string(terrain_class_name(c)) + ": " +
            cells_text(terrain[c]) + "\n";
    std::vector<int> rules;
    std::vector<unsigned> icons;
    for (int rule = 1; rule < static_cast<int>(rule_icons.size()); ++rule) {
      const std::vector<unsigned>& own = rule_icons[static_cast<std::size_t>(rule)];
      if (terrain_class_of_rule(rule) == c && !own.empty()) {
        rules.push_back(rule);
        icons.insert(icons.end(), own.begin(), own.end());
      }
    }
    std::sort(icons.begin(), icons.end());
    if (!rules.empty()) {
      text += indented((rules.size() == 1 ? "rule " : "rules ") + number_ranges(rules) + ": icons " +
                       icon_ranges(icons));
    }
  }
  text += "darker   a road, a band in its cell's colour darkened: " + cells_text(roads) + "\n";
  text += colour_text(kCityFill) + "  a city, a square with a " + colour_text(kCityEdge) +
          " edge: " + cells_text(cities) + "\n";
  const ValueColours owner_colour = owner_colours(cells);
  const int width = border_width(scale);
  for (const auto& [owner, count] : lines) {
    text += colour_text(owner_colour(owner)) + "  owner " + std::to_string(owner) + ", a line " +
            std::to_string(width) + (width == 1 ? " pixel" : " pixels") +
            " wide on its side of a border: " + cells_text(count) + "\n";
  }
  return text;
}

std::string layer_legend(const DecodedMap& map, MapLayer layer) {
  const formats::MapHeader& header = map.set.header;
  const auto first_shown = static_cast<std::uint64_t>(formats::first_edited_column(layer));
  std::map<unsigned, std::size_t> values;
  std::vector<unsigned> shown;
  for (std::uint64_t row = 0; row < header.height(); ++row) {
    for (std::uint64_t column = first_shown; column < header.width(); ++column) {
      const unsigned value = layer_value(map, layer, header.index(row, column));
      ++values[value];
      shown.push_back(value);
    }
  }
  const ValueColours colour(std::move(shown));
  std::string text;
  for (const auto& [value, count] : values) {
    text += colour_text(colour(value)) + "  " + value_text(layer, value) + ": " + cells_text(count) + "\n";
  }
  if (first_shown > 0) {
    text += colour_text(kNotShown) + "  column 0, which the editor does not show in this layer: " +
            cells_text(static_cast<std::size_t>(header.height() * first_shown)) + "\n";
  }
  return text;
}

}  // namespace

TerrainCells terrain_cells(const formats::MapSet& set) {
  // The editor reads column 0 of the icons only: there the road, city and owner bytes
  // show as nothing.
  TerrainCells cells{.width = static_cast<int>(set.header.width()),
                     .height = static_cast<int>(set.header.height()),
                     .terrain = {},
                     .road = set.road,
                     .city = set.city,
                     .owner = set.owner,
                     .first_marked_column = formats::first_edited_column(MapLayer::road)};
  cells.terrain.reserve(set.icons.size());
  for (const std::uint16_t icon : set.icons) {
    cells.terrain.push_back(terrain_class_of_rule(formats::icon_rule(icon)));
  }
  return cells;
}

RgbImage render_map(const DecodedMap& map, std::optional<MapLayer> layer, int scale) {
  if (!layer) {
    return draw_terrain(terrain_cells(map.set), scale);
  }
  std::vector<unsigned> values(cell_count(map.set));
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = layer_value(map, *layer, i);
  }
  return draw_values(static_cast<int>(map.set.header.width()), static_cast<int>(map.set.header.height()),
                     values, scale, formats::first_edited_column(*layer));
}

std::string render_legend(const DecodedMap& map, const RenderArguments& args) {
  return first_line(map, args) +
         (args.layer ? layer_legend(map, *args.layer) : terrain_legend(map, args.scale));
}

}  // namespace kord::commands
