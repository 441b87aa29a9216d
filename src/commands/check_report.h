// What `kordedit check` found: the files it checked and one finding per problem or
// warning, written as lines or as one JSON document, and the exit status they give.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

namespace kord::commands {

// A problem is what an editor refuses; a warning what the editors take but a user
// should know about.
enum class Severity : unsigned char { problem, warning };

struct Finding {
  std::string file = {};  // the file's name in the folder: "MAP05.SET"
  std::string kind = {};  // stable snake_case: "map_set_too_short"
  Severity severity = Severity::problem;
  std::string message = {};  // a problem's is the editor's words
  std::string details = {};  // the numbers behind it, in words
  std::string field = {};    // the layer or field it is about, when it is about one
  std::vector<std::pair<std::string, std::int64_t>> numbers = {};  // the same numbers, by stable names
};

struct CheckReport {
  std::vector<std::string> files;  // every file checked, in the order of the report
  std::vector<Finding> findings;   // grouped by file, in the order of `files`

  int problems() const;
  int warnings() const;
};

// The findings in the order of their files, each file's in the order they were found.
void group_by_file(CheckReport& report);

// One line a finding, "MAP05.SET: MAP FILE DOES NOT FIT ITS SIZE: 12,000 bytes, a 45
// x 40 map needs at least 12,723", a warning's with "warning: " before its message;
// then the counts, "12 files, 0 problems, 3 warnings".
std::string report_lines(const CheckReport& report);

// The counts line alone.
std::string counts_line(const CheckReport& report);

// The report as the JSON document that docs/check.md describes.
nlohmann::json report_document(const CheckReport& report, bool strict);

// 0 when there is no problem (and, with `strict`, no warning), otherwise 1.
int check_status(const CheckReport& report, bool strict);

}  // namespace kord::commands
