// The one rule for whether a game file may be written, shared by the editors' opens and
// by import.
#pragma once

#include <string>

namespace kord {

// 0 when this process may write the file that `path` leads to; otherwise why not, as an
// errno value. A file without any write permission bit (chmod a-w) is read only for
// every user, root included: that is how a user protects a file, and root would
// otherwise write it whatever its mode (EACCES). Beyond that the system decides
// (access with W_OK: EACCES, EROFS, ...); a missing file gives ENOENT.
int write_permission(const std::string& path);

}  // namespace kord
