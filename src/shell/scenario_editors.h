// What the scenario and troop editors share beside formats/scenario: the map header of
// the map set file that both show in their titles, the line 25 of their saves, and
// their key loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/field.h"
#include "formats/map_set.h"
#include "shell/common_record.h"
#include "shell/data_file.h"
#include "shell/undo_history.h"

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

// What an editor adds to the key loop both editors run.
struct FieldKeys {
  // The name line 25 gives a typed field in the messages of undo and redo.
  std::function<std::string(std::size_t item)> label;
  // The number the editor keeps for a field, where it keeps one, and the way an undo
  // or redo puts one back.
  StoredValue value_of;
  PutBack put_back;
  // After each accept, and after each undo or redo: what the editor takes from the
  // fields as they now show.
  std::function<void()> after_change;
  // F1.
  std::function<void()> help;
  // F2: the line-25 message of the save; after_save then runs once the history knows
  // of it.
  std::function<std::string()> save;
  std::function<void()> after_save;
  // Every other key, Enter included: the screen is shown again after it.
  std::function<void(const KeyFlags& key)> other_key;
};

// Shows the screen, takes one accept, records what it changed, and acts on the key that
// ended it, until Esc ends the run or F3 goes back to the main menu. Line `message` is
// cleared after each accept; undo, redo and save put their message there.
[[noreturn]] void run_field_keys(CommonRecord& record, Layout layout, std::size_t message,
                                 ScreenRecord& screen, FieldHistory& history, const FieldKeys& keys);

}  // namespace kord
