// The map set file (MAPnn.SET) and the map movement file (MAPnn.STM): the one map
// header, the places of the six layers, the whole files decoded and encoded, and the
// refusals of the editors that read them.
//
// Map set file, S its size and N = (max_column + 1) x (max_row + 1) its cells:
//   0    101 bytes   never read by the editors
//   101  word        max_column, unsigned
//   103  word        max_row, unsigned
//   105  18 bytes    never read by the editors
//   123  2 x N       names layer, one word a cell, row by row
//   ...              any bytes up to S - 5 x N: a gap, never read
//   S - 5 x N   N    road layer, one byte a cell
//   S - 4 x N   N    owner layer
//   S - 3 x N   N    city layer
//   S - 2 x N   2 x N icons layer, one word a cell
// Map movement file: the moves layer, one word a cell from offset 0; any bytes after it
// are never read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "formats/fault.h"

namespace kord::formats {

namespace map_set_layout {
constexpr std::size_t kLeading = 0;
constexpr std::size_t kLeadingSize = 101;
constexpr std::size_t kMaxColumn = 101;  // unsigned word
constexpr std::size_t kMaxRow = 103;     // unsigned word
constexpr std::size_t kHeaderRest = 105;
constexpr std::size_t kHeaderRestSize = 18;
constexpr std::size_t kNames = 123;  // 2 bytes a cell
constexpr std::uint64_t road(std::uint64_t size, std::uint64_t cells) { return size - 5 * cells; }
constexpr std::uint64_t owner(std::uint64_t size, std::uint64_t cells) { return size - 4 * cells; }
constexpr std::uint64_t city(std::uint64_t size, std::uint64_t cells) { return size - 3 * cells; }
constexpr std::uint64_t icons(std::uint64_t size, std::uint64_t cells) { return size - 2 * cells; }
// The smallest file that holds all five layers without overlapping.
constexpr std::uint64_t min_size(std::uint64_t cells) { return kNames + 7 * cells; }
// The editor's map table holds at most 100 rows by 100 columns.
constexpr std::uint64_t kMaxSide = 100;
}  // namespace map_set_layout

namespace map_movement_layout {
constexpr std::uint64_t kMoves = 0;  // 2 bytes a cell
constexpr std::uint64_t min_size(std::uint64_t cells) { return 2 * cells; }
}  // namespace map_movement_layout

// The map size words at offset 101 of the map set file, as the scenario and troop
// editors read them: 4 bytes, max_column then max_row.
namespace map_header_layout {
constexpr std::uint64_t kOffset = map_set_layout::kMaxColumn;
constexpr std::size_t kSize = 4;
constexpr std::size_t kMaxColumn = 0;  // within the 4 bytes
constexpr std::size_t kMaxRow = 2;
constexpr std::uint64_t kEnd = kOffset + kSize;  // 105: a file must reach this far
}  // namespace map_header_layout

// The map header: the highest column and row index, both unsigned. The scenario and
// troop screens show max_row after "X:" and max_column after "Y:".
struct MapHeader {
  std::uint16_t max_column = 0;
  std::uint16_t max_row = 0;

  std::uint64_t width() const { return max_column + std::uint64_t{1}; }
  std::uint64_t height() const { return max_row + std::uint64_t{1}; }
  std::uint64_t cells() const { return width() * height(); }
  // Cell (row, column) as an element of a layer stored row by row.
  std::size_t index(std::uint64_t row, std::uint64_t column) const {
    return static_cast<std::size_t>(row * width() + column);
  }
  friend bool operator==(const MapHeader&, const MapHeader&) = default;
};

MapHeader decode_map_header(std::span<const std::uint8_t, map_header_layout::kSize> size_words);
void encode_map_header(const MapHeader& header, std::span<std::uint8_t, map_header_layout::kSize> size_words);

// The six layers, in the order they lie in the files.
enum class MapLayer : unsigned char { names, road, owner, city, icons, moves };
inline constexpr std::array kMapLayers{MapLayer::names, MapLayer::road,  MapLayer::owner,
                                       MapLayer::city,  MapLayer::icons, MapLayer::moves};

// "names", "road", "owner", "city", "icons", "moves".
std::string_view layer_name(MapLayer layer);

// Where a layer lies: the offset of cell (0, 0) in its file (the map set file of
// `file_size` bytes, or the map movement file for moves) and its bytes a cell.
struct LayerPlace {
  std::uint64_t start;
  std::uint32_t cell_bytes;
};
LayerPlace layer_place(MapLayer layer, std::uint64_t file_size, const MapHeader& header);

// The first column the terrain editor reads and writes: 0 for icons, 1 for the others,
// whose column 0 it never touches.
int first_edited_column(MapLayer layer);

// The highest value the layer's text form shows: three hexadecimal characters (4095)
// for names, icons and moves, two decimal digits (99) for owner and city, two
// hexadecimal characters (255) for road.
unsigned highest_shown(MapLayer layer);

// True when the layer's text form shows `value` exactly: 0 to highest_shown.
bool layer_value_shown(MapLayer layer, unsigned value);

// The whole map set file. Every byte has its place, so encoding a decoded file gives
// it back byte for byte.
struct MapSet {
  std::array<std::uint8_t, map_set_layout::kLeadingSize> leading{};         // bytes 0-100
  MapHeader header;                                                         // words at 101, 103
  std::array<std::uint8_t, map_set_layout::kHeaderRestSize> header_rest{};  // bytes 105-122
  std::vector<std::uint16_t> names;                                         // N, row by row
  std::vector<std::uint8_t> gap;  // between the names and the road layer
  std::vector<std::uint8_t> road;
  std::vector<std::uint8_t> owner;
  std::vector<std::uint8_t> city;
  std::vector<std::uint16_t> icons;

