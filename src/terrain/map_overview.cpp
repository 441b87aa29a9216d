// The overview of the whole map: its screen, the picture of the map by terrain class,
// and the loop that moves the window's rectangle.
#include "terrain/map_overview.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/screen/layout.h"
#include "platform/screen/screen_record.h"
#include "terrain/map_screen.h"

namespace kord {
namespace {

using formats::TerrainClass;
using namespace items;

// The map takes lines 3 to 22 and columns 2 to 79, so that the rectangle of a window
// at the map's edge still has a line or column to be drawn on.
constexpr int kFirstMapLine = 3;
constexpr int kFirstMapColumn = 2;
constexpr int kMapLines = 20;
constexpr int kMapCharacters = 78;
constexpr int kLegendLine = 23;

constexpr auto build_layout() {
  LayoutBuilder<25> table;
  table.add(output(1, 1, 80));  // the title: map, size, scale, the window's place
  for (int line = 2; line <= 22; ++line) {
    table.add(output(line, 1, 80));
  }
  table.add(output(kLegendLine, 1, 80));
  table.add(text(24, 1, "ARROWS/F5-F8-MOVE WINDOW  ENTER-SHOW WINDOW THERE  ESC/ALT+O-BACK  @CITY +ROAD"));
  table.add(message_line());
  return table.done();
}
constexpr auto kLayout = build_layout();
static_assert(fits_screen(kLayout));
constexpr std::size_t kTitle = 0;
constexpr std::size_t line_item(int line) { return static_cast<std::size_t>(line - 1); }
constexpr std::size_t kLegend = line_item(kLegendLine);
constexpr std::size_t kMessage = kLayout.size() - 1;

// Marks on top of the terrain.
constexpr char kCityMark = '@';
constexpr char kRoadMark = '+';
// Code page 437: the upper half block, and the box lines of the rectangle.
constexpr std::uint8_t kUpperHalf = 0xDF;
constexpr std::uint8_t kTopLeft = 0xDA;
constexpr std::uint8_t kTopRight = 0xBF;
constexpr std::uint8_t kBottomLeft = 0xC0;
constexpr std::uint8_t kBottomRight = 0xD9;
constexpr std::uint8_t kAcross = 0xC4;
constexpr std::uint8_t kDown = 0xB3;

// Each class by its character: "%7C" and "x94" are the other icons from 7C to 93 and
// from 94 to EB, "?NONE" an icon that no rule holds.
constexpr std::string_view kLegendText =
    ".CLEAR :FIELD ;ROUGH -ROAD ~RIVER TWOOD nHILL ^PEAK HTOWN WSEA %7C x94 ?NONE";
static_assert(kLegendText.size() <= 80);

// What one block of the map holds: its terrain class (the most frequent among its
// cells) and whether a city or a road lies in it; none when it lies off the map.
struct Block {
  bool on_map = false;
  TerrainClass terrain = TerrainClass::unmatched;
  bool city = false;
  bool road = false;
};

int map_width(const formats::MapHeader& size) {
  return static_cast<int>(std::min<std::uint64_t>(size.width(), kMapColumns));
}
int map_height(const formats::MapHeader& size) {
  return static_cast<int>(std::min<std::uint64_t>(size.height(), kMapRows));
}

Block block_at(const MapTable& table, int width, int height, int scale, int block_row, int block_column) {
  Block block;
  std::array<int, formats::kTerrainClasses.size()> counts{};
  for (int r = block_row * scale; r < (block_row + 1) * scale && r < height; ++r) {
    for (int c = block_column * scale; c < (block_column + 1) * scale && c < width; ++c) {
      const MapCell& cell = table.at(r, c);
      block.on_map = true;
      ++counts[static_cast<std::size_t>(formats::terrain_class_of_icon(cell.text(Layer::icons)))];
      block.city = block.city || cell.text(Layer::city) != "  ";
      block.road = block.road || cell.text(Layer::road) != "  ";
    }
  }
  // The class that most cells show; of equal counts, the first in the table's order.
  int most = 0;
  for (TerrainClass terrain : formats::kTerrainClasses) {
    if (const int n = counts[static_cast<std::size_t>(terrain)]; n > most) {
      most = n;
      block.terrain = terrain;
    }
  }
  return block;
}

// The screen as characters and, where the terminal shows colours, their paints.
struct Picture {
  std::array<std::string, 25> lines;
  std::array<std::array<std::optional<Paint>, 80>, 25> paints{};
  void put(int line, int column, std::uint8_t ch, std::optional<Paint> paint) {
    if (line < 1 || line > 25 || column < 1 || column > 80) {
      return;
    }
    lines[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)] = static_cast<char>(ch);
    paints[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)] = paint;
  }
};

std::string three_digits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

