// Runs the whole program over fuzzed game files, on the scripted terminal, in a
// private temporary directory, and checks what the run left in the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/layout.h"
#include "platform/screen/terminal.h"

namespace kord::fuzz {

using Bytes = std::vector<std::uint8_t>;

struct FuzzFile {
  std::string name;
  std::span<const std::uint8_t> bytes;
};

// Lays out the files (replacing those of the last run), runs the program with the
// keys and returns when the run ends or the keys run out.
void run_with_files(std::initializer_list<FuzzFile> files, const std::vector<KeyEvent>& keys);

// The bytes of a file of the last run's folder as the run left it.
Bytes file_bytes(const std::string& name);

// Ends the process with a report on standard error, so that libFuzzer keeps the input,
// when `actual` is not `expected` byte for byte: the sizes, or the first offset at
// which they differ.
void require_same(std::span<const std::uint8_t> expected, std::span<const std::uint8_t> actual,
                  std::string_view what);

// The keys that type a map number and press a function key.
std::vector<KeyEvent> open_editor_keys(const char* map_number, int function_key);

// Each character as a key of its own.
void type(std::vector<KeyEvent>& keys, std::string_view text);
void press(std::vector<KeyEvent>& keys, int function_key);
// The Tab presses that take the cursor from the first input field of `layout`, where
// every accept starts, to the input field `item`.
void tab_to(std::vector<KeyEvent>& keys, Layout layout, std::size_t item);

// Bytes and little-endian 16-bit words of a file, written out here rather than taken
// from the program, so that a misread layout cannot hide on both sides of a check.
inline int byte_s(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::int8_t>(b[at]); }
inline int word_u(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
inline int word_s(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int16_t>(word_u(b, at));
}
inline void put_word(std::span<std::uint8_t> b, std::size_t at, std::int64_t value) {
  b[at] = static_cast<std::uint8_t>(value & 0xFF);
  b[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The fuzz input as a little stream: leading bytes choose an edit, the rest is a file.
class InputBytes {
 public:
  InputBytes(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}
  // The next byte, 0 once the input is used up.
  std::uint8_t take() {
    if (rest_.empty()) {
      return 0;
    }
    const std::uint8_t b = rest_.front();
    rest_ = rest_.subspan(1);
    return b;
  }
  std::span<const std::uint8_t> rest() const { return rest_; }

 private:
  std::span<const std::uint8_t> rest_;
};

}  // namespace kord::fuzz
