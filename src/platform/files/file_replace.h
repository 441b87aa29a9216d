// Putting a new file in a name's place whole, so that a crash at any moment leaves
// either the old file or the new one: a temporary file in the same folder, flushed to
// the device, then renamed over the name.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kord {

// How a replacing file came to grief: the errno value, and whether it was the temporary
// file that could not be made (nothing was written at all).
struct ReplaceFailure {
  int status = 0;
  bool at_temporary = false;
  bool at_last_look = false;  // the last look before the rename found the name changed
};

// A path cut at its last slash: the folder ("." for none, "/" for the root) and the
// name in it.
struct FolderAndName {
  std::string folder;
  std::string name;
};
FolderAndName split_path(const std::string& path);

// Makes `path` name a new file that holds exactly `bytes`, with the permission bits
// `permissions` and, when `owner_of` is given and the system allows it, that file's
// owner and group (else at least its group, else the caller's own). The bytes go to a
// temporary file beside `path`, so that the rename cannot cross file systems; it is
// synced to the device and renamed to `path`, and the folder is synced. A symbolic link
// at `path` is replaced itself, not followed. Returns a status of 0 on success; on
// failure `path` is as it was and the temporary file is gone.
ReplaceFailure replace_whole_file(const std::string& path, std::span<const std::uint8_t> bytes,
                                  mode_t permissions, const struct stat* owner_of = nullptr);

// What puts the new file's bytes in it: called with the temporary file's descriptor,
// it writes every byte from offset 0 on and returns a status, 0 on success.
using FileContent = std::function<int(int fd)>;

// replace_whole_file with the bytes that `content` writes, so that they need never be
// in memory at once.
ReplaceFailure replace_file_with(const std::string& path, const FileContent& content, mode_t permissions,
                                 const struct stat* owner_of = nullptr);

// Called when the temporary file is written and synced, just before the rename: a
// status other than 0 stops the replacement there, the temporary file removed.
using LastLook = std::function<int()>;

// replace_file_with for the name `name` in the folder open as `folder_fd`: the
// temporary file is made there (O_CREAT | O_EXCL | O_NOFOLLOW) and renamed there with
// renameat, so that nothing of a path is resolved again. Whatever `name` has become
// by then, a link included, it is replaced as a name. `last_look` is the caller's
// chance to refuse a name that changed since it was checked.
ReplaceFailure replace_in_folder(int folder_fd, const std::string& name, const FileContent& content,
                                 mode_t permissions, const struct stat* owner_of = nullptr,
                                 const LastLook& last_look = {});

// Makes a new temporary file for `name` in the folder open as `folder_fd`: a hidden
// name of no game file's form ("." + name + "." and six letters or digits), so that
// nothing takes it for one, made with O_EXCL and O_NOFOLLOW and mode 0600, so that
// nothing put there first is written through. Sets `temporary` and `fd`; a status.
int make_temporary(int folder_fd, const std::string& name, std::string& temporary, int& fd);

// Writes every byte of `bytes` to `fd` from offset 0 on, through write_fully in runs
// of the sizes it takes; a status.
int write_from_start(int fd, std::span<const std::uint8_t> bytes);

// Gives the file open as `fd` the owner and group of `owner_of` where the system
// allows it, else at least its group, else leaves it the caller's own.
void take_owner(int fd, const struct stat& owner_of);

// The mode bits a new file gets from open(..., 0666): what the umask leaves.
mode_t new_file_mode();

// Copies every byte of `from`, from offset 0 to its end as it now is, to `to` from
// offset 0 on, in blocks of kCopyBlockSize bytes: the memory a copy takes does not
// depend on the file's size.
constexpr std::size_t kCopyBlockSize = 64 * 1024;
int copy_in_blocks(int from, int to);

// True when `entry` is one of the temporary files that replace_whole_file makes for
// `name` in its folder: "." + name + "." and six letters or digits.
bool is_temporary_of(std::string_view entry, std::string_view name);
// Removes from the folder of `path` the regular files that are temporary files for its
// name (is_temporary_of), left by a run that ended while it was writing one. Returns
// how many went.
int remove_stale_temporaries(const std::string& path);

}  // namespace kord
