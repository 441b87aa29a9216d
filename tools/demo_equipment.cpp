// The demo's sample equipment files (none yet).
#include "demo_files.h"

namespace demo {

bool write_equipment_file(const std::filesystem::path& /*dir*/) { return true; }

}  // namespace demo
