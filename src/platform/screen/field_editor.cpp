// Field editing inside one accept.
#include "platform/screen/field_editor.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/text/cp437.h"

namespace kord {

FieldEditor::FieldEditor(Layout layout, ScreenRecord& record) : layout_(layout), record_(record) {
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (is_input(layout[i].kind)) {
      fields_.push_back(i);
    }
  }
}

int FieldEditor::width() const { return layout_[fields_[field_]].width; }

std::string& FieldEditor::text() { return record_.mutable_text(fields_[field_]); }

int FieldEditor::cursor_line() const { return layout_[fields_[field_]].line; }

// Past the end of the last field the cursor stands just after it.
int FieldEditor::cursor_column() const {
  return std::min(layout_[fields_[field_]].column + position_, kScreenColumns);
}

bool FieldEditor::past_end() const { return position_ >= width(); }

void FieldEditor::next_field() {
  field_ = (field_ + 1) % fields_.size();
  position_ = 0;
}

void FieldEditor::previous_field() {
  field_ = (field_ + fields_.size() - 1) % fields_.size();
  position_ = 0;
}

// Up and down go to the input field on the nearest line above or below that has
// any, choosing the field nearest to the cursor's column on that line.
void FieldEditor::vertical(int direction) {
  const int line = cursor_line();
  const int column = cursor_column();
  int best_line = 0;
  for (std::size_t f : fields_) {
    const int l = layout_[f].line;
    if ((l - line) * direction > 0 && (best_line == 0 || std::abs(l - line) < std::abs(best_line - line))) {
      best_line = l;
    }
  }
  if (best_line == 0) {
    return;
  }
  int best_distance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const Item& item = layout_[fields_[i]];
    if (item.line != best_line) {
      continue;
    }
    int distance = 0;
    if (column < item.column) {
      distance = item.column - column;
    } else if (column >= item.column + item.width) {
      distance = column - (item.column + item.width - 1);
    }
    if (distance < best_distance) {
      best_distance = distance;
      field_ = i;
      position_ = std::clamp(column - item.column, 0, item.width - 1);
    }
  }
}

namespace {

bool is_digit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

// The byte a field of `kind` stores for a typed byte, or nothing when it refuses it.
std::optional<std::uint8_t> accepted_byte(Kind kind, std::uint8_t byte) {
  switch (kind) {
    case Kind::numeric_input:
      return is_digit(byte) ? std::optional(byte) : std::nullopt;
    case Kind::hexadecimal_input:
      if (byte >= 'a' && byte <= 'f') {
        return static_cast<std::uint8_t>(byte - 'a' + 'A');
      }
      if (byte == ' ' || is_digit(byte) || (byte >= 'A' && byte <= 'F')) {
        return byte;
      }
      return std::nullopt;
    case Kind::alphanumeric_input:
    case Kind::digits_input:
    case Kind::text:
    case Kind::output:
      return byte;
  }
  return byte;
}

}  // namespace

FieldEditor::Result FieldEditor::type_byte(std::uint8_t typed) {
  const std::optional<std::uint8_t> accepted = accepted_byte(layout_[fields_[field_]].kind, typed);
  if (!accepted) {
    return Result::refused;
  }
  const std::uint8_t byte = *accepted;
  if (past_end()) {
    return Result::refused;  // the last field is full: nothing is overwritten by wrapping
  }
  std::string& t = text();
  const auto pos = static_cast<std::size_t>(position_);
  if (insert_mode_ && !holds_number()) {
    t.insert(pos, 1, static_cast<char>(byte));
    t.pop_back();
  } else {
    t[pos] = static_cast<char>(byte);
  }
  // After the last character of a field the cursor moves on to the next field; after
  // that of the last field it stays just past it, so typing on cannot wrap round and
  // overwrite the first field.
  if (++position_ >= width() && field_ + 1 < fields_.size()) {
    next_field();
  }
  return Result::changed;
}

bool FieldEditor::holds_number() const {
  const Kind kind = layout_[fields_[field_]].kind;
  return kind == Kind::numeric_input || kind == Kind::hexadecimal_input || kind == Kind::digits_input;
}

// A digit's place is its value: in a number field the character goes and leaves a
// blank, so no digit moves to another place. Text closes up as in any text editor.
FieldEditor::Result FieldEditor::remove_character() {
  std::string& t = text();
  const std::string before = t;
  const auto pos = static_cast<std::size_t>(position_);
  if (holds_number()) {
    t[pos] = ' ';
  } else {
    t.erase(pos, 1);
    t.push_back(' ');
  }
  return t == before ? Result::moved : Result::changed;
}

FieldEditor::Result FieldEditor::handle(const KeyEvent& key) {
  if (fields_.empty()) {
    return Result::moved;
  }
  switch (key.type) {
    case KeyType::character: {
      const auto byte = unicode_to_cp437(key.ch);
      if (!byte) {
        return Result::refused;
      }
      return type_byte(*byte);
    }
    case KeyType::tab:
      next_field();
      return Result::moved;
    case KeyType::back_tab:
      previous_field();
      return Result::moved;
    case KeyType::left:
      if (position_ > 0) {
        --position_;
      } else {
        previous_field();
        position_ = width() - 1;
      }
      return Result::moved;
    case KeyType::right:
      if (position_ + 1 < width()) {
        ++position_;
      } else {
        next_field();
      }
      return Result::moved;
    case KeyType::up:
      vertical(-1);
      return Result::moved;
    case KeyType::down:
      vertical(+1);
      return Result::moved;
    case KeyType::home:
      position_ = 0;
      return Result::moved;
    case KeyType::end:
      position_ = width() - 1;
      return Result::moved;
    case KeyType::backspace:
      if (position_ == 0) {
        return Result::moved;
      }
      --position_;
      return remove_character();
    case KeyType::delete_char:
      if (past_end()) {
        return Result::moved;
      }
      return remove_character();
    case KeyType::insert:
      insert_mode_ = !insert_mode_;
      return Result::moved;
    case KeyType::enter:
    case KeyType::function:
    case KeyType::page_up:
    case KeyType::page_down:
    case KeyType::resize:
    case KeyType::ignored:
      return Result::moved;
  }
  return Result::moved;
}

}  // namespace kord
