// Reading and writing the map set file and the map movement file, one row of one
// layer per block transfer.
#include "terrain/map_files.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <utility>

#include "platform/files/little_endian.h"
#include "shell/main_menu.h"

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

// An open file set aside while another one is moved through the transfer fields; it is
// closed when the save ends before it is brought back.
class SetAside {
 public:
  explicit SetAside(FileTransfer& t)
      : t_(t),
        name_(t.file_name),
        handle_(std::exchange(t.file_handle, -1)),
        read_only_(t.read_only),
        written_(t.written) {}
  ~SetAside() {
    if (handle_ >= 0) {
      t_.service.close_file(handle_);
    }
  }
  SetAside(const SetAside&) = delete;
  SetAside& operator=(const SetAside&) = delete;

  // Makes the file the open one again; the one open before must have been closed.
  void bring_back() {
    assert(t_.file_handle < 0 && "one file in the transfer fields at a time");
    t_.file_name = name_;
    t_.file_handle = std::exchange(handle_, -1);
    t_.read_only = read_only_;
    t_.written = written_;
  }

 private:
  FileTransfer& t_;
  std::string name_;
  int handle_;
  bool read_only_;
  bool written_;  // so that its close still flushes what was written before
};

// A map that the files cannot hold is refused before any layer is read or written;
// the refusal is the message the user needs, whatever the close reports.
[[noreturn]] void refuse(CommonRecord& record, std::string_view text) {
  close_file(record.transfer);
  return_to_menu(record, text);
}

MapSize read_header(CommonRecord& record, std::uint64_t file_size) {
  FileTransfer& t = record.transfer;
  if (file_size < map_set::kHeaderEnd) {
    refuse(record, kMapSetTooShort);
  }
  t.file_offset = map_set::kMaxColumn;
  t.transfer_count = 4;
  read_block(t);
  const MapSize size{
      .max_column = static_cast<int>(get_le16(t.transfer_buffer, 0)),
      .max_row = static_cast<int>(get_le16(t.transfer_buffer, map_set::kMaxRow - map_set::kMaxColumn))};
  if (size.max_column >= kMapColumns || size.max_row >= kMapRows) {
    refuse(record, kMapTooLarge);
  }
  return size;
}

void check_map_set_fits(CommonRecord& record, std::uint64_t file_size, const MapSize& size) {
  if (file_size < map_set::min_size(static_cast<std::uint64_t>(size.cells()))) {
    refuse(record, kMapSetTooShort);
  }
}

void check_movement_fits(CommonRecord& record, std::uint64_t file_size, const MapSize& size) {
  if (file_size < map_movement::min_size(static_cast<std::uint64_t>(size.cells()))) {
    refuse(record, kMovementTooShort);
  }
}

// Each row is read whole, column 0 included, and only the editor's columns are kept.
void read_layer(FileTransfer& t, const LayerBlock& block, const MapSize& size, MapTable& table) {
  const std::uint32_t row_bytes = block.cell_bytes * static_cast<std::uint32_t>(size.width());
  for (int row = 0; row <= size.max_row; ++row) {
    t.file_offset = block.start + static_cast<std::uint64_t>(row) * row_bytes;
    t.transfer_count = row_bytes;
    std::fill_n(t.transfer_buffer.begin(), row_bytes, static_cast<std::uint8_t>(' '));
    read_block(t);
    for (int column = block.first_column; column <= size.max_column; ++column) {
      const auto at = static_cast<std::size_t>(column) * block.cell_bytes;
      const unsigned value = block.cell_bytes == 2 ? get_le16(t.transfer_buffer, at) : t.transfer_buffer[at];
      table.at(row, column).load(block.layer, value);
    }
  }
}

// Each row is written from its first used column to its last, so column 0 of the
// five layers that start at column 1 is never touched.
void write_layer(FileTransfer& t, const LayerBlock& block, const MapSize& size, const MapTable& table) {
  const int columns = size.width() - block.first_column;
  if (columns <= 0) {
    return;
  }
  for (int row = 0; row <= size.max_row; ++row) {
    t.file_offset =
        block.start + (static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(size.width()) +
                       static_cast<std::uint64_t>(block.first_column)) *
                          block.cell_bytes;
    t.transfer_count = block.cell_bytes * static_cast<std::uint32_t>(columns);
    for (int column = block.first_column; column <= size.max_column; ++column) {
      const auto at = static_cast<std::size_t>(column - block.first_column) * block.cell_bytes;
      const unsigned value = table.at(row, column).value(block.layer);
      if (block.cell_bytes == 2) {
        put_le16(t.transfer_buffer, at, value);
      } else {
        t.transfer_buffer[at] = static_cast<std::uint8_t>(value & 0xFF);
      }
    }
    write_block(t);
  }
}

}  // namespace

std::string map_set_name(std::string_view map_number) { return map_set_file_name(map_number); }
std::string map_movement_name(std::string_view map_number) { return "MAP" + map_digits(map_number) + ".STM"; }

void load_map(CommonRecord& record, MapTable& table, MapSize& size, MapFileState& files) {
  record.message_line = message("READING MAP");
  show_main_menu(record);
  record.message_line = message("");

  const std::uint64_t set_size =
      open_data_file(record, map_set_name(record.map_number), Access::read_write, " ");
  files.set = record.transfer.file_details;
  files.read_only = record.transfer.read_only;
  size = read_header(record, set_size);
  check_map_set_fits(record, set_size, size);
  table.clear();
  for (const LayerBlock& block : map_set_blocks(set_size, size)) {
    read_layer(record.transfer, block, size, table);
  }
  close_data_file(record, " ");

  const std::uint64_t movement_size =
      open_data_file(record, map_movement_name(record.map_number), Access::read_write, " ");
  files.movement = record.transfer.file_details;
  files.read_only = files.read_only || record.transfer.read_only;
  check_movement_fits(record, movement_size, size);
  read_layer(record.transfer, kMovesBlock, size, table);
  close_data_file(record, " ");
}

std::string save_map(CommonRecord& record, const MapTable& table, const MapSize& size, MapFileState& files) {
  // The movement file is opened and checked first and set aside, open, while the map
  // set file is checked and written; so neither is written unless both can be, and
  // the moves go to the very file that was checked.
  FileTransfer& t = record.transfer;
  Refusal refusal =
      reopen_data_file(record, map_movement_name(record.map_number), files.movement, Access::read_write);
  if (refusal != Refusal::none) {
    return refusal_text(refusal, " ");
  }
  SetAside movement(t);
  refusal = reopen_data_file(record, map_set_name(record.map_number), files.set, Access::read_write);
  if (refusal != Refusal::none) {
    return refusal_text(refusal, " ");
  }
  // The file is the one read, unchanged, so the layers lie where the load found them.
  for (const LayerBlock& block : map_set_blocks(files.set.size, size)) {
    write_layer(t, block, size, table);
  }
  files.set = saved_file_details(record);
  close_data_file(record, " ");

  movement.bring_back();
  write_layer(t, kMovesBlock, size, table);
  files.movement = saved_file_details(record);
  close_data_file(record, " ");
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
