// What the scenario and troop editors share of their files: the map header they read
// from the map set file and the line 25 of their saves. The layout of both files is
// formats/scenario.h and formats/map_set.h.
#pragma once

#include <string_view>

#include "formats/map_set.h"
#include "shell/common_record.h"

namespace kord {

// Line 25 after a save of the scenario or troop editor that had typed input it could
// not store: entries after the end of a list, which the screen then clears.
inline constexpr std::string_view kSavedPastTheEnd =
    "TROOPS SAVED; ENTRIES PAST THE END OF A LIST ARE NOT STORED";

// Opens the map set file for reading only, reads its size words and closes it. A file
// that holds no size words, or that cannot be found, opened or closed, is refused by
// its data-file session, which goes back to the main menu with the reason.
formats::MapHeader read_map_size(CommonRecord& record);

}  // namespace kord
