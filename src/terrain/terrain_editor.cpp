// The terrain editor's screen loop: the map window over MapTable, the layer, the
// window moves, and the whole-map commands on their keys.
#include "terrain/terrain_editor.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "formats/file_names.h"
#include "formats/number_text.h"
#include "formats/terrain_classes.h"
#include "platform/run_control.h"
#include "shell/data_file.h"
#include "shell/editing_keys.h"
#include "shell/main_menu.h"
#include "shell/save_backup.h"
#include "shell/undo_history.h"
#include "terrain/map_commands.h"
#include "terrain/map_files.h"
#include "terrain/map_listing.h"
#include "terrain/map_overview.h"
#include "terrain/map_screen.h"

namespace kord {
namespace {

namespace screen = map_screen;

// The TYPE label of each layer, in the order of Layer.
constexpr auto kLayerLabels =
    std::to_array<std::string_view>({"NAMES", "ICONS", "OWNER", "CITY", "ROAD", "MOVES"});
static_assert(kLayerLabels.size() == kLayerCount, "one TYPE label for each layer");

Layer next_layer(Layer layer) { return static_cast<Layer>((static_cast<int>(layer) + 1) % kLayerCount); }
Layer previous_layer(Layer layer) {
  return static_cast<Layer>((static_cast<int>(layer) + kLayerCount - 1) % kLayerCount);
}

// A window move: a step of the origin, refused when the origin would go below 0 or
// when a forward move starts at or past its limit. The limits do not depend on the
// map's size, so the window can start beyond the map and beyond MapTable.
struct WindowMove {
  bool KeyFlags::*key;
  int row_step;
  int column_step;
  int forward_limit;
  std::string_view refusal;
};

constexpr std::array<WindowMove, 8> kWindowMoves{{
    {&KeyFlags::f5, 0, -1, 0, "CANNOT GO FURTHER LEFT"},
    {&KeyFlags::f6, 0, 1, 100, "CANNOT GO FURTHER RIGHT"},
    {&KeyFlags::f7, -1, 0, 0, "CANNOT GO FURTHER UP"},
    {&KeyFlags::f8, 1, 0, 100, "CANNOT GO FURTHER DOWN"},
    {&KeyFlags::shift_f5, 0, -screen::kWindowColumns, 0, "CANNOT GO FURTHER LEFT"},
    {&KeyFlags::shift_f6, 0, screen::kWindowColumns, 93, "CANNOT GO FURTHER RIGHT"},
    {&KeyFlags::shift_f7, -screen::kWindowRows, 0, 0, "CANNOT GO FURTHER UP"},
    {&KeyFlags::shift_f8, screen::kWindowRows, 0, 80, "CANNOT GO FURTHER DOWN"},
}};

// PageUp and PageDown page the window like Shift-F7 and Shift-F8.
constexpr std::array<ScreenService::KeyAlias, 2> kPageKeys{{
    {KeyType::page_up, key::kShiftF7},
    {KeyType::page_down, key::kShiftF8},
}};

// The keys of the map window alone: F10 for the terrain colours, Alt+O for the
// overview. No other screen takes them, so no other screen ends an accept on them.
constexpr std::array kWindowKeys{key::kF10, key::kAltO};

// The aliases, the window's own keys and its painter hold for the map window's
// accept only, however it ends.
class WindowKeys {
 public:
  WindowKeys(ScreenService& screen, ScreenService::Painter painter) : screen_(screen) {
    screen_.set_key_aliases(kPageKeys);
    for (int key_number : kWindowKeys) {
      screen_.enable_function_keys(key_number, 1);
    }
    screen_.set_painter(std::move(painter));
  }
  ~WindowKeys() {
    screen_.set_painter({});
    for (int key_number : kWindowKeys) {
      screen_.disable_function_keys(key_number, 1);
    }
    screen_.set_key_aliases({});
  }
  WindowKeys(const WindowKeys&) = delete;
  WindowKeys& operator=(const WindowKeys&) = delete;

 private:
  ScreenService& screen_;
};

// Texts of the terrain colours on line 25.
constexpr std::string_view kColoursOn = "TERRAIN COLOURS ON";
constexpr std::string_view kColoursOff = "TERRAIN COLOURS OFF";
constexpr std::string_view kNoColours = "COLOURS NOT AVAILABLE ON THIS TERMINAL";

// One change of the map: the cells it changed, each as it was and as it became, and
// the layer shown before and after (F11 shows the icons).
struct CellChange {
  int row;
  int column;
  MapCell before;
  MapCell after;
};
struct MapChange {
  std::vector<CellChange> cells;
  Layer layer_before;
  Layer layer_after;
};

class TerrainEditor {
 public:
  TerrainEditor(CommonRecord& record, TerrainState& state)
      : record_(record), state_(state), table_(std::make_unique<MapTable>()) {}

