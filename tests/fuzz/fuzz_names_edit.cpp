// Random bytes as the names file, and one random name typed into NEW NAME and added
// with F2: the file must change by that name after the last counted one and by the
// count in its header, and in no other byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_session.h"
#include "names/names_screen.h"

namespace {

// The names file: a 16-bit count at 0, then 20-byte names from offset 2. A list can
// number 4094 names before it is full.
constexpr std::size_t kNameSize = 20;
constexpr int kFullCount = 4095;

// The 20 stored bytes of a typed name: blanks (and control codes) at its end become
// NUL, but for the first character.
std::string stored(const std::string& typed) {
  std::string name = typed;
  name.resize(kNameSize, ' ');
  for (std::size_t i = kNameSize - 1; i >= 1 && static_cast<unsigned char>(name[i]) <= ' '; --i) {
    name[i] = '\0';
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kord::fuzz;
  InputBytes input(data, size);
  std::string typed;
  for (int n = input.take() % (kNameSize + 1); n > 0; --n) {
    typed.push_back(static_cast<char>(' ' + input.take() % 95));  // printable ASCII
  }
  const auto file = input.rest();

  std::vector<kord::KeyEvent> keys = open_editor_keys("000", kord::key::kF6);
  tab_to(keys, kord::names_screen::kLayout, kord::names_screen::kNewName);
  type(keys, typed);
  press(keys, kord::key::kF2);
  press(keys, kord::key::kEsc);
  run_with_files({{"MAPNAMES.STR", file}}, keys);

  Bytes expected(file.begin(), file.end());
  const int count = file.size() >= 2 ? word_u(file, 0) : 0;
  const bool a_name = typed.find_first_not_of(' ') != std::string::npos;
  if (a_name && count < kFullCount) {
    const std::size_t at = 2 + kNameSize * static_cast<std::size_t>(count);
    expected.resize(std::max(expected.size(), at + kNameSize), 0);
    const std::string name = stored(typed);
    std::copy(name.begin(), name.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
    put_word(expected, 0, count + 1);
  }
  require_same(expected, file_bytes("MAPNAMES.STR"), "names file after one addition");
  return 0;
}
