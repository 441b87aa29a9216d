// The demo's sample names file: about a hundred invented city and river names, some
// with accented letters, stored as code page 437 bytes.
#include <algorithm>
#include <array>
#include <string_view>

#include "demo_files.h"

namespace demo {
namespace {

constexpr std::size_t kName = 20;

// Accented letters as their code page 437 bytes; a hex escape ends its own string
// piece so that the letters after it are not read as more hex digits.
// clang-format off
constexpr std::array<std::string_view, 100> kNames = {
    "Kordheim",          "Valmar",           "Ostbr\x81" "ck",    "Silberbach",       "Am Grauen Moor",
    "Nordhafen",         "Eisenfurt",        "Saint-\x90" "loi",  "Weidenau",         "Brennsee",
    "Rotwasser",         "Kalmfluss",        "Dornach",           "Sch\x94" "nfeld",  "Hohenwarte",
    "Lindmark",          "Vell\x82" "ry",    "Fal Moreth",        "Tarnholm",         "Brausach",
    "Grauach",           "Kessel",           "Mittelgau",         "Altburg",          "M\x81" "hlental",
    "Riedstadt",         "Vasko",            "Sarn",              "Estrel",           "Marnevaux",
    "Ch\x83" "teau-Brun", "Lac Verd",        "Ober Kordau",       "Unter Kordau",     "Kordau",
    "Valm",              "Ostra",            "Hessel",            "Brinn",            "Daroch",
    "Feldkreuz",         "Gr\x84" "fenau",   "Ilmstedt",          "Jarnvik",          "Kj\x84" "rholm",
    "Lorne",             "Moselheim",        "Nagy Teren",        "\x99" "dland",     "Pretz",
    "Quellborn",         "Rastow",           "Sankt Ivo",         "Turnau",           "Ulmfurt",
    "Vierlinden",        "Wasserkopf",       "Xandrin",           "Ysselmund",        "Zarnow",
    "R\x8A" "vemont",    "Belfonte",         "Castel Oro",        "Drava Nova",       "Espira",
    "Fuente Alba",       "Guadar",           "Hoya Seca",         "Iberra",           "Jalo\x87" "a",
    "La Pe\xA4" "a",     "Monte Rojo",       "Narvel",            "Orcas",            "Puerto Lis",
    "Quintal",           "R\xA1" "o Seco",   "San Telmo",         "Tordera",          "Urbel",
    "Var River",         "Weiss River",      "Kalt River",        "Stillwater",       "Amber Run",
    "Blackford",         "Coldbrook",        "Deepmere",          "Elmbridge",        "Foxholt",
    "Greywater",         "Harrowgate",       "Ironford",          "Juniper Cross",    "Kingsreach",
    "Longmarsh",         "Millbrook",        "Northwold",         "Oakhaven",         "Pike Landing",
};
// clang-format on

static_assert(std::all_of(kNames.begin(), kNames.end(), [](std::string_view n) { return n.size() <= kName; }),
              "a name has 20 bytes");

}  // namespace

bool write_names_file(const std::filesystem::path& dir) {
  Bytes bytes(2 + kName * kNames.size(), 0);
  put_le16(bytes, 0, static_cast<int>(kNames.size()));
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string_view name = kNames[i];
    std::copy(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(2 + kName * i));
  }
  return write_file(dir, "MAPNAMES.STR", bytes);
}

}  // namespace demo
