// Counting and reading the entries of the equipment file.
#include "equipment/equipment_file.h"

#include <cassert>

#include "formats/file_names.h"

namespace kord {

namespace el = formats::equipment_layout;

std::uint64_t open_equipment_file(DataFile& file) {
  // No part of the program writes this file: it is opened for reading only.
  return el::entry_count(file.open(formats::kEquipmentFileName, Access::read));
}

formats::EquipmentEntry read_equipment_entry(DataFile& file, int n) {
  assert(n >= 1 && "entries count from 1");
  const auto bytes = file.read(el::entry_offset(static_cast<std::uint64_t>(n)), el::kEntrySize);
  return formats::decode_equipment_entry(bytes.first<el::kEntrySize>());
}

std::string entry_name(const formats::EquipmentEntry& entry) {
  return {entry.name.begin(), entry.name.end()};
}

}  // namespace kord
