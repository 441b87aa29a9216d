// The demo's sample scenario GAME000.SCN for the 45 x 40 demo map: settings, a few
// objectives, enough zones of control to page, trailing bytes, and start-up units on
// both sides (two pages of Axis units).
#include <iterator>

#include "demo_files.h"

namespace demo {
namespace {

constexpr int kZones = 85;
constexpr int kAxisUnits = 40;
constexpr int kAlliedUnits = 20;
constexpr int kTrailing = 12;
constexpr int kUnused = 4;  // bytes after the trailing bytes that no editor touches

void put8(Bytes& b, std::size_t offset, int value) { b[offset] = static_cast<std::uint8_t>(value & 0xFF); }

// One 14-byte unit record: TYP, TRN, CN, LOD, X, Y, ST, EN, ??.
void put_unit(Bytes& b, std::size_t at, int type, int transport, int country, int load, int x, int y,
              int strength, int entrenchment) {
  put_le16(b, at, type);
  put_le16(b, at + 2, transport);
  put8(b, at + 4, country);
  put_le16(b, at + 5, load);
  put_le16(b, at + 7, x);
  put_le16(b, at + 9, y);
  put8(b, at + 11, strength);
  put8(b, at + 12, entrenchment);
  put8(b, at + 13, 0);
}

}  // namespace

bool write_scenario_file(const std::filesystem::path& dir) {
  const std::size_t p = 119 + 4 * kZones;
  const std::size_t units = p + 8 + kTrailing + kUnused;
  Bytes b(units + 14 * (kAxisUnits + kAlliedUnits), 0);

  put8(b, 0, 3);  // countries
  put_le16(b, 1, 5);
  put_le16(b, 3, 8);
  put_le16(b, 5, 12);
  put_le16(b, 12, 100);  // unknown values
  put8(b, 16, 1);
  put8(b, 17, 2);
  put8(b, 18, 25);  // core units
  put8(b, 19, 15);  // Axis auxiliaries
  put8(b, 21, 30);  // turns
  put8(b, 22, 5);   // major
  put8(b, 23, 6);   // date
  put8(b, 24, 41);
  put8(b, 25, 4);       // the same as the first trailing byte
  put8(b, 26, 7);       // days per turn
  put_le16(b, 27, 50);  // AI bonus
  put_le16(b, 29, 25);
  put8(b, 31, 10);  // AI bucket
  put8(b, 32, 20);
  put8(b, 33, kAxisUnits);
  put8(b, 34, kAlliedUnits);
  put_le16(b, 35, 0x0200);  // its low byte is the second part of the Axis count

  const int objectives[][2] = {{10, 12}, {22, 8}, {35, 30}, {40, 5}};
  for (std::size_t j = 0; j < std::size(objectives); ++j) {
    put_le16(b, 37 + 4 * j, objectives[j][0]);
    put_le16(b, 39 + 4 * j, objectives[j][1]);
  }
  put_le16(b, 117, kZones);
  for (int z = 0; z < kZones; ++z) {
    put_le16(b, 119 + 4 * static_cast<std::size_t>(z), 1 + (z * 7) % 44);
    put_le16(b, 121 + 4 * static_cast<std::size_t>(z), (z * 11) % 40);
  }

  put_le16(b, p, 400);  // prestige
  put_le16(b, p + 2, 300);
  put8(b, p + 4, 2);  // air and naval transports
  put8(b, p + 5, 1);
  put8(b, p + 6, 1);
  put8(b, p + 7, 3);
  const int trailing[kTrailing] = {4, 1, 0, 2, 9, 0, 0, 3, 1, 0, 5, 6};
  for (int k = 0; k < kTrailing; ++k) {
    put8(b, p + 8 + static_cast<std::size_t>(k), trailing[k]);
  }
  for (int k = 0; k < kUnused; ++k) {
    put8(b, p + 8 + kTrailing + static_cast<std::size_t>(k), 0xEE);
  }

  for (int i = 0; i < kAxisUnits; ++i) {
    put_unit(b, units + 14 * static_cast<std::size_t>(i), 0x101 + i % 24, i % 3 == 0 ? 0x2A : 0, 1 + i % 3,
             i % 10 == 0 ? 0x1C0 : 0, 2 + (i * 3) % 20, 3 + (i * 7) % 34, 10, i % 4);
  }
  const std::size_t allied = units + 14 * kAxisUnits;
  for (int i = 0; i < kAlliedUnits; ++i) {
    put_unit(b, allied + 14 * static_cast<std::size_t>(i), 0x201 + i % 16, i % 2 == 0 ? 0x3B : 0, 4 + i % 2,
             0, 25 + (i * 5) % 19, 2 + (i * 9) % 36, 8 + i % 3, 1);
  }
  return write_file(dir, "GAME000.SCN", b);
}

}  // namespace demo
