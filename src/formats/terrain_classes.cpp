// The terrain class of each icon rule and the colour of each class.
#include "formats/terrain_classes.h"

#include "formats/icon_defaults.h"

namespace kord::formats {
namespace {

using enum TerrainClass;

// The class of each rule, rule 1 first. The rules give no terrain names, only the
// values they set; the classes follow those values. Rules 1 to 3 set the moves 4, 5
// and 6 of open ground; move 1 is the river (rules 6 and 12 are its crossings, with a
// road); the rules that set a road, or the name 4 and the moves 9 to B of the road
// icons, are road pieces; the name 5 with the moves C to 12 are woods, hills and
// mountains; city 1 and owner 10 mark the city icons; the names C and D are the water
// icons; the others keep their own two colours.
constexpr auto kRuleClasses = std::to_array<TerrainClass>({
    clear,      // 1: 0-7
    fields,     // 2: 8-F
    rough,      // 3: 10-19
    city,       // 4: 1A-1D, E7, E8
    river,      // 5: 1F, 21-24, 26-27, 2A-2E
    river,      // 6: 25
    road,       // 7: 1E
    road,       // 8: 20
    road,       // 9: 28
    road,       // 10: 29
    road,       // 11: 34-37
    river,      // 12: 2F
    clear,      // 13: 32-33, 49
    road,       // 14: 30
    road,       // 15: 31
    road,       // 16: 38
    road,       // 17: 39
    road,       // 18: 3A
    road,       // 19: 3B
    road,       // 20: 3C
    road,       // 21: 42
    road,       // 22: 43
    road,       // 23: 44
    road,       // 24: 45
    road,       // 25: 4A
    road,       // 26: 3D-41, 47, 48
    road,       // 27: 46
    woods,      // 28: 4B-52
    hills,      // 29: 53-5A
    hills,      // 30: 5B-62
    hills,      // 31: 63-6A
    mountains,  // 32: 6B-72
    mountains,  // 33: 73-7A
    mountains,  // 34: 7B
    special,    // 35: 7C
    city,       // 36: 7D, 7E
    city,       // 37: 7F
    city,       // 38: 80
    clear,      // 39: 81, 82, 8B (81 is the clear icon)
    special,    // 40: 85, 86, 90
    special,    // 41: 83-84, 8C-8F
    special,    // 42: 87-8A, 91-93
    water,      // 43: 9A-9C, A4
    water,      // 44: 9D, A7
    water,      // 45: AC, AE, AF, B0
    water,      // 46: B1
    water,      // 47: 97-99
    water,      // 48: 9E-9F, A0, A2, A8-A9
    water,      // 49: A1, A3
    water,      // 50: AB, AD
    water,      // 51: AA, B2, B4, BE
    broken,     // 52: B5-B6, B8-B9, BB-BF
    broken,     // 53: 94-96, B7, BA, BE, C2, C3, E9-EB
    broken,     // 54: C0-C1, C4-C7
    broken,     // 55: C8-DF
    road,       // 56: E2
    road,       // 57: E0, E3, E4
});
static_assert(kRuleClasses.size() == kIconDefaults.size(), "one terrain class for each icon rule");

}  // namespace

TerrainClass terrain_class_of_rule(int rule) {
  if (rule < 1 || rule > static_cast<int>(kRuleClasses.size())) {
    return unmatched;
  }
  return kRuleClasses[static_cast<std::size_t>(rule - 1)];
}

Rgb terrain_colour(TerrainClass terrain) {
  switch (terrain) {
    case unmatched:
      return {128, 128, 128};
    case clear:
      return {200, 218, 140};
    case fields:
      return {236, 222, 128};
    case rough:
      return {186, 164, 118};
    case road:
      return {214, 204, 172};
    case river:
      return {70, 140, 235};
    case woods:
      return {40, 118, 48};
    case hills:
      return {176, 136, 84};
    case mountains:
      return {104, 72, 58};
    case city:
      return {226, 196, 186};
    case water:
      return {24, 64, 156};
    case special:
      return {160, 136, 200};
    case broken:
      return {214, 160, 74};
  }
  return {0, 0, 0};
}

std::string_view terrain_class_name(TerrainClass terrain) {
  switch (terrain) {
    case unmatched:
      return "an icon that no rule matches";
    case clear:
      return "clear ground";
    case fields:
      return "fields";
    case rough:
      return "rough ground";
    case road:
      return "road icons";
    case river:
      return "river and its crossings";
    case woods:
      return "woods";
    case hills:
      return "hills";
    case mountains:
      return "mountains";
    case city:
      return "city icons";
    case water:
      return "water";
    case special:
      return "other terrain (icons 7C to 93)";
    case broken:
      return "other terrain (icons 94 to EB)";
  }
  return "";
}

TerrainClass terrain_class_of_icon(std::string_view icon_text) {
  return terrain_class_of_rule(matching_rule(icon_text));
}

}  // namespace kord::formats
