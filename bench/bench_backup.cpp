// The backup copy before a save: its time and its peak memory for game files from a
// small one to the largest an editor opens (16 MiB). Each copy runs in a child
// process, so that the peak it reports is that copy's own; "peak_rss_kib" is the
// child's most resident memory, which includes what it shares with this process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/file_service.h"

namespace {

constexpr std::int64_t kMiB = 1024 * 1024;

// A fresh directory as the current one, for the whole run.
void enter_folder() {
  static const bool done = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordedit-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    std::filesystem::current_path(pattern);
    return true;
  }();
  (void)done;
}

// A map set file of `size` bytes with every byte written, not a hole.
void lay_out_file(std::int64_t size) {
  std::ofstream out("MAP05.SET", std::ios::binary | std::ios::trunc);
  const std::vector<char> block(static_cast<std::size_t>(kMiB), '\x5A');
  for (std::int64_t done = 0; done < size; done += kMiB) {
    out.write(block.data(), static_cast<std::streamsize>(std::min(kMiB, size - done)));
  }
}

// The peak resident memory, in KiB, of a child process that makes one backup copy.
long copy_in_child() {
  const pid_t child = ::fork();
  if (child == 0) {
    kord::PosixFileService files;
    int handle = -1;
    const bool copied = files.open_file("MAP05.SET", kord::OpenMode::read_write, handle) == 0 &&
                        files.back_up_file("MAP05.SET", handle) == 0;
    ::_exit(copied ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::abort();
  }
  return usage.ru_maxrss;
}

void BM_BackupCopy(benchmark::State& state) {
  enter_folder();
  lay_out_file(state.range(0));
  long peak = 0;
  for (auto _ : state) {
    peak = std::max(peak, copy_in_child());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
  state.counters["peak_rss_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_BackupCopy)->Arg(70123)->Arg(kMiB)->Arg(4 * kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

}  // namespace
