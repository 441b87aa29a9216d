// Names, positions and transfers of the scenario file, and the map size read.
#include "scenario/scenario_file.h"

#include <algorithm>
#include <cassert>

#include "shell/main_menu.h"

namespace kord {

UnitRecord decode_unit(std::span<const std::uint8_t, unit_record::kSize> bytes) {
  using namespace unit_record;
  return {.type = get_le16s(bytes, kType),
          .transport = get_le16s(bytes, kTransport),
          .country = get_s8(bytes, kCountry),
          .load = get_le16s(bytes, kLoad),
          .x = get_le16s(bytes, kX),
          .y = get_le16s(bytes, kY),
          .strength = get_s8(bytes, kStrength),
          .entrenchment = get_s8(bytes, kEntrenchment),
          .unknown = get_s8(bytes, kUnknown)};
}

std::array<std::uint8_t, unit_record::kSize> encode_unit(const UnitRecord& unit) {
  using namespace unit_record;
  std::array<std::uint8_t, kSize> bytes{};
  put_le16(bytes, kType, unit.type);
  put_le16(bytes, kTransport, unit.transport);
  put_s8(bytes, kCountry, unit.country);
  put_le16(bytes, kLoad, unit.load);
  put_le16(bytes, kX, unit.x);
  put_le16(bytes, kY, unit.y);
  put_s8(bytes, kStrength, unit.strength);
  put_s8(bytes, kEntrenchment, unit.entrenchment);
  put_s8(bytes, kUnknown, unit.unknown);
  return bytes;
}

std::string scenario_file_name(std::string_view map_number) {
  return "GAME0" + map_digits(map_number) + ".SCN";
}

std::string map_file_name(std::string_view map_number) { return map_set_file_name(map_number); }

std::int64_t trailing_length(std::int64_t zones, std::uint64_t size, std::int64_t axis, std::int64_t allied) {
  const std::int64_t units_start = static_cast<std::int64_t>(size) - 14 * (axis + allied);
  return std::min<std::int64_t>(scenario_layout::kMaxTrailing, units_start - trailing_offset(zones));
}

std::int64_t unit_offset(Side side, std::int64_t number, std::uint64_t size, std::int64_t axis,
                         std::int64_t allied) {
  const auto s = static_cast<std::int64_t>(size);
  const std::int64_t first = side == Side::axis ? s - 14 * (axis + allied) : s - 14 * allied;
  return first + 14 * (number - 1);
}

UnitCounts unit_counts(std::span<const std::uint8_t> bytes_33_to_35) {
  return {.axis = get_s8(bytes_33_to_35, 0) + get_s8(bytes_33_to_35, 2), .allied = get_s8(bytes_33_to_35, 1)};
}

LayoutFault check_fixed_part(std::uint64_t size) {
  return size < scenario_layout::kFixedSize ? LayoutFault::too_short : LayoutFault::none;
}

LayoutFault check_layout(std::uint64_t size, std::int64_t zones, std::int64_t axis, std::int64_t allied) {
  if (check_fixed_part(size) != LayoutFault::none) {
    return LayoutFault::too_short;
  }
  if (zones < 0) {
    return LayoutFault::negative_zone_count;
  }
  if (axis < 0 || allied < 0) {
    return LayoutFault::negative_unit_count;
  }
  // T below 0 means the first unit record lies before P + 8.
  if (trailing_length(zones, size, axis, allied) < 0) {
    return LayoutFault::units_overlap;
  }
  return LayoutFault::none;
}

std::string_view fault_message(LayoutFault fault) {
  switch (fault) {
    case LayoutFault::none:
      return "";
    case LayoutFault::too_short:
      return "SCENARIO FILE IS SHORTER THAN ITS FIXED PART";
    case LayoutFault::negative_zone_count:
      return "SCENARIO FILE HAS A NEGATIVE ZONE COUNT";
    case LayoutFault::negative_unit_count:
      return "SCENARIO FILE HAS A NEGATIVE UNIT COUNT";
    case LayoutFault::units_overlap:
      return "SCENARIO FILE TOO SHORT FOR ITS ZONES AND UNITS";
  }
  return "";
}

MapSizeWords read_map_size(CommonRecord& record) {
  record.message_line = message("READING MAP");
  show_main_menu(record);
  record.message_line = message("");
  FileTransfer& t = record.transfer;
  t.file_name = map_file_name(record.map_number);
  t.file_details = {};
  // A missing file is reported by the open; a device or FIFO in the file's place is not
  // opened at all.
  if (file_exists(t) == kNotRegularFile) {
    return_to_menu(record, "CANNOT FIND FILE ");
  }
  if (open_file(t, OpenMode::read) != 0) {
    return_to_menu(record, "CANNOT OPEN FILE ");
  }
  require_regular_file(record, " ");
  // A short file would fail the read, which ends the run; refuse it instead.
  if (t.file_details.size < map_head::kOffset + map_head::kSize) {
    close_file(t);
    return_to_menu(record, "MAP SET FILE IS TOO SHORT FOR ITS SIZE VALUES");
  }
  t.file_offset = map_head::kOffset;
  t.transfer_count = map_head::kSize;
  read_block(t);
  const std::span<const std::uint8_t> head(t.transfer_buffer.data(), map_head::kSize);
  const MapSizeWords size{.max_column = get_le16(head, map_head::kMaxColumn),
                          .max_row = get_le16(head, map_head::kMaxRow)};
  close_data_file(record, " ");
  return size;
}

std::uint64_t open_scenario_file(CommonRecord& record) {
  return open_data_file(record, scenario_file_name(record.map_number), Access::read_write, " ");
}

std::string reopen_scenario_file(CommonRecord& record, const FileDetails& known, Access access) {
  return reopen_data_file_or_leave(record, scenario_file_name(record.map_number), known, access, " ");
}

std::span<const std::uint8_t> read_scenario_bytes(CommonRecord& record, std::uint64_t offset,
                                                  std::uint32_t count) {
  assert(count <= kTransferBufferSize && "a transfer moves at most 2048 bytes");
  FileTransfer& t = record.transfer;
  t.transfer_buffer.fill(' ');
  if (count == 0) {
    return {};
  }
  t.file_offset = offset;
  t.transfer_count = count;
  read_block(t);
  return {t.transfer_buffer.data(), count};
}

void write_scenario_bytes(CommonRecord& record, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  assert(bytes.size() <= kTransferBufferSize && "a transfer moves at most 2048 bytes");
  FileTransfer& t = record.transfer;
  t.transfer_buffer.fill(' ');
  if (bytes.empty()) {
    return;
  }
  std::copy(bytes.begin(), bytes.end(), t.transfer_buffer.begin());
  t.file_offset = offset;
  t.transfer_count = static_cast<std::uint32_t>(bytes.size());
  write_block(t);
}

void close_scenario_file(CommonRecord& record) { close_data_file(record, " "); }

void refuse_scenario_file(CommonRecord& record, LayoutFault fault) {
  if (record.transfer.file_handle >= 0) {
    close_file(record.transfer);  // the refusal is the news; a failed close adds nothing
  }
  return_to_menu(record, fault_message(fault));
}

}  // namespace kord
