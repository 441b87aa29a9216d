// The equipment and names files' parts of a document.
#include "commands/document_lists.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "commands/document_bytes.h"
#include "commands/document_text.h"
#include "formats/number_text.h"

namespace kord::commands {
namespace {

namespace el = formats::equipment_layout;
namespace nl = formats::names_layout;
using formats::FieldSpec;

constexpr std::array<std::string_view, 3> kEquipmentMembers{"header", "entries", "rest"};
constexpr std::array<std::string_view, 3> kNamesMembers{"count", "names", "rest"};

const std::vector<FieldSpec>& equipment_fields() {
  static const std::vector<FieldSpec> fields = [] {
    std::vector<FieldSpec> all;
    for (const formats::EquipmentFieldSpec& f : formats::kEquipmentFields) {
      all.push_back(f.field);
    }
    return all;
  }();
  return fields;
}

const std::vector<std::string_view>& entry_members() {
  static const std::vector<std::string_view> members = [] {
    std::vector<std::string_view> all{"name"};
    for (std::string_view member : field_members(equipment_fields())) {
      all.push_back(member);
    }
    return all;
  }();
  return members;
}

std::optional<std::vector<std::uint8_t>> read_bytes(const DocumentValue& part, std::string_view name) {
  const std::optional<DocumentValue> member = part.member(name);
  return member ? member->hex() : std::nullopt;
}

std::optional<formats::EquipmentEntry> read_entry(const DocumentValue& value) {
  if (!value.object_of(entry_members(), "an equipment entry")) {
    return std::nullopt;
  }
  formats::EquipmentEntry entry;
  const std::optional<DocumentValue> name = value.member("name");
  const std::optional<std::vector<std::uint8_t>> bytes =
      name ? read_name_value(*name, el::kNameSize) : std::nullopt;
  if (!bytes) {
    return std::nullopt;
  }
  std::copy(bytes->begin(), bytes->end(), entry.name.begin());
  for (const formats::EquipmentFieldSpec& f : formats::kEquipmentFields) {
    const std::optional<std::int16_t> number =
        read_field_value(value, f.field, equipment_fields(), "an equipment entry");
    if (!number) {
      return std::nullopt;
    }
    entry[f.id] = *number;
  }
  return entry;
}

}  // namespace

Json equipment_part(const formats::EquipmentFile& equipment) {
  Json entries = Json::array();
  for (const formats::EquipmentEntry& entry : equipment.entries) {
    Json record = Json{{"name", name_value(entry.name)}};
    for (const formats::EquipmentFieldSpec& f : formats::kEquipmentFields) {
      put_field_value(record, f.field, entry[f.id]);
    }
    entries.push_back(one_line(record));
  }
  return Json{{"header", hex_text(equipment.header)},
              {"entries", std::move(entries)},
              {"rest", hex_text(equipment.rest)}};
}

std::optional<formats::EquipmentFile> read_equipment_part(const DocumentValue& part) {
  if (!part.object_of(kEquipmentMembers, "an equipment file")) {
    return std::nullopt;
  }
  formats::EquipmentFile equipment;
  std::optional<std::vector<std::uint8_t>> header = read_bytes(part, "header");
  if (!header) {
    return std::nullopt;
  }
  const std::optional<DocumentValue> entries = part.member("entries");
  const std::optional<std::size_t> count = entries ? entries->array_size() : std::nullopt;
  if (!count) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < *count; ++i) {
    std::optional<formats::EquipmentEntry> entry = read_entry(entries->element(i));
    if (!entry) {
      return std::nullopt;
    }
    equipment.entries.push_back(*entry);
  }
  std::optional<std::vector<std::uint8_t>> rest = read_bytes(part, "rest");
  if (!rest) {
    return std::nullopt;
  }
  if (rest->size() >= el::kEntrySize) {
    part.member("rest")->fail(formats::count_text(rest->size(), "byte", "bytes") +
                              ": 50 bytes or more are an entry");
    return std::nullopt;
  }
  const bool whole_header = header->size() == el::kHeaderSize;
  if (header->size() > el::kHeaderSize || (!whole_header && (*count > 0 || !rest->empty()))) {
    part.member("header")->fail(formats::count_text(header->size(), "byte", "bytes") +
                                ": the header has 2, or fewer in a file of fewer than 2 bytes");
    return std::nullopt;
  }
  equipment.header = std::move(*header);
  equipment.rest = std::move(*rest);
  return equipment;
}

Json names_part(const formats::NamesFile& names) {
  Json list = Json::array();
  for (const formats::NameBytes& name : names.names) {
    list.push_back(name_value(name));
  }
  return Json{{"count", names.count ? Json(*names.count) : Json(nullptr)},
              {"names", std::move(list)},
              {"rest", hex_text(names.rest)}};
}

std::optional<formats::NamesFile> read_names_part(const DocumentValue& part) {
  if (!part.object_of(kNamesMembers, "a names file")) {
    return std::nullopt;
  }
  formats::NamesFile names;
  const std::optional<DocumentValue> count = part.member("count");
  if (!count) {
    return std::nullopt;
  }
  if (!count->json().is_null()) {
    const std::optional<std::int64_t> value = count->integer(0, 0xFFFF);
    if (!value) {
      return std::nullopt;
    }
    names.count = static_cast<std::uint16_t>(*value);
  }
  const std::optional<DocumentValue> list = part.member("names");
  const std::optional<std::size_t> size = list ? list->array_size() : std::nullopt;
  if (!size) {
    return std::nullopt;
  }
  names.names.resize(*size);
  for (std::size_t i = 0; i < *size; ++i) {
    const std::optional<std::vector<std::uint8_t>> bytes = read_name_value(list->element(i), nl::kNameSize);
    if (!bytes) {
      return std::nullopt;
    }
    std::copy(bytes->begin(), bytes->end(), names.names[i].begin());
  }
  std::optional<std::vector<std::uint8_t>> rest = read_bytes(part, "rest");
  if (!rest) {
    return std::nullopt;
  }
  if (names.count && rest->size() >= nl::kNameSize) {
    part.member("rest")->fail(formats::count_text(rest->size(), "byte", "bytes") +
                              ": 20 bytes or more are a name");
    return std::nullopt;
  }
  if (!names.count && (!names.names.empty() || rest->size() >= nl::kHeaderSize)) {
    count->fail("null is a file of fewer than 2 bytes, with no names and at most 1 byte in rest");
    return std::nullopt;
  }
  names.rest = std::move(*rest);
  return names;
}

}  // namespace kord::commands