  // The size of the file these parts make.
  std::uint64_t size() const;
  // The value of cell `index` of one of the five layers of this file (not moves).
  unsigned value(MapLayer layer, std::size_t index) const;
  friend bool operator==(const MapSet&, const MapSet&) = default;
};

// True when every layer has header.cells() values.
bool consistent(const MapSet& map);

// The map set file's parts; nullopt when the layers cannot be placed (the file is
// shorter than its header or than 123 + 7 x N). A map larger than 100 x 100 decodes:
// its layers are in place, though the terrain editor refuses it.
std::optional<MapSet> decode_map_set(std::span<const std::uint8_t> file);

// Writes every part into `file`, which must be map.size() bytes; false, with nothing
// written, when it is not or the map is not consistent.
bool encode_map_set(const MapSet& map, std::span<std::uint8_t> file);
// The file the parts make; nullopt when the map is not consistent.
std::optional<std::vector<std::uint8_t>> encode_map_set(const MapSet& map);

// The whole map movement file of a map with the given header.
struct MapMovement {
  std::vector<std::uint16_t> moves;  // N, row by row
  std::vector<std::uint8_t> rest;    // the bytes after the moves layer, never read

  std::uint64_t size() const { return 2 * static_cast<std::uint64_t>(moves.size()) + rest.size(); }
  friend bool operator==(const MapMovement&, const MapMovement&) = default;
};

// nullopt when the file is shorter than 2 x N bytes.
std::optional<MapMovement> decode_map_movement(std::span<const std::uint8_t> file, const MapHeader& header);
// As encode_map_set: `file` must be movement.size() bytes and moves hold header.cells().
bool encode_map_movement(const MapMovement& movement, const MapHeader& header, std::span<std::uint8_t> file);
std::optional<std::vector<std::uint8_t>> encode_map_movement(const MapMovement& movement,
                                                             const MapHeader& header);

// Why an editor refuses a map set or map movement file.
enum class MapFaultKind : unsigned char {
  map_set_header_short,  // terrain editor: shorter than the header (105 bytes)
  map_too_large,         // terrain editor: max_column or max_row above 99
  map_set_too_short,     // terrain editor: shorter than 123 + 7 x N
  movement_too_short,    // terrain editor: map movement file shorter than 2 x N
  size_words_short,      // scenario and troop editors: no size words at 101 to 104
};

struct MapFault {
  MapFaultKind kind;
  std::uint64_t file_size = 0;
  MapHeader header;          // as read; zero when the file has no header
  std::uint64_t needed = 0;  // the size the file would need; 0 for map_too_large
  friend bool operator==(const MapFault&, const MapFault&) = default;
};

// "MAP FILE DOES NOT FIT ITS SIZE", "MAP IS LARGER THAN 100 X 100", "MOVEMENT FILE DOES
// NOT FIT THE MAP", "MAP SET FILE IS TOO SHORT FOR ITS SIZE VALUES".
std::string_view message(MapFaultKind kind);
std::string_view kind_name(MapFaultKind kind);
// The kind, message, numbers (file_size, needed, width, height) and a line such as
// "12,000 bytes, a 45 x 40 map needs at least 12,723".
FaultReport report(const MapFault& fault);

// The terrain editor's checks, in its order: the header, then the map's size, then the
// layers. The first form needs only the file's size and header; the second takes the
// whole file.
std::optional<MapFault> check_map_set_header(std::uint64_t file_size);
std::optional<MapFault> check_map_set(std::uint64_t file_size, const MapHeader& header);
std::optional<MapFault> check_map_set(std::span<const std::uint8_t> file);
std::optional<MapFault> check_map_movement(std::uint64_t file_size, const MapHeader& header);

// The scenario and troop editors' check of the map set file: only its size words.
std::optional<MapFault> check_map_size_words(std::uint64_t file_size);

// The map header of a whole map set file; nullopt when it is shorter than 105 bytes.
std::optional<MapHeader> map_header_of(std::span<const std::uint8_t> file);

}  // namespace kord::formats
