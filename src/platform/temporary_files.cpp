// The table of temporary files and the handlers that remove them. The handlers read
// the table while the command may be changing it: a slot's name is written before
// the slot is marked taken and unmarked before it is reused, and the handler calls
// nothing but unlinkat and _exit, both safe in a handler.
#include "platform/temporary_files.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace kord::temporary_files {
namespace {

struct Slot {
  std::atomic<bool> taken{false};
  int folder_fd = AT_FDCWD;
  char name[PATH_MAX] = {};
};

Slot slots[kMaxEntries];

extern "C" void remove_and_end(int signal) {
  for (Slot& slot : slots) {
    if (slot.taken.load(std::memory_order_acquire)) {
      ::unlinkat(slot.folder_fd, slot.name, 0);
    }
  }
  ::_exit(128 + signal);
}

}  // namespace

int enter(int folder_fd, const char* name) {
  if (std::strlen(name) >= PATH_MAX) {
    return -1;
  }
  for (int i = 0; i < kMaxEntries; ++i) {
    Slot& slot = slots[i];
    if (!slot.taken.load(std::memory_order_relaxed)) {
      slot.folder_fd = folder_fd;
      std::strcpy(slot.name, name);
      slot.taken.store(true, std::memory_order_release);
      return i;
    }
  }
  return -1;
}

void forget(int slot) {
  if (slot >= 0 && slot < kMaxEntries) {
    slots[slot].taken.store(false, std::memory_order_release);
  }
}

int entered() {
  int count = 0;
  for (const Slot& slot : slots) {
    count += slot.taken.load(std::memory_order_relaxed) ? 1 : 0;
  }
  return count;
}

void end_commands_on_signals() {
  struct sigaction ending {};
  ending.sa_handler = remove_and_end;
  sigfillset(&ending.sa_mask);  // one handler at a time: the first signal ends the command
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    ::sigaction(signal, &ending, nullptr);
  }
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  for (const int signal : {SIGPIPE, SIGXFSZ}) {
    ::sigaction(signal, &ignored, nullptr);
  }
}

}  // namespace kord::temporary_files
