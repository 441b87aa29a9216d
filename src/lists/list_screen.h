// Building blocks of the list screens' tables: fixed lines with words at given
// columns, and the items every list screen has.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/screen/layout.h"

namespace kord::list_screen {

using namespace items;

struct Word {
  int column;  // 1-based screen column of the word's first character
  std::string_view text;
};

// A line of `N` characters starting at column `first`, blank but for the words.
template <std::size_t N>
constexpr std::array<char, N> words_at(int first, std::initializer_list<Word> words) {
  std::array<char, N> line{};
  line.fill(' ');
  for (const Word& word : words) {
    for (std::size_t i = 0; i < word.text.size(); ++i) {
      line.at(static_cast<std::size_t>(word.column - first) + i) = word.text[i];
    }
  }
  return line;
}

constexpr std::string_view view(const auto& chars) { return {chars.data(), chars.size()}; }

// Every list screen pages by its START # field, three hexadecimal characters at line 2,
// column 9, and answers on line 25: true when the table holds both at the indices its
// editor uses.
template <std::size_t N>
constexpr bool list_screen_ok(const std::array<Item, N>& items, std::size_t start, std::size_t message) {
  const Item& s = items[start];
  return s.kind == Kind::hexadecimal_input && s.line == 2 && s.column == 9 && s.width == 3 &&
         items[message].line == 25;
}

}  // namespace kord::list_screen
