// IconDefaults, the ordered rules that give a map cell its name, move, road, city and
// owner from its terrain icon, and the matching of an icon to the first rule that
// holds it. The terrain editor applies them with F9; render colours a map by them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kord::formats {

// A rule as it is written: the icon codes it lists (hexadecimal codes and ranges, a
// code standing for its text right-aligned with leading spaces, so "7" is "  7"),
// then name, move and road in hexadecimal and city and owner in decimal, each set in
// its field's text form; "-" sets the field to spaces.
struct IconRuleText {
  std::string_view icons;
  std::string_view name, move, road, city, owner;
};

// The number of rules; the tables of one row per rule (the terrain classes) are held
// to it at build time.
inline constexpr std::size_t kIconRuleCount = 57;

// The first rule whose codes hold a cell's icon text decides; the order matters
// (" BE" is listed by rules 51, 52 and 53 and takes rule 51).
inline constexpr auto kIconDefaults = std::to_array<IconRuleText>({
    /* 1 */ {"0-7", "2", "4", "-", "-", "-"},
    /* 2 */ {"8-F", "2", "5", "-", "-", "-"},
    /* 3 */ {"10-19", "2", "6", "-", "-", "-"},
    /* 4 */ {"1A-1D, E7, E8", "3", "8", "-", "1", "10"},
    /* 5 */ {"1F, 21-24, 26-27, 2A-2E", "2", "1", "-", "-", "-"},
    /* 6 */ {"25", "-", "1", "12", "-", "-"},
    /* 7 */ {"1E", "4", "9", "22", "-", "-"},
    /* 8 */ {"20", "4", "9", "70", "-", "-"},
    /* 9 */ {"28", "4", "9", "56", "-", "-"},
    /* 10 */ {"29", "4", "9", "78", "-", "-"},
    /* 11 */ {"34-37", "4", "9", "-", "-", "-"},
    /* 12 */ {"2F", "-", "1", "11", "-", "-"},
    /* 13 */ {"32-33, 49", "2", "7", "-", "-", "-"},
    /* 14 */ {"30", "-", "2", "22", "-", "-"},
    /* 15 */ {"31", "-", "2", "50", "-", "-"},
    /* 16 */ {"38", "-", "2", "75", "-", "-"},
    /* 17 */ {"39", "-", "2", "22", "-", "-"},
    /* 18 */ {"3A", "-", "2", "38", "-", "-"},
    /* 19 */ {"3B", "-", "2", "50", "-", "-"},
    /* 20 */ {"3C", "4", "A", "22", "-", "-"},
    /* 21 */ {"42", "-", "2", "68", "-", "-"},
    /* 22 */ {"43", "-", "2", "22", "-", "-"},
    /* 23 */ {"44", "-", "2", "7D", "-", "-"},
    /* 24 */ {"45", "-", "3", "68", "-", "-"},
    /* 25 */ {"4A", "-", "3", "21", "-", "-"},
    /* 26 */ {"3D-41, 47, 48", "4", "A", "-", "-", "-"},
    /* 27 */ {"46", "4", "B", "22", "-", "-"},
    /* 28 */ {"4B-52", "5", "C", "-", "-", "-"},
    /* 29 */ {"53-5A", "5", "D", "-", "-", "-"},
    /* 30 */ {"5B-62", "5", "E", "-", "-", "-"},
    /* 31 */ {"63-6A", "5", "F", "-", "-", "-"},
    /* 32 */ {"6B-72", "5", "10", "-", "-", "-"},
    /* 33 */ {"73-7A", "5", "11", "-", "-", "-"},
    /* 34 */ {"7B", "5", "12", "-", "-", "-"},
    /* 35 */ {"7C", "7", "14", "-", "-", "-"},
    /* 36 */ {"7D, 7E", "8", "15", "-", "1", "10"},
    /* 37 */ {"7F", "8", "15", "22", "1", "10"},
    /* 38 */ {"80", "6", "13", "-", "1", "10"},
    /* 39 */ {"81, 82, 8B", "-", "-", "-", "-", "-"},
    /* 40 */ {"85, 86, 90", "7", "14", "-", "-", "-"},
    /* 41 */ {"83-84, 8C-8F", "9", "16", "-", "-", "-"},
    /* 42 */ {"87-8A, 91-93", "A", "17", "-", "-", "-"},
    /* 43 */ {"9A-9C, A4", "D", "1B", "11", "-", "-"},
    /* 44 */ {"9D, A7", "D", "1B", "-", "-", "-"},
    /* 45 */ {"AC, AE, AF, B0", "D", "1C", "12", "-", "-"},
    /* 46 */ {"B1", "D", "1C", "-", "-", "-"},
    /* 47 */ {"97-99", "C", "19", "11", "-", "-"},
    /* 48 */ {"9E-9F, A0, A2, A8-A9", "C", "19", "-", "-", "-"},
    /* 49 */ {"A1, A3", "C", "19", "21", "-", "-"},
    /* 50 */ {"AB, AD", "C", "1A", "22", "-", "-"},
    /* 51 */ {"AA, B2, B4, BE", "C", "1A", "-", "-", "-"},
    /* 52 */ {"B5-B6, B8-B9, BB-BF", "5", "1F", "-", "-", "-"},
    /* 53 */ {"94-96, B7, BA, BE, C2, C3, E9-EB", "B", "1E", "-", "-", "-"},
    /* 54 */ {"C0-C1, C4-C7", "5", "20", "-", "-", "-"},
    /* 55 */ {"C8-DF", "5", "21", "-", "-", "-"},
    /* 56 */ {"E2", "4", "B", "11", "-", "-"},
    /* 57 */ {"E0, E3, E4", "4", "B", "-", "-", "-"},
});
static_assert(kIconDefaults.size() == kIconRuleCount);

// The icon that reset_map puts into every covered cell: the clear icon, 81.
inline constexpr std::string_view kClearIcon = " 81";

// The number (from 1) of the first rule whose codes hold `icon`, a three-character
// icon text compared character by character by code; 0 when no rule holds it.
int matching_rule(std::string_view icon);

// The rule that a stored icon number matches as the terrain editor shows it, in its
// format_hex3 text (so a number above 4095 is taken as the text it shows); 0 for none.
int icon_rule(unsigned icon);

// The texts that rule `rule` (1 to 57) puts into the five fields, each as wide as its
// field: name and move 3 characters, road, city and owner 2.
struct IconRuleFields {
  std::string_view name, move, road, city, owner;
};
IconRuleFields rule_fields(int rule);

}  // namespace kord::formats
