// The round-trip property of each layout.
#include "round_trip.h"

#include <algorithm>

#include "formats/equipment.h"
#include "formats/map_set.h"
#include "formats/names.h"
#include "formats/scenario.h"

namespace kord::test {
namespace {

// Sizes are compared first: std::equal is given no end for `file`, so it would read past a shorter
// file if the lengths could still differ.
template <typename Bytes>
bool same(const Bytes& encoded, std::span<const std::uint8_t> file) {
  return encoded.size() == file.size() && std::equal(encoded.begin(), encoded.end(), file.begin());
}

}  // namespace

const char* map_set_round_trip(std::span<const std::uint8_t> file) {
  using namespace formats;
  const std::optional<MapFault> fault = check_map_set(file);
  const std::optional<MapSet> map = decode_map_set(file);
  // A fault is tried on its report before the decoder is looked at, so a refusal with an empty
  // message fails here whether or not the layers could be placed.
  if (fault && report(*fault).message.empty()) {
    return "a fault without its message";
  }
  // Only a map too large for the editor is refused with its layers in place.
  const bool placeable = !fault || (fault->kind == MapFaultKind::map_too_large &&
                                    file.size() >= map_set_layout::min_size(fault->header.cells()));
  // Both directions count: a map from a file that cannot be placed is as wrong as a refusal of one
  // that can.
  if (map.has_value() != placeable) {
    return "the check and the decoder disagree";
  }
  if (!map) {
    return nullptr;
  }
  if (!consistent(*map) || map->size() != file.size()) {
    return "a decoded map set is not consistent";
  }
  const std::optional<std::vector<std::uint8_t>> encoded = encode_map_set(*map);
  return encoded && same(*encoded, file) ? nullptr : "the map set file does not come back";
}

const char* map_movement_round_trip(std::span<const std::uint8_t> input) {
  using namespace formats;
  // With fewer than two bytes there is no header to place a file by, so the property holds
  // trivially.
  if (input.size() < 2) {
    return nullptr;
  }
  // Both bytes are highest indexes, not sizes: a first byte of 11 means 12 columns.
  const MapHeader header{.max_column = input[0], .max_row = input[1]};
  const std::span<const std::uint8_t> file = input.subspan(2);
  const std::optional<MapFault> fault = check_map_movement(file.size(), header);
  const std::optional<MapMovement> movement = decode_map_movement(file, header);
  // Exactly one of the two must be set; equal answers mean both or neither, a file taken and
  // refused at once or not judged at all.
  if (movement.has_value() == fault.has_value()) {
    return "the check and the decoder disagree";
  }
  if (!movement) {
    return nullptr;
  }
  const std::optional<std::vector<std::uint8_t>> encoded = encode_map_movement(*movement, header);
  return encoded && same(*encoded, file) ? nullptr : "the map movement file does not come back";
}

const char* scenario_round_trip(std::span<const std::uint8_t> file) {
  using namespace formats;
  const std::optional<ScenarioFault> fault = check_scenario(file);
  const std::optional<Scenario> scenario = decode_scenario(file);
  if (fault && report(*fault).message.empty()) {
    return "a fault without its message";
  }
  if (scenario.has_value() == fault.has_value()) {
    return "the check and the decoder disagree";
  }
  // This is one-way: the troop editor may take more, such as a file with a negative zone count,
  // but it must take whatever the scenario editor takes.
  if (!fault && check_scenario(file, ScenarioReader::troop_editor)) {
    return "the troop editor refuses a file the scenario editor reads";
  }
  if (!scenario) {
    return nullptr;
  }
  if (!consistent(*scenario) || scenario->size() != file.size()) {
    return "a decoded scenario is not consistent";
  }
  const std::optional<std::vector<std::uint8_t>> encoded = encode_scenario(*scenario);
  return encoded && same(*encoded, file) ? nullptr : "the scenario file does not come back";
}

const char* equipment_round_trip(std::span<const std::uint8_t> file) {
  using namespace formats;
  // Any size decodes, so there is no refusal to compare; the number of entries is instead held
  // against the one that follows from the file size.
  const EquipmentFile equipment = decode_equipment(file);
  if (!consistent(equipment) || equipment.entries.size() != equipment_layout::entry_count(file.size())) {
    return "a decoded equipment file is not consistent";
  }
  const std::optional<std::vector<std::uint8_t>> encoded = encode_equipment(equipment);
  return encoded && same(*encoded, file) ? nullptr : "the equipment file does not come back";
}

const char* names_round_trip(std::span<const std::uint8_t> file) {
  using namespace formats;
  const NamesFile names = decode_names(file);
  if (!consistent(names) || names.names.size() != names_layout::names_in_file(file.size())) {
    return "a decoded names file is not consistent";
  }
  // The stored count may be absent. When present it must be refused from 4095 on and accepted
  // below: 4094 gives no fault, 4095 gives one.
  if (names.count && check_name_addition(*names.count).has_value() != (*names.count >= 4095)) {
    return "the addition check does not refuse a full list";
  }
  const std::optional<std::vector<std::uint8_t>> encoded = encode_names(names);
  return encoded && same(*encoded, file) ? nullptr : "the names file does not come back";
}

}  // namespace kord::test
