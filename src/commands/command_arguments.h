// The commands' argument parser: one table of options per command, read the way
// the usual command-line tools read theirs.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kord::commands {

// One option of a command. A flag has no value name; an option with a value takes
// it from the next argument ("-o out.png", "--scale 4"), or attached to a short name
// ("-oout.png") or after "=" to a long one ("--scale=4").
struct OptionSpec {
  std::string_view key = {};         // the name the command looks it up by
  std::string_view short_name = {};  // "-C", or empty
  std::string_view long_name = {};   // "--json", or empty
  std::string_view value_name = {};  // "DIR"; empty for a flag
  std::string_view help = {};        // one line for the command's --help
};

// What the parser found: the values and flags by key, and the operands in order.
struct ParsedArguments {
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::string> flags;
  std::vector<std::string> operands;
  // "-h" or "--help" came before any "--" (even after a mistake): the command prints
  // its help and nothing else.
  bool help = false;

  bool has_flag(std::string_view key) const;
  bool has_value(std::string_view key) const;
  // The value of `key`, or `fallback` when it was not given.
  std::string_view value_or(std::string_view key, std::string_view fallback) const;
};

// Parses a command's arguments (the command word itself not included). Options and
// operands may come in any order; "--" ends the options, and a lone "-" is an
// operand or a value like any other. A value option given twice, an unknown option,
// a missing or empty value, and a value after "=" for a flag are mistakes: then the
// result is false and `error` says which, naming the option as it was typed.
bool parse_arguments(std::span<const std::string_view> args, std::span<const OptionSpec> options,
                     ParsedArguments& parsed, std::string& error);

// The lines of a command's --help that list its options, "-h, --help" first.
std::string format_options(std::span<const OptionSpec> options);

}  // namespace kord::commands
