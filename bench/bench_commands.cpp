// The command-line commands over real files: check of a folder of 100 maps of
// 100 x 100 cells with their scenarios, and render of one such map at 8 pixels a cell.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/command_dispatch.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds sample maps and scenarios as byte buffers, writes them once to a temporary folder and
// times whole commands run over that folder. The first benchmark to ask for the folder has it made
// before its timing loop starts, and the later ones share it. Each benchmark hands its argument
// list to one common loop, which sends normal output to /dev/null and stops at the first nonzero
// status.
void put16(Bytes& b, std::size_t offset, int value) {
  b[offset] = static_cast<std::uint8_t>(value & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

constexpr int kSide = 100;
constexpr int kCells = kSide * kSide;
constexpr int kMaps = 100;

// A 100 x 100 map set file of 70,123 bytes: the names layer from 123, then road,
// owner, city and icons; terrain icons in bands, roads every tenth row, two owners.
Bytes map_set() {
  // Seven bytes a cell: two for the names, one each for road, owner and city, two for the icons.
  // With 10,000 cells the layers start at 123, 20,123, 30,123, 40,123 and 50,123.
  Bytes b(123 + 7 * kCells, 0);
  // The header takes the highest index, 99, not the count of 100.
  put16(b, 101, kSide - 1);
  put16(b, 103, kSide - 1);
  const std::size_t road = 123 + 2 * kCells;
  const std::size_t owner = road + kCells;
  const std::size_t city = owner + kCells;
  const std::size_t icons = city + kCells;
  for (int i = 0; i < kCells; ++i) {
    const int row = i / kSide;
    const int column = i % kSide;
    const auto at = static_cast<std::size_t>(i);
    put16(b, 123 + 2 * at, 2);
    b[road + at] = row % 10 == 0 ? 0x22 : 0;
    b[owner + at] = column < kSide / 2 ? 10 : 20;
    // Row 1, column 30 gives 7 + 90 = 97, so that cell gets a 1.
    b[city + at] = (row * 7 + column * 3) % 97 == 0 ? 1 : 0;
    const int icons_by_band[] = {0x01, 0x08, 0x4B, 0x53, 0x6B, 0x21, 0x97, 0x1E};
    // The sum reaches 7 + 5 = 12 in the last cell, so the modulo keeps the index within the eight
    // icons: 12 % 8 picks 0x6B.
    put16(b, icons + 2 * at, icons_by_band[(row / 13 + column / 17) % 8]);
  }
  return b;
}

// A scenario with 100 zones, 12 trailing bytes and 40 + 30 units.
Bytes scenario() {
  constexpr int kZones = 100;
  // The 70 must equal the two counts stored below, 40 + 30, at 14 bytes a unit; the whole is 1,519
  // bytes.
  Bytes b(119 + 4 * kZones + 8 + 12 + 14 * 70, 0);
  b[33] = 40;
  b[34] = 30;
  put16(b, 117, kZones);
  for (int z = 0; z < kZones; ++z) {
    // Zone 99 becomes the pair 10 and 40; the values stay at or below 90 and 60, inside the 100 x
    // 100 map.
    put16(b, 119 + 4 * static_cast<std::size_t>(z), 1 + z % 90);
    put16(b, 121 + 4 * static_cast<std::size_t>(z), 1 + z % 60);
  }
  return b;
}

// The folder of 100 maps, made once.
const std::string& folder() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordedit-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so from here on the pattern is the folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    const Bytes set = map_set();
    const Bytes movement(2 * kCells, 4);
    const Bytes game = scenario();
    for (int map = 0; map < kMaps; ++map) {
      // Room for two digits and the ending zero: a map number of 100 would be cut to "10" and
      // overwrite map 10.
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02d", map);
      write(pattern + "/MAP" + digits + ".SET", set);
      write(pattern + "/MAP" + digits + ".STM", movement);
      write(pattern + "/GAME0" + digits + ".SCN", game);
    }
    return pattern;
  }();
  return path;
}

// The views in args point into strings of the caller, which must live until the loop ends.
void run(benchmark::State& state, std::vector<std::string_view> args) {
  std::FILE* out = std::fopen("/dev/null", "w");
  const std::filesystem::path start = std::filesystem::current_path();
  for (auto _ : state) {
    const int status = kord::commands::run_command(args, {.out = out, .err = stderr});
    // Puts the starting folder back so that every pass begins in the same place, whatever -C did
    // to it.
    std::filesystem::current_path(start);
    if (status != 0) {
      state.SkipWithError("the command failed");
      break;
    }
  }
  std::fclose(out);
}

void BM_CheckHundredMaps(benchmark::State& state) { run(state, {"check", "-C", folder()}); }
BENCHMARK(BM_CheckHundredMaps)->Unit(benchmark::kMillisecond);

void BM_CheckHundredMapsJson(benchmark::State& state) { run(state, {"check", "--json", "-C", folder()}); }
BENCHMARK(BM_CheckHundredMapsJson)->Unit(benchmark::kMillisecond);

void BM_RenderMap(benchmark::State& state) {
  // Joined before the loop, so the path is not part of the time, and kept in a local because the
  // arguments only view it.
  const std::string picture = folder() + "/picture.png";
  run(state, {"render", "042", "-C", folder(), "-o", picture});
}
BENCHMARK(BM_RenderMap)->Unit(benchmark::kMillisecond);

void BM_RenderLayer(benchmark::State& state) {
  const std::string picture = folder() + "/owner.png";
  run(state, {"render", "042", "-C", folder(), "--layer", "owner", "-o", picture});
}
BENCHMARK(BM_RenderLayer)->Unit(benchmark::kMillisecond);

}  // namespace
