// Counting and reading the entries of the equipment file.
#include "equipment/equipment_file.h"

#include <algorithm>
#include <cassert>

#include "platform/files/little_endian.h"
#include "shell/main_menu.h"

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

std::uint64_t open_equipment_file(CommonRecord& record) {
  // No part of the program writes this file: it is opened for reading only.
  return equipment_entry_count(open_data_file(record, std::string(kEquipmentFileName), Access::read));
}

EquipmentEntry read_equipment_entry(CommonRecord& record, int n) {
  FileTransfer& t = record.transfer;
  t.transfer_buffer.fill(' ');
  t.file_offset = equipment_entry_offset(n);
  t.transfer_count = equipment_entry::kSize;
  read_block(t);
  EquipmentEntry entry;
  std::copy_n(t.transfer_buffer.begin(), entry.bytes.size(), entry.bytes.begin());
  return entry;
}

void close_equipment_file(CommonRecord& record) { close_data_file(record); }

}  // namespace kord
