// Replacing a file whole without ever leaving it half written: a temporary file in
// the same folder, flushed to the disk, then renamed over the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace kord::commands {

// Makes `path` hold exactly `bytes`. The bytes go to a new temporary file beside the
// file (in the same folder, so that the rename cannot cross file systems), which is
// synced to the disk and given the old file's permission bits (and, where allowed,
// its owner and group), or for a new file those that the umask leaves of rw-rw-rw-;
// then it is renamed over `path` and the folder is synced. A `path` that is a
// symbolic link keeps the link: the file it points to is replaced.
//
// On failure nothing has changed: the old file is intact, the temporary file is gone,
// and `error` names the file and the reason ("MAP05.SET: No space left on device").
[[nodiscard]] bool replace_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                std::string& error);

}  // namespace kord::commands
