// The map files' parts of a document, layer by layer and row by row.
#include "commands/map_document.h"

#include <array>
#include <limits>
#include <string>

#include "commands/byte_text.h"
#include "platform/files/little_endian.h"

namespace kord::commands {
namespace {

using formats::MapHeader;

// The members that the readers check for, under the names the writers below use. The array sizes
// are written out: one larger than its list of names would leave empty names at the end.
constexpr std::array<std::string_view, 11> kMapSetMembers{"max_column", "max_row", "leading", "header_rest",
                                                          "column_0",   "names",   "gap",     "road",
                                                          "owner",      "city",    "icons"};
// The icons are not here, because their rows start at column 0 and hold it themselves.
constexpr std::array<std::string_view, 4> kColumn0Members{"names", "road", "owner", "city"};
constexpr std::array<std::string_view, 3> kMovementMembers{"column_0", "moves", "rest"};

// Where a layer's size comes from, for the messages: "max_row + 1" and so on.
struct SizeNames {
  std::string rows;
  // Names the width without column 0. read_layer adds " + 1" for a layer whose rows include it, so
  // a wrong row of icons is reported against "max_column + 1".
  std::string columns;
};

// The rows of a layer stored row by row, from `first_column` to max_column each.
template <typename Value>
Json layer_rows(const std::vector<Value>& layer, const MapHeader& header, std::uint64_t first_column) {
  Json rows = Json::array();
  // The counters are wider than 16 bits because a map can have 65,536 rows or columns, a count
  // that a 16-bit counter cannot reach.
  for (std::uint64_t row = 0; row < header.height(); ++row) {
    Json values = Json::array();
    // With max_column 3, a row has 3 values when it starts at column 1 and 4 when it starts at
    // column 0.
    for (std::uint64_t column = first_column; column < header.width(); ++column) {
      values.push_back(layer[header.index(row, column)]);
    }
    rows.push_back(std::move(values));
  }
  return rows;
}

// Column 0 of a layer as the file holds it: a byte a cell, or a word a cell low byte
// first, row after row.
template <typename Value>
std::string column_0_text(const std::vector<Value>& layer, const MapHeader& header) {
  std::vector<std::uint8_t> bytes;
  for (std::uint64_t row = 0; row < header.height(); ++row) {
    const Value value = layer[header.index(row, 0)];
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    // Only word layers get a high byte: 0x1234 is stored as 34, then 12. Without the test a byte
    // layer would get a zero after each cell, and read_column_0 would find twice the length it
    // asks for.
    if constexpr (sizeof(Value) == 2) {
      bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
  }
  return hex_text(bytes);
}

template <typename Value>
bool read_column_0(const DocumentValue& column_0, std::string_view name, const MapHeader& header,
                   std::vector<Value>& layer) {
  const std::optional<DocumentValue> member = column_0.member(name);
  const std::optional<std::vector<std::uint8_t>> bytes =
      member ? member->hex(static_cast<std::size_t>(header.height() * sizeof(Value))) : std::nullopt;
  if (!bytes) {
    return false;
  }
  for (std::uint64_t row = 0; row < header.height(); ++row) {
    Value value = (*bytes)[static_cast<std::size_t>(row * sizeof(Value))];
    if constexpr (sizeof(Value) == 2) {
      value = get_le16(*bytes, static_cast<std::size_t>(2 * row));
    }
    layer[header.index(row, 0)] = value;
  }
  return true;
}

// Columns `first_column` to max_column of every row of a layer; `layer` holds the cells.
template <typename Value>
bool read_layer(const DocumentValue& part, std::string_view name, const MapHeader& header,
                std::uint64_t first_column, const SizeNames& size, std::vector<Value>& layer) {
  const std::optional<DocumentValue> rows = part.member(name);
  const std::optional<std::size_t> row_count = rows ? rows->array_size() : std::nullopt;
  if (!row_count) {
    return false;
  }
  if (*row_count != header.height()) {
    return rows->fail(counted(*row_count, "row", "rows") + ", not " + std::to_string(header.height()) + " (" +
                      size.rows + ")");
  }
  const std::uint64_t width = header.width() - first_column;
  for (std::size_t row = 0; row < *row_count; ++row) {
    const DocumentValue values = rows->element(row);
    const std::optional<std::size_t> count = values.array_size();
    if (!count) {
      return false;
    }
    if (*count != width) {
      return values.fail(counted(*count, "value", "values") + ", not " + std::to_string(width) + " (" +
                         size.columns + (first_column == 0 ? " + 1" : "") + ")");
    }
    for (std::size_t i = 0; i < *count; ++i) {
      const std::optional<std::int64_t> value =
          values.element(i).integer(0, std::numeric_limits<Value>::max());
      if (!value) {
        return false;
      }
      layer[header.index(row, first_column + i)] = static_cast<Value>(*value);
    }
  }
  return true;
}

// The range is checked before the cast, so 65536 is refused and does not turn into 0.
std::optional<std::uint16_t> read_word(const DocumentValue& part, std::string_view name) {
  const std::optional<DocumentValue> member = part.member(name);
  const std::optional<std::int64_t> value = member ? member->integer(0, 0xFFFF) : std::nullopt;
  if (!value) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(*value);
}

// The length asked for is the size of the array, which the compiler takes from `out`. On a mistake
// `out` is left as it was.
template <std::size_t size>
bool read_fixed_bytes(const DocumentValue& part, std::string_view name, std::array<std::uint8_t, size>& out) {
  const std::optional<DocumentValue> member = part.member(name);
  const std::optional<std::vector<std::uint8_t>> bytes = member ? member->hex(size) : std::nullopt;
  if (!bytes) {
    return false;
  }
  std::copy(bytes->begin(), bytes->end(), out.begin());
  return true;
}

// Sets no length: gap and rest are taken as long as the document gives them.
std::optional<std::vector<std::uint8_t>> read_bytes(const DocumentValue& part, std::string_view name) {
  const std::optional<DocumentValue> member = part.member(name);
  return member ? member->hex() : std::nullopt;
}

// The size of a map movement file's map from its own rows: as many rows as it has,
// and the columns of its first row and column 0.
std::optional<MapHeader> header_of_moves(const DocumentValue& part) {
  const std::optional<DocumentValue> rows = part.member("moves");
  const std::optional<std::size_t> count = rows ? rows->array_size() : std::nullopt;
  if (!count) {
    return std::nullopt;
  }
  // max_row is a 16-bit word holding the number of rows less one. No rows would make that
  // subtraction wrap round, and 65,537 rows would not fit.
  if (*count == 0 || *count > 0x10000) {
    rows->fail(counted(*count, "row", "rows") + ": a map has 1 to 65,536");
    return std::nullopt;
  }
  const std::optional<std::size_t> columns = rows->element(0).array_size();
  if (!columns) {
    return std::nullopt;
  }
  // The values of a row leave out column 0, so their number is max_column itself and has to fit 16
  // bits.
  if (*columns >= 0x10000) {
    rows->element(0).fail(counted(*columns, "value", "values") + ": a row has at most 65,535");
    return std::nullopt;
  }
  // Three rows with 5 values in the first give max_column 5 and max_row 2, a map 6 cells wide.
  // Only the first row is measured here; read_layer holds the others to it.
  return MapHeader{.max_column = static_cast<std::uint16_t>(*columns),
                   .max_row = static_cast<std::uint16_t>(*count - 1)};
}

}  // namespace

// The four layers other than icons are split: column 0 as hexadecimal text, the rest as rows from
// column 1. read_map_set_part joins them again.
Json map_set_part(const formats::MapSet& map) {
  const MapHeader& header = map.header;
  return Json{
      {"max_column", header.max_column},
      {"max_row", header.max_row},
      {"leading", hex_text(map.leading)},
      {"header_rest", hex_text(map.header_rest)},
      {"column_0",
       {{"names", column_0_text(map.names, header)},
        {"road", column_0_text(map.road, header)},
        {"owner", column_0_text(map.owner, header)},
        {"city", column_0_text(map.city, header)}}},
      {"names", layer_rows(map.names, header, 1)},
      {"gap", hex_text(map.gap)},
      {"road", layer_rows(map.road, header, 1)},
      {"owner", layer_rows(map.owner, header, 1)},
      {"city", layer_rows(map.city, header, 1)},
      {"icons", layer_rows(map.icons, header, 0)},
  };
}

std::optional<formats::MapSet> read_map_set_part(const DocumentValue& part) {
  if (!part.object_of(kMapSetMembers, "a map set file")) {
    return std::nullopt;
  }
  formats::MapSet map;
  const std::optional<std::uint16_t> max_column = read_word(part, "max_column");
  const std::optional<std::uint16_t> max_row = max_column ? read_word(part, "max_row") : std::nullopt;
  if (!max_row || !read_fixed_bytes(part, "leading", map.leading) ||
      !read_fixed_bytes(part, "header_rest", map.header_rest)) {
    return std::nullopt;
  }
  map.header = {.max_column = *max_column, .max_row = *max_row};
  const MapHeader& header = map.header;
  const auto cells = static_cast<std::size_t>(header.cells());
  const SizeNames size{.rows = "max_row + 1", .columns = "max_column"};
  const std::optional<DocumentValue> column_0 = part.member("column_0");
  if (!column_0 || !column_0->object_of(kColumn0Members, "column 0 of the map set file")) {
    return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> gap;
  map.names.resize(cells);
  map.road.resize(cells);
  map.owner.resize(cells);
  map.city.resize(cells);
  map.icons.resize(cells);
  if (!read_column_0(*column_0, "names", header, map.names) ||
      !read_column_0(*column_0, "road", header, map.road) ||
      !read_column_0(*column_0, "owner", header, map.owner) ||
      !read_column_0(*column_0, "city", header, map.city) ||
      !read_layer(part, "names", header, 1, size, map.names) || !(gap = read_bytes(part, "gap")) ||
      !read_layer(part, "road", header, 1, size, map.road) ||
      !read_layer(part, "owner", header, 1, size, map.owner) ||
      !read_layer(part, "city", header, 1, size, map.city) ||
      !read_layer(part, "icons", header, 0, size, map.icons)) {
    return std::nullopt;
  }
  map.gap = std::move(*gap);
  return map;
}

// The size comes from the caller's header, so `moves` must hold a cell for each index that header
// gives.
Json map_movement_part(const formats::MapMovement& movement, const MapHeader& header) {
  return Json{
      {"column_0", column_0_text(movement.moves, header)},
      {"moves", layer_rows(movement.moves, header, 1)},
      {"rest", hex_text(movement.rest)},
  };
}

std::optional<std::vector<std::uint8_t>> read_map_movement_part(const DocumentValue& part,
                                                                const std::optional<MapHeader>& map_header) {
  if (!part.object_of(kMovementMembers, "a map movement file")) {
    return std::nullopt;
  }
  const std::optional<MapHeader> header = map_header ? map_header : header_of_moves(part);
  if (!header) {
    return std::nullopt;
  }
  const SizeNames size = map_header
                             ? SizeNames{.rows = "map_set.max_row + 1", .columns = "map_set.max_column"}
                             : SizeNames{.rows = "the rows of moves", .columns = "as in moves[0]"};
  formats::MapMovement movement;
  movement.moves.resize(static_cast<std::size_t>(header->cells()));
  // column_0 is a member of its own here: a hexadecimal string, not an object.
  std::optional<std::vector<std::uint8_t>> rest;
  const std::optional<DocumentValue> column_0 = part.member("column_0");
  const std::optional<std::vector<std::uint8_t>> column_bytes =
      column_0 ? column_0->hex(static_cast<std::size_t>(2 * header->height())) : std::nullopt;
  if (!column_bytes || !read_layer(part, "moves", *header, 1, size, movement.moves) ||
      !(rest = read_bytes(part, "rest"))) {
    return std::nullopt;
  }
  for (std::uint64_t row = 0; row < header->height(); ++row) {
    movement.moves[header->index(row, 0)] = get_le16(*column_bytes, static_cast<std::size_t>(2 * row));
  }
  movement.rest = std::move(*rest);
  return formats::encode_map_movement(movement, *header);
}

}  // namespace kord::commands
