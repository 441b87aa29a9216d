// The one rule for whether a game file may be written, shared by the editors' opens,
// check and import.
#pragma once

#include <string>

namespace kord {

// 0 when this process may write the file that `name` leads to, a name in the folder of
// the descriptor `folder` (AT_FDCWD: the current one); otherwise why not, as an errno
// value. A file without any write permission bit (chmod a-w) is read only for every
// user, root included: that is how a user protects a file, and root would otherwise
// write it whatever its mode (EACCES). Beyond that the system decides (faccessat with
// W_OK for the effective user: EACCES, EROFS, ...); a missing file gives ENOENT.
int write_permission_at(int folder, const std::string& name);

// The same for a path from the current directory.
int write_permission(const std::string& path);

}  // namespace kord
