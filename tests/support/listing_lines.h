// Splitting a written listing into its lines, for tests that check them one by one.
#pragma once

#include <string>
#include <vector>

namespace kord::test {

// The lines of a listing's text without their CR LF ends; a test failure is recorded
// when the text does not end with a whole line.
std::vector<std::string> listing_lines(const std::string& text);

}  // namespace kord::test
