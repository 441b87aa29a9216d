// The main menu screen as a table.
#pragma once

#include <array>
#include <cstddef>

#include "platform/text/cp437.h"
#include "platform/screen/layout.h"

namespace kord::main_menu_screen {

// A frame line of `N` characters: `left`, `fill`, `right`, with `tee` at the given
// 1-based columns.
template <std::size_t N>
constexpr std::array<char, N> frame_line(char left, char fill, char right, int tee_a = 0, int tee_b = 0,
                                         char tee = box::kTeeDown) {
  std::array<char, N> line{};
  for (std::size_t i = 0; i < N; ++i) {
    line[i] = fill;
  }
  line[0] = left;
  line[N - 1] = right;
  // Columns count from 1 and the array from 0, so column 25 is index 24. The default 0 means no
  // tee and must not reach the subtraction.
  if (tee_a > 0) {
    line[static_cast<std::size_t>(tee_a - 1)] = tee;
  }
  if (tee_b > 0) {
    line[static_cast<std::size_t>(tee_b - 1)] = tee;
  }
  return line;
}

inline constexpr auto kTop = frame_line<80>(box::kTopLeft, box::kHorizontal, box::kTopRight);
inline constexpr auto kMiddle = frame_line<80>(box::kTeeRight, box::kHorizontal, box::kTeeLeft);
// The tees at columns 25 and 50 meet the vertical lines that build draws below this edge.
inline constexpr auto kBottom = frame_line<80>(box::kBottomLeft, box::kHorizontal, box::kBottomRight, 25, 50);
// Placed at column 25, its 26 characters end at column 50, on both side lines of the key box.
inline constexpr auto kKeysMiddle = frame_line<26>(box::kTeeRight, box::kHorizontal, box::kTeeLeft);
inline constexpr auto kKeysBottom = frame_line<26>(box::kBottomLeft, box::kHorizontal, box::kBottomRight);
inline constexpr char kVertical[] = {box::kVertical};

// The result points into `chars` and copies nothing, so the array must outlive it, as the
// namespace-scope frame lines do.
constexpr std::string_view view(const auto& chars) { return {chars.data(), chars.size()}; }

constexpr Item frame(int line, int column, std::string_view text) {
  return items::text(line, column, text, Attr::frame);
}
constexpr Item label(int line, int column, int width, std::string_view text) {
  return {.line = line, .column = column, .width = width, .kind = Kind::text, .text = text};
}

// The free text of the notice box, lines 6 to 13.
inline constexpr std::array<std::string_view, 8> kNotice = {
    "",
    "  Type the three-digit number of a map, then press the key of an editor.",
    "  The editors work on the game's files in the current directory, in place.",
    "",
    "  F2 saves in the terrain, scenario and troop editors and adds a city or",
    "  river name; F3 comes back here from every editor.",
    "  Esc on the menu or in an editor ends the program at once, without saving.",
    "",
};

constexpr std::size_t kItems = 60;

constexpr auto build() {
  LayoutBuilder<kItems> table;
  auto add = [&](const Item& item) { table.add(item); };
  add(frame(1, 1, view(kTop)));
  for (int line : {2, 3, 4}) {
    add(frame(line, 1, std::string_view(kVertical, 1)));
    add(frame(line, 80, std::string_view(kVertical, 1)));
  }
  add(label(2, 25, 55, "Kordvalmaresch Scenerio Editor"));
  add(frame(5, 1, view(kMiddle)));
  for (int line = 6; line <= 13; ++line) {
    add(frame(line, 1, std::string_view(kVertical, 1)));
    add(frame(line, 80, std::string_view(kVertical, 1)));
    add(label(line, 2, 78, kNotice[static_cast<std::size_t>(line - 6)]));
  }
  add(frame(14, 1, view(kBottom)));
  for (int line : {15, 16, 17, 18, 19, 20, 22, 23}) {
    add(frame(line, 25, std::string_view(kVertical, 1)));
    add(frame(line, 50, std::string_view(kVertical, 1)));
  }
  add(label(16, 27, 23, "Enter map number:"));
  add(items::digits(16, 45, 3));
  add(label(17, 29, 21, "F2-TERRAIN EDITOR"));
  add(label(18, 29, 21, "F3-SCENERIO EDITOR"));
  add(label(19, 29, 21, "F4-STARTUP TROOPS"));
  add(frame(21, 25, view(kKeysMiddle)));
  add(label(22, 29, 21, "F5-EQUIPMENT EDITOR"));
  add(label(23, 29, 21, "F6-CITY/RIVER NAMES"));
  add(frame(24, 25, view(kKeysBottom)));
  add(items::message_line());
  return table.done();
}

inline constexpr auto kLayout = build();
static_assert(fits_screen(kLayout));

// Fields are looked up by screen position, so adding items to build before them cannot leave these
// indexes stale.
inline constexpr std::size_t kMapNumber = field_at(kLayout, 16, 45);
inline constexpr std::size_t kMessage = field_at(kLayout, 25, 1);
static_assert(kMapNumber < kLayout.size() && kMessage < kLayout.size());

}  // namespace kord::main_menu_screen
