// The four editors that write a game file, each with a value to type on its screen,
// for the session tests that run one case per editor.
#pragma once

#include <functional>
#include <string>

#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"
#include "support/bytes.h"
#include "support/session.h"
#include "terrain_fixture.h"

namespace kord::test {

// 71 zones with x = 80 and y = zone % 50, so that the zone grid has a second page.
inline Bytes two_zone_pages() {
  Bytes b = scenario_bytes(71, 3, 40, 2);
  for (int z = 1; z <= 71; ++z) {
    put16(b, static_cast<std::size_t>(119 + 4 * (z - 1)), 80);
    put16(b, static_cast<std::size_t>(121 + 4 * (z - 1)), z % 50);
  }
  return b;
}

// A names file with `count` names, "NAME <n>" followed by NUL bytes, from offset 2.
inline Bytes names_file(int count) {
  Bytes b(2 + 20 * static_cast<std::size_t>(count), 0);
  put16(b, 0, count);
  for (int n = 1; n <= count; ++n) {
    put_text(b, 2 + 20 * static_cast<std::size_t>(n - 1), "NAME " + std::to_string(n));
  }
  return b;
}

// An editor with a value typed on its screen, and where that value shows.
struct Editor {
  const char* name;
  int key;  // on the main menu
  std::function<void(Session&)> write_files;
  std::function<void(Session&)> type_value;
  std::function<std::string(const Session&)> typed_value;
  std::string typed;  // what typed_value shows while the typing stands
};

inline void write_map(Session& s) {
  MapFiles map(5, 8);
  map.fill_distinct();
  map.write_to(s);
}

inline void write_scenario(Session& s) {
  s.write("MAP00.SET", map_set_bytes(1, 1));
  s.write("GAME000.SCN", two_zone_pages());
}

inline const Editor kTerrain{"terrain",
                      key::kF2,
                      write_map,
                      [](Session& s) {
                        go_to_cell(s.terminal, 0, 1);
                        s.terminal.type("  9");
                      },
                      [](const Session& s) { return window_cell(s.terminal, 0, 1); },
                      "  9"};
// Turns, the twelfth input field.
inline const Editor kScenario{"scenario",
                       key::kF3,
                       write_scenario,
                       [](Session& s) {
                         tab(s, 11);
                         s.terminal.type("12");
                       },
                       [](const Session& s) { return s.terminal.text_at(4, 16, 2); },
                       "12"};
// TYP of slot 1, the first input field.
inline const Editor kTroops{"troops",
                     key::kF4,
                     write_scenario,
                     [](Session& s) { s.terminal.type("  7"); },
                     [](const Session& s) { return s.terminal.text_at(6, 9, 3); },
                     "  7"};
// NEW NAME, the field after START #.
inline const Editor kNames{"names",
                    key::kF6,
                    [](Session& s) { s.write("MAPNAMES.STR", names_file(70)); },
                    [](Session& s) {
                      tab(s, 1);
                      s.terminal.type("Zeta");
                    },
                    [](const Session& s) { return s.terminal.text_at(2, 37, 20); },
                    pad("Zeta", 20)};

}  // namespace kord::test
