// The map listing of F12: all six layers in strips of 18 columns, through the
// listing file.
#pragma once

#include <functional>
#include <string_view>

#include "formats/map_set.h"
#include "platform/files/listing_file.h"
#include "platform/screen/screen_service.h"
#include "shell/listing_dialogue.h"
#include "terrain/map_table.h"

namespace kord {

// Columns of the map in one strip of the listing.
constexpr int kStripColumns = 18;

// Hands each line of the listing to `line`, in order: for each layer (names, icons,
// owner, city, road, moves) an empty line, its title, an empty line, then for each
// strip its column numbers, one line per row 0 to max_row - 2, and an empty line.
void map_listing(const MapTable& table, const formats::MapHeader& size,
                 const std::function<void(std::string_view)>& line);

// The whole listing, from begin_listing to end_listing. MapTable is only read.
ListingOutcome print_map(ScreenService& screen, ListingFile& listing, const MapTable& table,
                         const formats::MapHeader& size);

}  // namespace kord
