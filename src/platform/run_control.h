// The two ways control leaves an editor: back to the main menu, or out of the run.
#pragma once

namespace kord {

namespace detail {
// Thrown by return_to_menu and caught only by the main menu loop.
struct ReturnToMenu {};
// Thrown by end_run and caught only by the program's run.
struct RunEnded {};
}  // namespace detail

// Abandons the editor; the main menu loop starts again from its top.
[[noreturn]] void return_to_menu();
// Ends the run at once, saving nothing; the exit code is the common record's
// file_status.
[[noreturn]] void end_run();

}  // namespace kord
