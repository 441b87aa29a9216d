// The editor's entry point; until the editor is built its key only shows the menu again.
#include "names/names_editor.h"

namespace kord {

void names_editor(CommonRecord& /*record*/, NamesState& /*state*/) {}

}  // namespace kord
