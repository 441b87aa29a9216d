// Names, positions and transfers of the scenario file, and the map size read.
#include "scenario/scenario_file.h"

#include <algorithm>

#include "formats/map_set.h"
#include "shell/data_file.h"

namespace kord {

// Converts unit records to values and back, names a map's two files, locates the trailing bytes
// and the units in a scenario file, and reads the map's size words. Units are the last records of
// the file, so their offsets count back from its size, and the unit counts must be known first.
// decode_unit and encode_unit pair the same offsets and widths, so a field changed in one must
// change in the other.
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
  const std::int64_t units_start = static_cast<std::int64_t>(size) - unit_record::unit_bytes(axis + allied);
  // The gap between the zones and the first unit, capped at kMaxTrailing. There is no lower bound:
  // counts too large for the file give a negative length.
  return std::min<std::int64_t>(scenario_layout::kMaxTrailing, units_start - trailing_offset(zones));
}

std::int64_t unit_offset(Side side, std::int64_t number, std::uint64_t size, std::int64_t axis,
                         std::int64_t allied) {
  const auto s = static_cast<std::int64_t>(size);
  // Axis units come first, then allied. With 3 axis and 2 allied units, axis unit 1 starts five
  // records before the end and allied unit 1 two.
  const std::int64_t first =
      side == Side::axis ? s - unit_record::unit_bytes(axis + allied) : s - unit_record::unit_bytes(allied);
  return first + unit_record::unit_bytes(number - 1);
}

UnitCounts unit_counts(std::span<const std::uint8_t> bytes_33_to_35) {
  // Axis is the sum of bytes 33 and 35, with allied in byte 34 between them. The bytes are signed,
  // so 200 counts as -56.
  return {.axis = get_s8(bytes_33_to_35, 0) + get_s8(bytes_33_to_35, 2), .allied = get_s8(bytes_33_to_35, 1)};
}

MapSizeWords read_map_size(CommonRecord& record) {
  DataFile file(record);
  // The look-up is not what refuses a missing file: the open is.
  const std::uint64_t size = file.open(map_file_name(record.map_number), Access::read, Lookup::by_open);
  // A short file would fail the read, which ends the run; refuse it instead.
  if (const auto fault = formats::check_map_size_words(size)) {
    file.refuse(*fault);
  }
  const auto head = file.read(map_head::kOffset, map_head::kSize);
  // Decoded before any other transfer, since the bytes lie in the shared transfer buffer.
  const MapSizeWords words{.max_column = get_le16(head, map_head::kMaxColumn),
                           .max_row = get_le16(head, map_head::kMaxRow)};
  file.close();
  return words;
}

}  // namespace kord
