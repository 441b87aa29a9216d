// Splitting a written listing into its lines.
#include "support/listing_lines.h"

#include <gtest/gtest.h>

namespace kord::test {

std::vector<std::string> listing_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
    lines.push_back(text.substr(from, at - from));
  }
  // After the loop, from stands just past the last CR LF: "a\r\nb" yields only "a" and leaves from
  // at 3 against a size of 4.
  EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
  return lines;
}

}  // namespace kord::test
