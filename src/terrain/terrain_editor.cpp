// The editor's entry point; until the editor is built its key only shows the menu again.
#include "terrain/terrain_editor.h"

namespace kord {

void terrain_editor(CommonRecord& /*record*/, TerrainState& /*state*/) {}

}  // namespace kord
