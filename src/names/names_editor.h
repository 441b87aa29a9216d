// The entry point of the city and river names editor: the names file sixty names to
// a page, with additions at the end and a listing.
#pragma once

#include "shell/common_record.h"

namespace kord {

// The editor starts afresh on every visit, so nothing outlives one.
struct NamesState {};

// Started by the main menu on F6; leaves through return_to_menu or end_run.
void names_editor(CommonRecord& record, NamesState& state);

}  // namespace kord
