// The lines of the map listing.
#include "terrain/map_listing.h"

#include <algorithm>
#include <array>
#include <string>

#include "formats/number_text.h"

namespace kord {
namespace {

// Lays out the map as text, layer by layer, with each layer cut into strips of columns.
// map_listing fills one reused line buffer by position and passes it to a callback; print_map's
// callback writes it to the listing file. Cells are read as text, so unsaved edits are printed
// too.
struct ListedLayer {
  Layer layer;
  std::string_view title;
};

constexpr auto kListedLayers = std::to_array<ListedLayer>({
    {Layer::names, "NAME MAP"},
    {Layer::icons, "ICON MAP"},
    {Layer::owner, "OWNER MAP"},
    {Layer::city, "CITY MAP"},
    {Layer::road, "ROAD MAP"},
    {Layer::moves, "MOVE MAP"},
});
constexpr bool lists_each_layer_in_order() {
  for (std::size_t k = 0; k < kListedLayers.size(); ++k) {
    if (static_cast<std::size_t>(kListedLayers[k].layer) != k) {
      return false;
    }
  }
  return kListedLayers.size() == kLayerCount;
}
static_assert(lists_each_layer_in_order(), "the listing prints every layer once, in the order of Layer");

// Map column k of a strip is printed from line column 5 + 4 k, counted from 1.
constexpr std::size_t cell_position(int index_in_strip) {
  // The row number takes offsets 0 to 2, so a strip's first cell starts at offset 4 and its
  // eighteenth at 72.
  return 4 + 4 * static_cast<std::size_t>(index_in_strip);
}

void put_number3(std::string& line, std::size_t at, int value) {
  line.replace(at, 3, formats::format_decimal3(value));
}

}  // namespace

void map_listing(const MapTable& table, const formats::MapHeader& size,
                 const std::function<void(std::string_view)>& line) {
  std::string text(kListingLineWidth, ' ');
  const auto blank = [&] { std::fill(text.begin(), text.end(), ' '); };
  // The callback gets a view of the shared buffer, which the next line overwrites, so it must use
  // or copy the text before returning.
  const auto write = [&] { line(text); };
  // max_column is the last column's number, not a count: 17 gives one strip, 18 gives two.
  const int strips = size.max_column / kStripColumns + 1;
  for (const ListedLayer& listed : kListedLayers) {
    blank();
    write();
    text.replace(0, listed.title.size(), listed.title);
    write();
    blank();
    write();
    for (int strip = 0; strip < strips; ++strip) {
      const int first = strip * kStripColumns;
      const int last = std::min<int>(first + kStripColumns - 1, size.max_column);
      blank();
      for (int column = first; column <= last; ++column) {
        put_number3(text, cell_position(column - first), column);
      }
      write();
      for (int row = 0; row <= size.max_row - 2; ++row) {
        blank();
        put_number3(text, 0, row);
        for (int column = first; column <= last; ++column) {
          const std::string_view cell = table.at(row, column).text(listed.layer);
          // Replacing as many characters as the cell supplies keeps the line's width;
          // two-character layers leave the third position blank.
          text.replace(cell_position(column - first), cell.size(), cell);
        }
        write();
      }
      blank();
      write();
    }
  }
}

ListingOutcome print_map(ScreenService& screen, ListingFile& listing, const MapTable& table,
                         const formats::MapHeader& size) {
  return run_listing(screen, listing, [&] {
    map_listing(table, size, [&](std::string_view text) { listing.write_listing_line(text); });
  });
}

}  // namespace kord
