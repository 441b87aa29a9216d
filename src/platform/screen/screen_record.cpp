// Screen records and the text forms of numeric fields.
#include "platform/screen/screen_record.h"

#include <cassert>

namespace kord {

// Keeps a fixed-width text and an edited flag for each layout item, both under the item's index.
// Setters replace the text and clear the flag; finish_accept sets flags by comparing texts, then
// parses and reformats numeric input. Formatting drops the sign, so -5 reads back as 5.
std::string format_number(std::int64_t value, int width, Form form) {
  // Subtracting in unsigned arithmetic keeps the lowest int64_t defined, since its magnitude does
  // not fit the signed type.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::uint64_t limit = 1;
  // Stops at 10^19, the largest power of ten in 64 bits; it exceeds any int64_t magnitude, so
  // wider fields lose no digits.
  for (int i = 0; i < width && limit < 10'000'000'000'000'000'000u; ++i) {
    limit *= 10;
  }
  magnitude %= limit;  // a wider number shows its last digits
  std::string text(static_cast<std::size_t>(width), ' ');
  if (magnitude == 0 && form == Form::blank_when_zero) {
    return text;
  }
  for (int i = width - 1; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    // Tested after the digit is written, so 0 at width 3 still gives "  0".
    if (magnitude == 0) {
      break;
    }
  }
  return text;
}

std::int64_t parse_number(std::string_view text) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
    }
  }
  return value;
}

std::string pad(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

ScreenRecord::ScreenRecord(Layout layout) : layout_(layout), edited_(layout.size(), false) {
  texts_.reserve(layout.size());
  for (const Item& item : layout) {
    texts_.push_back(
        pad(item.kind == Kind::text ? item.text : std::string_view{}, static_cast<std::size_t>(item.width)));
  }
}

void ScreenRecord::set_text(std::size_t index, std::string_view text) {
  assert(index < texts_.size() && "item index outside the layout");
  texts_[index] = pad(text, static_cast<std::size_t>(layout_[index].width));
  edited_[index] = false;
}

void ScreenRecord::set_typed(std::size_t index, std::string_view text) {
  set_text(index, text);
  edited_[index] = true;
}

void ScreenRecord::set_number(std::size_t index, std::int64_t value) {
  assert(index < texts_.size() && "item index outside the layout");
  const Item& item = layout_[index];
  texts_[index] = format_number(value, item.width, item.form);
  edited_[index] = false;
}

void ScreenRecord::finish_accept(const std::vector<std::string>& before) {
  assert(before.size() == texts_.size() && "texts of another layout");
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const Item& item = layout_[i];
    if (!is_input(item.kind)) {
      continue;
    }
    // Must compare before the reformatting below: "07" typed over " 7" counts as edited, though
    // the text ends as " 7" again. A flag from an earlier accept stays set.
    if (texts_[i] != before[i]) {
      edited_[i] = true;
    }
    if (item.kind == Kind::numeric_input) {
      texts_[i] = format_number(parse_number(texts_[i]), item.width, item.form);
    }
  }
}

}  // namespace kord
