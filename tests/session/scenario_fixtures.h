// Builders of scenario and map set files for the scenario and troop editor tests.
// Every offset is written out here, never taken from the program's layout code.
#pragma once

#include <string>

#include "platform/screen/terminal.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord::test {

// A scenario file of 119 fixed bytes, `zones` zone pairs at 119, the 8 side values at
// P = 119 + 4 x zones, `gap` bytes (the trailing bytes and any unused ones) and then
// 14 x (axis + allied) bytes of unit records. The counts go to bytes 33 (Axis, with
// byte 35 = 0), 34 (Allied) and the word at 117; every other byte is 0.
inline Bytes scenario_bytes(int zones, int gap, int axis, int allied) {
  Bytes b(static_cast<std::size_t>(119 + 4 * zones + 8 + gap + 14 * (axis + allied)), 0);
  put8(b, 33, axis);
  put8(b, 34, allied);
  put8(b, 35, 0);
  put16(b, 117, zones);
  return b;
}

// The same file with every byte but the counts set to a pattern, so that negative
// and wide values appear everywhere.
inline Bytes patterned_scenario(int zones, int gap, int axis, int allied) {
  Bytes b = scenario_bytes(zones, gap, axis, allied);
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i] = static_cast<std::uint8_t>((i * 151 + 77) & 0xFF);
  }
  put8(b, 33, axis);
  put8(b, 34, allied);
  put8(b, 35, 0);
  put16(b, 117, zones);
  return b;
}

// The head of a map set file: 105 bytes, max_column in the word at 101 (shown after
// "Y:") and max_row in the word at 103 (shown after "X:").
inline Bytes map_set_bytes(int max_column, int max_row) {
  Bytes b(105, 0);
  put16(b, 101, max_column);
  put16(b, 103, max_row);
  return b;
}

inline void press(Session& s, KeyType type, int times = 1) {
  for (int i = 0; i < times; ++i) {
    s.terminal.key(KeyEvent::of(type));
  }
}

// Moves from the first input field to the n-th one after it.
inline void tab(Session& s, int times) { press(s, KeyType::tab, times); }

inline std::string blank(int width) { return std::string(static_cast<std::size_t>(width), ' '); }

}  // namespace kord::test
