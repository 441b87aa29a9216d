// The number texts, each written once for every file and screen that uses it.
#include "formats/number_text.h"

namespace kord::formats {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return 0;  // a space, and every character outside the form
}

// As a long long, so that the lowest int has a magnitude too.
long long magnitude(int value) { return value < 0 ? -static_cast<long long>(value) : value; }

}  // namespace

std::string format_hex3(int value) {
  const long long v = magnitude(value);
  // The % 16 on the first digit matters only above 4095: 4352 / 256 is 17, which would be past the
  // end of kHexDigits, and becomes 1.
  const long long digits[3] = {(v / 256) % 16, (v % 256) / 16, v % 16};
  std::string text(3, ' ');
  bool leading = true;
  for (std::size_t i = 0; i < 3; ++i) {
    // Only zeros before the first non-zero digit stay spaces. 266 splits into 1, 0 and 10 and
    // gives "10A", its middle zero kept.
    if (digits[i] == 0 && leading) {
      continue;
    }
    leading = false;
    text[i] = kHexDigits[digits[i]];
  }
  return text;
}

int parse_hex3(std::string_view text) {
  int value = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    // Each step moves the earlier digits up one place: " 12" goes through 0, 1 and 18. Three
    // digits reach 4095 at most, so the int cannot overflow.
    value = value * 16 + hex_digit_value(i < text.size() ? text[i] : ' ');
  }
  return value;
}

// The mask leaves 0 to 255, so the first of the three characters is a space and can be cut off.
// 300 is masked to 44 and gives "2C"; -1 becomes 255 and gives "FF".
std::string format_hex2(int byte) { return format_hex3(byte & 0xFF).substr(1); }

int parse_hex2(std::string_view text) {
  // A missing character becomes a space on the right, so a lone "7" is read as the 16s digit and
  // gives 112.
  const char hex[3] = {' ', text.size() > 0 ? text[0] : ' ', text.size() > 1 ? text[1] : ' '};
  return parse_hex3(std::string_view(hex, 3));
}

std::string format_decimal2(int value) {
  const auto last_two = static_cast<int>(magnitude(value) % 100);
  return {static_cast<char>('0' + last_two / 10), static_cast<char>('0' + last_two % 10)};
}

int parse_decimal2(std::string_view text) {
  const char first = text.size() > 0 ? text[0] : ' ';
  const char second = text.size() > 1 ? text[1] : ' ';
  if (first == ' ' && second == ' ') {
    return 0;
  }
  const auto low_bits = [](char c) { return static_cast<int>(static_cast<unsigned char>(c) & 0x0F); };
  // Characters other than digits can give up to 15 each, so the sum may pass 99: "?9" is 15 x 10 +
  // 9 = 159, and the modulo makes it 59.
  return (low_bits(first) * 10 + low_bits(second)) % 100;
}

std::string format_decimal3(int value) {
  const auto last_three = static_cast<int>(magnitude(value) % 1000);
  return {static_cast<char>('0' + last_three / 100), static_cast<char>('0' + last_three / 10 % 10),
          static_cast<char>('0' + last_three % 10)};
}

bool is_decimal3(std::string_view text) {
  if (text.size() != 3) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

std::string with_thousands(long long value) {
  const bool negative = value < 0;
  // The magnitude as unsigned, so that the lowest long long has one too.
  unsigned long long rest =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits;
  int in_group = 0;
  do {
    // The digits arrive units first and go in at the front. The comma waits until a fourth digit
    // is certain, so 123456 gives "123,456" with no comma before the 1. The loop runs once even
    // for 0, which gives "0".
    if (in_group == 3) {
      digits.insert(digits.begin(), ',');
      in_group = 0;
    }
    digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
    rest /= 10;
    ++in_group;
  } while (rest != 0);
  return negative ? "-" + digits : digits;
}

std::string count_text(long long count, std::string_view one, std::string_view many) {
  return with_thousands(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace kord::formats