  [[noreturn]] void run();

 private:
  void build_view();
  void store_view();
  void show_and_accept();
  void show_help();
  // F10: the terrain colours on or off, where the terminal shows colours.
  void toggle_colours();
  // Alt+O: the overview, and the window where it was chosen.
  void overview();
  // The window cells' colours: the terrain class of each cell's icon, as typed.
  std::optional<Paint> paint(std::size_t item, std::string_view text, int position) const;
  // Returns the refusal of a save that wrote nothing, or an empty text.
  std::string save();
  void print();
  // Applies the move of the key pressed, or sets its refusal; true when it moved.
  bool move_window(const WindowMove& move);
  const WindowMove* window_move() const;
  void set_message(std::string_view text) { screen_.set_text(screen::kMessage, text); }
  // Stores the window and records each cell it changed as a change of its own.
  void store_and_record();
  // Runs a whole-map command and records what it changed as one change.
  template <typename Command>
  void whole_map(std::string label, Command command);
  void undo();
  void redo();
  // Puts the cells of a change as `before` or `after` holds them, and the window over
  // the cell of a one-cell change.
  void apply(const MapChange& change, bool forward);

  CommonRecord& record_;
  TerrainState& state_;
  std::unique_ptr<MapTable> table_;  // 10,000 cells: kept off the stack
  formats::MapHeader size_;
  MapFileState files_;
  int view_row_ = 0;
  int view_column_ = 0;
  ScreenRecord screen_{screen::kLayout};
  UndoHistory<MapChange> history_;
};

void TerrainEditor::run() {
  load_map(record_, *table_, size_, files_);
  if (files_.read_only) {
    set_message(kFileReadOnly);
  }
  // A save cut short is the news: the files may be half written.
  if (const std::string interrupted =
          interrupted_message(record_.backups, {formats::map_set_file_name(record_.map_number),
                                                formats::map_movement_file_name(record_.map_number)});
      !interrupted.empty()) {
    set_message(interrupted);
  }
  view_row_ = 0;
  view_column_ = 0;
  const EditingKeys editing_keys(record_.screen, {key::kUndo, key::kRedo});
  bool rebuild = true;
  for (;;) {
    if (rebuild) {
      build_view();
    }
    rebuild = true;
    show_and_accept();
    set_message("");
    const LastKey last = record_.screen.last_key();
    if (last.key_class == KeyClass::function && (last.number == key::kF10 || last.number == key::kAltO)) {
      // What was typed stays, in MapTable, as with a window move.
      store_and_record();
      if (last.number == key::kF10) {
        toggle_colours();
      } else {
        overview();
      }
      continue;
    }
    decode_key(record_);
    const KeyFlags& f = record_.key_flags;
    if (f.esc) {
      end_run();
    }
    if (f.f11) {
      // What was typed in this accept is dropped: the map is reset instead.
      whole_map("F11", [&] { reset_map(*table_, size_, state_.current_layer); });
      set_message("MAP RESET");
      continue;
    }
    store_and_record();
    if (f.undo) {
      undo();
      continue;
    }
    if (f.redo) {
      redo();
      continue;
    }
    if (f.f1) {
      show_help();
      rebuild = false;
      continue;
    }
    if (f.f2) {
      const std::string refusal = save();
      set_message(refusal.empty() ? saved_message(record_, "MAP SAVED") : refusal);
      continue;
    }
    if (f.f9) {
      whole_map("F9", [&] { match_defaults(*table_, size_); });
      set_message("MAP RESET");
      continue;
    }
    if (f.f3) {
      return_to_menu();
    }
    if (f.f4) {
      state_.current_layer = next_layer(state_.current_layer);
      continue;
    }
    if (f.shift_f4) {
      state_.current_layer = previous_layer(state_.current_layer);
      continue;
    }
    if (const WindowMove* move = window_move()) {
      rebuild = move_window(*move);
      continue;
    }
    if (f.f12) {
      print();
      rebuild = false;
      continue;
    }
    rebuild = false;  // Enter, and the enabled keys this screen has no use for
  }
}

void TerrainEditor::build_view() {
  const Layer layer = state_.current_layer;
  screen_.set_text(screen::kMapNumber, record_.map_number);
  screen_.set_number(screen::kMaxRow, size_.max_row);
  screen_.set_number(screen::kMaxColumn, size_.max_column);
  screen_.set_text(screen::kType, kLayerLabels[static_cast<std::size_t>(layer)]);
  for (int j = 0; j < screen::kWindowColumns; ++j) {
    screen_.set_text(screen::column_number(j), formats::format_decimal3(view_column_ + j));
  }
  for (int i = 0; i < screen::kWindowRows; ++i) {
    const int row = view_row_ + i;
    screen_.set_text(screen::row_number(i), formats::format_decimal3(row));
    for (int j = 0; j < screen::kWindowColumns; ++j) {
      const int column = view_column_ + j;
      // A window that starts beyond row 79 or column 81 reaches past MapTable:
      // those cells show blank.
      screen_.set_text(screen::cell(i, j),
                       MapTable::holds(row, column) ? table_->at(row, column).text(layer) : "");
    }
  }
}

void TerrainEditor::store_view() {
  const Layer layer = state_.current_layer;
  const auto width = static_cast<std::size_t>(layer_width(layer));
  for (int i = 0; i < screen::kWindowRows; ++i) {
    for (int j = 0; j < screen::kWindowColumns; ++j) {
      const int row = view_row_ + i;
      const int column = view_column_ + j;
      if (!MapTable::holds(row, column)) {
        screen_.set_text(screen::cell(i, j), "");  // typed past the edge of MapTable: dropped
        continue;
      }
      // A two-character layer keeps the first two typed characters.
      const std::string_view typed = screen_.text(screen::cell(i, j)).substr(0, width);
      MapCell& cell = table_->at(row, column);
      if (typed != cell.text(layer)) {
        cell.set_text(layer, typed);
      }
    }
  }
}

void TerrainEditor::store_and_record() {
  std::array<MapCell, static_cast<std::size_t>(screen::kWindowRows) * screen::kWindowColumns> shown{};
  const auto each_cell = [&](auto visit) {
    for (int i = 0; i < screen::kWindowRows; ++i) {
      for (int j = 0; j < screen::kWindowColumns; ++j) {
        const int row = view_row_ + i;
        const int column = view_column_ + j;
        if (MapTable::holds(row, column)) {
          visit(row, column, shown[static_cast<std::size_t>(i * screen::kWindowColumns + j)]);
        }
      }
    }
  };
  each_cell([&](int row, int column, MapCell& before) { before = table_->at(row, column); });
  store_view();
  const Layer layer = state_.current_layer;
  each_cell([&](int row, int column, const MapCell& before) {
    const MapCell& after = table_->at(row, column);
    if (after == before) {
      return;
    }
    const std::string label = "CELL " + std::to_string(row) + "," + std::to_string(column) + " " +
                              std::string(kLayerLabels[static_cast<std::size_t>(layer)]);
    history_.record(label,
                    {.cells = {{row, column, before, after}}, .layer_before = layer, .layer_after = layer});
  });
}

template <typename Command>
void TerrainEditor::whole_map(std::string label, Command command) {
  const auto before = std::make_unique<MapTable>(*table_);
  MapChange change{.cells = {}, .layer_before = state_.current_layer, .layer_after = state_.current_layer};
  command();
  change.layer_after = state_.current_layer;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      if (const MapCell& after = table_->at(row, column); !(after == before->at(row, column))) {
        change.cells.push_back({row, column, before->at(row, column), after});
      }
    }
  }
  history_.record(std::move(label), std::move(change));
}

