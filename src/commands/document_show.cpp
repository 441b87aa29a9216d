// `kordedit show`: the kind of file, its read, and its part of a document as text.
#include "commands/document_show.h"

#include <algorithm>
#include <filesystem>

#include "commands/command.h"
#include "commands/document_game.h"
#include "commands/document_lists.h"
#include "commands/document_map.h"
#include "commands/document_scenario.h"
#include "commands/document_text.h"
#include "formats/equipment.h"
#include "formats/game_file_io.h"
#include "formats/map_set.h"
#include "formats/names.h"
#include "formats/scenario.h"

namespace kord::commands {
namespace {

using formats::GameFileKind;

constexpr std::array kKinds{GameFileKind::map_set, GameFileKind::map_movement, GameFileKind::scenario,
                            GameFileKind::equipment, GameFileKind::names};

std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return out;
}

std::string fault_text(const formats::FaultReport& report) {
  return std::string(report.message) + " (" + report.details + ")";
}

// The part of the file, or its bytes with the reason they could not be placed.
Json file_part(GameFileKind kind, const std::vector<std::uint8_t>& bytes, std::string& kept_because) {
  switch (kind) {
    case GameFileKind::map_set:
      if (const std::optional<formats::MapSet> map = formats::decode_map_set(bytes)) {
        return map_set_part(*map);
      }
      kept_because = fault_text(formats::report(*formats::check_map_set(bytes)));
      return hex_value(bytes);
    case GameFileKind::map_movement: {
      const std::size_t rows = bytes.size() / (2 * kMovementRowWords);
      if (rows == 0) {
        kept_because = "shorter than one row of " + std::to_string(kMovementRowWords) + " moves";
        return hex_value(bytes);
      }
      const formats::MapHeader rows_of_words{.max_column = kMovementRowWords - 1,
                                             .max_row = static_cast<std::uint16_t>(rows - 1)};
      if (const std::optional<formats::MapMovement> movement =
              formats::decode_map_movement(bytes, rows_of_words)) {
        return map_movement_part(*movement, rows_of_words);
      }
      kept_because = "its moves cannot be placed";
      return hex_value(bytes);
    }
    case GameFileKind::scenario:
      if (const std::optional<formats::Scenario> scenario = formats::decode_scenario(bytes)) {
        return scenario_part(*scenario);
      }
      kept_because = fault_text(formats::report(*formats::check_scenario(bytes)));
      return hex_value(bytes);
    case GameFileKind::equipment:
      return equipment_part(formats::decode_equipment(bytes));
    case GameFileKind::names:
      return names_part(formats::decode_names(bytes));
  }
  return hex_value(bytes);
}

}  // namespace

std::optional<formats::GameFileKind> kind_of_name(std::string_view path) {
  const std::string name = std::filesystem::path(path).filename().string();
  if (const auto parsed = formats::parse_game_file_name(name)) {
    return parsed->kind;
  }
  if (const std::size_t cut = name.rfind('_'); cut != std::string::npos) {
    if (const auto parsed = formats::parse_game_file_name(name.substr(cut + 1))) {
      return parsed->kind;
    }
  }
  const std::string extension = upper(std::filesystem::path(name).extension().string());
  for (const GameFileKind kind : kKinds) {
    if (upper(std::filesystem::path(formats::game_file_name(kind, "000")).extension().string()) ==
        extension) {
      return kind;
    }
  }
  return std::nullopt;
}

bool parse_show_arguments(const ParsedArguments& parsed, ShowArguments& args, std::string& error) {
  if (parsed.operands.size() != 1) {
    error = parsed.operands.empty() ? "which file? Give one game file" : "one file at a time";
    return false;
  }
  args.file = parsed.operands.front();
  if (parsed.has_value("as")) {
    const std::string_view as = parsed.value_or("as", "");
    for (const GameFileKind kind : kKinds) {
      if (part_name(kind) == as) {
        args.kind = kind;
      }
    }
    if (!args.kind) {
      error = "--as " + std::string(as) +
              ": not a kind of game file (map_set, map_movement, scenario, "
              "equipment, names)";
      return false;
    }
    return true;
  }
  args.kind = kind_of_name(args.file);
  if (!args.kind) {
    error = "cannot tell the kind of " + args.file + " from its name: give --as KIND";
    return false;
  }
  return true;
}

int show_game_file(const ShowArguments& args, FileService& files, const CommandIo& io) {
  const formats::FileRead read = formats::read_game_file(files, args.file);
  if (!read.outcome.ok()) {
    print_error(io, "show: " + args.file + ": " + std::string(formats::step_message(read.outcome.failed)) +
                        " (" + read_failure_reason(read) + ")");
    return kFailure;
  }
  std::string kept_because;
  const Json part = file_part(*args.kind, read.bytes, kept_because);
  std::string text;
  std::string error;
  if (!document_text(part, text, error) || !write_document(io, std::string(kStandardOutput), text, error)) {
    print_error(io, "show: " + error);
    return kFailure;
  }
  if (!kept_because.empty()) {
    print_error(io, "show: " + args.file + " is shown as bytes: " + kept_because);
  }
  return kSuccess;
}

int run_show(const ShowArguments& args, const CommandIo& io) {
  PosixFileService files;
  return show_game_file(args, files, io);
}

}  // namespace kord::commands
