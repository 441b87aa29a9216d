// What `kordedit check` found: the files it checked and one finding per problem or
// warning, written as lines or as one JSON document, and the exit status they give.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kord::commands {

// A problem is what an editor refuses; a warning what the editors take but a user
// should know about.
enum class Severity : unsigned char { problem, warning };

struct Finding {
  std::string file = {};  // the file's name in the folder: "MAP05.SET"; empty for the folder itself
  std::string kind = {};  // stable snake_case: "map_set_too_short"
  Severity severity = Severity::problem;
  std::string message = {};  // a problem's is the editor's words
  std::string details = {};  // the numbers behind it, in words
  std::string field = {};    // the layer or field it is about, when it is about one
  // Where the value it is about stands in the document of kordedit export
  // ("scenario.trailing[1]", "map_set.owner[0][2]"), when it is about one there.
  std::string path = {};
  std::vector<std::pair<std::string, std::int64_t>> numbers = {};  // the same numbers, by stable names
};

struct CheckReport {
  std::vector<std::string> files;  // every file checked, in the order of the report
  std::vector<Finding> findings;   // grouped by file, in the order of `files`

  int problems() const;
  int warnings() const;
};

// The findings in the order of their files, each file's in the order they were found:
// the order of `order`, or with none that of report.files; the findings of other
// files after them.
void group_by_file(CheckReport& report, std::span<const std::string> order = {});

// One line a finding, "MAP05.SET: MAP FILE DOES NOT FIT ITS SIZE: 12,000 bytes, a 45
// x 40 map needs at least 12,723", a warning's with "warning: " before its message,
// one about the folder itself with "the folder" for the file; then the counts, "12
// files, 0 problems, 3 warnings".
std::string report_lines(const CheckReport& report);

// The counts line alone.
std::string counts_line(const CheckReport& report);

// The report as the JSON document that docs/check.md describes.
nlohmann::json report_document(const CheckReport& report, bool strict);

// The exit status of a check that cannot run at all.
constexpr int kCheckCannotRun = 2;

// The document of a check that could not run (its folder missing or unreadable):
// no file and no finding, `error` saying why, and the status kCheckCannotRun.
nlohmann::json cannot_run_document(std::string_view error, bool strict);

// 0 when there is no problem (and, with `strict`, no warning), otherwise 1.
int check_status(const CheckReport& report, bool strict);

}  // namespace kord::commands
