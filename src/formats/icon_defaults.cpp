// The icon rules turned into texts at compile time, and the matching of an icon.
#include "formats/icon_defaults.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "formats/number_text.h"

namespace kord::formats {
namespace {

using Text3 = std::array<char, 3>;

// A three-character text as one number that orders like the text does, character
// by character by unsigned code.
using TextKey = std::uint32_t;

constexpr TextKey key_of(unsigned char a, unsigned char b, unsigned char c) {
  return static_cast<TextKey>(a) << 16 | static_cast<TextKey>(b) << 8 | c;
}
constexpr TextKey key_of(const Text3& text) {
  return key_of(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1]),
                static_cast<unsigned char>(text[2]));
}

struct IconRange {
  TextKey first = 0;
  TextKey last = 0;
};

struct IconRule {
  std::array<IconRange, 8> ranges{};
  std::size_t range_count = 0;
  Text3 name{}, move{}, road{}, city{}, owner{};  // the field texts, blank padded
};

constexpr int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  throw "not a hexadecimal digit";  // fails the constant evaluation of the table
}

// A value written in the table set right-aligned into `width` characters, the rest
// filled with `fill`: hexadecimal codes and values keep their digits as written,
// decimal city and owner values get a leading zero. A dash is spaces.
constexpr Text3 field_text(std::string_view written, std::size_t width, char fill, bool hexadecimal) {
  Text3 text{' ', ' ', ' '};
  if (written == "-") {
    return text;
  }
  if (written.empty() || written.size() > width) {
    throw "a value wider than its field";
  }
  for (char c : written) {
    if (hexadecimal) {
      hex_digit(c);
    } else if (c < '0' || c > '9') {
      throw "not a decimal digit";
    }
  }
  const std::size_t pad = width - written.size();
  for (std::size_t i = 0; i < width; ++i) {
    text[i] = i < pad ? fill : written[i - pad];
  }
  return text;
}

constexpr std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') {
    s.remove_prefix(1);
  }
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

constexpr IconRule compile(const IconRuleText& written) {
  IconRule rule;
  std::string_view rest = written.icons;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view entry = trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    const std::size_t dash = entry.find('-');
    const std::string_view first = dash == std::string_view::npos ? entry : trim(entry.substr(0, dash));
    const std::string_view last = dash == std::string_view::npos ? entry : trim(entry.substr(dash + 1));
    if (rule.range_count == rule.ranges.size()) {
      throw "too many icon codes in one rule";
    }
    rule.ranges[rule.range_count++] = {key_of(field_text(first, 3, ' ', true)),
                                       key_of(field_text(last, 3, ' ', true))};
  }
  rule.name = field_text(written.name, 3, ' ', true);
  rule.move = field_text(written.move, 3, ' ', true);
  rule.road = field_text(written.road, 2, ' ', true);
  rule.city = field_text(written.city, 2, '0', false);
  rule.owner = field_text(written.owner, 2, '0', false);
  return rule;
}

constexpr auto compile_all() {
  std::array<IconRule, kIconDefaults.size()> rules{};
  for (std::size_t i = 0; i < rules.size(); ++i) {
    rules[i] = compile(kIconDefaults[i]);
  }
  return rules;
}

constexpr auto kRules = compile_all();

constexpr std::string_view view(const Text3& text, std::size_t width = 3) { return {text.data(), width}; }

bool holds(const IconRule& rule, TextKey icon) {
  for (std::size_t i = 0; i < rule.range_count; ++i) {
    if (rule.ranges[i].first <= icon && icon <= rule.ranges[i].last) {
      return true;
    }
  }
  return false;
}

// Code page 437 characters above 0x7F sort after the digits and letters, as their
// codes do.
const IconRule* first_rule(std::string_view icon) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(i < icon.size() ? icon[i] : ' '); };
  const TextKey key = key_of(at(0), at(1), at(2));
  for (const IconRule& rule : kRules) {
    if (holds(rule, key)) {
      return &rule;
    }
  }
  return nullptr;
}

}  // namespace

int matching_rule(std::string_view icon) {
  const IconRule* rule = first_rule(icon);
  return rule == nullptr ? 0 : static_cast<int>(rule - kRules.data()) + 1;
}

int icon_rule(unsigned icon) { return matching_rule(format_hex3(static_cast<int>(icon))); }

IconRuleFields rule_fields(int rule) {
  assert(rule >= 1 && rule <= static_cast<int>(kRules.size()) && "a rule of the table");
  const IconRule& r = kRules[static_cast<std::size_t>(rule - 1)];
  return {.name = view(r.name),
          .move = view(r.move),
          .road = view(r.road, 2),
          .city = view(r.city, 2),
          .owner = view(r.owner, 2)};
}

}  // namespace kord::formats
