// Map set and map movement files built byte by byte for the terrain editor's session
// tests, and the keys that reach a cell of the map window.
#pragma once

#include <cstddef>
#include <string>

#include "support/bytes.h"
#include "support/session.h"

namespace kord::test {

// A map of `columns` x `rows` cells. The map set file is 123 + 7 N bytes plus `gap`
// unused bytes between the names layer and the road layer; the four layers after the
// gap are placed from the end of the file.
struct MapFiles {
  MapFiles(int columns, int rows, std::size_t gap = 0)
      : columns(columns),
        rows(rows),
        cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)),
        set(123 + 7 * cells + gap, 0),
        movement(2 * cells, 0) {
    put16(set, 101, columns - 1);
    put16(set, 103, rows - 1);
  }

  std::size_t cell(int r, int c) const { return static_cast<std::size_t>(r * columns + c); }
  std::size_t name_at(int r, int c) const { return 123 + 2 * cell(r, c); }
  std::size_t road_at(int r, int c) const { return set.size() - 5 * cells + cell(r, c); }
  std::size_t owner_at(int r, int c) const { return set.size() - 4 * cells + cell(r, c); }
  std::size_t city_at(int r, int c) const { return set.size() - 3 * cells + cell(r, c); }
  std::size_t icon_at(int r, int c) const { return set.size() - 2 * cells + 2 * cell(r, c); }
  std::size_t move_at(int r, int c) const { return 2 * cell(r, c); }

  void name(int r, int c, int v) { put16(set, name_at(r, c), v); }
  void road(int r, int c, int v) { put8(set, road_at(r, c), v); }
  void owner(int r, int c, int v) { put8(set, owner_at(r, c), v); }
  void city(int r, int c, int v) { put8(set, city_at(r, c), v); }
  void icon(int r, int c, int v) { put16(set, icon_at(r, c), v); }
  void move(int r, int c, int v) { put16(movement, move_at(r, c), v); }

  // Every cell of every layer a different value, within the text forms.
  void fill_distinct() {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        const int k = static_cast<int>(cell(r, c));
        name(r, c, 1 + k % 4095);
        road(r, c, 1 + (k * 7) % 255);
        owner(r, c, 1 + (k * 3) % 99);
        city(r, c, 1 + (k * 5) % 99);
        icon(r, c, 1 + (k * 11) % 4095);
        move(r, c, 1 + (k * 13) % 4095);
      }
    }
  }

  void write_to(const Session& s, const std::string& digits = "00") const {
    s.write("MAP" + digits + ".SET", set);
    s.write("MAP" + digits + ".STM", movement);
  }

  int columns;
  int rows;
  std::size_t cells;
  Bytes set;
  Bytes movement;
};

// The screen position of window cell (i, j): line 3 + i, column 5 + 4 j.
inline std::string window_cell(const ScriptedTerminal& t, int i, int j) {
  return t.text_at(3 + i, 5 + 4 * j, 3);
}

// The cursor starts in window cell (0, 0) at every accept; Tab steps through the
// cells row by row.
inline void go_to_cell(ScriptedTerminal& t, int i, int j) {
  for (int n = 0; n < i * 19 + j; ++n) {
    t.key(KeyEvent::of(KeyType::tab));
  }
}

inline std::string message_of(const ScriptedTerminal& t) { return t.line(25); }

// Writes the map's files and opens the terrain editor on map 000.
inline Session& editor_on(Session& s, const MapFiles& map) {
  map.write_to(s);
  s.open_editor("000", key::kF2);
  return s;
}

}  // namespace kord::test
