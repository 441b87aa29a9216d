// The map set and map movement files as parts of a game-file document: the header
// words and every layer as an array of rows, each row columns 0 to max_column, and
// the bytes no editor reads (the unused header bytes, the gap between the layers, the
// bytes after the moves) as hexadecimal strings.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "commands/document_fields.h"
#include "commands/document_reader.h"
#include "formats/map_set.h"

namespace kord::commands {

// How the rows of a document's map layers run. The first documents kept column 0 of
// the names, road, owner, city and moves layers, which the terrain editor never
// reads, apart as hexadecimal text (`column_0`) and began those rows at column 1, so
// that cell (r, c) was element c - 1 of its row in five layers and element c in the
// icons; now every row of every layer holds columns 0 to max_column.
enum class LayerRows : unsigned char {
  column_0_apart,  // documents of version 1
  whole,           // version 2 on: what export writes
};

Json map_set_part(const formats::MapSet& map);
// nullopt after a mistake.
std::optional<formats::MapSet> read_map_set_part(const DocumentValue& part, LayerRows rows);

Json map_movement_part(const formats::MapMovement& movement, const formats::MapHeader& header);
// The map movement file's bytes. Its size is that of `map_header`, the map set's of
// the same document, when it is there; otherwise the rows of the moves give it.
std::optional<std::vector<std::uint8_t>> read_map_movement_part(
    const DocumentValue& part, const std::optional<formats::MapHeader>& map_header, LayerRows rows);

}  // namespace kord::commands
