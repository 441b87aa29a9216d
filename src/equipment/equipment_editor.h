// The entry point of the equipment editor, a paged read-only view of the equipment
// file with a listing.
#pragma once

#include "shell/common_record.h"

namespace kord {

// The editor starts afresh on every visit, so nothing outlives one.
struct EquipmentState {};

// Started by the main menu on F5; leaves through return_to_menu or end_run.
void equipment_editor(CommonRecord& record, EquipmentState& state);

}  // namespace kord
