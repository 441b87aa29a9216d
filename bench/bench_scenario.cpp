// The scenario editor's load and save of a file with 512 zones of control, run whole
// on the scripted terminal over real files in a temporary directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/run.h"
#include "platform/files/file_service.h"
#include "platform/screen/scripted_terminal.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace key = kord::key;

void put16(Bytes& b, std::size_t offset, int value) {
  b[offset] = static_cast<std::uint8_t>(value & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A scenario of 512 zones, 12 trailing bytes and 60 units, and its map set file head,
// in a fresh directory that becomes the current one.
void lay_out_files() {
  static const bool done = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordedit-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    std::filesystem::current_path(pattern);
    constexpr int kZones = 512;
    Bytes scenario(119 + 4 * kZones + 8 + 12 + 14 * 60, 0);
    scenario[33] = 40;
    scenario[34] = 20;
    put16(scenario, 117, kZones);
    for (int z = 0; z < kZones; ++z) {
      put16(scenario, 119 + 4 * static_cast<std::size_t>(z), 1 + z % 90);
      put16(scenario, 121 + 4 * static_cast<std::size_t>(z), z % 60);
    }
    write("GAME000.SCN", scenario);
    Bytes map(105, 0);
    put16(map, 101, 39);
    put16(map, 103, 44);
    write("MAP00.SET", map);
    return true;
  }();
  (void)done;
}

void run_keys(benchmark::State& state, std::initializer_list<int> function_keys) {
  lay_out_files();
  kord::PosixFileService files;
  for (auto _ : state) {
    kord::ScriptedTerminal terminal;
    for (int key : function_keys) {
      terminal.press(key);
    }
    benchmark::DoNotOptimize(kord::run(terminal, files));
  }
}

// F3 loads the file, Esc ends the run.
void BM_ScenarioLoad512Zones(benchmark::State& state) { run_keys(state, {key::kF3, key::kEsc}); }
BENCHMARK(BM_ScenarioLoad512Zones);

// F3 loads, F2 saves, Esc ends the run.
void BM_ScenarioLoadAndSave512Zones(benchmark::State& state) {
  run_keys(state, {key::kF3, key::kF2, key::kEsc});
}
BENCHMARK(BM_ScenarioLoadAndSave512Zones);

}  // namespace
