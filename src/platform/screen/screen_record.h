// The screen record: the current text of every item of one layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/layout.h"

namespace kord {

// The text of a number in a field of `width` characters: the magnitude, right-
// aligned, leading zeros as spaces, only the last `width` digits of a wider number.
// Form::blank_when_zero shows 0 as spaces; every other form shows a single 0.
std::string format_number(std::int64_t value, int width, Form form);

// A field's text read as an unsigned decimal number; spaces count as nothing, so
// " 1 2" reads as 12 and all spaces as 0. Other characters are skipped too.
std::int64_t parse_number(std::string_view text);

// `text` cut or padded with spaces to exactly `width` characters.
std::string pad(std::string_view text, std::size_t width);

class ScreenRecord {
 public:
  // Text items start with their text, fields with spaces.
  explicit ScreenRecord(Layout layout);

  Layout layout() const { return layout_; }
  std::size_t size() const { return texts_.size(); }

  std::string_view text(std::size_t index) const { return texts_[index]; }
  // Sets an item's text, cut or padded with spaces to its width; the field is no
  // longer edited.
  void set_text(std::size_t index, std::string_view text);
  // Sets a numeric field from a number, in the field's form; the field is no longer
  // edited.
  void set_number(std::size_t index, std::int64_t value);
  // Sets a field's text as if the user had typed it: the field is edited.
  void set_typed(std::size_t index, std::string_view text);
  std::int64_t number(std::size_t index) const { return parse_number(texts_[index]); }

  // True when an accept changed the field's text since the program last set it. A
  // field typed over with the text it showed is not edited.
  bool edited(std::size_t index) const { return edited_[index]; }

  // Used by the screen service while the user edits a field.
  std::string& mutable_text(std::size_t index) { return texts_[index]; }
  const std::vector<std::string>& texts() const { return texts_; }
  // Used by the screen service when an accept ends: the input fields whose text
  // differs from `before` (the texts when the accept began) become edited, and every
  // numeric input field is shown in its number form, so a typed "07" shows as " 7".
  void finish_accept(const std::vector<std::string>& before);

 private:
  Layout layout_;
  std::vector<std::string> texts_;
  std::vector<bool> edited_;
};

}  // namespace kord
