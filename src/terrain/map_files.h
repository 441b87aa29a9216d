// The map set file and the map movement file: their names, their layout, and the
// load and save of MapTable through the data-file session.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/common_record.h"
#include "terrain/map_table.h"

namespace kord {

// The map set file: a header, then the names layer; the road, owner, city and icons
// layers are located from the end of the file, whose size is `size` bytes.
namespace map_set {
constexpr std::uint64_t kMaxColumn = 101;  // 16-bit
constexpr std::uint64_t kMaxRow = 103;     // 16-bit
constexpr std::uint64_t kHeaderEnd = 105;
constexpr std::uint64_t kNames = 123;  // 2 bytes a cell
constexpr std::uint64_t road(std::uint64_t size, std::uint64_t cells) { return size - 5 * cells; }
constexpr std::uint64_t owner(std::uint64_t size, std::uint64_t cells) { return size - 4 * cells; }
constexpr std::uint64_t city(std::uint64_t size, std::uint64_t cells) { return size - 3 * cells; }
constexpr std::uint64_t icons(std::uint64_t size, std::uint64_t cells) { return size - 2 * cells; }
// The smallest file that holds all five layers without overlapping.
constexpr std::uint64_t min_size(std::uint64_t cells) { return kNames + 7 * cells; }
}  // namespace map_set

// The map movement file: no header, the moves layer from offset 0, 2 bytes a cell.
namespace map_movement {
constexpr std::uint64_t kMoves = 0;
constexpr std::uint64_t min_size(std::uint64_t cells) { return 2 * cells; }
}  // namespace map_movement

// "MAPnn.SET" and "MAPnn.STM", nn the last two characters of the map number.
std::string map_set_name(std::string_view map_number);
std::string map_movement_name(std::string_view map_number);

// What the terrain editor knows of its two files between the load and each save.
struct MapFileState {
  FileDetails set;         // the map set file as read, or as the last save left it
  FileDetails movement;    // the map movement file, the same way
  bool read_only = false;  // either file could be opened for reading only
};

// Reads both files of the record's map number into `table` and `size`: every row of
// the icons layer from column 0, the other five layers from column 1. A missing,
// unopenable, unclosable or ill-fitting file is refused by its data-file session,
// which goes back to the main menu with the message in message_line.
void load_map(CommonRecord& record, MapTable& table, MapSize& size, MapFileState& files);

// Writes the cells that load_map reads back into both files, in place, one transfer
// per row per layer; no other byte changes. Both files are opened and checked (the
// same files, unchanged since they were read, and both open for writing) before the
// first write to either: a refused save writes nothing and returns the refusal's text
// for the editor's line 25; a save that went returns an empty text. A failed close
// goes back to the main menu.
std::string save_map(CommonRecord& record, const MapTable& table, const MapSize& size, MapFileState& files);

// After a save: every cell that save_map writes takes the number it was written as and
// shows it in its layer's text form, so "7 " typed in the road layer shows as "70".
// Cells that no save writes (column 0 of all layers but icons, cells outside the map)
// keep their text.
void show_saved_map(MapTable& table, const MapSize& size);

}  // namespace kord
