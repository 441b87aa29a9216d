// Hexadecimal number text.
#include "shell/hex_text.h"

#include <cassert>

namespace kord {

// Converts between numbers and three-character hexadecimal text with blanks for leading zeros, so
// a value from 0 to 4095 survives being formatted and parsed back.
std::string format_hex3(int value) {
  assert(value >= 0 && "hexadecimal text shows unsigned values");
  constexpr char kDigits[] = "0123456789ABCDEF";
  const int digits[3] = {(value / 256) % 16, (value % 256) / 16, value % 16};
  std::string text(3, ' ');
  bool leading = true;
  for (int i = 0; i < 3; ++i) {
    // Only zeros before the first other digit stay blank: 261 gives 1, 0, 5 and shows "105".
    if (digits[i] == 0 && leading) {
      continue;
    }
    leading = false;
    text[static_cast<std::size_t>(i)] = kDigits[digits[i]];
  }
  return text;
}

int parse_hex3(std::string_view text) {
  int value = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    // Missing characters count as blanks on the right, so "A" gives 2560, not 10.
    const char c = i < text.size() ? text[i] : ' ';
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    }
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace kord
