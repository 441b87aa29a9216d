// Named fields, accepted ranges and names of the document's parts.
#include "commands/document_fields.h"

#include <algorithm>
#include <array>

#include "commands/document_bytes.h"

namespace kord::commands {
namespace {

// Carries field values between FieldSpec names and JSON members, in both directions. A name is
// split at its first dot into a member and a member inside it; a name without a dot is a plain
// member. Reading goes through DocumentValue, which records the mistake, so the readers here just
// return nullopt and add no message of their own for it.
std::string_view first_part(std::string_view name) { return name.substr(0, name.find('.')); }

std::string_view second_part(std::string_view name) {
  const std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

constexpr std::array<std::string_view, 1> kHexMembers{"hex"};

}  // namespace

std::int64_t lowest_accepted(const formats::FieldSpec& field) { return formats::lowest_value(field); }

std::int64_t highest_accepted(const formats::FieldSpec& field) {
  return field.width == formats::Width::byte ? 0xFF : 0xFFFF;
}

void put_field_value(Json& object, const formats::FieldSpec& field, std::int16_t value) {
  const std::string_view second = second_part(field.name);
  if (second.empty()) {
    object[std::string(field.name)] = value;
    return;
  }
  // Indexing a missing member creates it, so the first field of a group makes the inner object and
  // later ones join it.
  object[std::string(first_part(field.name))][std::string(second)] = value;
}

std::vector<std::string_view> field_members(std::span<const formats::FieldSpec> fields) {
  std::vector<std::string_view> members;
  for (const formats::FieldSpec& field : fields) {
    const std::string_view first = first_part(field.name);
    // The search keeps the order of first appearance: "turns", "prestige.axis", "prestige.allied"
    // give "turns", "prestige".
    if (std::find(members.begin(), members.end(), first) == members.end()) {
      members.push_back(first);
    }
  }
  return members;
}

std::optional<std::int16_t> read_field_value(const DocumentValue& object, const formats::FieldSpec& field,
                                             std::span<const formats::FieldSpec> fields,
                                             std::string_view what) {
  const std::string_view first = first_part(field.name);
  const std::optional<DocumentValue> member = object.member(first);
  if (!member) {
    return std::nullopt;
  }
  std::optional<std::int64_t> value;
  const std::string_view second = second_part(field.name);
  if (second.empty()) {
    value = member->integer(lowest_accepted(field), highest_accepted(field));
  } else {
    // The group lists the sibling fields too; otherwise reading "prestige.axis" would refuse the
    // "prestige.allied" beside it as unknown.
    std::vector<std::string_view> group;
    for (const formats::FieldSpec& other : fields) {
      if (first_part(other.name) == first) {
        group.push_back(second_part(other.name));
      }
    }
    // Comes before the inner lookup so that a value that is no object is refused for its type, not
    // for a missing member.
    if (!member->object_of(group, what)) {
      return std::nullopt;
    }
    if (const std::optional<DocumentValue> inner = member->member(second)) {
      value = inner->integer(lowest_accepted(field), highest_accepted(field));
    }
  }
  // Reached empty when the inner member is missing or the number is refused; both have recorded
  // their mistake already.
  if (!value) {
    return std::nullopt;
  }
  return formats::stored_value(field, *value);
}

Json hex_value(std::span<const std::uint8_t> bytes) { return Json{{"hex", hex_text(bytes)}}; }

std::optional<std::vector<std::uint8_t>> read_hex_value(const DocumentValue& value,
                                                        std::optional<std::size_t> size) {
  // Any member besides "hex" is refused before the digits are read. Without a size, bytes of any
  // length are taken.
  if (!value.object_of(kHexMembers, "bytes kept as {\"hex\": ...}")) {
    return std::nullopt;
  }
  const std::optional<DocumentValue> hex = value.member("hex");
  return hex ? hex->hex(size) : std::nullopt;
}

Json name_value(std::span<const std::uint8_t> bytes) {
  if (const std::optional<std::string> text = name_text(bytes)) {
    return *text;
  }
  return hex_value(bytes);
}

std::optional<std::vector<std::uint8_t>> read_name_value(const DocumentValue& value, std::size_t size) {
  // Other types are refused here, not in read_hex_value, so that the message names both accepted
  // forms.
  if (!value.json().is_string()) {
    if (!value.json().is_object()) {
      value.wrong_type("a string or {\"hex\": ...}");
      return std::nullopt;
    }
    return read_hex_value(value, size);
  }
  std::string reason;
  std::optional<std::vector<std::uint8_t>> bytes =
      name_bytes(value.json().get_ref<const std::string&>(), size, reason);
  if (!bytes) {
    value.fail(reason);
  }
  return bytes;
}

}  // namespace kord::commands
