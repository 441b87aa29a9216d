// Helpers on the common record's shared fields.
#include "shell/common_record.h"

namespace kord {

std::string message(std::string_view text) { return pad(text, kMessageWidth); }

std::string map_digits(std::string_view map_number) {
  return std::string(map_number.size() >= 3 ? map_number.substr(1, 2) : map_number);
}

std::string map_set_file_name(std::string_view map_number) { return "MAP" + map_digits(map_number) + ".SET"; }

}  // namespace kord
