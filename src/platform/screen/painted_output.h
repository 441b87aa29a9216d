// The bytes that draw painted cells once the library has drawn the rest of an update.
//
// The library sends a painted cell's two colours as two sequences at every change of
// colour pair, even where one of them stays, and puts the terminal back to plain text
// at the end of every update: a typed character on a painted cell cost 36 bytes or
// more that way. Drawn here, a cell costs only the colours that change, both in one
// sequence where the terminal writes them in the standard form, and a typed character
// on a painted cell goes in under 32 bytes.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/screen/colours.h"

namespace kord {

// One painted cell to draw: where (1-based), its character as the terminal's locale
// writes it, and its colours as the terminal numbers them.
struct PaintedCell {
  int line = 0;
  int column = 0;
  std::string text;
  TerminalColours colours;
};

// The sequences of the terminal that draw painted cells, from its terminfo
// description. A function that gives "" says the terminal has no such sequence.
struct PaintedSequences {
  std::function<std::string(int line, int column)> address;  // always there
  std::function<std::string(int column)> to_column;
  std::function<std::string(int count)> left;
  std::function<std::string(int count)> right;
  std::function<std::string(int colour)> text_colour;
  std::function<std::string(int colour)> background;
  std::string plain;  // back to plain text, as the library leaves the terminal
};

// What painted_output gives: the bytes, and where they leave the cursor (1-based).
struct PaintedOutput {
  std::string bytes;
  int line = 0;
  int column = 0;
};

// The bytes that draw `cells` (in order of line, then column) on a terminal `width`
// columns wide whose cursor is at (line, column) in plain text, and leave it in plain
// text again: back
// at (line, column) when `come_back` says so, else after the last cell, or back at
// (line, column) by its address when the last cell leaves the cursor nowhere sure.
PaintedOutput painted_output(std::span<const PaintedCell> cells, int line, int column, int width,
                             const PaintedSequences& sequences, bool come_back);

// Two sequences of the standard form ESC [ parameters m in one, or both as they are.
std::string joined_rendition(const std::string& first, const std::string& second);

}  // namespace kord
