// The byte-stream file service: existence and size, open, the details of an open
// file, positioned reads and writes, close, for the game's files and for listings.
// Every call returns a status, 0 on success, otherwise an errno value.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kord {

enum class OutputStep : unsigned char;  // output_file.h

// What a file is and how it stands: which file (device and inode), its size, when its
// bytes were last changed and when the file itself last was. An editor keeps these from
// the read of a game file and finds out with them whether another program changed or
// replaced the file since. The modification time can be set back (touch -r, cp -p,
// rsync -t); the change time cannot, as every write, and that setting back itself,
// moves it on.
struct FileDetails {
  std::uint64_t size = 0;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modified_seconds = 0;      // since the epoch
  std::int64_t modified_nanoseconds = 0;  // within that second, where the file system keeps them
  std::int64_t changed_seconds = 0;       // the change time (st_ctime), since the epoch
  std::int64_t changed_nanoseconds = 0;
  bool regular = false;  // a regular file, not a device, FIFO, socket or folder
  friend bool operator==(const FileDetails&, const FileDetails&) = default;
};

// True when `now` is the regular file `then` describes, unchanged: the same device and
// inode, size, modification time and change time. Details of no regular file match none.
bool same_file_unchanged(const FileDetails& then, const FileDetails& now);

// What the mark beside a game file says, while a save of it is under way, of the backup:
// whether NAME~ holds the file as it was before that save. A mark found when no save is
// under way is one of a save cut short by a crash, a kill or a failed write.
enum class SaveMark : unsigned char {
  none,           // no mark
  backup_before,  // NAME~ holds the file as it was before the save
  no_backup,      // no backup holds it (none could be made, or the run made none)
};
// The mark lies beside the game file, under the name as the file is spelled in its
// folder with this behind it (MAP05.SET.SAVING): of no game file's form, and plain to
// see in a listing of the folder.
inline constexpr std::string_view kSaveMarkSuffix = ".SAVING";

enum class OpenMode : unsigned char {
  read,        // for reading only
  read_write,  // for reading and writing
};

// The status of a read-write open of a game file that is a symbolic link to a file in
// another folder: such a file is opened for reading only.
constexpr int kLinkOutOfFolder = EXDEV;
// The status of a look-up of a name that holds something other than a regular file: a
// folder, a device, a FIFO or a socket.
constexpr int kNotRegularFile = ENODEV;

// Whether a failed read-write open may mean that the file allows reading alone (no
// write permission, a read-only file system, a link out of the folder), so that an
// open for reading is worth trying. Any other status (a device error, say) is a
// failed open.
constexpr bool may_allow_reading_only(int status) {
  return status == EACCES || status == EPERM || status == EROFS || status == kLinkOutOfFolder;
}

