// The equipment file (KORDEQUP.EQP): a 2-byte header that nothing reads, then one
// 50-byte entry per equipment type, counted from the file's size. No editor writes it
// and none refuses it: every size has its entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/field.h"

namespace kord::formats {

namespace equipment_layout {
constexpr std::size_t kHeaderSize = 2;
constexpr std::size_t kEntrySize = 50;
constexpr std::size_t kName = 0;
constexpr std::size_t kNameSize = 20;  // code page 437, used exactly as stored
// The whole entries in a file of `size` bytes; a last piece shorter than an entry is
// not one.
constexpr std::uint64_t entry_count(std::uint64_t size) {
  return size < kHeaderSize ? 0 : (size - kHeaderSize) / kEntrySize;
}
// The offset of entry n, from 1.
constexpr std::uint64_t entry_offset(std::uint64_t n) { return kHeaderSize + kEntrySize * (n - 1); }
}  // namespace equipment_layout

// The signed values of an entry, in the order they lie in it.
enum class EquipmentField : unsigned char {
  byte_20,
  sa,
  ha,
  aa,
  na,
  gd,
  ad,
  cd,
  tt,
  byte_29,
  byte_30,
  in,
  rg,
  sp,
  byte_34,
  byte_35,
  mt,
  fu,
  am,
  st,
  byte_40,
  vl,
  word_42,
  word_44,
  date_first,
  date_second,
  word_48,
};

struct EquipmentFieldSpec {
  EquipmentField id;
  FieldSpec field;  // decimal digits: 2 for a value with a screen column, 3 for a listed-only one
};

inline constexpr std::array<EquipmentFieldSpec, 27> kEquipmentFields{{
    {EquipmentField::byte_20, {"byte_20", 20, Width::byte, TextForm::decimal, 3}},
    {EquipmentField::sa, {"sa", 21, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::ha, {"ha", 22, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::aa, {"aa", 23, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::na, {"na", 24, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::gd, {"gd", 25, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::ad, {"ad", 26, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::cd, {"cd", 27, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::tt, {"tt", 28, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::byte_29, {"byte_29", 29, Width::byte, TextForm::decimal, 3}},
    {EquipmentField::byte_30, {"byte_30", 30, Width::byte, TextForm::decimal, 3}},
    {EquipmentField::in, {"in", 31, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::rg, {"rg", 32, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::sp, {"sp", 33, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::byte_34, {"byte_34", 34, Width::byte, TextForm::decimal, 3}},
    {EquipmentField::byte_35, {"byte_35", 35, Width::byte, TextForm::decimal, 3}},
    {EquipmentField::mt, {"mt", 36, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::fu, {"fu", 37, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::am, {"am", 38, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::st, {"st", 39, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::byte_40, {"byte_40", 40, Width::byte, TextForm::decimal, 3}},
    {EquipmentField::vl, {"vl", 41, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::word_42, {"word_42", 42, Width::word, TextForm::decimal, 3}},
    {EquipmentField::word_44, {"word_44", 44, Width::word, TextForm::decimal, 3}},
    {EquipmentField::date_first, {"date_first", 46, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::date_second, {"date_second", 47, Width::byte, TextForm::decimal, 2}},
    {EquipmentField::word_48, {"word_48", 48, Width::word, TextForm::decimal, 3}},
}};

constexpr const FieldSpec& field_of(EquipmentField f) {
  return kEquipmentFields[static_cast<std::size_t>(f)].field;
}

// One equipment type: its name bytes as stored and each value, indexed by
// EquipmentField. The name and the values cover all 50 bytes.
struct EquipmentEntry {
  std::array<std::uint8_t, equipment_layout::kNameSize> name{};
  std::array<std::int16_t, kEquipmentFields.size()> values{};

  std::int16_t& operator[](EquipmentField f) { return values[static_cast<std::size_t>(f)]; }
  std::int16_t operator[](EquipmentField f) const { return values[static_cast<std::size_t>(f)]; }
  friend bool operator==(const EquipmentEntry&, const EquipmentEntry&) = default;
};

EquipmentEntry decode_equipment_entry(std::span<const std::uint8_t, equipment_layout::kEntrySize> bytes);
void encode_equipment_entry(const EquipmentEntry& entry,
                            std::span<std::uint8_t, equipment_layout::kEntrySize> bytes);

// The whole equipment file.
struct EquipmentFile {
  std::vector<std::uint8_t> header;     // bytes 0 and 1; fewer in a file shorter than 2 bytes
  std::vector<EquipmentEntry> entries;  // every whole entry
  std::vector<std::uint8_t> rest;       // the last piece, shorter than an entry

  std::uint64_t size() const {
    return header.size() + equipment_layout::kEntrySize * entries.size() + rest.size();
  }
  friend bool operator==(const EquipmentFile&, const EquipmentFile&) = default;
};

// True when the parts make a file that decodes to them again: values within their
// widths, a whole header unless the file is shorter than one (then no entries and no
// rest), and a rest shorter than an entry.
bool consistent(const EquipmentFile& file);

// Every file decodes.
EquipmentFile decode_equipment(std::span<const std::uint8_t> file);
// Writes every part into `file`, which must be equipment.size() bytes; false, with
// nothing written, when it is not or the parts are not consistent.
bool encode_equipment(const EquipmentFile& equipment, std::span<std::uint8_t> file);
std::optional<std::vector<std::uint8_t>> encode_equipment(const EquipmentFile& equipment);

}  // namespace kord::formats