void TerrainEditor::undo() {
  const auto* entry = history_.undo();
  if (entry == nullptr) {
    set_message(kNothingToUndo);
    return;
  }
  apply(entry->change, false);
  set_message(undone_message(entry->label));
}

void TerrainEditor::redo() {
  const auto* entry = history_.redo();
  if (entry == nullptr) {
    set_message(kNothingToRedo);
    return;
  }
  apply(entry->change, true);
  set_message(redone_message(entry->label));
}

void TerrainEditor::apply(const MapChange& change, bool forward) {
  // The cells come back whole, the numbers they were read from included, so a save
  // after an undo writes the bytes they held before the change, saved or not.
  for (const CellChange& cell : change.cells) {
    table_->at(cell.row, cell.column) = forward ? cell.after : cell.before;
  }
  state_.current_layer = forward ? change.layer_after : change.layer_before;
  if (change.cells.size() != 1) {
    return;
  }
  // A window that no longer shows the cell moves just far enough to show it.
  const auto follow = [](int& origin, int at, int span) {
    if (at < origin) {
      origin = at;
    } else if (at >= origin + span) {
      origin = at - span + 1;
    }
  };
  follow(view_row_, change.cells.front().row, screen::kWindowRows);
  follow(view_column_, change.cells.front().column, screen::kWindowColumns);
}