class FileService {
 public:
  virtual ~FileService() = default;
  // The details of the file of that name: ENOENT when there is none, kNotRegularFile
  // when it is not a regular file.
  virtual int file_exists(std::string_view name, FileDetails& details) = 0;
  // Opens the file; never creates one, and never waits for a FIFO's other end.
  virtual int open_file(std::string_view name, OpenMode mode, int& handle) = 0;
  // What an open of the file for reading and writing would return, found without
  // opening it: 0, or the status of a file that opens for reading only (no write
  // permission, a read-only file system, kLinkOutOfFolder), or of one that does not
  // open at all.
  virtual int write_access(std::string_view name) = 0;
  // The details of the open file itself (whatever its name now leads to).
  virtual int handle_details(int handle, FileDetails& details) = 0;
  // Reads exactly `count` bytes at `offset`; a range past the end of the file fails.
  virtual int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) = 0;
  // Writes exactly `count` bytes at `offset`; the file grows when the range ends
  // beyond its end.
  virtual int write_file(int handle, std::uint64_t offset, std::uint32_t count,
                         const std::uint8_t* buffer) = 0;
  // Puts the bytes written through `handle` on the device (fdatasync), so that a save
  // reported done survives a crash or a power cut that follows it.
  virtual int flush_file(int handle) = 0;
  virtual int close_file(int handle) = 0;

  // Copies the bytes of the open game file `handle`, which `name` names, to a backup
  // file beside it: the name as the file is spelled in its folder, with "~" behind it
  // (MAP05.SET~). The copy gets the file's permissions, and its owner where the system
  // allows; it is whole on the device before it replaces an older backup, so a crash
  // leaves the one or the other. Nothing is written to the file itself.
  virtual int back_up_file(std::string_view name, int handle) = 0;

  // The mark of a save under way beside the game file `name` (kSaveMarkSuffix). Put
  // before the first write of a save, on the device before it returns; any older mark
  // is replaced. The put removes first the temporary files of an earlier run's backup
  // copy or mark that the run left when it ended during one.
  virtual int put_save_mark(std::string_view name, SaveMark mark) = 0;
  // What the mark beside `name` says: none when there is no mark, which is no failure.
  virtual int find_save_mark(std::string_view name, SaveMark& mark) = 0;
  // Removes the mark once the save's writes, flushes and closes are done.
  virtual int remove_save_mark(std::string_view name) = 0;

  // Listings, written through write_file from offset 0 on and closed by close_file.
  // The status of a listing name that the output guard refuses (a game file's name, a
  // link whose final target has one, one of the current folder's game files under
  // another name): nothing was opened or changed.
  static constexpr int kGameFileStatus = -1;
  // Opens `name`, as typed, for a listing, without waiting: a FIFO is no listing
  // file (ENXIO), nor is anything else but a regular file, which is emptied, and a
  // character device such as /dev/null. A name that does not exist is created;
  // nothing is created through a symbolic link that leads nowhere.
  virtual int open_listing(std::string_view name, int& handle) = 0;
  // Creates a private file in `folder` for a listing on its way to the printer;
  // `name` gets its path.
  virtual int open_spool(std::string_view folder, std::string& name, int& handle) = 0;
  virtual int remove_file(std::string_view name) = 0;
};

// The name under which a game file is opened. The game's files come from DOS,
// where names are not case sensitive: when no file has the name as built, the one
// file in the current directory whose name matches it ignoring case is used
// (map05.set for MAP05.SET). With no such file, or two of them, the name stays as
// it is, and opening it fails as a missing file does. A name with a directory in
// it is never looked up.
std::string dos_file_name(std::string_view name);

// The positioned write of the system (pwrite), or a test's stand-in for it.
using PositionedWrite = ssize_t (*)(int fd, const void* buffer, std::size_t count, off_t offset);

// Writes all `count` bytes at `offset` with `write`, again after a short write or
// EINTR; a device without positions (ESPIPE) takes them in order. A write that
// moves no byte of a non-zero count is taken as a full device (ENOSPC), so the loop
// always ends.
int write_fully(PositionedWrite write, int fd, std::uint64_t offset, std::uint32_t count,
                const std::uint8_t* buffer);

// The service on POSIX files in the current directory; every name goes through
// dos_file_name. A bare name that is a symbolic link to a file outside the current
// directory is not opened for writing (kLinkOutOfFolder): an unpacked archive may
// hold such links, and an edit must not reach the file they lead to.
class PosixFileService final : public FileService {
 public:
  PosixFileService();
  // Writes through `write` in place of pwrite: a test's device that misbehaves.
  explicit PosixFileService(PositionedWrite write) : write_(write) {}

  int file_exists(std::string_view name, FileDetails& details) override;
  int open_file(std::string_view name, OpenMode mode, int& handle) override;
  int write_access(std::string_view name) override;
  int handle_details(int handle, FileDetails& details) override;
  int read_file(int handle, std::uint64_t offset, std::uint32_t count, std::uint8_t* buffer) override;
  int write_file(int handle, std::uint64_t offset, std::uint32_t count, const std::uint8_t* buffer) override;
  int flush_file(int handle) override;
  int close_file(int handle) override;
  int back_up_file(std::string_view name, int handle) override;
  int put_save_mark(std::string_view name, SaveMark mark) override;
  int find_save_mark(std::string_view name, SaveMark& mark) override;
  int remove_save_mark(std::string_view name) override;
  int open_listing(std::string_view name, int& handle) override;
  int open_spool(std::string_view folder, std::string& name, int& handle) override;
  int remove_file(std::string_view name) override;

  // A test's stand-in for a program that changes the folder while a listing's name is
  // opened: called at the steps of OutputFile (output_file.h).
  void set_listing_seam(std::function<void(OutputStep)> seam) { listing_seam_ = std::move(seam); }

 private:
  PositionedWrite write_;
  std::function<void(OutputStep)> listing_seam_;
};

}  // namespace kord
