// The fixed-width number texts of the game files' values: the three-character
// hexadecimal text, its two-character form for bytes, and the zero-padded decimal
// texts of two and three digits.
#pragma once

#include <string>
#include <string_view>

namespace kord::formats {

// The largest number the three-character hexadecimal text shows exactly.
constexpr int kHex3Max = 4095;

// Three upper-case hexadecimal digits for 256s, 16s and units, leading zeros as
// spaces: 0 is "   ", 10 is "  A", 256 is "100", 4095 is "FFF". Of a value above 4095
// the first character is the units digit of value / 256, so 4352 is "100" and 4096
// three spaces; a negative value is taken as its magnitude.
std::string format_hex3(int value);

// Each of the first three characters by its position: a space is 0, "0"-"9" and
// "A"-"F" their digits, so "A  " is 2560 and " 12" is 18. Any other character, a
// lower-case letter included, counts as 0; missing characters count as spaces.
int parse_hex3(std::string_view text);

// A byte as two hexadecimal characters: the last two of format_hex3 of the byte, so
// 125 is "7D", 11 is " B" and 0 is two spaces.
std::string format_hex2(int byte);

// Two hexadecimal characters read as parse_hex3 of a space followed by them: 0 to 255.
int parse_hex2(std::string_view text);

// The last two decimal digits of the magnitude, with a leading zero: 7 is "07", 0 is
// "00", 123 is "23".
std::string format_decimal2(int value);

// Two decimal characters: two spaces are 0; otherwise the low four bits of each
// character's code as tens and units, modulo 100, so "07" and " 7" are 7 and "7 " is 70.
int parse_decimal2(std::string_view text);

// The last three decimal digits of the magnitude, leading zeros kept: 5 is "005", 1000
// is "000", -7 is "007". Map numbers and the map window's row and column numbers have
// this form.
std::string format_decimal3(int value);

// True when the three characters are all decimal digits, as a map number must be.
bool is_decimal3(std::string_view text);

// `value` with a comma between each group of three digits: 12723 is "12,723".
std::string with_thousands(long long value);

// A count and what it counts: "1 byte", "12 bytes", "1,234 bytes".
std::string count_text(long long count, std::string_view one, std::string_view many);

}  // namespace kord::formats
