// A named value at a fixed place of a record: its offset, its width (a signed byte or
// a signed little-endian word) and the text form in which the editors show it. The
// scenario file, the unit record and the equipment entry are described by tables of
// these, which their decoders, encoders and the commands all walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kord::formats {

enum class Width : unsigned char { byte = 1, word = 2 };

enum class TextForm : unsigned char {
  none,     // not shown by any screen
  decimal,  // `digits` decimal digits of the magnitude
  hex3,     // format_hex3 of the magnitude
};

struct FieldSpec {
  std::string_view name;  // stable name: "turns", "prestige.axis", "strength"
  std::size_t offset;     // from the start of the record (or of its region)
  Width width;
  TextForm form = TextForm::none;
  int digits = 0;  // for TextForm::decimal
};

// The bytes of a record from the start of `first` to the end of `last`, which one
// transfer moves.
struct FieldRun {
  std::size_t offset;
  std::uint32_t count;
};
constexpr FieldRun field_run(const FieldSpec& first, const FieldSpec& last) {
  return {first.offset,
          static_cast<std::uint32_t>(last.offset + static_cast<std::size_t>(last.width) - first.offset)};
}

// The field's stored value, two's complement.
std::int16_t get_field(std::span<const std::uint8_t> record, const FieldSpec& field);

// The low 8 or 16 bits of `value` into the field's place.
void put_field(std::span<std::uint8_t> record, const FieldSpec& field, std::int64_t value);

// The value the field holds once put_field has stored `value`: its low 8 or 16 bits,
// two's complement, so 300 in a byte is 44 and 65535 in a word is -1.
std::int16_t stored_value(const FieldSpec& field, std::int64_t value);

// The lowest and highest value the field's width stores: -128 to 127, -32768 to 32767.
std::int64_t lowest_value(const FieldSpec& field);
std::int64_t highest_value(const FieldSpec& field);

// The highest value a field's text form shows: 10^digits - 1 for a decimal form, 4095
// for hex3 (and for no form, the highest the field's width stores).
std::int64_t highest_shown(const FieldSpec& field);

// True when the field's text form shows `value` as it is: 0 to highest_shown. A value
// with no text form counts as shown.
bool shown_exactly(const FieldSpec& field, std::int64_t value);

}  // namespace kord::formats
