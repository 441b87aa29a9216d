// The three-character hexadecimal number text used for map cells, unit types and
// list entry numbers.
#pragma once

#include <string>
#include <string_view>

namespace kord {

// Three upper-case hexadecimal digits for 256s, 16s and units, leading zeros as
// spaces: 0 is "   ", 10 is "  A", 256 is "100". Of a value above 4095 the first
// character shows the units digit of value / 256.
std::string format_hex3(int value);

// Each character by its position: a space is 0, "0"-"9" and "A"-"F" their digits, so
// "A  " is 2560. Any other character counts as 0.
int parse_hex3(std::string_view text);

}  // namespace kord
