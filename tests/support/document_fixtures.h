// Small game files for the tests of export and import, each built byte by byte at
// offsets written out here, with every byte that no field names filled from a
// pattern, so that a byte lost or moved on the way shows.
#pragma once

#include "support/bytes.h"

namespace kord::test {

// A 3 x 2 map set file: max_column 2, max_row 1, N = 6 cells, a gap of 3 bytes after
// the names (135 to 137), so the road layer starts at 168 - 30 = 138, owner at 144,
// city at 150 and the icons at 156.
Bytes small_map_set();

// Its map movement file: the 6 moves (12 bytes), then 2 bytes more.
Bytes small_movement();

// A scenario file of 220 bytes: 2 zones, so P = 127; Axis units 2 + 1 (bytes 33 and
// 35), Allied units 2 (byte 34); 12 trailing bytes from 135 and 3 unused ones from
// 147; the Axis units from U = 150, the Allied ones from 192 to the end.
Bytes small_scenario();

// An equipment file: a 2-byte header, entries from 2, 52 and 102 (the first named
// "Tiger" padded with NUL bytes), then 7 bytes more from 152.
Bytes small_equipment();

// A names file with the count 5 over three names ("Kiel", "Z" u-umlaut "rich" in code
// page 437, and "AB", NUL, "C"), then 11 bytes more from 62.
Bytes small_names();

}  // namespace kord::test
