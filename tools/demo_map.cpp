// The demo's sample map files (none yet).
#include "demo_files.h"

namespace demo {

bool write_map_files(const std::filesystem::path& /*dir*/) { return true; }

}  // namespace demo
