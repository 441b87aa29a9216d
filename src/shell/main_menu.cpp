// The main menu loop, key decoding and start-up.
#include "shell/main_menu.h"

#include <string>
#include <utility>

#include "platform/run_control.h"
#include "shell/main_menu_screen.h"

namespace kord {

namespace screen = main_menu_screen;

void start_up(CommonRecord& record) {
  record.screen.enable_function_keys(0, 10);  // Esc, F1-F9
  record.screen.enable_function_keys(14, 5);  // Shift-F4-Shift-F8
  record.screen.enable_function_keys(91, 1);  // F11
  record.screen.enable_function_keys(92, 1);  // F12
  record.map_number = "000";
}

bool map_number_valid(std::string_view map_number) {
  if (map_number.size() != 3) {
    return false;
  }
  for (char c : map_number) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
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
  if (!map_number_valid(record.map_number)) {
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

void return_to_menu(CommonRecord& record, std::string_view text) {
  record.message_line = message(text);
  return_to_menu();
}

namespace {

// A read phase's open: for reading only when that is all the phase does, otherwise for
// reading and writing, and for reading only when the file allows no more.
int open_for(FileTransfer& t, Access access) {
  if (access == Access::read) {
    return open_file(t, OpenMode::read);
  }
  if (open_file(t, OpenMode::read_write) == 0) {
    return 0;
  }
  return open_file(t, OpenMode::read);  // file_status then tells why neither open went
}

// Looks the file up, opens it and takes the details of the open file.
Refusal open_checked(CommonRecord& record, std::string name, Access access) {
  FileTransfer& t = record.transfer;
  t.file_name = std::move(name);
  if (file_exists(t) != 0) {
    return Refusal::missing;
  }
  if (open_for(t, access) != 0) {
    return Refusal::cannot_open;
  }
  if (open_file_details(t) != 0) {
    close_file(t);
    return Refusal::cannot_open;
  }
  // The name may have been given to a device or a FIFO between the look-up and the
  // open: what counts is the file that is open.
  if (!t.file_details.regular) {
    close_file(t);
    t.file_status = kNotRegularFile;  // as the look-up would have said
    return Refusal::missing;
  }
  return Refusal::none;
}

// Closes a file whose refusal is the news; a failed close adds nothing to it.
void close_refused(FileTransfer& t) {
  if (t.file_handle >= 0) {
    close_file(t);
  }
}

}  // namespace

std::uint64_t open_data_file(CommonRecord& record, std::string name, Access access,
                             std::string_view message_end) {
  const Refusal refusal = open_checked(record, std::move(name), access);
  if (refusal != Refusal::none) {
    return_to_menu(record, refusal_text(refusal, message_end));
  }
  return record.transfer.file_details.size;
}

void require_regular_file(CommonRecord& record, std::string_view message_end) {
  FileTransfer& t = record.transfer;
  if (open_file_details(t) != 0 || !t.file_details.regular) {
    close_refused(t);
    t.file_status = kNotRegularFile;
    return_to_menu(record, refusal_text(Refusal::missing, message_end));
  }
}

std::string refusal_text(Refusal refusal, std::string_view message_end) {
  switch (refusal) {
    case Refusal::none:
      return "";
    case Refusal::missing:
      return std::string("CANNOT FIND FILE").append(message_end);
    case Refusal::cannot_open:
      return std::string("CANNOT OPEN FILE").append(message_end);
    case Refusal::changed:
      return std::string(kFileChanged);
    case Refusal::read_only:
      return std::string(kFileReadOnly);
  }
  return "";
}

Refusal reopen_data_file(CommonRecord& record, std::string name, const FileDetails& known, Access access) {
  const Refusal refusal = open_checked(record, std::move(name), access);
  if (refusal != Refusal::none) {
    return refusal;
  }
  FileTransfer& t = record.transfer;
  if (!same_file_unchanged(known, t.file_details)) {
    close_refused(t);
    return Refusal::changed;
  }
  if (access == Access::read_write && t.read_only) {
    close_refused(t);
    return Refusal::read_only;
  }
  return Refusal::none;
}

std::string reopen_data_file_or_leave(CommonRecord& record, std::string name, const FileDetails& known,
                                      Access access, std::string_view message_end) {
  const Refusal refusal = reopen_data_file(record, std::move(name), known, access);
  if (refusal == Refusal::missing || refusal == Refusal::cannot_open) {
    return_to_menu(record, refusal_text(refusal, message_end));
  }
  return refusal_text(refusal);
}

FileDetails saved_file_details(CommonRecord& record) {
  FileTransfer& t = record.transfer;
  if (open_file_details(t) != 0) {
    return FileDetails{};  // describes no regular file, so it matches none
  }
  return t.file_details;
}

void close_data_file(CommonRecord& record, std::string_view message_end) {
  if (close_file(record.transfer) != 0) {
    return_to_menu(record, std::string("CANNOT CLOSE FILE").append(message_end));
  }
}

void main_menu(CommonRecord& record, const EditorTable& editors) {
  for (;;) {
    try {
      menu_pass(record, editors);
    } catch (const detail::ReturnToMenu&) {
      // An editor gave up part way: nothing of its stays open.
      record.listing.abandon_listing();
      if (record.transfer.file_handle >= 0) {
        record.transfer.service.close_file(record.transfer.file_handle);
        record.transfer.file_handle = -1;
      }
    }
  }
}

}  // namespace kord
