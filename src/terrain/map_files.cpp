// Reading and writing the map set file and the map movement file, one row of one
// layer per transfer.
#include "terrain/map_files.h"

#include <array>
#include <span>

#include "formats/file_names.h"
#include "platform/files/little_endian.h"
#include "shell/data_file.h"

namespace kord {
namespace {

using formats::MapHeader;
using formats::MapLayer;

// The editor's layer that shows a layer of the files.
Layer edited_layer(MapLayer layer) {
  switch (layer) {
    case MapLayer::names:
      return Layer::names;
    case MapLayer::road:
      return Layer::road;
    case MapLayer::owner:
      return Layer::owner;
    case MapLayer::city:
      return Layer::city;
    case MapLayer::icons:
      return Layer::icons;
    case MapLayer::moves:
      break;
  }
  return Layer::moves;
}

// Where one layer lies in its file and which of its columns the editor uses.
struct LayerBlock {
  Layer layer;
  formats::LayerPlace place;
  int first_column;
};

LayerBlock layer_block(MapLayer layer, std::uint64_t file_size, const MapHeader& header) {
  return {edited_layer(layer), formats::layer_place(layer, file_size, header),
          formats::first_edited_column(layer)};
}

// The layers of the map set file in the order they lie in it, which is the order they
// are read and written.
std::array<LayerBlock, 5> map_set_blocks(std::uint64_t file_size, const MapHeader& header) {
  std::array<LayerBlock, 5> blocks{};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    blocks[i] = layer_block(formats::kMapLayers[i], file_size, header);
  }
  return blocks;
}

LayerBlock moves_block(const MapHeader& header) { return layer_block(MapLayer::moves, 0, header); }

// A map that the files cannot hold is refused before any layer is read or written.
MapHeader read_header(DataFile& file, std::uint64_t file_size) {
  namespace mh = formats::map_header_layout;
  if (const auto fault = formats::check_map_set_header(file_size)) {
    file.refuse(*fault);
  }
  const MapHeader header = formats::decode_map_header(file.read(mh::kOffset, mh::kSize).first<mh::kSize>());
  if (const auto fault = formats::check_map_set(file_size, header)) {
    file.refuse(*fault);
  }
  return header;
}

// Each row is read whole, column 0 included, and only the editor's columns are kept.
void read_layer(DataFile& file, const LayerBlock& block, const MapHeader& header, MapTable& table) {
  const std::uint32_t cell_bytes = block.place.cell_bytes;
  const auto row_bytes = static_cast<std::uint32_t>(cell_bytes * header.width());
  for (int row = 0; row <= header.max_row; ++row) {
    const auto bytes = file.read(block.place.start + static_cast<std::uint64_t>(row) * row_bytes, row_bytes);
    for (int column = block.first_column; column <= header.max_column; ++column) {
      const auto at = static_cast<std::size_t>(column) * cell_bytes;
      const unsigned value = cell_bytes == 2 ? get_le16(bytes, at) : bytes[at];
      table.at(row, column).load(block.layer, value);
    }
  }
}

// Each row is written from its first used column to its last, so column 0 of the
// five layers that start at column 1 is never touched.
void write_layer(DataFile& file, const LayerBlock& block, const MapHeader& header, const MapTable& table) {
  const std::uint32_t cell_bytes = block.place.cell_bytes;
  const auto columns = static_cast<std::int64_t>(header.width()) - block.first_column;
  if (columns <= 0) {
    return;
  }
  std::array<std::uint8_t, 2 * kMapColumns> row_bytes{};
  const std::span<std::uint8_t> bytes =
      std::span(row_bytes).first(cell_bytes * static_cast<std::size_t>(columns));
  for (int row = 0; row <= header.max_row; ++row) {
    for (int column = block.first_column; column <= header.max_column; ++column) {
      const auto at = static_cast<std::size_t>(column - block.first_column) * cell_bytes;
      const unsigned value = table.at(row, column).value(block.layer);
      if (cell_bytes == 2) {
        put_le16(bytes, at, value);
      } else {
        bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
      }
    }
    const std::uint64_t first_cell =
        header.index(static_cast<std::uint64_t>(row), static_cast<std::uint64_t>(block.first_column));
    file.write(block.place.start + first_cell * cell_bytes, bytes);
  }
}

}  // namespace

void load_map(CommonRecord& record, MapTable& table, MapHeader& header, MapFileState& files) {
  DataFile file(record);
  const std::uint64_t set_size = file.open(formats::map_set_file_name(record.map_number), Access::read_write);
  files.set = file.details();
  files.read_only = file.read_only();
  header = read_header(file, set_size);
  table.clear();
  for (const LayerBlock& block : map_set_blocks(set_size, header)) {
    read_layer(file, block, header, table);
  }
  file.close();

  const std::uint64_t movement_size =
      file.open(formats::map_movement_file_name(record.map_number), Access::read_write);
  files.movement = file.details();
  files.read_only = files.read_only || file.read_only();
  if (const auto fault = formats::check_map_movement(movement_size, header)) {
    file.refuse(*fault);
  }
  read_layer(file, moves_block(header), header, table);
  file.close();
}

std::string save_map(CommonRecord& record, const MapTable& table, const MapHeader& header,
                     MapFileState& files) {
  // The movement file is opened and checked first and kept open while the map set
  // file is checked and written; so neither is written unless both can be, and the
  // moves go to the very file that was checked.
  DataFile movement(record);
  Refusal refusal =
      movement.reopen(formats::map_movement_file_name(record.map_number), files.movement, Access::read_write);
  if (refusal != Refusal::none) {
    return std::string(refusal_text(refusal));
  }
  DataFile set(record);
  refusal = set.reopen(formats::map_set_file_name(record.map_number), files.set, Access::read_write);
  if (refusal != Refusal::none) {
    return std::string(refusal_text(refusal));
  }
  // Both files will be written: both are copied, and both marked, before either is.
  set.back_up_before_save({&movement});
  // The file is the one read, unchanged, so the layers lie where the load found them.
  for (const LayerBlock& block : map_set_blocks(files.set.size, header)) {
    write_layer(set, block, header, table);
  }
  write_layer(movement, moves_block(header), header, table);
  // Both files are written before either is flushed and closed: a failed close of the
  // map set file then leaves no movement file unwritten. A save that ends before its
  // last close leaves both marks, and the next open of the map says so.
  files.set = set.saved_details();
  files.movement = movement.saved_details();
  set.close();
  movement.close();
  set.end_save();
  return "";
}

void show_saved_map(MapTable& table, const MapHeader& header) {
  for (const MapLayer file_layer : formats::kMapLayers) {
    const Layer layer = edited_layer(file_layer);
    for (int row = 0; row <= header.max_row; ++row) {
      for (int column = formats::first_edited_column(file_layer); column <= header.max_column; ++column) {
        MapCell& cell = table.at(row, column);
        cell.load(layer, cell.value(layer));
      }
    }
  }
}

}  // namespace kord
