// Helpers on the common record's shared fields.
#include "shell/common_record.h"

namespace kord {

std::string message(std::string_view text) { return pad(text, kMessageWidth); }

std::string map_digits(const CommonRecord& record) { return record.map_number.substr(1, 2); }

}  // namespace kord
