// The demo's sample names files (none yet).
#include "demo_files.h"

namespace demo {

bool write_names_file(const std::filesystem::path& /*dir*/) { return true; }

}  // namespace demo
