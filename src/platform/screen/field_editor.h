// Editing the input fields of one accept: the cursor, overwrite and insert, digits
// only in numeric fields, hexadecimal digits only in hexadecimal ones, and moving
// between fields. In the number fields every digit keeps its place: Delete and
// Backspace leave a blank where the character was, and typing overwrites in insert
// mode too; text fields close up and open as text editors do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/screen/layout.h"
#include "platform/screen/screen_record.h"
#include "platform/screen/terminal.h"

namespace kord {

class FieldEditor {
 public:
  // The cursor starts at the start of the first input field of the layout.
  FieldEditor(Layout layout, ScreenRecord& record);

  enum class Result : unsigned char {
    moved,    // the cursor moved or nothing happened
    changed,  // the text of the current field changed
    refused,  // a character the field cannot take: the caller beeps
  };
  // Applies one editing key. Keys that do not edit (Enter, function keys) are the
  // caller's and give Result::moved.
  Result handle(const KeyEvent& key);

  bool has_fields() const { return !fields_.empty(); }
  // The item being edited; only valid when has_fields().
  std::size_t current_item() const { return fields_[field_]; }
  int cursor_line() const;
  int cursor_column() const;
  bool insert_mode() const { return insert_mode_; }
  void set_insert_mode(bool on) { insert_mode_ = on; }

 private:
  int width() const;
  bool past_end() const;
  std::string& text();
  void next_field();
  void previous_field();
  void vertical(int direction);
  Result type_byte(std::uint8_t byte);
  // True in a decimal, hexadecimal or digits field, whose characters stand for their
  // place.
  bool holds_number() const;
  // Takes the character under the cursor away, as the field's kind does it.
  Result remove_character();

  Layout layout_;
  ScreenRecord& record_;
  std::vector<std::size_t> fields_;  // the layout indices of the input items
  std::size_t field_ = 0;
  int position_ = 0;
  bool insert_mode_ = false;
};

}  // namespace kord
