// `kordedit render`: a PNG picture of a whole map.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "commands/command.h"
#include "commands/command_output.h"
#include "formats/map_set.h"
#include "platform/files/file_service.h"

namespace kord::commands {

// The pixels a cell takes, from 1 to kMaxScale; 8 unless --scale says otherwise.
constexpr int kDefaultScale = 8;
constexpr int kMaxScale = 32;

struct RenderArguments {
  std::string map;                         // three digits
  std::filesystem::path output;            // absolute; MAPnn.png in the start folder by default
  int scale = kDefaultScale;               // pixels a cell, each way
  std::optional<formats::MapLayer> layer;  // none: the terrain picture
  bool legend = false;                     // print the colours and their meaning
  std::filesystem::path start_folder;      // where the command started, before -C
};

constexpr std::array kRenderOptions{
    kFolderOption,
    OptionSpec{.key = "output",
               .short_name = "-o",
               .value_name = "FILE.png",
               .help = "the file to write (default: MAP05.png for map 005 or 105)"},
    OptionSpec{.key = "scale",
               .long_name = "--scale",
               .value_name = "N",
               .help = "N pixels a cell, 1 to 32 (default: 8)"},
    OptionSpec{.key = "layer",
               .long_name = "--layer",
               .value_name = "L",
               .help = "colour by one layer: owner, city, road, names, moves or icons"},
    OptionSpec{.key = "legend", .long_name = "--legend", .help = "print the colours and what each means"},
};

constexpr CommandInfo kRenderCommand{
    .name = "render",
    .synopsis = "MAP [-C DIR] [-o FILE.png] [--scale N]\n [--layer L] [--legend]",
    .summary = "write a PNG picture of a whole map",
    .description =
        "Writes a PNG picture of the whole map MAP (three digits, as on the menu):\n"
        "each cell coloured by the terrain class of its icon, with roads, cities\n"
        "and the borders between owners drawn on top; or, with --layer, coloured\n"
        "by that layer's value. A map that the editor would refuse is refused here\n"
        "too. --legend prints what each colour means, with its count of cells.\n"
        "A relative -o name is taken from the folder the command starts in, not\n"
        "from DIR. A picture never replaces a game file or its NAME~ backup, by its\n"
        "name or through a link.\n"
        "Exit status: 0 when the picture is written; 1 when the map is refused, the\n"
        "output name is refused or the picture cannot be written; 2 for a mistake\n"
        "in the command line or a folder that cannot be entered; 128 + N when\n"
        "signal N ends it (its temporary file removed).\n",
    .options = kRenderOptions,
};

// The layer that --layer names: its formats::layer_name.
std::optional<formats::MapLayer> render_layer_of(std::string_view name);

// Reads render's arguments; a mistake gives false and the reason in `error`. An -o
// name that has the form of a game file's ("MAP05.SET") is a mistake.
bool parse_render_arguments(const ParsedArguments& parsed, RenderArguments& args, std::string& error);

// Reads the map's two files in the current folder, refuses them as the terrain editor
// would, and writes the picture (and with --legend the legend to io.out); the exit
// status.
int run_render(const RenderArguments& args, const CommandIo& io);
// The same through `files`, for tests that count the transfers.
int run_render(const RenderArguments& args, const CommandIo& io, FileService& files);

}  // namespace kord::commands
