// Cursor moves and colour changes for painted cells, each the shortest the terminal has.
#include "platform/screen/painted_output.h"

#include <optional>
#include <utility>

namespace kord {
namespace {

// The parameters of ESC [ ... m, or nothing when `s` is not of that form. A colour
// in parts (38:2::r:g:b) stays a sequence of its own: not every terminal that reads
// those parts reads them amid other parameters.
std::optional<std::string> rendition_parameters(const std::string& s) {
  if (s.size() < 4 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') {
    return std::nullopt;
  }
  const std::string parameters = s.substr(2, s.size() - 3);
  if (parameters.find_first_not_of("0123456789;") != std::string::npos) {
    return std::nullopt;
  }
  return parameters;
}

// The shortest of the moves that take the cursor from (from_line, from_column) to
// (line, column); from_line 0 when the cursor's place is not known.
std::string move(int from_line, int from_column, int line, int column, const PaintedSequences& s) {
  if (from_line == line && from_column == column) {
    return {};
  }
  std::string best = s.address(line, column);
  const auto consider = [&best](std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) {
      best = std::move(candidate);
    }
  };
  if (from_line == line) {
    consider(s.to_column(column));
    if (from_column > column) {
      consider(s.left(from_column - column));
    } else {
      consider(s.right(column - from_column));
    }
  }
  return best;
}

}  // namespace

std::string joined_rendition(const std::string& first, const std::string& second) {
  const std::optional<std::string> a = rendition_parameters(first);
  const std::optional<std::string> b = rendition_parameters(second);
  if (!a || !b) {
    return first + second;
  }
  return "\x1b[" + *a + ";" + *b + "m";
}

PaintedOutput painted_output(std::span<const PaintedCell> cells, int line, int column, int width,
                             const PaintedSequences& sequences, bool come_back) {
  PaintedOutput out{.bytes = {}, .line = line, .column = column};
  if (cells.empty()) {
    return out;
  }
  std::optional<TerminalColours> colours;  // none: plain text
  for (const PaintedCell& cell : cells) {
    out.bytes += move(out.line, out.column, cell.line, cell.column, sequences);
    const bool text = !colours || colours->text != cell.colours.text;
    const bool background = !colours || colours->background != cell.colours.background;
    out.bytes += joined_rendition(text ? sequences.text_colour(cell.colours.text) : std::string(),
                                  background ? sequences.background(cell.colours.background) : std::string());
    colours = cell.colours;
    out.bytes += cell.text;
    // A character in the last column leaves the cursor there or on the next line, as
    // the terminal does it: only an address moves it from there.
    out.line = cell.column < width ? cell.line : 0;
    out.column = cell.column + 1;
  }
  out.bytes += sequences.plain;
  if (come_back || out.line == 0) {
    out.bytes += move(out.line, out.column, line, column, sequences);
    out.line = line;
    out.column = column;
  }
  return out;
}

}  // namespace kord
