// `kordedit render`: its arguments.
#include "commands/render_command.h"

#include <array>
#include <charconv>

namespace kord::commands {
namespace {

constexpr std::array kLayers{RenderLayer::names, RenderLayer::icons, RenderLayer::owner,
                             RenderLayer::city,  RenderLayer::road,  RenderLayer::moves};

}  // namespace

std::string_view render_layer_name(RenderLayer layer) {
  switch (layer) {
    case RenderLayer::names:
      return "names";
    case RenderLayer::icons:
      return "icons";
    case RenderLayer::owner:
      return "owner";
    case RenderLayer::city:
      return "city";
    case RenderLayer::road:
      return "road";
    case RenderLayer::moves:
      return "moves";
  }
  return "";
}

std::optional<RenderLayer> render_layer_of(std::string_view name) {
  for (const RenderLayer layer : kLayers) {
    if (render_layer_name(layer) == name) {
      return layer;
    }
  }
  return std::nullopt;
}

bool parse_render_arguments(const ParsedArguments& parsed, RenderArguments& args, std::string& error) {
  if (parsed.operands.size() != 1) {
    error = parsed.operands.empty() ? "which map? Give its number (map 5 is 005)"
                                    : "one map at a time, not " + std::to_string(parsed.operands.size());
    return false;
  }
  if (!is_map_number(parsed.operands[0])) {
    error = bad_map_number(parsed.operands[0]);
    return false;
  }
  args.map = parsed.operands[0];

  const std::string_view output = parsed.value_or("output", "");
  if (output == "-") {
    error = "the picture goes to a file: give -o a file name, not '-'";
    return false;
  }
  args.output = from_start_folder(output.empty() ? "MAP" + args.map.substr(1) + ".png" : output);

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

}  // namespace kord::commands
