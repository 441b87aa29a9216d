// Start-up, the main menu loop and the operations every editor uses from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shell/common_record.h"

namespace kord {

// An editor's entry point. It leaves through return_to_menu or end_run; should it
// return, the menu shows again all the same.
using EditorEntry = std::function<void(CommonRecord&)>;

// The editors in the order the menu tests their keys: F2 to F6.
struct EditorTable {
  EditorEntry terrain;    // F2
  EditorEntry scenario;   // F3
  EditorEntry troops;     // F4
  EditorEntry equipment;  // F5
  EditorEntry names;      // F6
};

// Enables Esc, F1-F9, Shift-F4-Shift-F8, F11 and F12 and sets the map number to "000".
void start_up(CommonRecord& record);

// The menu loop; it never returns (the run ends through end_run).
[[noreturn]] void main_menu(CommonRecord& record, const EditorTable& editors);

// Draws the main menu with the current map number and message_line, without
// waiting for input.
void show_main_menu(CommonRecord& record);

// Puts `text` into message_line and goes back to the main menu; the editor's unsaved
// changes are dropped, and a data file or listing it left open is closed.
[[noreturn]] void return_to_menu(CommonRecord& record, std::string_view text);

// What an editor's phase does with a data file.
enum class Access : unsigned char {
  read,        // reads only: the file is opened for reading only
  read_write,  // may write: opened for reading and writing, or for reading only when
               // that is all the file allows (transfer.read_only then says so)
};

// The refusals that an editor shows on its own line 25.
inline constexpr std::string_view kFileReadOnly = "FILE IS READ ONLY";
inline constexpr std::string_view kFileChanged = "FILE CHANGED SINCE IT WAS READ";

// Opens the data file `name` for a read phase and gives its size. transfer.file_details
// then describe the open file: the editor keeps them to know the file again at its
// later reads and saves (reopen_data_file). A file that is not there, or that turns
// out not to be a regular file once open (a device, a FIFO, a socket), goes back to the
// main menu with "CANNOT FIND FILE", one that cannot be opened with "CANNOT OPEN FILE";
// `message_end` follows either text (the terrain and scenario files' messages end in a
// blank).
std::uint64_t open_data_file(CommonRecord& record, std::string name, Access access,
                             std::string_view message_end = "");

// Checks that the file just opened is a regular file and takes its details; otherwise
// closes it and goes back to the main menu with "CANNOT FIND FILE" and `message_end`.
void require_regular_file(CommonRecord& record, std::string_view message_end = "");

// Why a later open of a file that an editor has read was refused.
enum class Refusal : unsigned char {
  none,         // the file is open, as it was when read
  missing,      // "CANNOT FIND FILE": not there, or not a regular file
  cannot_open,  // "CANNOT OPEN FILE"
  changed,      // kFileChanged: another file now has the name, or the file has another
                // size or modification time
  read_only,    // kFileReadOnly: the file can only be opened for reading, and the
                // phase would write
};
std::string refusal_text(Refusal refusal, std::string_view message_end = "");

// Opens again the data file `name` that the editor read, for a later read
// (Access::read) or a save (Access::read_write), and checks before a byte is moved that
// it is the same file, unchanged, as `known` describes. On a refusal nothing is left
// open and the caller's screen stays as it is.
Refusal reopen_data_file(CommonRecord& record, std::string name, const FileDetails& known, Access access);

// reopen_data_file, except that a file that is missing or cannot be opened goes back to
// the main menu, as at the read phase. Returns the text of the other refusals for the
// editor's line 25, empty when the file is open.
std::string reopen_data_file_or_leave(CommonRecord& record, std::string name, const FileDetails& known,
                                      Access access, std::string_view message_end = "");

// The details of the open file after the editor's own writes: what its next reopen must
// find. Details that cannot be had match no file, so the next reopen refuses.
FileDetails saved_file_details(CommonRecord& record);

// Closes the open data file; a failed close goes back to the main menu with
// "CANNOT CLOSE FILE" and `message_end`.
void close_data_file(CommonRecord& record, std::string_view message_end = "");

// Sets key_flags from the key that ended the last accept.
void decode_key(CommonRecord& record);

// True when all three characters of the map number are digits.
bool map_number_valid(std::string_view map_number);

}  // namespace kord
