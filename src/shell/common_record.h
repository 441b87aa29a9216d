// The common record: the state shared by the shell and every editor for the whole
// run. main creates one and passes it by reference; there are no globals.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

// What NAME~ beside a game file holds, as the run knows it (shell/save_backup.h).
enum class BackupState : unsigned char {
  none,       // no save of the run has copied the file
  missed,     // a save could not copy it, and wrote the file all the same
  run_start,  // the run's first save copied it: the file as the run found it
  later,      // a later save copied it, after one whose copy failed
  kept,       // the run found the mark of a save cut short: NAME~ stays as it was
};

struct FileBackup {
  BackupState state = BackupState::none;
  SaveMark found = SaveMark::none;  // the mark the run found, of a save cut short
  bool marked = false;              // that mark is still beside the file
  std::string spelled;              // the file's name as its folder spells it (map05.set)
};

// The run's backups and marks of the game files it saves, by the names the editors
// give them (MAP05.SET).
struct SaveBackups {
  bool enabled = true;  // --no-backup turns them off
  std::map<std::string, FileBackup, std::less<>> files;
  bool missed = false;  // the save under way has a file of which no backup holds the file before it
  bool late = false;    // the save under way has a file whose NAME~ is not the file as the run found it
  std::vector<std::string> marked;  // the marks the save under way put
};

struct CommonRecord {
  CommonRecord(ScreenService& screen, FileService& files) : screen(screen), transfer(files), listing(files) {}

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
