// Decoding, encoding and checking the map set and map movement files.
#include "formats/map_set.h"

#include <string>

#include "formats/layout_bytes.h"
#include "formats/number_text.h"
#include "platform/files/little_endian.h"

namespace kord::formats {
namespace {

using detail::bytes_at;
using detail::put_bytes;
using detail::put_words;
using detail::words_at;
namespace ml = map_set_layout;

// Used inside longer sentences, hence the article: "a 100 x 100 map".
std::string size_of_map(const MapHeader& header) {
  return "a " + with_thousands(static_cast<long long>(header.width())) + " x " +
         with_thousands(static_cast<long long>(header.height())) + " map";
}

std::string bytes_text(std::uint64_t size) { return with_thousands(static_cast<long long>(size)) + " bytes"; }

}  // namespace

MapHeader decode_map_header(std::span<const std::uint8_t, map_header_layout::kSize> size_words) {
  // The two words hold the highest column and the highest row, not counts; code that needs counts
  // asks the header for width(), height() or cells().
  return {.max_column = get_le16(size_words, map_header_layout::kMaxColumn),
          .max_row = get_le16(size_words, map_header_layout::kMaxRow)};
}

void encode_map_header(const MapHeader& header,
                       std::span<std::uint8_t, map_header_layout::kSize> size_words) {
  put_le16(size_words, map_header_layout::kMaxColumn, header.max_column);
  put_le16(size_words, map_header_layout::kMaxRow, header.max_row);
}

std::string_view layer_name(MapLayer layer) {
  switch (layer) {
    case MapLayer::names:
      return "names";
    case MapLayer::road:
      return "road";
    case MapLayer::owner:
      return "owner";
    case MapLayer::city:
      return "city";
    case MapLayer::icons:
      return "icons";
    case MapLayer::moves:
      return "moves";
  }
  return "";
}

// Gives the layer's offset and the bytes per cell. Road, owner, city and icons depend on the
// file's size as well as on the cell count, so `file_size` must be that of the map set file. The
// moves offset is a place in the map movement file instead.
LayerPlace layer_place(MapLayer layer, std::uint64_t file_size, const MapHeader& header) {
  const std::uint64_t cells = header.cells();
  switch (layer) {
    case MapLayer::names:
      return {ml::kNames, 2};
    case MapLayer::road:
      return {ml::road(file_size, cells), 1};
    case MapLayer::owner:
      return {ml::owner(file_size, cells), 1};
    case MapLayer::city:
      return {ml::city(file_size, cells), 1};
    case MapLayer::icons:
      return {ml::icons(file_size, cells), 2};
    case MapLayer::moves:
      return {map_movement_layout::kMoves, 2};
  }
  return {0, 1};
}

// Icons are edited from column 0, the other layers from column 1.
int first_edited_column(MapLayer layer) { return layer == MapLayer::icons ? 0 : 1; }

unsigned highest_shown(MapLayer layer) {
  switch (layer) {
    case MapLayer::names:
    case MapLayer::icons:
    case MapLayer::moves:
      return static_cast<unsigned>(kHex3Max);
    case MapLayer::owner:
    case MapLayer::city:
      return 99;
    case MapLayer::road:
      return 0xFF;
  }
  return 0;
}

bool layer_value_shown(MapLayer layer, unsigned value) { return value <= highest_shown(layer); }

// kNames, the offset of the first layer, stands for all the bytes ahead of it. Each cell adds 7
// bytes: two words and three single bytes. For 100 x 100 cells that is 70,000, so a file of 70,123
// bytes has 123 left for the start and the gap.
std::uint64_t MapSet::size() const {
  return ml::kNames + 2 * names.size() + gap.size() + road.size() + owner.size() + city.size() +
         2 * icons.size();
}

// The index is not checked and must be below the layer's length. Moves are not held in a MapSet
// and give 0.
unsigned MapSet::value(MapLayer layer, std::size_t index) const {
  switch (layer) {
    case MapLayer::names:
      return names[index];
    case MapLayer::road:
      return road[index];
    case MapLayer::owner:
      return owner[index];
    case MapLayer::city:
      return city[index];
    case MapLayer::icons:
      return icons[index];
    case MapLayer::moves:
      break;  // the map movement file's
  }
  return 0;
}

// The gap is left out because its length does not depend on the cell count.
bool consistent(const MapSet& map) {
  const std::uint64_t cells = map.header.cells();
  return map.names.size() == cells && map.road.size() == cells && map.owner.size() == cells &&
         map.city.size() == cells && map.icons.size() == cells;
}

// Needs only the size words, so it also gives a header for a file too short to hold its layers.
// The length is tested first because subspan requires the range to lie inside the file.
std::optional<MapHeader> map_header_of(std::span<const std::uint8_t> file) {
  if (file.size() < map_header_layout::kEnd) {
    return std::nullopt;
  }
  return decode_map_header(file.subspan<map_header_layout::kOffset, map_header_layout::kSize>());
}

// The size test has to precede the copies, since bytes_at and words_at do not check their ranges.
// The limit on the map's sides is not applied here; check_map_set does that.
std::optional<MapSet> decode_map_set(std::span<const std::uint8_t> file) {
  const std::optional<MapHeader> header = map_header_of(file);
  if (!header || file.size() < ml::min_size(header->cells())) {
    return std::nullopt;
  }
  const std::uint64_t size = file.size();
  const std::uint64_t cells = header->cells();
  const std::uint64_t names_end = ml::kNames + 2 * cells;
  MapSet map;
  std::copy_n(file.begin() + ml::kLeading, ml::kLeadingSize, map.leading.begin());
  map.header = *header;
  std::copy_n(file.begin() + ml::kHeaderRest, ml::kHeaderRestSize, map.header_rest.begin());
  map.names = words_at(file, ml::kNames, cells);
  // The bytes between the names and the road layer are kept as they are, so that encoding can put
  // them back. The subtraction is unsigned and relies on the minimum size tested above.
  map.gap = bytes_at(file, names_end, ml::road(size, cells) - names_end);
  map.road = bytes_at(file, ml::road(size, cells), cells);
  map.owner = bytes_at(file, ml::owner(size, cells), cells);
  map.city = bytes_at(file, ml::city(size, cells), cells);
  map.icons = words_at(file, ml::icons(size, cells), cells);
  return map;
}

// Both conditions are tested before the first byte is written, so a false return leaves `file`
// untouched. The size must match exactly because the later layers are placed by it: with another
// size they would no longer line up with the end of the gap.
bool encode_map_set(const MapSet& map, std::span<std::uint8_t> file) {
  if (!consistent(map) || file.size() != map.size()) {
    return false;
  }
  const std::uint64_t size = file.size();
  const std::uint64_t cells = map.header.cells();
  const std::uint64_t names_end = ml::kNames + 2 * cells;
  put_bytes(file, ml::kLeading, map.leading);
  encode_map_header(map.header, file.subspan<map_header_layout::kOffset, map_header_layout::kSize>());
  put_bytes(file, ml::kHeaderRest, map.header_rest);
  put_words(file, ml::kNames, map.names);
  put_bytes(file, names_end, map.gap);
  put_bytes(file, ml::road(size, cells), map.road);
  put_bytes(file, ml::owner(size, cells), map.owner);
  put_bytes(file, ml::city(size, cells), map.city);
  put_words(file, ml::icons(size, cells), map.icons);
  return true;
}

std::optional<std::vector<std::uint8_t>> encode_map_set(const MapSet& map) {
  if (!consistent(map)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> file(static_cast<std::size_t>(map.size()));
  // The result can be ignored: the map was found consistent above and the buffer has exactly the
  // size that the other overload asks for.
  encode_map_set(map, file);
  return file;
}

// The cell count comes from the map set's header, so that file has to be decoded first.
std::optional<MapMovement> decode_map_movement(std::span<const std::uint8_t> file, const MapHeader& header) {
  const std::uint64_t cells = header.cells();
  if (file.size() < map_movement_layout::min_size(cells)) {
    return std::nullopt;
  }
  MapMovement movement;
  movement.moves = words_at(file, map_movement_layout::kMoves, cells);
  // Whatever follows the moves is kept for encoding. For a 100 x 100 map the moves take 20,000
  // bytes and the rest starts there; it is empty when the file ends with them.
  movement.rest = bytes_at(file, 2 * cells, file.size() - 2 * cells);
  return movement;
}

// A wrong count of moves or a wrong buffer size returns false before anything is written.
bool encode_map_movement(const MapMovement& movement, const MapHeader& header, std::span<std::uint8_t> file) {
  if (movement.moves.size() != header.cells() || file.size() != movement.size()) {
    return false;
  }
  put_words(file, map_movement_layout::kMoves, movement.moves);
  put_bytes(file, 2 * movement.moves.size(), movement.rest);
  return true;
}

std::optional<std::vector<std::uint8_t>> encode_map_movement(const MapMovement& movement,
                                                             const MapHeader& header) {
  if (movement.moves.size() != header.cells()) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> file(static_cast<std::size_t>(movement.size()));
  // The count was checked above and the buffer is sized from the movement itself, so this call
  // meets both conditions.
  encode_map_movement(movement, header, file);
  return file;
}

// Two kinds share the first text, so the message alone does not tell a short header from short
// layers; kind_name does.
std::string_view message(MapFaultKind kind) {
  switch (kind) {
    case MapFaultKind::map_set_header_short:
    case MapFaultKind::map_set_too_short:
      return "MAP FILE DOES NOT FIT ITS SIZE";
    case MapFaultKind::map_too_large:
      return "MAP IS LARGER THAN 100 X 100";
    case MapFaultKind::movement_too_short:
      return "MOVEMENT FILE DOES NOT FIT THE MAP";
    case MapFaultKind::size_words_short:
      return "MAP SET FILE IS TOO SHORT FOR ITS SIZE VALUES";
  }
  return "";
}

std::string_view kind_name(MapFaultKind kind) {
  switch (kind) {
    case MapFaultKind::map_set_header_short:
      return "map_set_header_short";
    case MapFaultKind::map_too_large:
      return "map_too_large";
    case MapFaultKind::map_set_too_short:
      return "map_set_too_short";
    case MapFaultKind::movement_too_short:
      return "movement_too_short";
    case MapFaultKind::size_words_short:
      return "size_words_short";
  }
  return "";
}

// The fault's numbers appear twice, in the sentence of `details` and as named values in `numbers`;
// a new kind needs a case in the switch below, or both stay empty.
FaultReport report(const MapFault& fault) {
  FaultReport r{.kind = kind_name(fault.kind), .message = message(fault.kind), .details = {}, .numbers = {}};
  const auto file_size = static_cast<std::int64_t>(fault.file_size);
  const auto needed = static_cast<std::int64_t>(fault.needed);
  const auto width = static_cast<std::int64_t>(fault.header.width());
  const auto height = static_cast<std::int64_t>(fault.header.height());
  switch (fault.kind) {
    case MapFaultKind::map_set_header_short:
    case MapFaultKind::size_words_short:
      // The header of these kinds is a default one, not read from a file, so width and height are
      // left out.
      r.details =
          bytes_text(fault.file_size) + ", the map size words need at least " + with_thousands(needed);
      r.numbers = {{"file_size", file_size}, {"needed", needed}};
      break;
    case MapFaultKind::map_too_large:
      // This kind carries 0 in `needed`, so no needed size is reported.
      r.details = size_of_map(fault.header) + ", the editor holds at most 100 x 100";
      r.numbers = {{"file_size", file_size}, {"width", width}, {"height", height}};
      break;
    case MapFaultKind::map_set_too_short:
    case MapFaultKind::movement_too_short:
      r.details = bytes_text(fault.file_size) + ", " + size_of_map(fault.header) + " needs at least " +
                  with_thousands(needed);
      r.numbers = {{"file_size", file_size}, {"needed", needed}, {"width", width}, {"height", height}};
      break;
  }
  return r;
}

// Tests the length alone, so it can run before any byte of the file is read.
std::optional<MapFault> check_map_set_header(std::uint64_t file_size) {
  if (file_size < map_header_layout::kEnd) {
    return MapFault{.kind = MapFaultKind::map_set_header_short,
                    .file_size = file_size,
                    .header = {},
                    .needed = map_header_layout::kEnd};
  }
  return std::nullopt;
}

std::optional<MapFault> check_map_set(std::uint64_t file_size, const MapHeader& header) {
  // The sides are tested before the length, so a map of 101 x 100 is reported as too large even
  // when its file is also too short. The minimum size is then worked out only for sides within the
  // limit.
  if (header.width() > ml::kMaxSide || header.height() > ml::kMaxSide) {
    return MapFault{
        .kind = MapFaultKind::map_too_large, .file_size = file_size, .header = header, .needed = 0};
  }
  if (const std::uint64_t needed = ml::min_size(header.cells()); file_size < needed) {
    return MapFault{
        .kind = MapFaultKind::map_set_too_short, .file_size = file_size, .header = header, .needed = needed};
  }
  return std::nullopt;
}

std::optional<MapFault> check_map_set(std::span<const std::uint8_t> file) {
  if (auto fault = check_map_set_header(file.size())) {
    return fault;
  }
  // map_header_of needs the same minimum length that was just checked, so its result holds a value
  // here.
  return check_map_set(file.size(), *map_header_of(file));
}

// Only a file that is too short is a fault: a longer one passes, and its extra bytes become the
// movement's rest. The sides of the map are not tested here.
std::optional<MapFault> check_map_movement(std::uint64_t file_size, const MapHeader& header) {
  if (const std::uint64_t needed = map_movement_layout::min_size(header.cells()); file_size < needed) {
    return MapFault{
        .kind = MapFaultKind::movement_too_short, .file_size = file_size, .header = header, .needed = needed};
  }
  return std::nullopt;
}

// The bound is that of check_map_set_header; only the kind differs, and with it the message, which
// speaks of the size values instead of the map.
std::optional<MapFault> check_map_size_words(std::uint64_t file_size) {
  if (file_size < map_header_layout::kEnd) {
    return MapFault{.kind = MapFaultKind::size_words_short,
                    .file_size = file_size,
                    .header = {},
                    .needed = map_header_layout::kEnd};
  }
  return std::nullopt;
}

}  // namespace kord::formats
