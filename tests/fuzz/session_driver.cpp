// The shared driver of the fuzz targets.
#include "fuzz_session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/run.h"
#include "platform/files/file_service.h"
#include "platform/screen/scripted_terminal.h"

namespace kord::fuzz {
namespace {

const std::filesystem::path& work_dir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kordedit-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    std::filesystem::current_path(pattern);
    return std::filesystem::path(pattern);
  }();
  return dir;
}

}  // namespace

void run_with_files(std::initializer_list<FuzzFile> files, const std::vector<KeyEvent>& keys) {
  const auto& dir = work_dir();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::filesystem::remove_all(entry.path());
  }
  for (const FuzzFile& f : files) {
    std::ofstream out(dir / f.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
  }
  ScriptedTerminal terminal;
  for (const KeyEvent& k : keys) {
    terminal.key(k);
  }
  PosixFileService service;
  RunOptions options;
  options.printer_command = "/nonexistent/lp";
  try {
    run(terminal, service, options);
  } catch (const ScriptExhausted&) {
  }
}

std::vector<KeyEvent> open_editor_keys(const char* map_number, int function_key) {
  std::vector<KeyEvent> keys;
  for (const char* c = map_number; *c != '\0'; ++c) {
    keys.push_back(KeyEvent::character(static_cast<unsigned char>(*c)));
  }
  keys.push_back(KeyEvent::function(function_key));
  return keys;
}

}  // namespace kord::fuzz
