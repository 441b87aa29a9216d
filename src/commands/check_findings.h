// The findings of one file as check builds them: its problems from the layouts'
// faults, its warnings, and the count of values that a text form cannot show; and the
// check of each kind of game file, from the bytes of the whole file: the refusals of
// the editors that read it, then the warnings, the numbers behind both.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/check_report.h"
#include "formats/fault.h"
#include "formats/field.h"
#include "formats/map_set.h"

namespace kord::commands {

using Numbers = std::vector<std::pair<std::string, std::int64_t>>;

class FileFindings {
 public:
  explicit FileFindings(std::string file) : file_(std::move(file)) {}

  // A refusal of an editor, in its words and with its numbers; `who` (when not empty)
  // is added to the details, for a refusal that only one of two editors makes. Each
  // returns the finding, for its path.
  Finding& problem(const formats::FaultReport& fault, std::string_view who = {});
  Finding& problem(std::string_view kind, std::string_view message, std::string details,
                   Numbers numbers = {});
  Finding& warning(std::string_view kind, std::string_view message, std::string details, Numbers numbers = {},
                   std::string field = {});

  const std::string& file() const { return file_; }
  std::vector<Finding> take() { return std::move(findings_); }

 private:
  std::string file_;
  std::vector<Finding> findings_;
};

// Where a value lies: in words ("at row 2, column 5"), as numbers ({"row", 2},
// {"column", 5}) and as its path in the document of export ("map_set.owner[2][5]").
struct ValuePlace {
  std::string where;
  Numbers numbers;
  std::string path;
};

// The values of one layer or field that its text form cannot show exactly, counted,
// with where the first of them is. One warning for them all.
class UnshownValues {
 public:
  // `field` is the stable name ("icons", "turns", "units.strength"); `label` names it
  // in the details ("icons layer"); `things` counts what holds the values ("cells").
  UnshownValues(std::string field, std::string label, std::string things, std::int64_t highest_shown);

  // A value that is not shown. `place` is called for the first one only and gives its
  // ValuePlace.
  template <typename Place>
  void add(std::int64_t value, Place place) {
    if (count_++ == 0) {
      first_value_ = value;
      first_ = place();
    }
  }

  // The warning, when there was any such value.
  void report(FileFindings& findings) const;

 private:
  std::string field_;
  std::string label_;
  std::string things_;
  std::int64_t highest_shown_;
  std::int64_t count_ = 0;
  std::int64_t first_value_ = 0;
  ValuePlace first_;
};

// The checks of each kind of game file, each adding to the findings of its file.

// The map set file; `read_by_scenario` when a scenario of the map is there, whose
// editors read the map's size words too. Returns the header when the terrain editor
// takes the file, for the check of the map movement file.
std::optional<formats::MapHeader> check_map_set_file(FileFindings& findings,
                                                     std::span<const std::uint8_t> file,
                                                     bool read_by_scenario);

// The map movement file of a map whose map set file gave `header`.
void check_map_movement_file(FileFindings& findings, std::span<const std::uint8_t> file,
                             const formats::MapHeader& header);

// The scenario file, as the scenario editor and the troop editor each read it.
void check_scenario_file(FileFindings& findings, std::span<const std::uint8_t> file);

void check_equipment_file(FileFindings& findings, std::span<const std::uint8_t> file);
void check_names_file(FileFindings& findings, std::span<const std::uint8_t> file);

}  // namespace kord::commands
