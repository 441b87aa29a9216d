// Building and recognising the game files' names.
#include "formats/file_names.h"

#include <array>
#include <map>
#include <utility>

#include "platform/files/dos_names.h"
#include "platform/files/game_name_forms.h"

namespace kord::formats {

// Any text of three or more characters is cut to its last two, so "005" and "105" both give "05"
// and lead to the same files.
std::string map_digits(std::string_view map_number) {
  return std::string(map_number.size() >= 3 ? map_number.substr(map_number.size() - 2) : map_number);
}

std::string map_set_file_name(std::string_view map_number) { return "MAP" + map_digits(map_number) + ".SET"; }

std::string map_movement_file_name(std::string_view map_number) {
  return "MAP" + map_digits(map_number) + ".STM";
}

// The 0 after GAME is fixed text and not the hundreds digit: map number "123" gives GAME023.SCN.
std::string scenario_file_name(std::string_view map_number) {
  return "GAME0" + map_digits(map_number) + ".SCN";
}

std::string game_file_name(GameFileKind kind, std::string_view map_number) {
  switch (kind) {
    case GameFileKind::map_set:
      return map_set_file_name(map_number);
    case GameFileKind::map_movement:
      return map_movement_file_name(map_number);
    case GameFileKind::scenario:
      return scenario_file_name(map_number);
    case GameFileKind::equipment:
      return std::string(kEquipmentFileName);
    case GameFileKind::names:
      return std::string(kNamesFileName);
  }
  // Every kind returns inside the switch; only a value outside the enumeration gets here, and it
  // gives an empty name.
  return {};
}

std::optional<GameFileName> parse_game_file_name(std::string_view name) {
  // The kinds in the order of their forms in kGameFileNameForms.
  static constexpr std::array kKinds{GameFileKind::map_set, GameFileKind::map_movement,
                                     GameFileKind::scenario, GameFileKind::equipment, GameFileKind::names};
  // This compares only the two lengths. Kinds and forms are paired by index, so a change of order
  // in one table needs the same change in the other.
  static_assert(kKinds.size() == kGameFileNameForms.size());
  std::string digits;
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (has_name_form(name, kGameFileNameForms[i], &digits)) {
      return GameFileName{.kind = kKinds[i], .digits = digits};
    }
  }
  return std::nullopt;
}

std::vector<FolderGameFile> game_files_in(std::span<const std::string> entries) {
  // The map's key sorts by kind and then by digits, which gives the result its order without a
  // separate sort.
  std::map<std::pair<GameFileKind, std::string>, std::vector<std::string>> found;
  for (const std::string& entry : entries) {
    if (const std::optional<GameFileName> name = parse_game_file_name(entry)) {
      // Names that differ only in case parse to the same key, so "MAP05.SET" and "map05.set"
      // gather in one list, in the order of the folder's entries.
      found[{name->kind, name->digits}].push_back(entry);
    }
  }
  std::vector<FolderGameFile> files;
  for (auto& [key, names] : found) {
    // "0" + the digits is a map number whose files these are.
    const std::string built = game_file_name(key.first, "0" + key.second);
    // The initializers run in order, so dos_match reads the list before the last one moves it
    // away; entry has to stay ahead of entries.
    files.push_back({.name = {.kind = key.first, .digits = key.second},
                     .entry = dos_match(built, names),
                     .entries = std::move(names)});
  }
  return files;
}

}  // namespace kord::formats
