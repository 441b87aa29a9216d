// `kordedit export`: its arguments, and the files of a map or the lists read whole and
// written as one document.
#include "commands/document_export.h"

#include <algorithm>
#include <cerrno>

#include "commands/command.h"
#include "commands/document_game.h"
#include "commands/document_text.h"
#include "formats/game_file_io.h"

namespace kord::commands {
namespace {

using formats::GameFileKind;

}  // namespace

bool parse_export_arguments(const ParsedArguments& parsed, ExportArguments& args, std::string& error) {
  args.lists = parsed.has_flag("lists");
  if (args.lists) {
    if (!parsed.operands.empty()) {
      error = "--lists writes the lists, not a map: give a MAP or --lists, not both";
      return false;
    }
  } else {
    if (!take_map_operand(parsed, "which map? Give its number (map 5 is 005), or --lists", args.map, error)) {
      return false;
    }
  }
  args.start_folder = from_start_folder(".").parent_path();
  const std::string_view output = parsed.value_or("output", "");
  if (output == kStandardOutput) {
    args.output = kStandardOutput;
    return true;
  }
  args.output = from_start_folder(!output.empty() ? std::string(output)
                                  : args.lists    ? std::string("lists.json")
                                                  : "map" + args.map + ".json");
  return true;
}

int export_game_files(const ExportArguments& args, FileService& files, const CommandIo& io) {
  const std::vector<GameFileKind> kinds =
      args.lists ? std::vector{GameFileKind::equipment, GameFileKind::names}
                 : std::vector{GameFileKind::map_set, GameFileKind::map_movement, GameFileKind::scenario};
  Output output;
  if (const std::string refusal = output.open(args.output, args.start_folder); !refusal.empty()) {
    print_error(io, "export: " + refusal);
    return kFailure;
  }
  GameFiles game_files;
  game_files.map = args.map;
  std::string names;
  bool any = false;
  for (const GameFileKind kind : kinds) {
    const std::string name = formats::game_file_name(kind, args.map);
    names += (names.empty() ? "" : kind == kinds.back() ? " nor " : ", ") + name;
    formats::FileRead read = formats::read_game_file(files, name);
    if (read.outcome.failed == formats::FileStep::find && read.outcome.status == ENOENT) {
      continue;
    }
    if (!read.outcome.ok()) {
      print_error(io, "export: " + name + ": " + std::string(formats::step_message(read.outcome.failed)) +
                          " (" + read_failure_reason(read) + ")");
      return kFailure;
    }
    game_files[kind] = std::move(read.bytes);
    any = true;
  }
  if (!any) {
    print_error(io, "export: neither " + names + " is in this folder");
    return kFailure;
  }
  std::vector<KeptAsBytes> kept;
  std::string text;
  std::string error;
  if (!document_text(game_document(game_files, kept), text, error) ||
      !write_document(io, output, text, error)) {
    print_error(io, "export: " + error);
    return kFailure;
  }
  for (const KeptAsBytes& file : kept) {
    print_error(io, "export: " + formats::game_file_name(file.kind, args.map) +
                        " is in the document as bytes: " + file.reason);
  }
  return kSuccess;
}

int run_export(const ExportArguments& args, const CommandIo& io) {
  PosixFileService files;
  return export_game_files(args, files, io);
}

}  // namespace kord::commands
