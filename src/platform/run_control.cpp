// Unwinding to the menu loop or out of the run.
#include "platform/run_control.h"

namespace kord {

void return_to_menu() { throw detail::ReturnToMenu{}; }

void end_run() { throw detail::RunEnded{}; }

}  // namespace kord
