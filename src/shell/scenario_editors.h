// What the scenario and troop editors share beside formats/scenario: the map header of
// the map set file that both show in their titles, and the line 25 of their saves.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formats/field.h"
#include "formats/map_set.h"
#include "shell/common_record.h"
#include "shell/data_file.h"

namespace kord {

// Line 25 after a save of the scenario or troop editor.
inline constexpr std::string_view kTroopsSaved = "TROOPS SAVED";
// Line 25 after a save that had typed input it could not store: entries after the end
// of a list, which the screen then clears.
inline constexpr std::string_view kSavedPastTheEnd =
    "TROOPS SAVED; ENTRIES PAST THE END OF A LIST ARE NOT STORED";

// The line 25 of a save that went, `dropped` when it had typed input it could not
// store; saved_message (shell/save_backup.h) adds what became of the backup.
std::string_view troops_saved(bool dropped);

// Opens the map set file for reading only, reads its size words and closes it. A file
// that holds no size words, or that cannot be found, opened or closed, is refused by
// its data-file session, which goes back to the main menu with the reason.
formats::MapHeader read_map_size(CommonRecord& record);

// A part of the scenario file that starts at `base` is kept as `image`, its bytes at
// their offsets in the part, and moves in runs, one transfer a run. read_runs reads
// each run into its place of the image; write_runs writes each back from there.
void read_runs(DataFile& file, std::uint64_t base, std::span<const formats::FieldRun> runs,
               std::span<std::uint8_t> image);
void write_runs(DataFile& file, std::uint64_t base, std::span<const formats::FieldRun> runs,
                std::span<const std::uint8_t> image);

}  // namespace kord
