// kordedit export and kordedit import of a 100 x 100 map with its scenario, each run
// whole from its command line over real files in a temporary folder (reads, the
// document, and for import the three replacements with their fsync), and the document
// alone in memory, without the files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "commands/document_text.h"
#include "commands/game_document.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using kord::formats::GameFileKind;

void put16(Bytes& b, std::size_t offset, int value) {
  b[offset] = static_cast<std::uint8_t>(value & 0xFF);
  b[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every byte different from its neighbours, so that no layer is a run of zeros.
Bytes varied(std::size_t size, unsigned seed) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) {
    b[i] = static_cast<std::uint8_t>((i * 2654435761u + seed) >> 7);
  }
  return b;
}

// A 100 x 100 map (70,123 + 20,000 bytes) and a scenario of 200 zones, 12 trailing
// bytes and 150 + 120 units.
kord::commands::GameFiles map_files() {
  kord::commands::GameFiles files;
  files.map = "000";
  Bytes set = varied(123 + 7 * 10000, 1);
  put16(set, 101, 99);
  put16(set, 103, 99);
  files[GameFileKind::map_set] = set;
  files[GameFileKind::map_movement] = varied(2 * 10000, 2);
  Bytes scenario = varied(119 + 4 * 200 + 8 + 12 + 14 * 270, 3);
  scenario[33] = 100;
  scenario[34] = 120;
  put16(scenario, 35, 50);
  put16(scenario, 117, 200);
  files[GameFileKind::scenario] = scenario;
  return files;
}

// The files in a fresh folder that becomes the current one, and map000.json beside them.
void lay_out_files() {
  static const bool done = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordedit-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    std::filesystem::current_path(pattern);
    const kord::commands::GameFiles files = map_files();
    write("MAP00.SET", *files[GameFileKind::map_set]);
    write("MAP00.STM", *files[GameFileKind::map_movement]);
    write("GAME000.SCN", *files[GameFileKind::scenario]);
    return true;
  }();
  (void)done;
}

int command(std::vector<std::string_view> args) {
  static std::FILE* null = std::fopen("/dev/null", "w");
  return kord::commands::run_command(args, {.out = null, .err = stderr});
}

void BM_ExportMap100x100WithScenario(benchmark::State& state) {
  lay_out_files();
  for (auto _ : state) {
    if (command({"export", "000", "-o", "map000.json"}) != 0) {
      state.SkipWithError("export failed");
      break;
    }
  }
}
BENCHMARK(BM_ExportMap100x100WithScenario)->Unit(benchmark::kMillisecond);

void BM_ImportMap100x100WithScenario(benchmark::State& state) {
  lay_out_files();
  if (command({"export", "000", "-o", "map000.json"}) != 0) {
    state.SkipWithError("export failed");
    return;
  }
  for (auto _ : state) {
    if (command({"import", "map000.json"}) != 0) {
      state.SkipWithError("import failed");
      break;
    }
  }
}
BENCHMARK(BM_ImportMap100x100WithScenario)->Unit(benchmark::kMillisecond);

// The document alone: the files to its text, and its text back to the files.
void BM_DocumentOfMap100x100(benchmark::State& state) {
  const kord::commands::GameFiles files = map_files();
  std::string text;
  std::string error;
  for (auto _ : state) {
    std::vector<kord::commands::KeptAsBytes> kept;
    if (!kord::commands::document_text(kord::commands::game_document(files, kept), text, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    if (!kept.empty()) {
      state.SkipWithError("a file went into the document as bytes, not in fields");
      break;
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DocumentOfMap100x100)->Unit(benchmark::kMillisecond);

void BM_FilesOfMap100x100Document(benchmark::State& state) {
  const kord::commands::GameFiles files = map_files();
  std::vector<kord::commands::KeptAsBytes> kept;
  std::string text;
  std::string error;
  if (!kord::commands::document_text(kord::commands::game_document(files, kept), text, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    kord::commands::GameFiles back;
    if (!kord::commands::read_game_document(text, back, error) || back.files != files.files) {
      state.SkipWithError("the files do not come back");
      break;
    }
  }
}
BENCHMARK(BM_FilesOfMap100x100Document)->Unit(benchmark::kMillisecond);

}  // namespace
