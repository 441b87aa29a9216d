// The shared driver of the fuzz targets.
#include "fuzz_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/run.h"
#include "platform/files/file_service.h"
#include "platform/screen/scripted_terminal.h"

namespace kord::fuzz {
namespace {

// The folder of the runs, made at the first and removed when the process ends. The
// process stays in its own current folder between runs, so that libFuzzer's relative
// names of corpus folders and crash files keep their meaning.
class WorkDir {
 public:
  WorkDir() {
    // mkdtemp writes the name it makes over the six X's in place, so the pattern has to be a
    // writable string, and it is the folder's path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "kordedit-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    path_ = pattern;
  }
  ~WorkDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& work_dir() {
  // Made at the first call and shared by every later one, so file_bytes reads where run_with_files
  // wrote.
  static const WorkDir dir;
  return dir.path();
}

// The game's files are found in the current folder: the run's folder is current while
// the program runs.
class InFolder {
 public:
  // The old folder is recorded before the body changes it; the destructor goes back there.
  explicit InFolder(const std::filesystem::path& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InFolder() { std::filesystem::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace

void run_with_files(std::initializer_list<FuzzFile> files, const std::vector<KeyEvent>& keys) {
  const auto& dir = work_dir();
  // Empties the folder but keeps it: a file an earlier run wrote, such as the listing map.txt,
  // must not be found by this one.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
  for (const FuzzFile& f : files) {
    std::ofstream out(dir / f.name, std::ios::binary);
    // An empty span still leaves a file, of 0 bytes.
    out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
  }
  ScriptedTerminal terminal;
  for (const KeyEvent& k : keys) {
    terminal.key(k);
  }
  PosixFileService service;
  RunOptions options;
  options.printer_command = "/nonexistent/lp";
  const InFolder in_folder(dir);
  // Running out of keys is a normal end, as with menu keys that hold no Esc. Any other exception
  // leaves this function.
  try {
    run(terminal, service, options);
  } catch (const ScriptExhausted&) {
  }
}

Bytes file_bytes(const std::string& name) {
  // The run's folder is no longer current here, hence the full path. A file that cannot be opened
  // reads as no bytes.
  std::ifstream in(work_dir() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void require_same(std::span<const std::uint8_t> expected, std::span<const std::uint8_t> actual,
                  std::string_view what) {
  // Equal sizes let the loop below index both spans with one counter.
  if (expected.size() != actual.size()) {
    std::fprintf(stderr, "%.*s: %zu bytes expected, %zu found\n", static_cast<int>(what.size()), what.data(),
                 expected.size(), actual.size());
    std::abort();
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] != actual[i]) {
      std::fprintf(stderr, "%.*s: byte %zu is 0x%02X, 0x%02X expected\n", static_cast<int>(what.size()),
                   what.data(), i, actual[i], expected[i]);
      std::abort();
    }
  }
}

std::vector<KeyEvent> open_editor_keys(const char* map_number, int function_key) {
  std::vector<KeyEvent> keys;
  type(keys, map_number);
  press(keys, function_key);
  return keys;
}

void type(std::vector<KeyEvent>& keys, std::string_view text) {
  for (char c : text) {
    // Through unsigned char, so that a byte from 0x80 up does not turn negative.
    keys.push_back(KeyEvent::character(static_cast<unsigned char>(c)));
  }
}

void press(std::vector<KeyEvent>& keys, int function_key) {
  keys.push_back(KeyEvent::function(function_key));
}

void tab_to(std::vector<KeyEvent>& keys, Layout layout, std::size_t item) {
  // Counts the input fields before `item`, not `item` itself: with input, label, input and item 2,
  // one Tab; for the first input field, none.
  for (std::size_t i = 0; i < item && i < layout.size(); ++i) {
    if (is_input(layout[i].kind)) {
      keys.push_back(KeyEvent::of(KeyType::tab));
    }
  }
}

}  // namespace kord::fuzz
