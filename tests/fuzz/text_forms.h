// The text forms in which the screens show the numbers of the files, written out here
// for the checks of the fuzz targets: a typed text that equals the text shown is no
// edit, and a save then keeps the bytes the field was read from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kord::fuzz {

// Three hexadecimal digits of the last three of `value`, leading zeros as blanks.
inline std::string hex3_text(std::int64_t value) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(3, ' ');
  bool leading = true;
  for (int i = 0; i < 3; ++i) {
    const auto digit = static_cast<std::size_t>((value >> (4 * (2 - i))) & 0xF);
    if (digit == 0 && leading) {
      continue;
    }
    leading = false;
    text[static_cast<std::size_t>(i)] = kDigits[digit];
  }
  return text;
}

// Three characters as hexadecimal digits by position; a blank counts 0.
inline int hex3_value(std::string_view text) {
  int value = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
    value = value * 16 + digit;
  }
  return value;
}

// A numeric field of `width`: the magnitude modulo 10 to the power of the width (a
// stored 105 shows as 5 in two digits), right-aligned with blanks before it; 0 is
// blank or a single 0.
inline std::string number_text(std::int64_t value, int width, bool blank_when_zero) {
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::uint64_t modulus = 1;
  for (int i = 0; i < width; ++i) {
    modulus *= 10;
  }
  magnitude %= modulus;
  std::string text(static_cast<std::size_t>(width), ' ');
  if (magnitude == 0 && blank_when_zero) {
    return text;
  }
  for (int i = width - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    if (magnitude == 0) {
      break;
    }
  }
  return text;
}

// The digits of a text as a decimal number; blanks count as nothing.
inline std::int64_t number_value(std::string_view text) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
    }
  }
  return value;
}

}  // namespace kord::fuzz
