// The map files' parts of a document, layer by layer and row by row.
#include "commands/document_map.h"

#include <array>
#include <limits>
#include <string>

#include "commands/document_bytes.h"
#include "formats/number_text.h"
#include "platform/files/little_endian.h"

namespace kord::commands {
namespace {

using formats::MapHeader;

constexpr std::array<std::string_view, 10> kMapSetMembers{
    "max_column", "max_row", "leading", "header_rest", "names", "gap", "road", "owner", "city", "icons"};
constexpr std::array<std::string_view, 2> kMovementMembers{"moves", "rest"};
// The members of a map part of the first documents, with column 0 apart.
constexpr std::array<std::string_view, 11> kMapSetMembers1{"max_column", "max_row", "leading", "header_rest",
                                                           "column_0",   "names",   "gap",     "road",
                                                           "owner",      "city",    "icons"};
constexpr std::array<std::string_view, 4> kColumn0Members{"names", "road", "owner", "city"};
constexpr std::array<std::string_view, 3> kMovementMembers1{"column_0", "moves", "rest"};

// Where a layer's size comes from, for the messages: "max_row + 1" rows of
// "max_column + 1" values, and so on.
struct SizeNames {
  std::string rows;
  std::string columns;
};

// The rows of a layer stored row by row, columns 0 to max_column each.
template <typename Value>
Json layer_rows(const std::vector<Value>& layer, const MapHeader& header) {
  Json rows = Json::array();
  for (std::uint64_t row = 0; row < header.height(); ++row) {
    Json values = Json::array();
    for (std::uint64_t column = 0; column < header.width(); ++column) {
      values.push_back(layer[header.index(row, column)]);
    }
    rows.push_back(std::move(values));
  }
  return rows;
}

// Column 0 of a layer from its hexadecimal text: H cells.
template <typename Value>
std::optional<std::vector<Value>> read_column_0(const DocumentValue& column_0, const MapHeader& header) {
  const std::optional<std::vector<std::uint8_t>> bytes =
      column_0.hex(static_cast<std::size_t>(header.height() * sizeof(Value)));
  if (!bytes) {
    return std::nullopt;
  }
  std::vector<Value> cells(static_cast<std::size_t>(header.height()));
  for (std::size_t row = 0; row < cells.size(); ++row) {
    cells[row] = sizeof(Value) == 2 ? static_cast<Value>(get_le16(*bytes, 2 * row)) : (*bytes)[row];
  }
  return cells;
}

// A layer, row by row: column 0 from `column_0` when the rows leave it out (a document
// of version 1), then the row's values. The layer grows only as far as the document's rows reach, so a
// header that claims a huge map takes no memory before its rows are there.
template <typename Value>
std::optional<std::vector<Value>> read_layer(const DocumentValue& part, std::string_view name,
                                             const MapHeader& header, const std::vector<Value>* column_0,
                                             const SizeNames& size) {
  const std::optional<DocumentValue> rows = part.member(name);
  const std::optional<std::size_t> row_count = rows ? rows->array_size() : std::nullopt;
  if (!row_count) {
    return std::nullopt;
  }
  if (*row_count != header.height()) {
    rows->fail(formats::count_text(*row_count, "row", "rows") + ", not " + std::to_string(header.height()) +
               " (" + size.rows + ")");
    return std::nullopt;
  }
  const std::uint64_t width = header.width() - (column_0 != nullptr ? 1 : 0);
  std::vector<Value> layer;
  for (std::size_t row = 0; row < *row_count; ++row) {
    const DocumentValue values = rows->element(row);
    const std::optional<std::size_t> count = values.array_size();
    if (!count) {
      return std::nullopt;
    }
    if (*count != width) {
      values.fail(formats::count_text(*count, "value", "values") + ", not " + std::to_string(width) + " (" +
                  size.columns + ")");
      return std::nullopt;
    }
    if (column_0 != nullptr) {
      layer.push_back((*column_0)[row]);
    }
    for (std::size_t i = 0; i < *count; ++i) {
      const std::optional<std::int64_t> value =
          values.element(i).integer(0, std::numeric_limits<Value>::max());
      if (!value) {
        return std::nullopt;
      }
      layer.push_back(static_cast<Value>(*value));
    }
  }
  return layer;
}

std::optional<std::uint16_t> read_word(const DocumentValue& part, std::string_view name) {
  const std::optional<DocumentValue> member = part.member(name);
  const std::optional<std::int64_t> value = member ? member->integer(0, 0xFFFF) : std::nullopt;
  if (!value) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(*value);
}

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

std::optional<std::vector<std::uint8_t>> read_bytes(const DocumentValue& part, std::string_view name) {
  const std::optional<DocumentValue> member = part.member(name);
  return member ? member->hex() : std::nullopt;
}

// The size of a map movement file's map from its own rows: as many rows as it has, and
// the columns of its first row (and column 0, in a document that keeps it apart).
std::optional<MapHeader> header_of_moves(const DocumentValue& part, LayerRows layer_rows) {
  const std::optional<DocumentValue> rows = part.member("moves");
  const std::optional<std::size_t> count = rows ? rows->array_size() : std::nullopt;
  if (!count) {
    return std::nullopt;
  }
  if (*count == 0 || *count > 0x10000) {
    rows->fail(formats::count_text(*count, "row", "rows") + ": a map has 1 to 65,536");
    return std::nullopt;
  }
  const std::optional<std::size_t> values = rows->element(0).array_size();
  if (!values) {
    return std::nullopt;
  }
  const std::size_t columns = *values + (layer_rows == LayerRows::column_0_apart ? 1 : 0);
  if (columns == 0 || columns > 0x10000) {
    rows->element(0).fail(
        formats::count_text(*values, "value", "values") +
        (layer_rows == LayerRows::column_0_apart ? ": a row has at most 65,535" : ": a row has 1 to 65,536"));
    return std::nullopt;
  }
  return MapHeader{.max_column = static_cast<std::uint16_t>(columns - 1),
                   .max_row = static_cast<std::uint16_t>(*count - 1)};
}

// Column 0 of the four layers of a version 1 map set part, which keeps them apart.
struct Column0 {
  std::vector<std::uint16_t> names;
  std::vector<std::uint8_t> road;
  std::vector<std::uint8_t> owner;
  std::vector<std::uint8_t> city;
};

std::optional<Column0> read_map_set_column_0(const DocumentValue& part, const MapHeader& header) {
  const std::optional<DocumentValue> column_0 = part.member("column_0");
  if (!column_0 || !column_0->object_of(kColumn0Members, "column 0 of the map set file")) {
    return std::nullopt;
  }
  const auto column = [&](std::string_view name) {
    const std::optional<DocumentValue> member = column_0->member(name);
    return member ? read_column_0<std::uint8_t>(*member, header) : std::nullopt;
  };
  const std::optional<DocumentValue> names_column = column_0->member("names");
  std::optional<std::vector<std::uint16_t>> names =
      names_column ? read_column_0<std::uint16_t>(*names_column, header) : std::nullopt;
  std::optional<std::vector<std::uint8_t>> road = names ? column("road") : std::nullopt;
  std::optional<std::vector<std::uint8_t>> owner = road ? column("owner") : std::nullopt;
  std::optional<std::vector<std::uint8_t>> city = owner ? column("city") : std::nullopt;
  if (!city) {
    return std::nullopt;
  }
  return Column0{std::move(*names), std::move(*road), std::move(*owner), std::move(*city)};
}

}  // namespace

Json map_set_part(const formats::MapSet& map) {
  const MapHeader& header = map.header;
  Json part = Json::object();
  part["max_column"] = header.max_column;
  part["max_row"] = header.max_row;
  part["leading"] = hex_text(map.leading);
  part["header_rest"] = hex_text(map.header_rest);
  part["names"] = layer_rows(map.names, header);
  part["gap"] = hex_text(map.gap);
  part["road"] = layer_rows(map.road, header);
  part["owner"] = layer_rows(map.owner, header);
  part["city"] = layer_rows(map.city, header);
  part["icons"] = layer_rows(map.icons, header);
  return part;
}

std::optional<formats::MapSet> read_map_set_part(const DocumentValue& part, LayerRows layer_rows) {
  const bool apart = layer_rows == LayerRows::column_0_apart;
  if (!(apart ? part.object_of(kMapSetMembers1, "a map set file")
              : part.object_of(kMapSetMembers, "a map set file"))) {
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
  const SizeNames whole{.rows = "max_row + 1", .columns = "max_column + 1"};
  const SizeNames from_1{.rows = "max_row + 1", .columns = "max_column"};
  std::optional<Column0> column_0;
  if (apart) {
    column_0 = read_map_set_column_0(part, header);
    if (!column_0) {
      return std::nullopt;
    }
  }
  const SizeNames& size = apart ? from_1 : whole;
  std::optional<std::vector<std::uint16_t>> names =
      read_layer(part, "names", header, apart ? &column_0->names : nullptr, size);
  std::optional<std::vector<std::uint8_t>> gap = names ? read_bytes(part, "gap") : std::nullopt;
  std::optional<std::vector<std::uint8_t>> road =
      gap ? read_layer(part, "road", header, apart ? &column_0->road : nullptr, size) : std::nullopt;
  std::optional<std::vector<std::uint8_t>> owner =
      road ? read_layer(part, "owner", header, apart ? &column_0->owner : nullptr, size) : std::nullopt;
  std::optional<std::vector<std::uint8_t>> city =
      owner ? read_layer(part, "city", header, apart ? &column_0->city : nullptr, size) : std::nullopt;
  std::optional<std::vector<std::uint16_t>> icons =
      city ? read_layer<std::uint16_t>(part, "icons", header, nullptr, whole) : std::nullopt;
  if (!icons) {
    return std::nullopt;
  }
  map.names = std::move(*names);
  map.road = std::move(*road);
  map.owner = std::move(*owner);
  map.city = std::move(*city);
  map.icons = std::move(*icons);
  map.gap = std::move(*gap);
  return map;
}

Json map_movement_part(const formats::MapMovement& movement, const MapHeader& header) {
  return Json{
      {"moves", layer_rows(movement.moves, header)},
      {"rest", hex_text(movement.rest)},
  };
}

std::optional<std::vector<std::uint8_t>> read_map_movement_part(const DocumentValue& part,
                                                                const std::optional<MapHeader>& map_header,
                                                                LayerRows layer_rows) {
  const bool apart = layer_rows == LayerRows::column_0_apart;
  if (!(apart ? part.object_of(kMovementMembers1, "a map movement file")
              : part.object_of(kMovementMembers, "a map movement file"))) {
    return std::nullopt;
  }
  const std::optional<MapHeader> header = map_header ? map_header : header_of_moves(part, layer_rows);
  if (!header) {
    return std::nullopt;
  }
  const SizeNames size = map_header
                             ? SizeNames{.rows = "map_set.max_row + 1",
                                         .columns = apart ? "map_set.max_column" : "map_set.max_column + 1"}
                             : SizeNames{.rows = "the rows of moves", .columns = "as in moves[0]"};
  std::optional<std::vector<std::uint16_t>> moves_0;
  if (apart) {
    const std::optional<DocumentValue> column_0 = part.member("column_0");
    moves_0 = column_0 ? read_column_0<std::uint16_t>(*column_0, *header) : std::nullopt;
    if (!moves_0) {
      return std::nullopt;
    }
  }
  std::optional<std::vector<std::uint16_t>> moves =
      read_layer(part, "moves", *header, apart ? &*moves_0 : nullptr, size);
  const std::optional<std::vector<std::uint8_t>> rest = moves ? read_bytes(part, "rest") : std::nullopt;
  if (!rest) {
    return std::nullopt;
  }
  formats::MapMovement movement;
  movement.moves = std::move(*moves);
  movement.rest = std::move(*rest);
  return formats::encode_map_movement(movement, *header);
}

}  // namespace kord::commands
