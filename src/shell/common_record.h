// The common record: the state shared by the shell and every editor for the whole
// run. main creates one and passes it by reference; there are no globals.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/files/block_transfer.h"
#include "platform/files/listing_file.h"
#include "platform/screen/screen_service.h"

namespace kord {

constexpr std::size_t kMessageWidth = 80;

// One flag per enabled key, set by decode_key after each accept. No flag set means
// the accept ended with Enter.
struct KeyFlags {
  bool esc = false;
  bool f1 = false, f2 = false, f3 = false, f4 = false, f5 = false;
  bool f6 = false, f7 = false, f8 = false, f9 = false;
  bool f11 = false, f12 = false;
  bool shift_f4 = false, shift_f5 = false, shift_f6 = false, shift_f7 = false, shift_f8 = false;
  // The editing commands, in the editors that enable them (shell/editing_keys.h).
  bool undo = false, redo = false, find = false;
  friend bool operator==(const KeyFlags&, const KeyFlags&) = default;
};

// The run's backups of the game files it saves (shell/save_backup.h).
struct SaveBackups {
  bool enabled = true;          // --no-backup turns them off
  std::set<std::string> taken;  // the files this run has copied to their NAME~
  bool missed = false;          // the save under way could not copy one of its files
};

struct CommonRecord {
  CommonRecord(ScreenService& screen, FileService& files)
      : screen(screen), transfer(files), listing(screen, files) {}

  std::string map_number = "000";                              // as typed; valid when 3 digits
  std::string message_line = std::string(kMessageWidth, ' ');  // line 25 of the main menu
  KeyFlags key_flags;
  ScreenService& screen;
  FileTransfer transfer;
  ListingFile listing;
  SaveBackups backups;
};

// `text` padded with spaces to a whole 80-character message line.
std::string message(std::string_view text);

}  // namespace kord
