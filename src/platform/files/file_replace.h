// Putting a new file in a name's place whole, so that a crash at any moment leaves
// either the old file or the new one: a temporary file in the same folder, flushed to
// the device, then renamed over the name.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>

namespace kord {

// How a replacing file came to grief: the errno value, and whether it was the temporary
// file that could not be made (nothing was written at all).
struct ReplaceFailure {
  int status = 0;
  bool at_temporary = false;
};

// Makes `path` name a new file that holds exactly `bytes`, with the permission bits
// `permissions` and, when `owner_of` is given and the system allows it, that file's
// owner and group (else at least its group, else the caller's own). The bytes go to a
// temporary file beside `path`, so that the rename cannot cross file systems; it is
// synced to the device and renamed to `path`, and the folder is synced. A symbolic link
// at `path` is replaced itself, not followed. Returns a status of 0 on success; on
// failure `path` is as it was and the temporary file is gone.
ReplaceFailure replace_whole_file(const std::string& path, std::span<const std::uint8_t> bytes,
                                  mode_t permissions, const struct stat* owner_of = nullptr);

}  // namespace kord
