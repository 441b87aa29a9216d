// Runs the whole program over fuzzed game files, on the scripted terminal, in a
// private temporary directory.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/terminal.h"

namespace kord::fuzz {

struct FuzzFile {
  std::string name;
  std::span<const std::uint8_t> bytes;
};

// Lays out the files (replacing those of the last run), runs the program with the
// keys and returns when the run ends or the keys run out.
void run_with_files(std::initializer_list<FuzzFile> files, const std::vector<KeyEvent>& keys);

// The keys that type a map number and press a function key.
std::vector<KeyEvent> open_editor_keys(const char* map_number, int function_key);

}  // namespace kord::fuzz
