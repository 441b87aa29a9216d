// A file that is no game file (a picture, a document) at the name a user gave: the
// name resolved once, checked by the output guard as resolved, and written there
// through the folder's descriptor, so that what was checked is what is written.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/file_replace.h"
#include "platform/files/game_name_forms.h"

namespace kord {

// Where a test's seam may step in when the new file is written and synced: before the
// last look at the name, and after it, just before the rename; for a file written in
// place, just before the resolved name is opened.
enum class OutputStep : unsigned char { last_look, rename, open_in_place };

class OutputFile {
 public:
  // A test's stand-in for a program that changes the folder while the file is
  // written: called at each step.
  using Seam = std::function<void(OutputStep)>;

  OutputFile() = default;
  explicit OutputFile(Seam seam) : seam_(std::move(seam)) {}
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Resolves `path` once. Its folder is opened; a symbolic link at the name is followed
  // by hand, link by link (at most 40), each link's folder opened from the one before,
  // to the name it ends at, which is where the file is written: a link stays a link,
  // and the file it ends at is replaced. A status, 0 when there is a regular file or
  // nothing at that name (a new file); otherwise failure() says why in words. What was
  // resolved is kept either way, for refusal().
  int open(const std::string& path);
  const std::string& failure() const { return failure_; }

  // For a writer that writes into the file in place (the listing), which may also be
  // a terminal or a device: resolves `path` as open() does, but any file that is not
  // a link is taken at the name it ends at, not only a regular one, and a folder that
  // may be searched but not read is taken too (its game files cannot be listed).
  int resolve(const std::string& path) { return resolve(path, true); }
  // Opens the name that resolve() reached, in its folder's descriptor, with `flags`
  // and O_NOFOLLOW; O_CREAT (without O_EXCL: the file is written in place) only when
  // nothing was there. Then fstat must find what resolve() found: the same file
  // (device and inode), or where nothing was, a regular file. A status, 0 with the
  // descriptor in `fd`; ESTALE when the name holds something else now (a link
  // included), and nothing was opened.
  int open_resolved(int flags, int& fd) const;

  // The output guard on what open resolved: the name given and every link's target by
  // their names, and the file the chain ends at against the game files of each of
  // `folders` and of the folders of the name and of its last link.
  OutputRefusal refusal(std::span<const std::string> folders) const;

  // Puts a new file holding what `content` writes at the resolved name: a temporary
  // file beside it (O_EXCL, O_NOFOLLOW), with the old file's permissions and owner
  // where allowed (a new file: what the umask leaves of rw-rw-rw-), synced, and
  // renamed over the name with renameat. Just before the rename the name is looked
  // at once more, without following a link: when it no longer holds the file that open
  // found (or still nothing), nothing is written and the failure is at_last_look.
  // Whatever the name becomes after that look is replaced as a name, never followed.
  ReplaceFailure replace(const FileContent& content);
  ReplaceFailure replace(std::span<const std::uint8_t> bytes);

  // The folder the file goes to, as the path and its links spell it, for messages.
  const std::string& folder() const { return folder_text_; }

 private:
  int resolve(const std::string& path, bool in_place);
  int fail(int status, std::string failure);
  void step(OutputStep step) const {
    if (seam_) {
      seam_(step);
    }
  }

  Seam seam_;
  int folder_fd_ = -1;  // the folder of the path given
  int at_fd_ = -1;      // the folder of the name written: that of the last link
  std::string folder_text_;
  std::string name_;                // the name written, in at_fd_
  std::vector<std::string> names_;  // the path given, then each link's target
  bool found_ = false;              // a file that is no link at name_, st_ its details
  bool exists_ = false;             // found, and a regular file
  struct stat st_ {};
  std::string failure_;
};

}  // namespace kord
