// Reading, writing and range of a named field.
#include "formats/field.h"

#include "formats/number_text.h"
#include "platform/files/little_endian.h"

namespace kord::formats {

// Reads, writes and limits a field's value by its width, treating whatever isn't a byte as a
// signed 16-bit word, and tells whether the field's text form can show a value in full.
std::int16_t get_field(std::span<const std::uint8_t> record, const FieldSpec& field) {
  return field.width == Width::byte ? get_s8(record, field.offset) : get_le16s(record, field.offset);
}

void put_field(std::span<std::uint8_t> record, const FieldSpec& field, std::int64_t value) {
  if (field.width == Width::byte) {
    put_s8(record, field.offset, value);
    return;
  }
  put_le16(record, field.offset, value);
}

// Surplus high bits are dropped and the rest is read as signed, so 200 becomes -56 in a byte field
// but stays 200 in a word.
std::int16_t stored_value(const FieldSpec& field, std::int64_t value) {
  if (field.width == Width::byte) {
    return static_cast<std::int8_t>(value & 0xFF);
  }
  return static_cast<std::int16_t>(value & 0xFFFF);
}

std::int64_t lowest_value(const FieldSpec& field) { return field.width == Width::byte ? -128 : -32768; }
std::int64_t highest_value(const FieldSpec& field) { return field.width == Width::byte ? 127 : 32767; }

std::int64_t highest_shown(const FieldSpec& field) {
  switch (field.form) {
    case TextForm::none:
      return highest_value(field);
    case TextForm::hex3:
      return kHex3Max;
    case TextForm::decimal: {
      std::int64_t highest = 1;
      for (int i = 0; i < field.digits; ++i) {
        highest *= 10;
      }
      return highest - 1;
    }
  }
  return 0;
}

bool shown_exactly(const FieldSpec& field, std::int64_t value) {
  return field.form == TextForm::none || (value >= 0 && value <= highest_shown(field));
}

}  // namespace kord::formats
