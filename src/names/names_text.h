// The text forms of the names list: a typed name as it is stored, and a listing line.
#pragma once

#include <string>
#include <string_view>

namespace kord {

// True when the typed NEW NAME holds a name: not all blanks, and its first
// character that is not a blank is not a control code.
bool is_new_name(std::string_view typed);

// The 20 bytes that store a typed name: from the 20th character back towards the
// 2nd, blanks and control codes become NUL until the first character above a blank.
// The first character always stays, and so do blanks inside the name.
std::string stored_name(std::string_view typed);

// The 400-character listing line of name n: its number and its 20 bytes as stored.
std::string name_listing_line(int n, std::string_view name);

}  // namespace kord
