// The terrain editor's whole-map work on a 100 x 100 map: load_map, save_map,
// match_defaults and print_map.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_service.h"
#include "platform/screen/scripted_terminal.h"
#include "shell/common_record.h"
#include "terrain/map_commands.h"
#include "terrain/map_files.h"
#include "terrain/map_listing.h"

namespace {

using kord::CommonRecord;
using kord::MapTable;
using kord::formats::MapHeader;

// Times loading, saving, matching and printing of one generated map through the editor's own
// functions. Every benchmark first makes a MapFolder, which writes the files and becomes the
// current folder, and then an Editor, which joins a scripted terminal and the real file service
// into the record those functions take. The order matters, because no path is passed to them.
// Setup stays outside the timing loop, and the folder is deleted when the benchmark function
// returns.
constexpr int kSide = 100;
constexpr std::size_t kCells = kSide * kSide;

// A private folder holding MAP00.SET and MAP00.STM of a 100 x 100 map with every
// icon from 0 to 255 and values in every layer.
class MapFolder {
 public:
  // Changes the current folder of the whole process, so two of these must not be alive at once.
  MapFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordedit-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    std::vector<std::uint8_t> set(123 + 7 * kCells, 0);
    std::vector<std::uint8_t> moves(2 * kCells, 0);
    // 99 fits in the low byte; the high byte after it stays 0 from the fill.
    set[101] = kSide - 1;
    set[103] = kSide - 1;
    for (std::size_t k = 0; k < kCells; ++k) {
      // The cast keeps the low eight bits: cell 300 gets 44.
      set[123 + 2 * k] = static_cast<std::uint8_t>(k);
      set[123 + 2 * kCells + k] = static_cast<std::uint8_t>(k * 7);
      // With 100 cells a row this is the column number, 0 to 99.
      set[123 + 3 * kCells + k] = static_cast<std::uint8_t>(k % 100);
      set[123 + 4 * kCells + k] = static_cast<std::uint8_t>(k % 3);
      set[123 + 5 * kCells + 2 * k] = static_cast<std::uint8_t>(k);  // icons 0 to 255
      moves[2 * k] = static_cast<std::uint8_t>(k % 40);
    }
    write("MAP00.SET", set);
    write("MAP00.STM", moves);
  }
  ~MapFolder() {
    std::error_code ec;
    // Leaves the folder before deleting it. The error_code forms keep a failure from throwing out
    // of the destructor.
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  void write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path dir_;
};

// Members are built in the order they are declared: the screen needs the terminal, and the record
// needs the screen and the files, so they must stay in this order.
struct Editor {
  kord::ScriptedTerminal terminal;
  kord::PosixFileService files;
  kord::ScreenService screen{terminal};
  CommonRecord record{screen, files};
  std::unique_ptr<MapTable> table = std::make_unique<MapTable>();
  MapHeader size;
  kord::MapFileState map_files;
};

void BM_LoadMap(benchmark::State& state) {
  MapFolder folder;
  Editor e;
  for (auto _ : state) {
    kord::load_map(e.record, *e.table, e.size, e.map_files);
    benchmark::DoNotOptimize(e.table->at(99, 99));
  }
  // Counts cells, so the reported items per second are cells per second.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCells));
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMicrosecond);

void BM_SaveMap(benchmark::State& state) {
  MapFolder folder;
  Editor e;
  // Saving needs the table, size and file state that a load has filled in.
  kord::load_map(e.record, *e.table, e.size, e.map_files);
  kord::match_defaults(*e.table, e.size);  // changed fields: every save converts their texts
  for (auto _ : state) {
    // An empty string means the save went through; otherwise it is the reason, which becomes the
    // benchmark's error.
    if (const std::string refusal = kord::save_map(e.record, *e.table, e.size, e.map_files);
        !refusal.empty()) {
      state.SkipWithError(refusal.c_str());
      break;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCells));
}
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMicrosecond);

void BM_MatchDefaults(benchmark::State& state) {
  MapFolder folder;
  Editor e;
  kord::load_map(e.record, *e.table, e.size, e.map_files);
  for (auto _ : state) {
    // Nothing reloads the table between passes, so every pass after the first works on one that is
    // already matched.
    kord::match_defaults(*e.table, e.size);
    // Makes the compiler treat the table's writes as seen, so that it cannot drop them.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCells));
}
BENCHMARK(BM_MatchDefaults)->Unit(benchmark::kMicrosecond);

void BM_PrintMap(benchmark::State& state) {
  MapFolder folder;
  Editor e;
  kord::load_map(e.record, *e.table, e.size, e.map_files);
  for (auto _ : state) {
    e.terminal.type("MAP.TXT");
    e.terminal.enter();
    benchmark::DoNotOptimize(kord::print_map(e.record.screen, e.record.listing, *e.table, e.size));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCells * 6));
}
BENCHMARK(BM_PrintMap)->Unit(benchmark::kMicrosecond);

}  // namespace
