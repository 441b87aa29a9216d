// The round trip of every layout as one property over any bytes: the check and the
// decoder agree on which files can be placed, and encoding a decoded file gives it back
// byte for byte. Shared by the generated-file tests and the layout fuzz targets.
#pragma once

#include <cstdint>
#include <span>

namespace kord::test {

// Each returns nullptr when the property holds for `file`, otherwise what broke it.
const char* map_set_round_trip(std::span<const std::uint8_t> file);
// The first two bytes are max_column and max_row of a small map, the rest is the file.
const char* map_movement_round_trip(std::span<const std::uint8_t> input);
const char* scenario_round_trip(std::span<const std::uint8_t> file);
const char* equipment_round_trip(std::span<const std::uint8_t> file);
const char* names_round_trip(std::span<const std::uint8_t> file);

}  // namespace kord::test
