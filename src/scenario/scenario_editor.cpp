// The editor's entry point; until the editor is built its key only shows the menu again.
#include "scenario/scenario_editor.h"

namespace kord {

void scenario_editor(CommonRecord& /*record*/, ScenarioState& /*state*/) {}

}  // namespace kord
