// Decoding and encoding the equipment file.
#include "formats/equipment.h"

#include <algorithm>

#include "formats/layout_bytes.h"

namespace kord::formats {
namespace {

namespace el = equipment_layout;

// Converts equipment entries and whole files between bytes and structures, using kEquipmentFields
// for every value. The check here runs at compile time: a gap, an overlap or a row out of enum
// order stops the build, which matters because entries and field_of index by the enum's number. A
// whole file is split into header, entries and rest, and encoding puts these back in the same
// places once consistent has accepted them.
constexpr bool fields_cover_the_entry() {
  std::array<int, el::kEntrySize> covered{};
  for (std::size_t i = 0; i < el::kNameSize; ++i) {
    ++covered[el::kName + i];
  }
  for (std::size_t k = 0; k < kEquipmentFields.size(); ++k) {
    const EquipmentFieldSpec& f = kEquipmentFields[k];
    if (static_cast<std::size_t>(f.id) != k) {
      return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(f.field.width); ++i) {
      ++covered[f.field.offset + i];
    }
  }
  return std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; });
}
static_assert(fields_cover_the_entry(),
              "the name and the values cover each of the 50 bytes once, in enum order");

}  // namespace

EquipmentEntry decode_equipment_entry(std::span<const std::uint8_t, el::kEntrySize> bytes) {
  EquipmentEntry entry;
  std::copy_n(bytes.begin() + el::kName, el::kNameSize, entry.name.begin());
  for (const EquipmentFieldSpec& f : kEquipmentFields) {
    entry[f.id] = get_field(bytes, f.field);
  }
  return entry;
}

void encode_equipment_entry(const EquipmentEntry& entry, std::span<std::uint8_t, el::kEntrySize> bytes) {
  std::copy(entry.name.begin(), entry.name.end(), bytes.begin() + el::kName);
  for (const EquipmentFieldSpec& f : kEquipmentFields) {
    put_field(bytes, f.field, entry[f.id]);
  }
}

// Values are held in 16 bits even for byte fields, so each is tested against its own width: 300 in
// sa is refused.
bool consistent(const EquipmentFile& file) {
  for (const EquipmentEntry& entry : file.entries) {
    for (const EquipmentFieldSpec& f : kEquipmentFields) {
      if (entry[f.id] < lowest_value(f.field) || entry[f.id] > highest_value(f.field)) {
        return false;
      }
    }
  }
  // A rest of 50 bytes or more would come back as a further entry when decoded, so it can't be
  // kept as a rest.
  if (file.header.size() > el::kHeaderSize || file.rest.size() >= el::kEntrySize) {
    return false;
  }
  // A header of 0 or 1 bytes means that the file ended there, so nothing may follow it.
  return file.header.size() == el::kHeaderSize || (file.entries.empty() && file.rest.empty());
}

EquipmentFile decode_equipment(std::span<const std::uint8_t> file) {
  EquipmentFile equipment;
  equipment.header = detail::bytes_at(file, 0, std::min<std::uint64_t>(file.size(), el::kHeaderSize));
  const std::uint64_t count = el::entry_count(file.size());
  for (std::uint64_t n = 1; n <= count; ++n) {
    const auto at = static_cast<std::size_t>(el::entry_offset(n));
    equipment.entries.push_back(decode_equipment_entry(file.subspan(at).first<el::kEntrySize>()));
  }
  // Uses the header's real length, not kHeaderSize: in a 1-byte file the rest then starts at 1 and
  // has length 0, where 2 would make the unsigned subtraction wrap. A file of 107 bytes has two
  // entries and a rest of 5 bytes from offset 102.
  const std::uint64_t rest = equipment.header.size() + el::kEntrySize * count;
  equipment.rest = detail::bytes_at(file, rest, file.size() - rest);
  return equipment;
}

bool encode_equipment(const EquipmentFile& equipment, std::span<std::uint8_t> file) {
  // Both tests come before the first write, so a refusal leaves the caller's buffer untouched.
  if (!consistent(equipment) || file.size() != equipment.size()) {
    return false;
  }
  detail::put_bytes(file, 0, equipment.header);
  for (std::uint64_t n = 1; n <= equipment.entries.size(); ++n) {
    const auto at = static_cast<std::size_t>(el::entry_offset(n));
    encode_equipment_entry(equipment.entries[static_cast<std::size_t>(n - 1)],
                           file.subspan(at).first<el::kEntrySize>());
  }
  detail::put_bytes(file, equipment.header.size() + el::kEntrySize * equipment.entries.size(),
                    equipment.rest);
  return true;
}

std::optional<std::vector<std::uint8_t>> encode_equipment(const EquipmentFile& equipment) {
  if (!consistent(equipment)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> file(static_cast<std::size_t>(equipment.size()));
  // The result can be ignored: the parts were found consistent above and the buffer was made with
  // exactly equipment.size() bytes.
  encode_equipment(equipment, file);
  return file;
}

}  // namespace kord::formats
