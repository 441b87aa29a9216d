// The rule by which a game file's name, built in upper case as DOS wrote it, finds its
// file among the names of a folder, where case counts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kord {

// True when the two names are equal once ASCII letters are taken in one case.
bool same_ignoring_case(std::string_view a, std::string_view b);

// The folder entry that `name` opens: `name` itself when the folder holds it, otherwise
// the one entry equal to it ignoring case (map05.set for MAP05.SET). None when there is
// no such entry, or two of them: DOS could not have told those apart, and neither is
// taken for the other.
std::optional<std::string> dos_match(std::string_view name, std::span<const std::string> entries);

}  // namespace kord
