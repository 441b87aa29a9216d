// The equipment file and the names file as parts of a game-file document: their
// headers and the bytes after the last whole record as hexadecimal strings, each
// equipment entry with its name and values, and each name as a string.
#pragma once

#include <optional>

#include "commands/document_fields.h"
#include "commands/document_reader.h"
#include "formats/equipment.h"
#include "formats/names.h"

namespace kord::commands {

Json equipment_part(const formats::EquipmentFile& equipment);
// nullopt after a mistake.
std::optional<formats::EquipmentFile> read_equipment_part(const DocumentValue& part);

Json names_part(const formats::NamesFile& names);
// nullopt after a mistake.
std::optional<formats::NamesFile> read_names_part(const DocumentValue& part);

}  // namespace kord::commands