class Overview {
 public:
  Overview(CommonRecord& record, const MapTable& table, const formats::MapHeader& size, WindowPlace window)
      : record_(record),
        table_(table),
        size_(size),
        width_(map_width(size)),
        height_(map_height(size)),
        layout_(overview_scale(size)),
        colours_(record.screen.shows_colours()),
        place_(window) {}

  std::optional<WindowPlace> run();

 private:
  void draw();
  void draw_map(Picture& picture) const;
  void draw_rectangle(Picture& picture) const;
  // Moves the rectangle by a step; sets the refusal when it cannot go further.
  void move(int row_step, int column_step);

  CommonRecord& record_;
  const MapTable& table_;
  formats::MapHeader size_;
  int width_;
  int height_;
  OverviewScale layout_;
  bool colours_;
  WindowPlace place_;
  ScreenRecord screen_{kLayout};
  Picture picture_;
};

void Overview::draw_map(Picture& picture) const {
  const int scale = layout_.scale;
  for (int y = 0; y < layout_.lines; ++y) {
    for (int x = 0; x < layout_.columns; ++x) {
      const Block upper = block_at(table_, width_, height_, scale, 2 * y, x);
      const Block lower = block_at(table_, width_, height_, scale, 2 * y + 1, x);
      const int line = kFirstMapLine + y;
      const int column = kFirstMapColumn + x;
      const bool city = upper.city || lower.city;
      const bool road = upper.road || lower.road;
      if (!colours_) {
        // Without colours one character for both halves: the upper half's class, as
        // the lower one may lie off the map.
        const char ch = city ? kCityMark : road ? kRoadMark : overview_character(upper.terrain);
        picture.put(line, column, static_cast<std::uint8_t>(ch), std::nullopt);
        continue;
      }
      const Rgb top = screen_colour(upper.terrain);
      if (city || road) {
        picture.put(line, column, static_cast<std::uint8_t>(city ? kCityMark : kRoadMark), Paint{top, {}});
      } else if (!lower.on_map) {
        picture.put(line, column, ' ', Paint{top, {}});
      } else {
        picture.put(line, column, kUpperHalf, Paint{screen_colour(lower.terrain), top});
      }
    }
  }
}

// The rectangle runs around the characters that the window's cells fall on, one
// character outside them, clipped to the map's part of the screen.
void Overview::draw_rectangle(Picture& picture) const {
  const int scale = layout_.scale;
  const int left = kFirstMapColumn + place_.column / scale - 1;
  const int right = kFirstMapColumn + (place_.column + map_screen::kWindowColumns - 1) / scale + 1;
  const int top = kFirstMapLine + place_.row / (2 * scale) - 1;
  const int bottom = kFirstMapLine + (place_.row + map_screen::kWindowRows - 1) / (2 * scale) + 1;
  const auto put = [&](int line, int column, std::uint8_t ch) {
    if (line < kFirstMapLine - 1 || line > kFirstMapLine + kMapLines || column < 1 || column > 80) {
      return;
    }
    // On the map the line takes the colour of what it covers, in black or white.
    std::optional<Paint> paint =
        picture.paints[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(column - 1)];
    if (paint) {
      paint = Paint{paint->text.value_or(paint->background), {}};
    }
    picture.put(line, column, ch, paint);
  };
  for (int column = left + 1; column < right; ++column) {
    put(top, column, kAcross);
    put(bottom, column, kAcross);
  }
  for (int line = top + 1; line < bottom; ++line) {
    put(line, left, kDown);
    put(line, right, kDown);
  }
  put(top, left, kTopLeft);
  put(top, right, kTopRight);
  put(bottom, left, kBottomLeft);
  put(bottom, right, kBottomRight);
}

void Overview::draw() {
  for (std::string& line : picture_.lines) {
    line.assign(80, ' ');
  }
  for (auto& line : picture_.paints) {
    line.fill(std::nullopt);
  }
  draw_map(picture_);
  draw_rectangle(picture_);
  const std::string title =
      "OVERVIEW  MAP " + record_.map_number + "  " + std::to_string(size_.width()) + " X " +
      std::to_string(size_.height()) + "  SCALE 1:" + std::to_string(layout_.scale) + "  WINDOW ROWS " +
      three_digits(place_.row) + "-" + three_digits(place_.row + map_screen::kWindowRows - 1) + " COLUMNS " +
      three_digits(place_.column) + "-" + three_digits(place_.column + map_screen::kWindowColumns - 1);
  screen_.set_text(kTitle, title);
  for (int line = 2; line <= 22; ++line) {
    screen_.set_text(line_item(line), picture_.lines[static_cast<std::size_t>(line - 1)]);
  }
  screen_.set_text(kLegend, kLegendText);
  if (colours_) {
    // With colours the legend's class characters show their colours too.
    for (std::size_t at = 0; at < kLegendText.size(); ++at) {
      for (TerrainClass terrain : formats::kTerrainClasses) {
        if (kLegendText[at] == overview_character(terrain) && (at == 0 || kLegendText[at - 1] == ' ')) {
          picture_.paints[kLegendLine - 1][at] = Paint{screen_colour(terrain), {}};
        }
      }
    }
    record_.screen.set_painter(
        [this](std::size_t item, std::string_view, int position) -> std::optional<Paint> {
          const Item& at = kLayout[item];
          const int column = at.column + position;
          if (position >= at.width || column > 80) {
            return std::nullopt;
          }
          return picture_.paints[static_cast<std::size_t>(at.line - 1)][static_cast<std::size_t>(column - 1)];
        });
  }
  record_.screen.display_screen(kLayout, screen_);
  record_.screen.set_painter({});
}

