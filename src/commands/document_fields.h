// What the parts of a game-file document share: named fields with dotted names,
// numbers in the range a field's bytes hold, and names in code page 437.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "commands/document_reader.h"
#include "formats/field.h"

namespace kord::commands {

using Json = nlohmann::ordered_json;

// A field of the game's signed bytes and words takes its signed values, which export
// writes, and also the unsigned reading of the same bits: -128 to 255 for a byte,
// -32768 to 65535 for a word. 200 in a byte field is the byte 0xC8, stored as -56
// (formats::stored_value).
std::int64_t lowest_accepted(const formats::FieldSpec& field);
std::int64_t highest_accepted(const formats::FieldSpec& field);

// A field's value in `object` under its name; a dotted name ("prestige.axis") is a
// member of an object ("prestige") that holds the fields of the same first part.
void put_field_value(Json& object, const formats::FieldSpec& field, std::int16_t value);

// The first parts of the fields' names, each once, in order: the members of the object
// that holds them ("turns", "prestige").
std::vector<std::string_view> field_members(std::span<const formats::FieldSpec> fields);

// Reads `field` from `object`, whose dotted groups may hold the fields of `fields` that
// share their first part and nothing else; nullopt after a mistake.
std::optional<std::int16_t> read_field_value(const DocumentValue& object, const formats::FieldSpec& field,
                                             std::span<const formats::FieldSpec> fields,
                                             std::string_view what);

// Bytes that the document keeps as hexadecimal digits: {"hex": "7D00"}.
Json hex_value(std::span<const std::uint8_t> bytes);
// The bytes of {"hex": ...}; nullopt after a mistake.
std::optional<std::vector<std::uint8_t>> read_hex_value(const DocumentValue& value,
                                                        std::optional<std::size_t> size = std::nullopt);

// A name field: its text as a string when the code page 437 table gives its bytes
// back exactly, otherwise {"hex": ...}.
Json name_value(std::span<const std::uint8_t> bytes);
// The `size` bytes of a name written either way; nullopt after a mistake.
std::optional<std::vector<std::uint8_t>> read_name_value(const DocumentValue& value, std::size_t size);

}  // namespace kord::commands
