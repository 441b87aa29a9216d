// The editor's entry point; until the editor is built its key only shows the menu again.
#include "equipment/equipment_editor.h"

namespace kord {

void equipment_editor(CommonRecord& /*record*/, EquipmentState& /*state*/) {}

}  // namespace kord
