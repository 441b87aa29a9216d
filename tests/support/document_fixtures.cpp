// The small game files of the export and import tests.
#include "support/document_fixtures.h"

namespace kord::test {
namespace {

// A byte of a pattern that differs from offset to offset.
std::uint8_t pattern(std::size_t offset, int seed) {
  return static_cast<std::uint8_t>((offset * 37 + static_cast<std::size_t>(seed)) % 251);
}

Bytes patterned(std::size_t size, int seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) {
    b[i] = pattern(i, seed);
  }
  return b;
}

}  // namespace

Bytes small_map_set() {
  Bytes b = patterned(123 + 7 * 6 + 3, 1);
  put16(b, 101, 2);
  put16(b, 103, 1);
  return b;
}

Bytes small_movement() { return patterned(14, 2); }

Bytes small_scenario() {
  Bytes b = patterned(220, 3);
  put8(b, 33, 2);
  put8(b, 34, 2);
  put8(b, 35, 1);
  put8(b, 36, 0);
  put16(b, 117, 2);
  return b;
}

Bytes small_equipment() {
  Bytes b = patterned(2 + 3 * 50 + 7, 4);
  for (std::size_t i = 2; i < 22; ++i) {
    b[i] = 0;
  }
  put_text(b, 2, "Tiger");
  return b;
}

Bytes small_names() {
  Bytes b(2 + 3 * 20 + 11, 0);
  put16(b, 0, 5);
  put_text(b, 2, "Kiel");
  put_text(b, 22, "Z\x81rich");
  put_text(b, 42, "AB");
  b[45] = 'C';
  for (std::size_t i = 62; i < b.size(); ++i) {
    b[i] = pattern(i, 5);
  }
  return b;
}

}  // namespace kord::test
