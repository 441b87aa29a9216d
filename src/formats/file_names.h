// The names of the game files: one function per file that builds it from the map
// number, the reverse, telling a game file's name from any other, and the game files
// among a folder's entries, found as the editors find them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kord::formats {

enum class GameFileKind : unsigned char { map_set, map_movement, scenario, equipment, names };

inline constexpr std::string_view kEquipmentFileName = "KORDEQUP.EQP";
inline constexpr std::string_view kNamesFileName = "MAPNAMES.STR";

// The last two characters of a three-character map number, which name its map set,
// map movement and scenario files: "005" gives "05", "123" gives "23". A shorter text
// is returned as it is.
std::string map_digits(std::string_view map_number);

// "MAPnn.SET", "MAPnn.STM" and "GAME0nn.SCN", nn the map_digits of the map number.
std::string map_set_file_name(std::string_view map_number);
std::string map_movement_file_name(std::string_view map_number);
std::string scenario_file_name(std::string_view map_number);

// The name of a game file of `kind`; the map number is not used for the equipment and
// names files.
std::string game_file_name(GameFileKind kind, std::string_view map_number);

struct GameFileName {
  GameFileKind kind;
  std::string digits;  // the two map digits as written ("05"); empty for the fixed names
  friend bool operator==(const GameFileName&, const GameFileName&) = default;
};

// Which game file `name` names, ignoring case as DOS does: "map05.set" is the map set
// file of the map numbers that end in 05 (digits "05"), "KORDEQUP.EQP" the equipment
// file. A name with a folder in it, or of any other form, names none.
std::optional<GameFileName> parse_game_file_name(std::string_view name);

// One game file among a folder's entries.
struct FolderGameFile {
  GameFileName name;
  // The entry the editors open for it, by dos_match (platform/files/dos_names.h): the
  // name as built, or its one case variant. None when two entries differ only in case.
  std::optional<std::string> entry;
  std::vector<std::string> entries;  // every entry that names this file in some case
  friend bool operator==(const FolderGameFile&, const FolderGameFile&) = default;
};

// The game files that a folder's entries name, in the order of GameFileKind and then
// of the map digits; other entries are left out.
std::vector<FolderGameFile> game_files_in(std::span<const std::string> entries);

}  // namespace kord::formats
