// The screen and keyboard service: layouts drawn and accepted on a Terminal,
// field editing, the enabled keys, and the plain console used by listings.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/layout.h"
#include "platform/screen/screen_record.h"
#include "platform/screen/terminal.h"

namespace kord {

enum class KeyClass : unsigned char { normal, function };

// The key that ended the last accept: Enter (normal) or a function key number.
struct LastKey {
  KeyClass key_class = KeyClass::normal;
  int number = 0;
};

class ScreenService {
 public:
  explicit ScreenService(Terminal& terminal);

  // Blanks the screen and draws every item in layout order with its record text.
  void display_screen(Layout layout, const ScreenRecord& record);
  // Lets the user edit the input fields of the layout (drawn by display_screen)
  // until Enter or an enabled function key; the edited texts are in the record, the
  // fields they changed marked edited and the numeric ones in their number form.
  void accept_screen(Layout layout, ScreenRecord& record);
  LastKey last_key() const { return last_key_; }
  // Key numbers first to first + count - 1 end an accept from now on.
  void enable_function_keys(int first, int count);
  // Key numbers first to first + count - 1 no longer end an accept.
  void disable_function_keys(int first, int count);
  bool is_enabled(int key_number) const;

  void clear_screen();
  // Places the cursor and waits for one key; whatever is typed is discarded.
  void accept_at(int line, int column, int width);
  // Waits for one key with the cursor at the start of line 25, as a help screen or a
  // console report does before the screen it interrupted comes back.
  void wait_for_any_key() { accept_at(kScreenLines, 1, 1); }

  // The plain console: text written at the console cursor, scrolling at the bottom.
  void console_write(std::string_view text, bool end_line);
  // Reads typed characters up to Enter, echoing them; characters beyond `width` are
  // dropped and the result is padded with spaces to `width`. Esc gives all spaces.
  std::string console_read_line(int width);

  // Shows `width` cells from (line, column) in the message attribute until the next
  // display_screen: the mark of an entry that a search found.
  void mark(int line, int column, int width);

  // Reads a text typed at (line, column) with the keys of console_read_line:
  // characters up to `width`, Backspace, Enter to end. Esc gives nothing: the
  // question is withdrawn. The text is cut to what was typed, without padding.
  std::optional<std::string> read_line_at(int line, int column, int width);

  // Leaves full-screen mode and prints the report so that it stays on the terminal.
  void report_and_leave(std::string_view report);
  void beep() { terminal_.beep(); }

  // Extra keys that act as a function key while one accept runs (the terrain window
  // takes PageUp and PageDown as Shift-F7 and Shift-F8).
  struct KeyAlias {
    KeyType type;
    int number;
  };
  void set_key_aliases(std::span<const KeyAlias> aliases) { aliases_ = aliases; }

  // Colours of a screen's own for the cells of its items, where the terminal shows
  // colours: asked for cell `position` (0 to width - 1) of item `item` with the
  // item's text, and for position width, the blank cell just after the item, which
  // is painted only where no item lies. It is asked each time an item is drawn, so
  // a typed character recolours its field at once. An empty painter paints nothing.
  using Painter = std::function<std::optional<Paint>(std::size_t item, std::string_view text, int position)>;
  void set_painter(Painter painter) { painter_ = std::move(painter); }
  // Whether painted cells show their colours on this terminal.
  bool shows_colours() const { return terminal_.shows_colours(); }

 private:
  struct Cell {
    std::uint8_t ch = ' ';
    Attr attr = Attr::normal;
    std::optional<Paint> paint;
  };
  struct Cursor {
    std::size_t field = 0;  // index into the input items
    int position = 0;       // character within the field
  };

  void draw_item(std::size_t index, const Item& item, std::string_view text);
  void put_cell(int line, int column, const Cell& cell);
  void redraw();
  void place_cursor(int line, int column);
  // The next key for an accept: resizes are drawn, aliases applied.
  KeyEvent next_key();
  bool ends_accept(const KeyEvent& key);

  Terminal& terminal_;
  std::array<std::array<Cell, kScreenColumns>, kScreenLines> cells_{};
  std::bitset<100> enabled_;
  LastKey last_key_;
  bool insert_mode_ = false;
  int cursor_line_ = kScreenLines;
  int cursor_column_ = 1;
  int console_line_ = 1;
  int console_column_ = 1;
  std::span<const KeyAlias> aliases_;
  Painter painter_;
  // The cells that an item of the layout shown lies on.
  std::array<std::bitset<kScreenColumns>, kScreenLines> covered_{};
};

}  // namespace kord
