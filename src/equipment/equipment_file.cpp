// Counting and reading the entries of the equipment file.
#include "equipment/equipment_file.h"

#include <algorithm>
#include <cassert>

#include "platform/files/little_endian.h"

namespace kord {

std::string EquipmentEntry::name() const {
  const auto first = bytes.begin() + equipment_entry::kName;
  return {first, first + equipment_entry::kNameWidth};
}

int EquipmentEntry::value(equipment_entry::Field field) const {
  assert((field.width == 1 || field.width == 2) && field.offset + field.width <= bytes.size() &&
         "a field is one or two bytes inside the entry");
  return field.width == 1 ? get_s8(bytes, field.offset) : get_le16s(bytes, field.offset);
}

std::uint64_t equipment_entry_count(std::uint64_t size) {
  if (size < equipment_file::kHeaderSize) {
    return 0;
  }
  return (size - equipment_file::kHeaderSize) / equipment_file::kEntrySize;
}

std::uint64_t equipment_entry_offset(int n) {
  assert(n >= 1 && "entries count from 1");
  return equipment_file::kHeaderSize + equipment_file::kEntrySize * static_cast<std::uint64_t>(n - 1);
}

std::uint64_t open_equipment_file(DataFile& file) {
  // No part of the program writes this file: it is opened for reading only.
  return equipment_entry_count(file.open(kEquipmentFileName, Access::read));
}

EquipmentEntry read_equipment_entry(DataFile& file, int n) {
  const auto bytes = file.read(equipment_entry_offset(n), equipment_entry::kSize);
  EquipmentEntry entry;
  std::copy_n(bytes.begin(), entry.bytes.size(), entry.bytes.begin());
  return entry;
}

}  // namespace kord
