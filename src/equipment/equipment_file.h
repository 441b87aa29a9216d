// The equipment file's open and entry reads through a data-file session, one transfer
// an entry; the layout of the file and of its entries is formats/equipment.h.
#pragma once

#include <cstdint>
#include <string>

#include "formats/equipment.h"
#include "shell/data_file.h"

namespace kord {

// Opens the equipment file in `file` for reading only and returns its entry count,
// every whole entry in it. A missing file or a failed open goes back to the main menu
// with "CANNOT FIND FILE" or "CANNOT OPEN FILE".
std::uint64_t open_equipment_file(DataFile& file);

// Reads entry n, 1 to the entry count, from the open file.
formats::EquipmentEntry read_equipment_entry(DataFile& file, int n);

// The 20 name bytes of an entry exactly as stored, NUL bytes included.
std::string entry_name(const formats::EquipmentEntry& entry);

}  // namespace kord
