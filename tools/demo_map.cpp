// The demo's map 000: MAP00.SET and MAP00.STM, a 45 x 40 map of two countries with
// plains, woods, hills, a mountain range, a river, two roads and eight cities.
#include <algorithm>
#include <array>
#include <cstdint>

#include "demo_files.h"

namespace demo {
namespace {

constexpr int kColumns = 45;  // max_column 44
constexpr int kRows = 40;     // max_row 39
constexpr int kCells = kColumns * kRows;

// Map set file: header words at 101 and 103, names from 123, then road, owner, city
// and icons without a gap.
constexpr std::size_t kMaxColumnAt = 101;
constexpr std::size_t kMaxRowAt = 103;
constexpr std::size_t kNamesAt = 123;
constexpr std::size_t kRoadAt = kNamesAt + 2 * kCells;
constexpr std::size_t kOwnerAt = kRoadAt + kCells;
constexpr std::size_t kCityAt = kOwnerAt + kCells;
constexpr std::size_t kIconsAt = kCityAt + kCells;
constexpr std::size_t kMapSetSize = kIconsAt + 2 * kCells;
static_assert(kMapSetSize == 12'723);

struct Cell {
  int icon = 0;
  int name = 0;
  int move = 0;
  int road = 0;
  int city = 0;
  int owner = 0;
};

// A terrain: the first of its icons, how many variants it has, its name and move.
struct Terrain {
  int first_icon;
  int variants;
  int name;
  int move;
};

constexpr Terrain kPlain{0x01, 7, 0x2, 0x4};
constexpr Terrain kField{0x08, 8, 0x2, 0x5};
constexpr Terrain kRough{0x10, 10, 0x2, 0x6};
constexpr Terrain kWood{0x4B, 8, 0x5, 0xC};
constexpr Terrain kHill{0x53, 8, 0x5, 0xD};
constexpr Terrain kMountain{0x6B, 8, 0x5, 0x10};
constexpr Terrain kRiver{0x21, 4, 0x2, 0x1};

// A small, fixed hash: the same map on every run.
unsigned mix(unsigned a, unsigned b) {
  unsigned h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0xC2B2AE3Du;
  return h ^ (h >> 13);
}

// Smooth value noise in [0, 1): fixed random values on a lattice `cell` cells apart,
// blended between them, so woods and fields come in rounded patches.
double lattice(int i, int j, unsigned seed) {
  return static_cast<double>(mix(static_cast<unsigned>(i) + seed, static_cast<unsigned>(j)) % 1000) / 1000.0;
}

double value_noise(int row, int column, int cell, unsigned seed) {
  const int i = row / cell, j = column / cell;
  const auto ease = [](double t) { return t * t * (3 - 2 * t); };
  const double u = ease(static_cast<double>(row % cell) / cell);
  const double v = ease(static_cast<double>(column % cell) / cell);
  const double top = lattice(i, j, seed) * (1 - v) + lattice(i, j + 1, seed) * v;
  const double bottom = lattice(i + 1, j, seed) * (1 - v) + lattice(i + 1, j + 1, seed) * v;
  return top * (1 - u) + bottom * u;
}

const Terrain& terrain_at(int row, int column) {
  // Mountains in the north-east, hills around them, woods and rough ground in
  // patches, plains in the north and fields in the south.
  const int ridge = (row - 6) * (row - 6) + (column - 34) * (column - 34);
  const double patch = 0.65 * value_noise(row, column, 7, 11) + 0.35 * value_noise(row, column, 3, 23);
  if (ridge + static_cast<int>(patch * 30) < 45) {
    return kMountain;
  }
  if (ridge + static_cast<int>(patch * 60) < 130) {
    return patch < 0.5 ? kHill : kWood;
  }
  if (patch > 0.66) {
    return kWood;
  }
  if (patch < 0.22) {
    return kRough;
  }
  return row + static_cast<int>(patch * 8) > 27 ? kField : kPlain;
}

int variant(int row, int column, int count) {
  return static_cast<int>(mix(static_cast<unsigned>(row), static_cast<unsigned>(column) + 77) %
                          static_cast<unsigned>(count));
}

// The river winds from the north edge to the south edge around column 21, one
// column at most from one row to the next.
int river_column(int row) {
  static constexpr std::array<int, 16> kBends = {0, 0, 1, 1, 2, 2, 2, 1, 1, 0, 0, -1, -1, -2, -2, -1};
  return 21 + kBends[static_cast<std::size_t>(row / 3 % 16)];
}

// The front between the two countries runs a little east of the river.
int owner_at(int row, int column) {
  return column < river_column(row) + 3 + (row % 7 == 0 ? 1 : 0) ? 10 : 20;
}

struct City {
  int row;
  int column;
  int name;  // the entry of the city's name in the names list
};

constexpr std::array<City, 8> kCities{{
    {4, 6, 0x101},
    {12, 9, 0x102},
    {12, 30, 0x103},
    {20, 17, 0x104},
    {21, 41, 0x105},
    {30, 4, 0x106},
    {30, 26, 0x107},
    {35, 37, 0x108},
}};

constexpr int kRiverName = 0x120;
constexpr int kRoadEastWest = 0x22;    // the road byte of an east-west stretch
constexpr int kRoadNorthSouth = 0x11;  // and of a north-south stretch
constexpr int kRoadJunction = 0x33;

std::array<Cell, kCells> lay_out_map() {
  std::array<Cell, kCells> cells{};
  auto at = [&](int row, int column) -> Cell& {
    return cells[static_cast<std::size_t>(row * kColumns + column)];
  };
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Terrain& t = terrain_at(row, column);
      Cell& cell = at(row, column);
      cell.icon = t.first_icon + variant(row, column, t.variants);
      cell.name = t.name;
      cell.move = t.move;
      cell.owner = owner_at(row, column);
    }
  }
  for (int row = 0; row < kRows; ++row) {
    // Where the river bends, it takes the cells between its two columns.
    const int from = river_column(row);
    const int to = row + 1 < kRows ? river_column(row + 1) : from;
    for (int column = std::min(from, to); column <= std::max(from, to); ++column) {
      Cell& river = at(row, column);
      river.icon = kRiver.first_icon + variant(row, column, kRiver.variants);
      river.name = kRiverName;
      river.move = kRiver.move;
    }
  }
  // Two roads east to west and one north to south, bridging the river.
  for (int road_row : {12, 30}) {
    for (int column = 2; column < kColumns - 2; ++column) {
      Cell& cell = at(road_row, column);
      cell.road = kRoadEastWest;
      cell.icon = column == river_column(road_row) ? 0x25 : 0x1E;
      cell.name = 0x4;
      cell.move = 0x9;
    }
  }
  for (int row = 4; row <= 35; ++row) {
    Cell& cell = at(row, 17);
    cell.road = cell.road == kRoadEastWest ? kRoadJunction : kRoadNorthSouth;
    cell.icon = 0x20;
    cell.name = 0x4;
    cell.move = 0x9;
  }
  for (const City& city : kCities) {
    Cell& cell = at(city.row, city.column);
    cell.icon = 0x1A + city.column % 4;
    cell.name = city.name;
    cell.move = 0x8;
    cell.city = 1 + city.row % 3;
  }
  return cells;
}

}  // namespace

bool write_map_files(const std::filesystem::path& dir) {
  const std::array<Cell, kCells> cells = lay_out_map();
  Bytes set(kMapSetSize, 0);
  Bytes moves(2 * kCells, 0);
  put_le16(set, kMaxColumnAt, kColumns - 1);
  put_le16(set, kMaxRowAt, kRows - 1);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& cell = cells[i];
    put_le16(set, kNamesAt + 2 * i, cell.name);
    set[kRoadAt + i] = static_cast<std::uint8_t>(cell.road);
    set[kOwnerAt + i] = static_cast<std::uint8_t>(cell.owner);
    set[kCityAt + i] = static_cast<std::uint8_t>(cell.city);
    put_le16(set, kIconsAt + 2 * i, cell.icon);
    put_le16(moves, 2 * i, cell.move);
  }
  return write_file(dir, "MAP00.SET", set) && write_file(dir, "MAP00.STM", moves);
}

}  // namespace demo
