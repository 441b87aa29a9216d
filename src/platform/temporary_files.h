// The temporary files of a command, removed when a signal ends it. A command writes
// its files beside their final names and renames them into place; a signal between
// the two would leave a hidden file of up to the size of the output behind in a game
// folder. Each temporary file is entered here while it exists, and the handlers that
// end_commands_on_signals installs remove every one entered before the process ends.
#pragma once

namespace kord::temporary_files {

// The most temporary files entered at once: an import's five game files and a backup
// under way.
constexpr int kMaxEntries = 16;

// Enters the temporary file `name`, relative to the folder `folder_fd` (AT_FDCWD for
// the current folder); the slot to give forget, or -1 when every slot is taken (the
// file is then not removed on a signal). The name is copied.
int enter(int folder_fd, const char* name);

// The file of `slot` was renamed into place or removed: a signal leaves it. -1 is
// no slot.
void forget(int slot);

// How many files are entered now; for tests.
int entered();

// The signals of a command: SIGINT, SIGTERM, SIGHUP and SIGQUIT remove the files
// entered and end the process with 128 + the signal; SIGPIPE and SIGXFSZ are ignored,
// so that the write that met them fails with its message.
void end_commands_on_signals();

// An entry that forgets its slot when it goes: the file was renamed or removed.
class Entry {
 public:
  Entry() = default;
  Entry(int folder_fd, const char* name) : slot_(enter(folder_fd, name)) {}
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
  Entry(Entry&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }
  Entry& operator=(Entry&& other) noexcept {
    if (this != &other) {
      forget(slot_);
      slot_ = other.slot_;
      other.slot_ = -1;
    }
    return *this;
  }
  ~Entry() { forget(slot_); }

 private:
  int slot_ = -1;
};

}  // namespace kord::temporary_files
