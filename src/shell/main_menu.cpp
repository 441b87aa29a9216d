// The main menu loop, key decoding and start-up.
#include "shell/main_menu.h"

#include <string>

#include "formats/number_text.h"
#include "platform/run_control.h"
#include "shell/main_menu_screen.h"

namespace kord {

namespace screen = main_menu_screen;

namespace {

// The keys that end an accept, as runs of key numbers from first to last.
struct KeyRun {
  int first;
  int last;
};
constexpr KeyRun kEnabledKeys[] = {
    {key::kEsc, key::kF9},
    {key::kShiftF4, key::kShiftF8},
    {key::kF11, key::kF12},
};

}  // namespace

void start_up(CommonRecord& record) {
  for (const KeyRun& run : kEnabledKeys) {
    record.screen.enable_function_keys(run.first, run.last - run.first + 1);
  }
  record.map_number = "000";
}

namespace {

// The flag that each key number selects.
struct KeyFlag {
  int number;
  bool KeyFlags::*flag;
};
constexpr KeyFlag kKeyFlags[] = {
    {key::kEsc, &KeyFlags::esc},
    {key::kF1, &KeyFlags::f1},
    {key::kF2, &KeyFlags::f2},
    {key::kF3, &KeyFlags::f3},
    {key::kF4, &KeyFlags::f4},
    {key::kF5, &KeyFlags::f5},
    {key::kF6, &KeyFlags::f6},
    {key::kF7, &KeyFlags::f7},
    {key::kF8, &KeyFlags::f8},
    {key::kF9, &KeyFlags::f9},
    {key::kF11, &KeyFlags::f11},
    {key::kF12, &KeyFlags::f12},
    {key::kShiftF4, &KeyFlags::shift_f4},
    {key::kShiftF5, &KeyFlags::shift_f5},
    {key::kShiftF6, &KeyFlags::shift_f6},
    {key::kShiftF7, &KeyFlags::shift_f7},
    {key::kShiftF8, &KeyFlags::shift_f8},
    {key::kUndo, &KeyFlags::undo},
    {key::kRedo, &KeyFlags::redo},
    {key::kFind, &KeyFlags::find},
};

}  // namespace

void decode_key(CommonRecord& record) {
  record.key_flags = KeyFlags{};
  const LastKey key = record.screen.last_key();
  if (key.key_class != KeyClass::function) {
    return;
  }
  for (const KeyFlag& k : kKeyFlags) {
    if (k.number == key.number) {
      record.key_flags.*k.flag = true;
    }
  }
}

namespace {

ScreenRecord menu_record(const CommonRecord& record) {
  ScreenRecord menu(screen::kLayout);
  menu.set_text(screen::kMapNumber, record.map_number);
  menu.set_text(screen::kMessage, record.message_line);
  return menu;
}

// One pass of the menu: show, accept, check, and hand over to the chosen editor.
void menu_pass(CommonRecord& record, const EditorTable& editors) {
  ScreenRecord menu = menu_record(record);
  record.screen.display_screen(screen::kLayout, menu);
  record.screen.accept_screen(screen::kLayout, menu);
  record.map_number = std::string(menu.text(screen::kMapNumber));
  record.message_line = message("");
  decode_key(record);
  const KeyFlags& f = record.key_flags;
  if (f.esc) {
    end_run();
  }
  if (!formats::is_decimal3(record.map_number)) {
    record.message_line = message("MAP NUMBER MUST BE NUMERIC");
    return;
  }
  const EditorEntry* chosen = f.f2   ? &editors.terrain
                              : f.f3 ? &editors.scenario
                              : f.f4 ? &editors.troops
                              : f.f5 ? &editors.equipment
                              : f.f6 ? &editors.names
                                     : nullptr;
  if (chosen != nullptr && *chosen) {
    (*chosen)(record);
  }
}

}  // namespace

void show_main_menu(CommonRecord& record) {
  const ScreenRecord menu = menu_record(record);
  record.screen.display_screen(screen::kLayout, menu);
}

void show_on_main_menu(CommonRecord& record, std::string_view text) {
  record.message_line = message(text);
  show_main_menu(record);
  record.message_line = message("");
}

void return_to_menu(CommonRecord& record, std::string_view text) {
  record.message_line = message(text);
  return_to_menu();
}

void main_menu(CommonRecord& record, const EditorTable& editors) {
  for (;;) {
    try {
      menu_pass(record, editors);
    } catch (const detail::ReturnToMenu&) {
      // An editor gave up part way: its data-file sessions closed their files as they
      // went, and a listing it began goes too.
      record.listing.abandon_listing();
    }
  }
}

}  // namespace kord
