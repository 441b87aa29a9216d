// The game folder opened once, for writing whole game files into it: every look-up,
// read, temporary file and rename goes through the folder's descriptor, and no link
// is followed after it was checked, so that what was checked is what is written.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/temporary_files.h"

namespace kord {

// A game file's name in the folder, as checked for a replacement.
struct FolderEntry {
  std::string name;    // as spelled in the folder (map05.set for MAP05.SET)
  std::string target;  // the name replaced: `name`, or for a link the name in the folder it leads to
  bool exists = false;
  bool link = false;  // `name` is a symbolic link to `target`
  struct stat st {};  // of `target`, no link followed, when it exists
};

// Where a test's seam may step in: before a temporary file is written (after every
// check) and before a rename into place.
enum class FolderStep : unsigned char { write, rename };

class GameFolder {
 public:
  // A test's stand-in for a misbehaving device or a concurrent program: called with
  // the step and the entry's name before the step; a status other than 0 fails the
  // step with it.
  using Seam = std::function<int(FolderStep, std::string_view name)>;

  GameFolder() = default;
  explicit GameFolder(Seam seam) : seam_(std::move(seam)) {}
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;
  // Removes the temporary files not renamed into place and closes the folder.
  ~GameFolder();

  // Opens the folder `path`; a status.
  int open(const char* path);

  // What `name` holds. A regular file is replaced by its name; a symbolic link only
  // when it leads to a regular file of this folder that is no game file (its name
  // then is the target); a name with nothing there is created. Anything else gives
  // false and the reason in `refusal`.
  bool look_up(std::string_view name, FolderEntry& entry, std::string& refusal) const;

  // Every byte of the entry's file, opened without following a link and checked to
  // be the file looked up; at most `max_size` bytes (a larger file is EFBIG). The
  // open descriptor goes to `fd` (the caller closes it); a status.
  int read(const FolderEntry& entry, std::uint64_t max_size, std::vector<std::uint8_t>& bytes, int& fd) const;

  // Whether the entry's file could be replaced: write permission on it.
  bool writable(const FolderEntry& entry) const;

  // Writes `bytes` to a new hidden temporary file beside the entry's target, with the
  // old file's permissions and owner where allowed (a new file: what the umask
  // leaves of rw-rw-rw-), synced to the device. Its name goes to `temporary`; a status.
  // Until it is renamed or removed, a signal that ends the command removes it.
  int write_temporary(const FolderEntry& entry, std::span<const std::uint8_t> bytes, std::string& temporary);

  // Whether `entry.name` still holds what it held when it was looked up.
  bool unchanged(const FolderEntry& entry) const;

  // Renames `temporary` over the entry's target: a name in this folder, whatever it
  // has become since; no link is followed. A status.
  int rename_into(const std::string& temporary, const FolderEntry& entry);

  // Removes every temporary file not renamed.
  void remove_temporaries();

  // Syncs the folder itself, so that the renames survive a crash. A status.
  int sync() const;

  int fd() const { return fd_; }

 private:
  int step(FolderStep step, std::string_view name) const { return seam_ ? seam_(step, name) : 0; }

  struct Temporary {
    std::string name;
    temporary_files::Entry entry;
  };

  int fd_ = -1;
  Seam seam_;
  std::vector<Temporary> temporaries_;
};

}  // namespace kord
