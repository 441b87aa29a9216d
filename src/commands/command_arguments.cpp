// The commands' argument parser: options by table, operands in order.
#include "commands/command_arguments.h"

#include <algorithm>

namespace kord::commands {
namespace {

const OptionSpec* find_option(std::span<const OptionSpec> options, std::string_view name) {
  for (const OptionSpec& option : options) {
    if (name == option.short_name || name == option.long_name) {
      return &option;
    }
  }
  return nullptr;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string option_label(const OptionSpec& option) {
  std::string label(option.short_name);
  if (!option.long_name.empty()) {
    label += (label.empty() ? "" : ", ") + std::string(option.long_name);
  }
  if (!option.value_name.empty()) {
    label += " " + std::string(option.value_name);
  }
  return label;
}

}  // namespace

bool ParsedArguments::has_flag(std::string_view key) const {
  return std::find(flags.begin(), flags.end(), key) != flags.end();
}

bool ParsedArguments::has_value(std::string_view key) const { return values.find(key) != values.end(); }

std::string_view ParsedArguments::value_or(std::string_view key, std::string_view fallback) const {
  const auto found = values.find(key);
  return found == values.end() ? fallback : std::string_view(found->second);
}

bool parse_arguments(std::span<const std::string_view> args, std::span<const OptionSpec> options,
                     ParsedArguments& parsed, std::string& error) {
  // Help wins over every mistake, so that "render 005 --scal 4 --help" shows how it
  // should have been typed.
  for (const std::string_view arg : args) {
    if (arg == "--") {
      break;
    }
    parsed.help = parsed.help || arg == "-h" || arg == "--help";
  }
  bool only_operands = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (only_operands || arg == "-" || !arg.starts_with('-')) {
      parsed.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      only_operands = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      continue;
    }
    // "--name=value", "--name", "-Xvalue" or "-X".
    std::string_view name = arg;
    std::string_view attached;
    bool has_attached = false;
    if (arg.starts_with("--")) {
      if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        attached = arg.substr(equals + 1);
        has_attached = true;
      }
    } else if (arg.size() > 2) {
      name = arg.substr(0, 2);
      attached = arg.substr(2);
      has_attached = true;
    }
    const OptionSpec* option = find_option(options, name);
    if (option == nullptr || (option->value_name.empty() && has_attached && !arg.starts_with("--"))) {
      error = "unknown option " + quoted(option == nullptr ? name : arg);
      return false;
    }
    if (option->value_name.empty()) {
      if (has_attached) {
        error = "option " + quoted(name) + " takes no value";
        return false;
      }
      if (!parsed.has_flag(option->key)) {
        parsed.flags.emplace_back(option->key);
      }
      continue;
    }
    std::string_view value = attached;
    if (!has_attached) {
      if (i + 1 == args.size()) {
        error = "option " + quoted(name) + " needs a value (" + std::string(option->value_name) + ")";
        return false;
      }
      value = args[++i];
    }
    if (value.empty()) {
      error = "option " + quoted(name) + " needs a value (" + std::string(option->value_name) +
              "), not an empty one";
      return false;
    }
    if (parsed.has_value(option->key)) {
      error = "option " + quoted(name) + " is given twice";
      return false;
    }
    parsed.values.emplace(option->key, value);
  }
  return true;
}

std::string format_options(std::span<const OptionSpec> options) {
  const OptionSpec help{.key = "help", .short_name = "-h", .long_name = "--help", .help = "show this help"};
  std::size_t width = option_label(help).size();
  for (const OptionSpec& option : options) {
    width = std::max(width, option_label(option).size());
  }
  std::string text;
  const auto add = [&](const OptionSpec& option) {
    const std::string label = option_label(option);
    text += "  " + label + std::string(width + 2 - label.size(), ' ') + std::string(option.help) + "\n";
  };
  add(help);
  for (const OptionSpec& option : options) {
    add(option);
  }
  return text;
}

}  // namespace kord::commands