// The owner and city layers are decimal; the other four take hexadecimal digits only.
Layout window_layout(Layer layer) {
  if (layer == Layer::owner || layer == Layer::city) {
    return screen::kDecimalLayout;
  }
  return screen::kLayout;
}

void TerrainEditor::show_and_accept() {
  const Layout layout = window_layout(state_.current_layer);
  ScreenService::Painter painter;
  if (state_.terrain_colours && record_.screen.shows_colours()) {
    painter = [this](std::size_t item, std::string_view text, int position) {
      return paint(item, text, position);
    };
  }
  const WindowKeys window_keys(record_.screen, std::move(painter));
  record_.screen.display_screen(layout, screen_);
  record_.screen.accept_screen(layout, screen_);
}

std::optional<Paint> TerrainEditor::paint(std::size_t item, std::string_view text, int position) const {
  if (item == screen::kType) {
    // The title says that the colours are on by its layer name on the colour of clear
    // ground, and keeps its text: the screen reads as it does without them.
    return position < screen::kLayout[item].width
               ? std::optional(Paint{screen_colour(formats::TerrainClass::clear), {}})
               : std::nullopt;
  }
  if (item < screen::kHeadItems || item >= screen::kHeadItems + screen::kWindowRows * screen::kLineItems) {
    return std::nullopt;
  }
  const std::size_t at = item - screen::kHeadItems;
  const int i = static_cast<int>(at / screen::kLineItems);
  const int j = static_cast<int>(at % screen::kLineItems) - 1;
  if (j < 0) {
    return std::nullopt;  // the row number
  }
  const int row = view_row_ + i;
  const int column = view_column_ + j;
  if (!MapTable::holds(row, column)) {
    return std::nullopt;
  }
  // In the icons layer the field holds the icon as typed so far; elsewhere the icon
  // is the one in MapTable. The blank cell after the field takes its colour too.
  const std::string_view icon =
      state_.current_layer == Layer::icons ? text : table_->at(row, column).text(Layer::icons);
  return Paint{screen_colour(formats::terrain_class_of_icon(icon)), {}};
}

void TerrainEditor::toggle_colours() {
  if (!record_.screen.shows_colours()) {
    set_message(kNoColours);
    return;
  }
  state_.terrain_colours = !state_.terrain_colours;
  set_message(state_.terrain_colours ? kColoursOn : kColoursOff);
}

void TerrainEditor::overview() {
  if (const std::optional<WindowPlace> place =
          run_overview(record_, *table_, size_, {.row = view_row_, .column = view_column_})) {
    view_row_ = place->row;
    view_column_ = place->column;
  }
}

void TerrainEditor::show_help() {
  const ScreenRecord help(screen::kHelpLayout);
  record_.screen.display_screen(screen::kHelpLayout, help);
  record_.screen.wait_for_any_key();
}

std::string TerrainEditor::save() {
  set_message("SAVING MAP");
  record_.screen.display_screen(screen::kLayout, screen_);
  set_message("");
  std::string refusal = save_map(record_, *table_, size_, files_);
  if (refusal.empty()) {
    show_saved_map(*table_, size_);  // the window is rebuilt from what the files now hold
  }
  return refusal;
}

void TerrainEditor::print() {
  set_message(listing_message(print_map(record_.screen, record_.listing, *table_, size_), "MAP PRINTED"));
}

const WindowMove* TerrainEditor::window_move() const {
  for (const WindowMove& move : kWindowMoves) {
    if (record_.key_flags.*move.key) {
      return &move;
    }
  }
  return nullptr;
}

bool TerrainEditor::move_window(const WindowMove& move) {
  const auto refused = [](int origin, int step, int limit) {
    return step < 0 ? origin + step < 0 : step > 0 && origin >= limit;
  };
  if (refused(view_row_, move.row_step, move.forward_limit) ||
      refused(view_column_, move.column_step, move.forward_limit)) {
    set_message(move.refusal);
    return false;
  }
  view_row_ += move.row_step;
  view_column_ += move.column_step;
  return true;
}

}  // namespace

void terrain_editor(CommonRecord& record, TerrainState& state) {
  show_on_main_menu(record, kReadingMap);
  TerrainEditor editor(record, state);
  editor.run();
}

}  // namespace kord
