// The equipment file KORDEQUP.EQP: a 2-byte header the program never reads, then
// one 50-byte entry per equipment type, counted from the file size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/data_file.h"

namespace kord {

inline constexpr std::string_view kEquipmentFileName = "KORDEQUP.EQP";

namespace equipment_file {
constexpr std::uint64_t kHeaderSize = 2;
constexpr std::uint64_t kEntrySize = 50;
}  // namespace equipment_file

namespace equipment_entry {
constexpr std::size_t kSize = 50;
constexpr std::size_t kName = 0;
constexpr std::size_t kNameWidth = 20;

// A signed value of the entry: one byte, or two bytes low byte first.
struct Field {
  std::size_t offset;
  std::size_t width;
};
constexpr Field kDateFirst{46, 1};
constexpr Field kDateSecond{47, 1};
constexpr Field kVL{41, 1};
constexpr Field kMT{36, 1};
constexpr Field kSP{33, 1};
constexpr Field kFU{37, 1};
constexpr Field kAM{38, 1};
constexpr Field kIN{31, 1};
constexpr Field kRG{32, 1};
constexpr Field kSA{21, 1};
constexpr Field kHA{22, 1};
constexpr Field kAA{23, 1};
constexpr Field kNA{24, 1};
constexpr Field kGD{25, 1};
constexpr Field kAD{26, 1};
constexpr Field kCD{27, 1};
constexpr Field kTT{28, 1};
constexpr Field kST{39, 1};
// The fields the screen has no column for; the listing carries them.
constexpr Field kByte20{20, 1};
constexpr Field kByte29{29, 1};
constexpr Field kByte30{30, 1};
constexpr Field kByte34{34, 1};
constexpr Field kByte35{35, 1};
constexpr Field kByte40{40, 1};
constexpr Field kWord42{42, 2};
constexpr Field kWord44{44, 2};
constexpr Field kWord48{48, 2};
}  // namespace equipment_entry

// One equipment type, as its 50 bytes.
struct EquipmentEntry {
  std::array<std::uint8_t, equipment_entry::kSize> bytes{};

  // The 20 name bytes exactly as stored, NUL bytes included.
  std::string name() const;
  // The two's complement value of a field.
  int value(equipment_entry::Field field) const;
};

// The number of whole entries in a file of `size` bytes; a last piece shorter than
// an entry is not one.
std::uint64_t equipment_entry_count(std::uint64_t size);

// The offset of entry n (1-based).
std::uint64_t equipment_entry_offset(int n);

// Opens the equipment file in `file` for reading only and returns its entry count,
// every whole entry in it. A missing file or a failed open goes back to the main menu
// with "CANNOT FIND FILE" or "CANNOT OPEN FILE".
std::uint64_t open_equipment_file(DataFile& file);

// Reads entry n, 1 to the entry count, from the open file.
EquipmentEntry read_equipment_entry(DataFile& file, int n);

}  // namespace kord
