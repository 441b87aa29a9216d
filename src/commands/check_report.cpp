// check's findings as lines and as a JSON document.
#include "commands/check_report.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "formats/number_text.h"

namespace kord::commands {
namespace {

// Counts, orders and writes out the findings of a finished report. Neither the lines nor the JSON
// document sorts anything, so group_by_file has to run before them. The counts are taken from the
// findings at each call instead of being stored, so they stay right when findings are added. The
// JSON status and the exit status both come from check_status.
int count(const CheckReport& report, Severity severity) {
  return static_cast<int>(std::count_if(report.findings.begin(), report.findings.end(),
                                        [&](const Finding& f) { return f.severity == severity; }));
}

const char* severity_name(Severity severity) {
  switch (severity) {
    case Severity::problem:
      return "problem";
    case Severity::warning:
      return "warning";
  }
  return "";
}

}  // namespace

int CheckReport::problems() const { return count(*this, Severity::problem); }
int CheckReport::warnings() const { return count(*this, Severity::warning); }

void group_by_file(CheckReport& report, std::span<const std::string> order) {
  const std::span<const std::string> files =
      order.empty() ? std::span<const std::string>(report.files) : order;
  std::map<std::string, std::size_t, std::less<>> place_of;
  for (std::size_t i = 0; i < files.size(); ++i) {
    place_of.emplace(files[i], i);
  }
  const auto place = [&](const Finding& f) {
    const auto it = place_of.find(f.file);
    return it == place_of.end() ? files.size() : it->second;
  };
  std::stable_sort(report.findings.begin(), report.findings.end(),
                   [&](const Finding& a, const Finding& b) { return place(a) < place(b); });
}

std::string counts_line(const CheckReport& report) {
  return formats::count_text(report.files.size(), "file", "files") + ", " +
         formats::count_text(static_cast<std::size_t>(report.problems()), "problem", "problems") + ", " +
         formats::count_text(static_cast<std::size_t>(report.warnings()), "warning", "warnings") + "\n";
}

std::string report_lines(const CheckReport& report) {
  std::string text;
  for (const Finding& f : report.findings) {
    text += (f.file.empty() ? "the folder" : f.file) + ": ";
    if (f.severity == Severity::warning) {
      text += "warning: ";
    }
    text += f.message;
    if (!f.details.empty()) {
      text += ": " + f.details;
    }
    text += "\n";
  }
  return text + counts_line(report);
}

nlohmann::json report_document(const CheckReport& report, bool strict) {
  nlohmann::json findings = nlohmann::json::array();
  for (const Finding& f : report.findings) {
    nlohmann::json numbers = nlohmann::json::object();
    for (const auto& [name, value] : f.numbers) {
      numbers[name] = value;
    }
    findings.push_back({
        {"file", f.file.empty() ? nlohmann::json(nullptr) : nlohmann::json(f.file)},
        {"kind", f.kind},
        {"severity", severity_name(f.severity)},
        {"message", f.message},
        {"details", f.details},
        {"field", f.field.empty() ? nlohmann::json(nullptr) : nlohmann::json(f.field)},
        {"path", f.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(f.path)},
        {"numbers", numbers},
    });
  }
  return {
      {"error", nullptr},
      {"files", report.files},
      {"findings", findings},
      {"counts",
       {{"files", report.files.size()}, {"problems", report.problems()}, {"warnings", report.warnings()}}},
      {"strict", strict},
      {"status", check_status(report, strict)},
  };
}

nlohmann::json cannot_run_document(std::string_view error, bool strict) {
  return {
      {"error", error},
      {"files", nlohmann::json::array()},
      {"findings", nlohmann::json::array()},
      {"counts", {{"files", 0}, {"problems", 0}, {"warnings", 0}}},
      {"strict", strict},
      {"status", kCheckCannotRun},
  };
}

int check_status(const CheckReport& report, bool strict) {
  // Two warnings and no problem give 0, or 1 with strict; a single problem gives 1 either way.
  return report.problems() > 0 || (strict && report.warnings() > 0) ? 1 : 0;
}

}  // namespace kord::commands
