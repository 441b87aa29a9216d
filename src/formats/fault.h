// The common form in which every layout tells why a game file cannot be used: a
// stable kind name, the refusal the editors show, and the numbers behind it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kord::formats {

// One number behind a fault, under a stable name ("file_size", "needed", "zones").
struct FaultNumber {
  std::string_view name;
  std::int64_t value;
  friend bool operator==(const FaultNumber&, const FaultNumber&) = default;
};

struct FaultReport {
  std::string_view kind;     // stable snake_case name, "map_set_too_short"
  std::string_view message;  // the editor's refusal, exactly as it shows it
  std::string details;       // the numbers in words: "12,000 bytes, a 45 x 40 map needs at least 12,723"
  std::vector<FaultNumber> numbers;
};

}  // namespace kord::formats