void Overview::move(int row_step, int column_step) {
  const auto step = [](int origin, int delta, int limit) -> std::optional<int> {
    if (delta < 0) {
      return origin <= 0 ? std::nullopt : std::optional(std::max(0, std::min(origin + delta, limit)));
    }
    if (delta > 0) {
      return origin >= limit ? std::nullopt : std::optional(std::min(origin + delta, limit));
    }
    return origin;
  };
  const int last_row = std::max(0, height_ - map_screen::kWindowRows);
  const int last_column = std::max(0, width_ - map_screen::kWindowColumns);
  const std::optional<int> row = step(place_.row, row_step, last_row);
  const std::optional<int> column = step(place_.column, column_step, last_column);
  if (!row || !column) {
    screen_.set_text(kMessage, column_step < 0   ? "CANNOT GO FURTHER LEFT"
                               : column_step > 0 ? "CANNOT GO FURTHER RIGHT"
                               : row_step < 0    ? "CANNOT GO FURTHER UP"
                                                 : "CANNOT GO FURTHER DOWN");
    return;
  }
  place_ = {*row, *column};
}

// The arrow keys act as F5 to F8 while the overview shows.
constexpr std::array<ScreenService::KeyAlias, 4> kArrowKeys{{
    {KeyType::left, key::kF5},
    {KeyType::right, key::kF6},
    {KeyType::up, key::kF7},
    {KeyType::down, key::kF8},
}};

std::optional<WindowPlace> Overview::run() {
  ScreenService& screen = record_.screen;
  for (;;) {
    draw();
    screen_.set_text(kMessage, "");
    screen.set_key_aliases(kArrowKeys);
    screen.enable_function_keys(key::kAltO, 1);
    screen.accept_screen(kLayout, screen_);
    screen.disable_function_keys(key::kAltO, 1);
    screen.set_key_aliases({});
    const LastKey last = screen.last_key();
    if (last.key_class == KeyClass::normal) {
      return place_;
    }
    const int step_rows = 2 * layout_.scale;
    const int step_columns = layout_.scale;
    switch (last.number) {
      case key::kEsc:
      case key::kAltO:
        return std::nullopt;
      case key::kF5:
        move(0, -step_columns);
        break;
      case key::kF6:
        move(0, step_columns);
        break;
      case key::kF7:
        move(-step_rows, 0);
        break;
      case key::kF8:
        move(step_rows, 0);
        break;
      default:
        break;  // the other keys have no use here
    }
  }
}

}  // namespace

OverviewScale overview_scale(const formats::MapHeader& size) {
  const int width = map_width(size);
  const int height = map_height(size);
  const auto up = [](int n, int d) { return (n + d - 1) / d; };
  const int scale = std::max({1, up(width, kMapCharacters), up(height, 2 * kMapLines)});
  return {scale, up(width, scale), up(up(height, scale), 2)};
}

std::optional<WindowPlace> run_overview(CommonRecord& record, const MapTable& table,
                                        const formats::MapHeader& size, WindowPlace window) {
  Overview overview(record, table, size, window);
  return overview.run();
}

Rgb screen_colour(TerrainClass terrain) {
  const formats::Rgb c = formats::terrain_colour(terrain);
  return {c.red, c.green, c.blue};
}

char overview_character(TerrainClass terrain) {
  switch (terrain) {
    case TerrainClass::unmatched:
      return '?';
    case TerrainClass::clear:
      return '.';
    case TerrainClass::fields:
      return ':';
    case TerrainClass::rough:
      return ';';
    case TerrainClass::road:
      return '-';
    case TerrainClass::river:
      return '~';
    case TerrainClass::woods:
      return 'T';
    case TerrainClass::hills:
      return 'n';
    case TerrainClass::mountains:
      return '^';
    case TerrainClass::city:
      return 'H';
    case TerrainClass::water:
      return 'W';
    case TerrainClass::special:
      return '%';
    case TerrainClass::broken:
      return 'x';
  }
  return '?';
}

}  // namespace kord
