// Start-up, the main menu loop and the operations every editor uses from it.
#pragma once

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

// What the map editors show on the main menu while they read their files.
inline constexpr std::string_view kReadingMap = "READING MAP";
// Draws the main menu with `text` on its line 25, without waiting for input;
// message_line is empty afterwards.
void show_on_main_menu(CommonRecord& record, std::string_view text);

// Puts `text` into message_line and goes back to the main menu; the editor's unsaved
// changes are dropped, and a data file or listing it left open is closed.
[[noreturn]] void return_to_menu(CommonRecord& record, std::string_view text);

// Sets key_flags from the key that ended the last accept.
void decode_key(CommonRecord& record);

}  // namespace kord
