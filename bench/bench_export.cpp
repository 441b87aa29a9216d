// kordedit export and kordedit import of a 100 x 100 map with its scenario and of a
// 16 MiB equipment file, each run whole from its command line over real files in a
// temporary folder (reads, the document, and for import the replacements with their
// fsync and backups), and the document alone in memory, without the files. Each
// command's peak memory is measured once on the program itself, in a process of its
// own: the counters peak_MB, document_MB and budget_MB (20 x the document + 16 MB).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/command_dispatch.h"
#include "commands/document_game.h"
#include "commands/document_text.h"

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

// A run whose refusal is expected, so that its message is not printed at every turn.
int refused_command(std::vector<std::string_view> args) {
  static std::FILE* null = std::fopen("/dev/null", "w");
  return kord::commands::run_command(args, {.out = null, .err = null});
}

extern "C" char** environ;

// The peak resident memory of one run of the program with `args`, in MB; 0 when it
// did not end with `status_wanted`. The child is forked, not spawned: a spawned child
// shares this process's memory until its exec, and Linux then counts this process's
// own peak (the 16 MiB lists' hundreds of MB) as the child's. A forked child starts
// from this process's present size, which malloc_trim keeps small.
double peak_megabytes(const std::vector<std::string>& args, int status_wanted = 0) {
  std::vector<char*> argv{const_cast<char*>(KORDEDIT_PROGRAM)};
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  ::malloc_trim(0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execve(KORDEDIT_PROGRAM, argv.data(), environ);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != status_wanted) {
    return 0;
  }
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void memory_counters(benchmark::State& state, const std::vector<std::string>& args, const char* document,
                     int status_wanted = 0) {
  const double document_mb = static_cast<double>(std::filesystem::file_size(document)) / (1024.0 * 1024.0);
  state.counters["peak_MB"] = peak_megabytes(args, status_wanted);
  state.counters["document_MB"] = document_mb;
  state.counters["budget_MB"] = 20 * document_mb + 16;
}

// A second set of the map's files, every one of them different, in "other", and its
// document other.json: importing map000.json and other.json in turn replaces all three.
void lay_out_other_document() {
  static const bool done = [] {
    kord::commands::GameFiles files = map_files();
    std::filesystem::create_directory("other");
    for (auto& [kind, name] : {std::pair{GameFileKind::map_set, "other/MAP00.SET"},
                               std::pair{GameFileKind::map_movement, "other/MAP00.STM"},
                               std::pair{GameFileKind::scenario, "other/GAME000.SCN"}}) {
      Bytes bytes = *files[kind];
      bytes.back() ^= 1;
      write(name, bytes);
    }
    const std::filesystem::path here = std::filesystem::current_path();
    const bool exported = command({"export", "000", "-C", "other", "-o", "other.json"}) == 0;
    std::filesystem::current_path(here);
    return exported;
  }();
  (void)done;
}

void BM_ExportMap100x100WithScenario(benchmark::State& state) {
  lay_out_files();
  for (auto _ : state) {
    if (command({"export", "000", "-o", "map000.json"}) != 0) {
      state.SkipWithError("export failed");
      break;
    }
  }
  memory_counters(state, {"export", "000", "-o", "map000.json"}, "map000.json");
}
BENCHMARK(BM_ExportMap100x100WithScenario)->Unit(benchmark::kMillisecond);

void BM_ImportMap100x100WithScenario(benchmark::State& state) {
  lay_out_files();
  if (command({"export", "000", "-o", "map000.json"}) != 0) {
    state.SkipWithError("export failed");
    return;
  }
  const std::filesystem::path here = std::filesystem::current_path();
  lay_out_other_document();
  std::filesystem::current_path(here);
  bool other = false;
  for (auto _ : state) {
    other = !other;
    if (command({"import", other ? "other.json" : "map000.json"}) != 0) {
      state.SkipWithError("import failed");
      break;
    }
  }
  memory_counters(state, {"import", other ? "map000.json" : "other.json"}, "map000.json");
}
BENCHMARK(BM_ImportMap100x100WithScenario)->Unit(benchmark::kMillisecond);

// A 16 MiB equipment file: a 2-byte header and 335,544 entries of 50 bytes, each named
// and with varied values, in a folder "lists" of its own.
void lay_out_lists() {
  static const bool done = [] {
    lay_out_files();
    std::filesystem::create_directory("lists");
    std::filesystem::create_directory("lists-other");
    constexpr std::size_t kEntries = 335544;
    Bytes equipment = varied(2 + 50 * kEntries, 4);
    for (std::size_t e = 0; e < kEntries; ++e) {
      const std::size_t at = 2 + 50 * e;
      const char name[] = "Panzer IV";
      std::copy(name, name + 9, equipment.begin() + static_cast<std::ptrdiff_t>(at));
      std::fill(equipment.begin() + static_cast<std::ptrdiff_t>(at + 9),
                equipment.begin() + static_cast<std::ptrdiff_t>(at + 20), 0);
    }
    write("lists/KORDEQUP.EQP", equipment);
    equipment.back() ^= 1;
    write("lists-other/KORDEQUP.EQP", equipment);
    const std::filesystem::path here = std::filesystem::current_path();
    const bool exported = command({"export", "--lists", "-C", "lists-other", "-o", "lists-other.json"}) == 0;
    std::filesystem::current_path(here);
    return exported;
  }();
  (void)done;
}

void BM_ExportEquipment16MiB(benchmark::State& state) {
  lay_out_lists();
  const std::filesystem::path here = std::filesystem::current_path();
  for (auto _ : state) {
    const int status = command({"export", "--lists", "-C", "lists", "-o", "lists.json"});
    std::filesystem::current_path(here);
    if (status != 0) {
      state.SkipWithError("export failed");
      break;
    }
  }
  memory_counters(state, {"export", "--lists", "-C", "lists", "-o", "lists.json"}, "lists.json");
}
BENCHMARK(BM_ExportEquipment16MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportEquipment16MiB(benchmark::State& state) {
  lay_out_lists();
  const std::filesystem::path here = std::filesystem::current_path();
  if (command({"export", "--lists", "-C", "lists", "-o", "lists.json"}) != 0) {
    state.SkipWithError("export failed");
    return;
  }
  std::filesystem::current_path(here);
  bool other = false;
  for (auto _ : state) {
    other = !other;
    const int status = command({"import", other ? "lists-other.json" : "lists.json", "-C", "lists"});
    std::filesystem::current_path(here);
    if (status != 0) {
      state.SkipWithError("import failed");
      break;
    }
  }
  memory_counters(state, {"import", other ? "lists.json" : "lists-other.json", "-C", "lists"}, "lists.json");
}
BENCHMARK(BM_ImportEquipment16MiB)->Unit(benchmark::kMillisecond)->Iterations(4);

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

// Documents that import refuses: 40 MB of '[' (nesting far past the reader's limit) and
// a file whose read fails at once. Each is status 1; the peak shows that the refusal
// takes no memory that grows with the document.
void BM_ImportRefusesA40MBDeepDocument(benchmark::State& state) {
  lay_out_files();
  static const bool written = [] {
    std::ofstream("deep.json", std::ios::binary) << std::string(40 * 1024 * 1024, '[');
    return true;
  }();
  (void)written;
  for (auto _ : state) {
    if (refused_command({"import", "deep.json"}) != 1) {
      state.SkipWithError("the deep document was not refused with status 1");
      break;
    }
  }
  memory_counters(state, {"import", "deep.json"}, "deep.json", 1);
}
BENCHMARK(BM_ImportRefusesA40MBDeepDocument)->Unit(benchmark::kMillisecond);

void BM_ImportOfAFileThatCannotBeRead(benchmark::State& state) {
  lay_out_files();
  for (auto _ : state) {
    if (refused_command({"import", "/proc/self/mem"}) != 1) {
      state.SkipWithError("/proc/self/mem was not refused with status 1");
      break;
    }
  }
  state.counters["peak_MB"] = peak_megabytes({"import", "/proc/self/mem"}, 1);
}
BENCHMARK(BM_ImportOfAFileThatCannotBeRead)->Unit(benchmark::kMillisecond);

}  // namespace
