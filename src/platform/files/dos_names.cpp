// Matching game file names to folder entries as DOS would.
#include "platform/files/dos_names.h"

#include <algorithm>

namespace kord {
namespace {

// Looks for an exact entry first and only then for a single one that differs in the case of A to
// Z; other bytes, accented letters included, must match as they are.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

std::optional<std::string> dos_match(std::string_view name, std::span<const std::string> entries) {
  if (std::find(entries.begin(), entries.end(), name) != entries.end()) {
    return std::string(name);
  }
  std::optional<std::string> found;
  for (const std::string& entry : entries) {
    if (same_ignoring_case(entry, name)) {
      // A second match makes the name ambiguous: with map05.set and Map05.set there, MAP05.SET
      // finds neither.
      if (found) {
        return std::nullopt;
      }
      found = entry;
    }
  }
  return found;
}

}  // namespace kord
