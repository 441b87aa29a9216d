// The map set and map movement files as parts of a game-file document: the header
// words and every layer as an array of rows, and the bytes no editor reads (the
// unused header bytes, the gap between the layers, column 0 of the five layers that
// the terrain editor leaves alone, the bytes after the moves) as hexadecimal strings.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "commands/document_fields.h"
#include "commands/document_reader.h"
#include "formats/map_set.h"

namespace kord::commands {

Json map_set_part(const formats::MapSet& map);
// nullopt after a mistake.
std::optional<formats::MapSet> read_map_set_part(const DocumentValue& part);

Json map_movement_part(const formats::MapMovement& movement, const formats::MapHeader& header);
// The map movement file's bytes. Its size is that of `map_header`, the map set's of
// the same document, when it is there; otherwise the rows of the moves give it.
std::optional<std::vector<std::uint8_t>> read_map_movement_part(
    const DocumentValue& part, const std::optional<formats::MapHeader>& map_header);

}  // namespace kord::commands
