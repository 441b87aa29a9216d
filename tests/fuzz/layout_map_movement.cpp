// Random bytes as the map movement file of a small map (its first two bytes give max_column and max_row),
// straight through the layout's check, decode and encode, with no session around them: the round trip must
// hold for every input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "formats/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const char* broken = kord::test::map_movement_round_trip(std::span(data, size))) {
    std::fprintf(stderr, "%s\n", broken);
    std::abort();
  }
  return 0;
}
