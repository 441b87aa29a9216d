// Building one file's findings.
#include "commands/check_findings.h"

#include "formats/number_text.h"

namespace kord::commands {

Finding& FileFindings::problem(const formats::FaultReport& fault, std::string_view who) {
  Numbers numbers;
  for (const formats::FaultNumber& n : fault.numbers) {
    numbers.emplace_back(std::string(n.name), n.value);
  }
  std::string details = fault.details;
  if (!who.empty()) {
    details += details.empty() ? std::string(who) : " (" + std::string(who) + ")";
  }
  return problem(fault.kind, fault.message, std::move(details), std::move(numbers));
}

Finding& FileFindings::problem(std::string_view kind, std::string_view message, std::string details,
                               Numbers numbers) {
  return findings_.emplace_back(Finding{.file = file_,
                                        .kind = std::string(kind),
                                        .severity = Severity::problem,
                                        .message = std::string(message),
                                        .details = std::move(details),
                                        .field = {},
                                        .path = {},
                                        .numbers = std::move(numbers)});
}

Finding& FileFindings::warning(std::string_view kind, std::string_view message, std::string details,
                               Numbers numbers, std::string field) {
  return findings_.emplace_back(Finding{.file = file_,
                                        .kind = std::string(kind),
                                        .severity = Severity::warning,
                                        .message = std::string(message),
                                        .details = std::move(details),
                                        .field = std::move(field),
                                        .path = {},
                                        .numbers = std::move(numbers)});
}

UnshownValues::UnshownValues(std::string field, std::string label, std::string things,
                             std::int64_t highest_shown)
    : field_(std::move(field)),
      label_(std::move(label)),
      things_(std::move(things)),
      highest_shown_(highest_shown) {}

void UnshownValues::report(FileFindings& findings) const {
  if (count_ == 0) {
    return;
  }
  const std::string value = formats::with_thousands(first_value_);
  std::string details = label_ + ": ";
  details += count_ == 1 ? value + " " + first_.where
                         : formats::with_thousands(count_) + " " + things_ + ", the first " + value + " " +
                               first_.where;
  details += "; its text form shows 0 to " + formats::with_thousands(highest_shown_);
  Numbers numbers{{"count", count_}, {"first_value", first_value_}, {"highest_shown", highest_shown_}};
  numbers.insert(numbers.end(), first_.numbers.begin(), first_.numbers.end());
  findings
      .warning("value_not_shown", "values that their text form cannot show", std::move(details),
               std::move(numbers), field_)
      .path = first_.path;
}

}  // namespace kord::commands
