// The demo's sample equipment file: about sixty invented equipment types in ten
// classes, each class with its own value profile and each type a grade within it.
#include <algorithm>
#include <array>
#include <string_view>

#include "demo_files.h"

namespace demo {
namespace {

constexpr std::size_t kHeader = 2;
constexpr std::size_t kEntry = 50;

// The entry offsets of the values, in the order of a profile below.
constexpr std::array<std::size_t, 16> kValueOffsets = {
    21, 22, 23, 24,  // SA HA AA NA: attack values
    25, 26, 27,      // GD AD CD: defence values
    28,              // TT
    31, 32, 33,      // IN RG SP
    36, 37, 38,      // MT FU AM
    39, 41,          // ST VL
};

struct Profile {
  std::array<int, 16> base;  // the values of grade 0
  std::array<int, 16> step;  // what each grade adds
};

// infantry, cavalry, artillery, anti-air, armour, recon, fighter, bomber, ship, transport
// clang-format off
constexpr std::array<Profile, 10> kProfiles = {{
    {{4, 2, 1, 0, 5, 2, 3, 1, 2, 1, 3, 1, 10, 0, 8, 7}, {1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
    {{5, 3, 0, 0, 3, 1, 2, 2, 3, 1, 6, 2, 15, 0, 6, 8}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1}},
    {{8, 3, 1, 2, 2, 1, 1, 3, 1, 3, 2, 3, 20, 12, 5, 9}, {2, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 2, 1, 0, 1}},
    {{2, 1, 9, 0, 3, 8, 2, 3, 1, 2, 2, 3, 18, 10, 5, 6}, {0, 0, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1}},
    {{9, 6, 1, 1, 8, 3, 4, 4, 2, 1, 5, 4, 40, 14, 9, 12}, {1, 2, 0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 3, 1, 1, 2}},
    {{3, 2, 1, 0, 3, 2, 2, 4, 4, 2, 8, 4, 45, 6, 7, 5}, {0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1}},
    {{6, 4, 10, 3, 4, 9, 5, 5, 3, 4, 12, 5, 60, 8, 9, 14}, {1, 1, 2, 0, 0, 2, 0, 0, 0, 0, 1, 0, 4, 0, 0, 2}},
    {{12, 9, 2, 8, 3, 6, 4, 5, 2, 6, 10, 6, 50, 10, 6, 16}, {2, 2, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 3, 1, 0, 2}},
    {{10, 6, 5, 12, 14, 8, 12, 6, 2, 8, 7, 7, 99, 20, 11, 20}, {2, 1, 1, 2, 2, 1, 2, 0, 0, 1, 0, 0, 0, 2, 1, 3}},
    {{0, 0, 0, 0, 2, 1, 1, 6, 1, 0, 9, 8, 30, 0, 10, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
}};
// clang-format on

struct EquipmentType {
  std::string_view name;
  int profile;
  int grade;
};

// clang-format off
constexpr std::array<EquipmentType, 60> kTypes = {{
    {"Levy Spearmen", 0, 0},      {"Militia Rifles", 0, 1},     {"Line Infantry", 0, 2},
    {"Mountain Rangers", 0, 3},   {"Grenadier Guard", 0, 4},    {"Assault Pioneers", 0, 5},
    {"Marsh Scouts", 0, 1},       {"Border Watch", 0, 0},       {"Moor Lancers", 1, 0},
    {"Steppe Riders", 1, 1},      {"Dragoon Squadron", 1, 2},   {"Heavy Cuirassiers", 1, 3},
    {"Horse Archers", 1, 1},      {"Royal Hussars", 1, 4},      {"Field Gun 7cm", 2, 0},
    {"Field Howitzer 10cm", 2, 1}, {"Heavy Mortar 21cm", 2, 3}, {"Rail Gun 28cm", 2, 5},
    {"Rocket Battery", 2, 2},     {"Pack Gun 6cm", 2, 0},       {"Flak 2cm Twin", 3, 0},
    {"Flak 4cm", 3, 1},           {"Flak 8cm", 3, 3},           {"Searchlight Troop", 3, 0},
    {"Sky Warden 12cm", 3, 4},    {"Tankette K1", 4, 0},        {"Light Tank K3", 4, 1},
    {"Medium Tank K5", 4, 2},     {"Heavy Tank K7", 4, 4},      {"Breakthrough K9", 4, 5},
    {"Assault Gun S4", 4, 2},     {"Tank Hunter J6", 4, 3},     {"Armoured Car R2", 5, 0},
    {"Halftrack R4", 5, 1},       {"Scout Cycle Troop", 5, 0},  {"Wheeled Recon R6", 5, 2},
    {"Gyro Observer", 5, 3},      {"Biplane Hawk", 6, 0},       {"Monoplane Falcon", 6, 1},
    {"Interceptor Swift", 6, 3},  {"Long Range Kestrel", 6, 2}, {"Night Owl", 6, 4},
    {"Jet Harrier", 6, 5},        {"Dive Bomber Stoop", 7, 1},  {"Medium Bomber Crane", 7, 2},
    {"Heavy Bomber Condor", 7, 4}, {"Torpedo Plane Gull", 7, 1}, {"Strategic Albatross", 7, 5},
    {"Coastal Gunboat", 8, 0},    {"River Monitor", 8, 1},      {"Destroyer", 8, 2},
    {"Light Cruiser", 8, 3},      {"Battlecruiser", 8, 4},      {"Dreadnought", 8, 5},
    {"Supply Wagon", 9, 0},       {"Motor Lorry", 9, 1},        {"Rail Transport", 9, 2},
    {"River Barge", 9, 0},        {"Cargo Glider", 9, 1},       {"Transport Plane", 9, 3},
}};
// clang-format on

static_assert(std::all_of(kTypes.begin(), kTypes.end(),
                          [](const EquipmentType& t) { return t.name.size() <= 20; }),
              "a name has 20 bytes");

}  // namespace

bool write_equipment_file(const std::filesystem::path& dir) {
  Bytes bytes(kHeader + kEntry * kTypes.size(), 0);
  put_le16(bytes, 0, static_cast<int>(kTypes.size()));
  for (std::size_t i = 0; i < kTypes.size(); ++i) {
    const EquipmentType& type = kTypes[i];
    const Profile& profile = kProfiles[static_cast<std::size_t>(type.profile)];
    const std::size_t at = kHeader + kEntry * i;
    std::copy(type.name.begin(), type.name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t v = 0; v < kValueOffsets.size(); ++v) {
      bytes[at + kValueOffsets[v]] =
          static_cast<std::uint8_t>(profile.base[v] + profile.step[v] * type.grade);
    }
    bytes[at + 20] = static_cast<std::uint8_t>(type.profile);  // the class
    bytes[at + 29] = static_cast<std::uint8_t>(type.grade);
    bytes[at + 46] = static_cast<std::uint8_t>(1 + (i * 5) % 12);        // month available
    bytes[at + 47] = static_cast<std::uint8_t>(34 + type.grade * 2);     // year available
    put_le16(bytes, at + 42, 40 + 35 * type.grade + 12 * type.profile);  // cost
    put_le16(bytes, at + 48, static_cast<int>(i + 1));                   // the type's own number
  }
  return write_file(dir, "KORDEQUP.EQP", bytes);
}

}  // namespace demo
