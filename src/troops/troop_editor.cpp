// The editor's entry point; until the editor is built its key only shows the menu again.
#include "troops/troop_editor.h"

namespace kord {

void troop_editor(CommonRecord& /*record*/, TroopState& /*state*/) {}

}  // namespace kord
