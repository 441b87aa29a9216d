// Reading and writing the map set file and the map movement file, one row of one
// layer per block transfer.
#include "terrain/map_files.h"

#include <algorithm>
#include <array>
#include <span>

#include "formats/map_set.h"
#include "platform/files/little_endian.h"
#include "shell/data_file.h"

namespace kord {
namespace {

// Where one layer lies in its file and which of its columns the editor uses.
struct LayerBlock {
  Layer layer;
  std::uint64_t start;       // offset of cell (0, 0)
  std::uint32_t cell_bytes;  // 2 for a 16-bit number, 1 for a byte
  int first_column;          // column 0 is the editor's for the icons layer only
};

// The layers of the map set file in the order they are read and written.
std::array<LayerBlock, 5> map_set_blocks(std::uint64_t file_size, const MapSize& size) {
  const auto cells = static_cast<std::uint64_t>(size.cells());
  return {{
      {Layer::names, map_set::kNames, 2, 1},
      {Layer::road, map_set::road(file_size, cells), 1, 1},
      {Layer::owner, map_set::owner(file_size, cells), 1, 1},
      {Layer::city, map_set::city(file_size, cells), 1, 1},
      {Layer::icons, map_set::icons(file_size, cells), 2, 0},
  }};
}

constexpr LayerBlock kMovesBlock{Layer::moves, map_movement::kMoves, 2, 1};

// A map that the files cannot hold is refused before any layer is read or written.
formats::MapHeader read_header(DataFile& file, std::uint64_t file_size) {
  if (const auto fault = formats::check_map_set_header(file_size)) {
    file.refuse(*fault);
  }
  const auto words = file.read(map_set::kMaxColumn, map_set::kHeaderEnd - map_set::kMaxColumn);
  const formats::MapHeader header{.max_column = get_le16(words, 0),
                                  .max_row = get_le16(words, map_set::kMaxRow - map_set::kMaxColumn)};
  if (const auto fault = formats::check_map_set(file_size, header)) {
    file.refuse(*fault);
  }
  return header;
}

// Each row is read whole, column 0 included, and only the editor's columns are kept.
void read_layer(DataFile& file, const LayerBlock& block, const MapSize& size, MapTable& table) {
  const std::uint32_t row_bytes = block.cell_bytes * static_cast<std::uint32_t>(size.width());
  for (int row = 0; row <= size.max_row; ++row) {
    const auto bytes = file.read(block.start + static_cast<std::uint64_t>(row) * row_bytes, row_bytes);
    for (int column = block.first_column; column <= size.max_column; ++column) {
      const auto at = static_cast<std::size_t>(column) * block.cell_bytes;
      const unsigned value = block.cell_bytes == 2 ? get_le16(bytes, at) : bytes[at];
      table.at(row, column).load(block.layer, value);
    }
  }
}

// Each row is written from its first used column to its last, so column 0 of the
// five layers that start at column 1 is never touched.
void write_layer(DataFile& file, const LayerBlock& block, const MapSize& size, const MapTable& table) {
  const int columns = size.width() - block.first_column;
  if (columns <= 0) {
    return;
  }
  std::array<std::uint8_t, 2 * kMapColumns> row_bytes{};
  const std::span<std::uint8_t> bytes =
      std::span(row_bytes).first(block.cell_bytes * static_cast<std::size_t>(columns));
  for (int row = 0; row <= size.max_row; ++row) {
    for (int column = block.first_column; column <= size.max_column; ++column) {
      const auto at = static_cast<std::size_t>(column - block.first_column) * block.cell_bytes;
      const unsigned value = table.at(row, column).value(block.layer);
      if (block.cell_bytes == 2) {
        put_le16(bytes, at, value);
      } else {
        bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
      }
    }
    file.write(block.start + (static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(size.width()) +
                              static_cast<std::uint64_t>(block.first_column)) *
                                 block.cell_bytes,
               bytes);
  }
}

}  // namespace

std::string map_set_name(std::string_view map_number) { return map_set_file_name(map_number); }
std::string map_movement_name(std::string_view map_number) { return "MAP" + map_digits(map_number) + ".STM"; }

void load_map(CommonRecord& record, MapTable& table, MapSize& size, MapFileState& files) {
  DataFile file(record);
  const std::uint64_t set_size = file.open(map_set_name(record.map_number), Access::read_write);
  files.set = file.details();
  files.read_only = file.read_only();
  const formats::MapHeader header = read_header(file, set_size);
  size = MapSize{.max_column = header.max_column, .max_row = header.max_row};
  table.clear();
  for (const LayerBlock& block : map_set_blocks(set_size, size)) {
    read_layer(file, block, size, table);
  }
  file.close();

  const std::uint64_t movement_size = file.open(map_movement_name(record.map_number), Access::read_write);
  files.movement = file.details();
  files.read_only = files.read_only || file.read_only();
  if (const auto fault = formats::check_map_movement(movement_size, header)) {
    file.refuse(*fault);
  }
  read_layer(file, kMovesBlock, size, table);
  file.close();
}

std::string save_map(CommonRecord& record, const MapTable& table, const MapSize& size, MapFileState& files) {
  // The movement file is opened and checked first and kept open while the map set
  // file is checked and written; so neither is written unless both can be, and the
  // moves go to the very file that was checked.
  DataFile movement(record);
  Refusal refusal = movement.reopen(map_movement_name(record.map_number), files.movement, Access::read_write);
  if (refusal != Refusal::none) {
    return std::string(refusal_text(refusal));
  }
  DataFile set(record);
  refusal = set.reopen(map_set_name(record.map_number), files.set, Access::read_write);
  if (refusal != Refusal::none) {
    return std::string(refusal_text(refusal));
  }
  // Both files will be written: both are copied before either is.
  set.back_up_before_save({&movement});
  // The file is the one read, unchanged, so the layers lie where the load found them.
  for (const LayerBlock& block : map_set_blocks(files.set.size, size)) {
    write_layer(set, block, size, table);
  }
  files.set = set.saved_details();
  set.close();

  write_layer(movement, kMovesBlock, size, table);
  files.movement = movement.saved_details();
  movement.close();
  return "";
}

void show_saved_map(MapTable& table, const MapSize& size) {
  // The blocks say which columns a save writes; their offsets play no part here.
  const auto set_blocks = map_set_blocks(map_set::min_size(static_cast<std::uint64_t>(size.cells())), size);
  std::array<LayerBlock, 6> blocks{};
  std::copy(set_blocks.begin(), set_blocks.end(), blocks.begin());
  blocks.back() = kMovesBlock;
  for (const LayerBlock& block : blocks) {
    for (int row = 0; row <= size.max_row; ++row) {
      for (int column = block.first_column; column <= size.max_column; ++column) {
        MapCell& cell = table.at(row, column);
        cell.load(block.layer, cell.value(block.layer));
      }
    }
  }
}

}  // namespace kord
