// The random source of the round-trip tests: numbers, bytes, and the damage they do to
// a generated file. Seeded, so that every run makes the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "support/bytes.h"

namespace kord::test {

class RandomBytes {
 public:
  explicit RandomBytes(std::uint32_t seed) : random_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool one_in(int n) { return below(n) == 0; }
  Bytes bytes(std::size_t size) {
    Bytes b(size);
    for (auto& byte : b) {
      byte = static_cast<std::uint8_t>(below(256));
    }
    return b;
  }
  // One time in `odds` the file is cut short; as often it grows by a few bytes.
  void damage(Bytes& b, int odds) {
    if (one_in(odds) && !b.empty()) {
      b.resize(static_cast<std::size_t>(below(static_cast<int>(b.size()))));
    } else if (one_in(odds)) {
      b.resize(b.size() + static_cast<std::size_t>(below(30) + 1), 0x5A);
    }
  }

 private:
  std::mt19937 random_;
};

}  // namespace kord::test
