// The troop screen and its help screen as tables: the title and counts, 36 unit rows in
// two columns, and the indices of their fields.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "formats/scenario.h"
#include "platform/screen/layout.h"

namespace kord::troop_screen {

using namespace items;

// Builds at compile time the item tables that place the troop editor's page and its help text on
// the screen. The page table is filled in a fixed order: titles and counts, then ten items for
// each of 36 slots, then the key line and the message line. The indices and field() repeat that
// order as numbers, and TroopEditor sets and reads the screen through them. Adding, removing or
// moving an item therefore means changing the counts and indices with it; the assertions catch
// several such slips.
constexpr std::string_view kTitle = "Kordvalmaresch Troop Editor        Map:      X:      Y:       TYPE:";
constexpr std::string_view kCounts = "Max Num of:  Startup:      Core:     AXIS AUX:     ALLIED AUX:";
constexpr std::string_view kHeads = "TYP TRN LOD CN  X  Y ST EN ??       TYP TRN LOD CN  X  Y ST EN ??";
constexpr std::string_view kKeys = "ESC-EXIT F1-HELP F2-SAVE F3-MENU F4-TYPE F7-PREV F8-NEXT";

// This is also the page size: TroopEditor starts page 2 at unit 36 * 1 + 1 = 37.
constexpr int kSlots = 36;
constexpr int kSlotsPerColumn = 18;
constexpr int kFirstRowLine = 6;
// Counted in screen columns, not slots: the second TYP in kHeads stands 36 characters after the
// first, so headings and fields stay in line.
constexpr int kSecondColumnShift = 36;

// The items of one unit row, in screen order (which is not the file's order).
enum class Column : unsigned char {
  // field() adds this value to the index of a slot's first item, so the order here must be that of
  // kRow.
  number,
  type,
  transport,
  load,
  country,
  x,
  y,
  strength,
  entrenchment,
  unknown
};
constexpr std::size_t kRowItems = 10;

// Each column of a row and the unit-record field behind it; its width and kind follow
// from the field's text form, so the record's table alone says how wide a column is.
struct RowColumn {
  int column;                               // in the first column of rows
  std::optional<formats::UnitField> field;  // none for the unit number, shown 3 wide
};
inline constexpr auto kRow = std::to_array<RowColumn>({
    {5, std::nullopt},                       // unit number
    {9, formats::UnitField::type},           // TYP
    {13, formats::UnitField::transport},     // TRN
    {17, formats::UnitField::load},          // LOD
    {21, formats::UnitField::country},       // CN
    {24, formats::UnitField::x},             // X
    {27, formats::UnitField::y},             // Y
    {30, formats::UnitField::strength},      // ST
    {33, formats::UnitField::entrenchment},  // EN
    {36, formats::UnitField::unknown},       // ??
});
static_assert(kRow.size() == kRowItems, "one row column for each Column");
static_assert(!kRow[static_cast<std::size_t>(Column::number)].field);

constexpr int kNumberWidth = 3;
constexpr int row_width(const RowColumn& c) {
  return c.field ? formats::text_width(formats::field_of(*c.field)) : kNumberWidth;
}
constexpr Kind row_kind(const RowColumn& c) {
  if (!c.field) {
    return Kind::output;
  }
  return formats::field_of(*c.field).form == formats::TextForm::hex3 ? Kind::hexadecimal_input
                                                                     : Kind::numeric_input;
}

constexpr int slot_line(int slot) { return kFirstRowLine + (slot - 1) % kSlotsPerColumn; }
constexpr int slot_shift(int slot) { return slot <= kSlotsPerColumn ? 0 : kSecondColumnShift; }

constexpr std::size_t kHeadItems = 12;
// 12 + 36 * 10 + 2 = 374; the last two are the key line and the message line.
constexpr std::size_t kItems = kHeadItems + kSlots * kRowItems + 2;

constexpr auto build() {
  constexpr Form zs = Form::zero_suppressed;
  LayoutBuilder<kItems> table;
  auto add = [&](const Item& item) { table.add(item); };
  add(text(1, 5, kTitle));
  add(output(1, 45, 3));
  add(output(1, 53, 3, zs));
  add(output(1, 61, 3, zs));
  add(output(1, 73, 7));
  add(text(3, 9, kCounts));
  add(output(3, 31, 3, zs));  // Startup
  add(output(3, 42, 2, zs));  // Core
  add(output(3, 56, 2, zs));  // AXIS AUX
  add(output(3, 72, 2, zs));  // ALLIED AUX
  add(text(5, 9, kHeads));
  add(output(5, 75, 4, Form::plain, Attr::message));  // the page hint
  for (int slot = 1; slot <= kSlots; ++slot) {
    for (const RowColumn& c : kRow) {
      add({.line = slot_line(slot),
           .column = c.column + slot_shift(slot),
           .width = row_width(c),
           .kind = row_kind(c),
           .form = row_kind(c) == Kind::numeric_input ? Form::blank_when_zero : Form::plain});
    }
  }
  add(text(24, 1, kKeys));
  add(items::message_line());
  return table.done();
}

inline constexpr auto kLayout = build();
static_assert(fits_screen(kLayout) && items_apart(kLayout));

// Positions count from 0 in the order of the add calls in build(); fixed texts take 0, 5 and 10,
// hence the gaps.
inline constexpr std::size_t kMapNumber = 1;
inline constexpr std::size_t kX = 2;
inline constexpr std::size_t kY = 3;
inline constexpr std::size_t kSide = 4;
inline constexpr std::size_t kStartup = 6;
inline constexpr std::size_t kCore = 7;
inline constexpr std::size_t kAxisAux = 8;
inline constexpr std::size_t kAlliedAux = 9;
inline constexpr std::size_t kHint = 11;
inline constexpr std::size_t kMessage = kItems - 1;

// The item of one field of a slot (1 to 36).
constexpr std::size_t field(int slot, Column column) {
  // Slot 19's unit number, for example, is item 12 + 18 * 10 + 0 = 192.
  return kHeadItems + static_cast<std::size_t>(slot - 1) * kRowItems + static_cast<std::size_t>(column);
}

static_assert(kLayout[kSide].column == 73 && kLayout[kHint].column == 75 && kLayout[kAlliedAux].column == 72);
static_assert(kLayout[field(19, Column::number)].line == 6 &&
              kLayout[field(19, Column::number)].column == 41);
static_assert(kLayout[field(36, Column::unknown)].line == 23 &&
              kLayout[field(36, Column::unknown)].column == 72);
static_assert(kLayout[kMessage].line == 25);

// The help screen: display only, left by any key.
inline constexpr std::array kHelpLayout{
    text(1, 24, "Kordvalmaresch Troop Editor Help"),
    text(3, 4, "Keys:"),
    text(4, 10, "F1  - Help"),
    text(5, 10, "F2  - Save"),
    text(6, 10, "F3  - Return to Menu"),
    text(7, 10, "F4  - Toggle thru troop sides  (Axis and Allied)"),
    text(8, 10, "F7  - Page Up"),
    text(9, 10, "F8  - Page Down"),
    text(10, 10, "F12 - Print Units"),
    text(13, 4, "NOTE: You must save the information on the current screen before paging."),
    text(15, 4, "Fields:"),
    text(16, 10, "TYP - TYPE OF TROOP (NUMBER IN TROOP TABLE)"),
    text(17, 10, "TRN - TRANSPORT TYPE (NUMBER IN TROOP TABLE)"),
    text(18, 10, "LOD - TRANSPORT TYPE BOAT/PLANE (NUMBER IN TROOP TABLE)"),
    text(19, 10, "CN  - COUNTRY (NUMBER IN COUNTRY TABLE)"),
    text(20, 10, "X   - X MAP START POSITION"),
    text(21, 10, "Y   - Y MAP START POSITION"),
    text(22, 10, "ST  - STRENGTH"),
    text(23, 10, "EN  - ENTRENCHMENT"),
    text(24, 10, "??  - NOT SURE"),
};
static_assert(fits_screen(kHelpLayout));

}  // namespace kord::troop_screen
