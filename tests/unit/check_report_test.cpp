// check's report: its lines, its counts, its JSON document and its exit status.
#include "commands/check_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace kord::commands {
namespace {

CheckReport sample() {
  CheckReport report;
  report.files = {"MAP05.SET", "MAP05.STM", "GAME005.SCN"};
  report.findings = {
      {.file = "GAME005.SCN",
       .kind = "scenario_unused",
       .severity = Severity::warning,
       .message = "unused bytes in the scenario",
       .details = "20 bytes at 150 to 169",
       .field = "",
       .numbers = {{"bytes", 20}, {"offset", 150}}},
      {.file = "MAP05.SET",
       .kind = "map_set_too_short",
       .severity = Severity::problem,
       .message = "MAP FILE DOES NOT FIT ITS SIZE",
       .details = "12,000 bytes, a 45 x 40 map needs at least 12,723",
       .field = "",
       .numbers = {{"file_size", 12000}, {"needed", 12723}}},
      {.file = "MAP05.SET",
       .kind = "values_not_shown",
       .severity = Severity::warning,
       .message = "values that their text form cannot show",
       .details = "icons layer: 1 cell",
       .field = "icons",
       .path = "map_set.icons[0][2]",
       .numbers = {{"count", 1}}},
  };
  group_by_file(report);
  return report;
}

TEST(CheckReport, OneLineAFindingGroupedByFileThenTheCounts) {
  // A warning is marked as such after the file name, while a problem goes straight to its message.
  EXPECT_EQ(report_lines(sample()),
            "MAP05.SET: MAP FILE DOES NOT FIT ITS SIZE: 12,000 bytes, a 45 x 40 map needs at least 12,723\n"
            "MAP05.SET: warning: values that their text form cannot show: icons layer: 1 cell\n"
            "GAME005.SCN: warning: unused bytes in the scenario: 20 bytes at 150 to 169\n"
            "3 files, 1 problem, 2 warnings\n");
}

TEST(CheckReport, CountsSayOneAndMany) {
  CheckReport report;
  // Zero takes the plural, and the line brings its own newline.
  EXPECT_EQ(counts_line(report), "0 files, 0 problems, 0 warnings\n");
  report.files = {"KORDEQUP.EQP"};
  // Without details the line stops after the message, with no colon left hanging.
  report.findings = {{.file = "KORDEQUP.EQP", .kind = "k", .severity = Severity::warning, .message = "m"}};
  EXPECT_EQ(report_lines(report), "KORDEQUP.EQP: warning: m\n1 file, 0 problems, 1 warning\n");
}

TEST(CheckReport, AFindingAboutTheFolderItselfHasNoFile) {
  CheckReport report;
  report.findings = {{.file = "", .kind = "no_game_files", .severity = Severity::problem, .message = "m"}};
  EXPECT_EQ(report_lines(report), "the folder: m\n0 files, 1 problem, 0 warnings\n");
  EXPECT_EQ(report_document(report, false)["findings"][0]["file"], nullptr);
}

TEST(CheckReport, FindingsOfFilesNotCheckedStandWhereTheOrderPutsThem) {
  CheckReport report;
  report.files = {"MAP05.SET", "GAME005.SCN"};
  report.findings = {{.file = "GAME005.SCN", .kind = "a"},
                     {.file = "MAP05.STM", .kind = "b"},
                     {.file = "MAP05.SET", .kind = "c"}};
  group_by_file(report, std::vector<std::string>{"MAP05.SET", "MAP05.STM", "GAME005.SCN"});
  std::string kinds;
  for (const Finding& f : report.findings) {
    kinds += f.kind;
  }
  EXPECT_EQ(kinds, "cba");
}

TEST(CheckReport, StatusIsOneForAProblemAndWithStrictForAWarning) {
  CheckReport report;
  report.files = {"MAP05.SET"};
  EXPECT_EQ(check_status(report, false), 0);
  // The strict flag alone does not change the status; it needs a warning to act on.
  EXPECT_EQ(check_status(report, true), 0);
  report.findings = {{.file = "MAP05.SET", .kind = "k", .severity = Severity::warning, .message = "m"}};
  EXPECT_EQ(check_status(report, false), 0);
  EXPECT_EQ(check_status(report, true), 1);
  // The same finding, raised to a problem, gives 1 even without strict.
  report.findings[0].severity = Severity::problem;
  EXPECT_EQ(check_status(report, false), 1);
}

TEST(CheckReport, TheDocumentParsesBackWithItsStableKeys) {
  const nlohmann::json document = nlohmann::json::parse(report_document(sample(), true).dump(2));
  EXPECT_EQ(document["files"], nlohmann::json({"MAP05.SET", "MAP05.STM", "GAME005.SCN"}));
  EXPECT_EQ(document["counts"], nlohmann::json({{"files", 3}, {"problems", 1}, {"warnings", 2}}));
  EXPECT_EQ(document["strict"], true);
  EXPECT_EQ(document["status"], 1);
  ASSERT_EQ(document["findings"].size(), 3u);
  const nlohmann::json& first = document["findings"][0];
  EXPECT_EQ(first, nlohmann::json({{"file", "MAP05.SET"},
                                   {"kind", "map_set_too_short"},
                                   {"severity", "problem"},
                                   {"message", "MAP FILE DOES NOT FIT ITS SIZE"},
                                   {"details", "12,000 bytes, a 45 x 40 map needs at least 12,723"},
                                   {"field", nullptr},
                                   {"path", nullptr},
                                   {"numbers", {{"file_size", 12000}, {"needed", 12723}}}}));
  EXPECT_EQ(document["findings"][1]["field"], "icons");
  EXPECT_EQ(document["findings"][1]["path"], "map_set.icons[0][2]");
  EXPECT_EQ(document["error"], nullptr);
  EXPECT_EQ(document["findings"][2]["severity"], "warning");
  EXPECT_EQ(document["findings"][2]["file"], "GAME005.SCN");
  EXPECT_EQ(report_document(CheckReport{}, false)["status"], 0);
}

}  // namespace
}  // namespace kord::commands
