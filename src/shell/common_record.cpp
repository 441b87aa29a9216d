// Helpers on the common record's shared fields.
#include "shell/common_record.h"

namespace kord {

std::string message(std::string_view text) { return pad(text, kMessageWidth); }

}  // namespace kord
