// The demo's sample scenario files (none yet).
#include "demo_files.h"

namespace demo {

bool write_scenario_file(const std::filesystem::path& /*dir*/) { return true; }

}  // namespace demo
