// `kordedit render`: its arguments, and the picture of a map of the current folder.
#include "commands/render_command.h"

#include <array>
#include <charconv>
#include <system_error>

#include "commands/command.h"
#include "commands/render_map.h"
#include "formats/file_names.h"
#include "formats/game_file_io.h"

namespace kord::commands {
namespace {

// One of the map's files, read whole; false after the error line that says why not.
bool read_map_file(FileService& files, const CommandIo& io, const std::string& name,
                   formats::FileRead& read) {
  read = formats::read_game_file(files, name);
  if (read.outcome.ok()) {
    return true;
  }
  print_error(io, "render: " + name + ": " + std::string(formats::step_message(read.outcome.failed)) + ": " +
                      read_failure_reason(read));
  return false;
}

// True means that there was a fault and its error line is printed; false lets the caller go on.
// This lets run_render chain it with || after a read.
bool refuse(const CommandIo& io, const std::string& name, const std::optional<formats::MapFault>& fault) {
  if (!fault) {
    return false;
  }
  const formats::FaultReport report = formats::report(*fault);
  print_error(io, "render: " + name + ": " + std::string(report.message) + ": " + report.details);
  return true;
}

}  // namespace

std::optional<formats::MapLayer> render_layer_of(std::string_view name) {
  for (const formats::MapLayer layer : formats::kMapLayers) {
    if (formats::layer_name(layer) == name) {
      return layer;
    }
  }
  return std::nullopt;
}

bool parse_render_arguments(const ParsedArguments& parsed, RenderArguments& args, std::string& error) {
  if (!take_map_operand(parsed, "which map? Give its number (map 5 is 005)", args.map, error)) {
    return false;
  }

  const std::string_view output = parsed.value_or("output", "");
  if (output == "-") {
    error = "the picture goes to a file: give -o a file name, not '-'";
    return false;
  }
  args.output = from_start_folder(output.empty() ? "MAP" + args.map.substr(1) + ".png" : output);
  args.start_folder = from_start_folder(".").parent_path();

  if (parsed.has_value("scale")) {
    const std::string_view text = parsed.value_or("scale", "");
    int scale = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (status != std::errc() || end != text.data() + text.size() || scale < 1 || scale > kMaxScale) {
      error = "--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" +
              std::string(text) + "'";
      return false;
    }
    args.scale = scale;
  }

  if (parsed.has_value("layer")) {
    const std::string_view name = parsed.value_or("layer", "");
    args.layer = render_layer_of(name);
    if (!args.layer) {
      error = "--layer takes owner, city, road, names, moves or icons, not '" + std::string(name) + "'";
      return false;
    }
  }
  args.legend = parsed.has_flag("legend");
  return true;
}

int run_render(const RenderArguments& args, const CommandIo& io) {
  PosixFileService files;
  return run_render(args, io, files);
}

int run_render(const RenderArguments& args, const CommandIo& io, FileService& files) {
  Output output;
  if (const std::string refusal = output.open(args.output, args.start_folder); !refusal.empty()) {
    print_error(io, "render: " + refusal);
    return kFailure;
  }
  // The terrain editor's order: the map set file and its checks, then the movement file.
  const std::string set_name = formats::map_set_file_name(args.map);
  formats::FileRead set;
  if (!read_map_file(files, io, set_name, set) || refuse(io, set_name, formats::check_map_set(set.bytes))) {
    return kFailure;
  }
  const std::optional<formats::MapSet> decoded_set = formats::decode_map_set(set.bytes);
  const std::string movement_name = formats::map_movement_file_name(args.map);
  formats::FileRead movement;
  if (!decoded_set || !read_map_file(files, io, movement_name, movement) ||
      refuse(io, movement_name, formats::check_map_movement(movement.bytes.size(), decoded_set->header))) {
    return kFailure;
  }
  std::optional<formats::MapMovement> decoded_movement =
      formats::decode_map_movement(movement.bytes, decoded_set->header);
  if (!decoded_movement) {
    return kFailure;
  }
  const DecodedMap map{.set = *decoded_set, .movement = std::move(*decoded_movement)};
  std::string error;
  if (!write_png(output, render_map(map, args.layer, args.scale), error)) {
    print_error(io, "render: " + error);
    return kFailure;
  }
  if (args.legend && !write_document(io, kStandardOutput, render_legend(map, args), error)) {
    print_error(io, "render: " + error);
    return kFailure;
  }
  return kSuccess;
}

}  // namespace kord::commands
