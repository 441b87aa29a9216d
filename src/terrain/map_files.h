// The load and save of MapTable through the data-file session, from and to the map set
// file and the map movement file as formats/map_set.h lays them out.
#pragma once

#include <string>

#include "formats/map_set.h"
#include "shell/common_record.h"
#include "terrain/map_table.h"

namespace kord {

// What the terrain editor knows of its two files between the load and each save.
struct MapFileState {
  FileDetails set;         // the map set file as read, or as the last save left it
  FileDetails movement;    // the map movement file, the same way
  bool read_only = false;  // either file could be opened for reading only
};

// Reads both files of the record's map number into `table` and `header`: every row of
// the icons layer from column 0, the other five layers from column 1. A missing,
// unopenable, unclosable or ill-fitting file is refused by its data-file session,
// which goes back to the main menu with the message in message_line.
void load_map(CommonRecord& record, MapTable& table, formats::MapHeader& header, MapFileState& files);

// Writes the cells that load_map reads back into both files, in place, one transfer
// per row per layer; no other byte changes. Both files are opened and checked (the
// same files, unchanged since they were read, and both open for writing) before the
// first write to either: a refused save writes nothing and returns the refusal's text
// for the editor's line 25; a save that went returns an empty text. A failed close
// goes back to the main menu.
std::string save_map(CommonRecord& record, const MapTable& table, const formats::MapHeader& header,
                     MapFileState& files);

// After a save: every cell that save_map writes takes the number it was written as and
// shows it in its layer's text form, so "7 " typed in the road layer shows as "70".
// Cells that no save writes (column 0 of all layers but icons, cells outside the map)
// keep their text.
void show_saved_map(MapTable& table, const formats::MapHeader& header);

}  // namespace kord
