// One editor's session with one game file: the open for a read phase, a later read or
// a save, the transfers at offsets, the close, and what each refusal or failure
// shows. Editors move their files' bytes through a session and through nothing else.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "formats/game_file_io.h"
#include "shell/common_record.h"

namespace kord {

namespace formats {
struct MapFault;
struct ScenarioFault;
}  // namespace formats

// What a phase does with its file.
enum class Access : unsigned char {
  read,        // reads only: the file is opened for reading only
  read_write,  // may write: opened for reading and writing, or for reading only when
               // that is all the file allows (read_only() then says so)
};

// How the open of a read phase takes a name that no file has.
enum class Lookup : unsigned char {
  required,  // the look-up refuses it: "CANNOT FIND FILE"
  by_open,   // the look-up refuses only a name that holds no regular file; a missing
             // file fails the open: "CANNOT OPEN FILE" (the map size read of the
             // scenario and troop editors)
};

// The refusals that an editor shows on its own line 25.
inline constexpr std::string_view kFileReadOnly = formats::step_message(formats::FileStep::read_only);
inline constexpr std::string_view kFileChanged = "FILE CHANGED SINCE IT WAS READ";

// Why an open was refused.
enum class Refusal : unsigned char {
  none,         // the file is open
  missing,      // "CANNOT FIND FILE": not there, or not a regular file
  cannot_open,  // "CANNOT OPEN FILE"
  changed,      // kFileChanged: another file now has the name, or the file has another
                // size, modification time or change time
  read_only,    // kFileReadOnly: the file can only be opened for reading, and the
                // phase would write
  too_large,    // "FILE IS TOO LARGE", as check says it: more than kMaxGameFileSize
                // bytes (formats/game_file_io.h), which no game file comes near
};
// The text of a refusal; empty for none.
std::string_view refusal_text(Refusal refusal);

// The report of a failed transfer: "ERROR READING FILE " (or WRITING) and the
// 64-character name field without its trailing blanks, then "FILE STATUS IS: " and
// the signed four-digit status.
std::string transfer_report(std::string_view action, std::string_view file_name, std::int16_t status);

// A session holds at most one open file, from an open to its close. Its transfers go
// through the common record's transfer fields; a failed transfer leaves full-screen
// mode, prints its two-line report and ends the run, with its status as the exit code.
// Whatever way control leaves the session's owner, the file is closed: a session that
// goes with its file open abandons it.
class DataFile {
 public:
  explicit DataFile(CommonRecord& record) : record_(record) {}
  ~DataFile() { abandon(); }
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Opens `name` for a read phase and returns its size. details() then describe the
  // open file: the editor keeps them to know the file again at its later reads and
  // saves (reopen). A file that is not there, or that turns out not to be a regular
  // file once open (a device, a FIFO, a socket), goes back to the main menu with
  // "CANNOT FIND FILE", one that cannot be opened with "CANNOT OPEN FILE", one larger
  // than any game file with "FILE IS TOO LARGE" before a byte of it is read. The mark
  // of a save of it cut short, if any, is noted (shell/save_backup.h: note_save_mark).
  std::uint64_t open(std::string_view name, Access access, Lookup lookup = Lookup::required);

  // Opens again the file `name` that the editor read, for a later read (Access::read)
  // or a save (Access::read_write), and checks before a byte is moved that it is the
  // same file, unchanged, as `known` describes. On a refusal nothing is left open and
  // the caller's screen stays as it is.
  Refusal reopen(std::string_view name, const FileDetails& known, Access access);
  // reopen, except that a file that is missing or cannot be opened goes back to the
  // main menu, as at the read phase. Returns the text of the other refusals for the
  // editor's line 25, empty when the file is open.
  std::string_view reopen_or_leave(std::string_view name, const FileDetails& known, Access access);

  // `count` (0 to 2048) bytes at `offset`; they stay valid until the next transfer. A
  // count of 0 makes no call.
  std::span<const std::uint8_t> read(std::uint64_t offset, std::uint32_t count);
  // Writes the bytes (at most 2048) at `offset`; no bytes make no call.
  void write(std::uint64_t offset, std::span<const std::uint8_t> bytes);

  // Called by a save on the file it writes, once nothing can refuse the save any more
  // and before its first write: the file's first save in the run copies it as it is to
  // NAME~ (shell/save_backup.h). A save that writes other files too names them here,
  // open, so that every copy is made before any file is written.
  void back_up_before_save(std::initializer_list<const DataFile*> others = {});
  // Called by a save, on the session whose back_up_before_save began it, once every file
  // it wrote is closed: removes the marks that it put (shell/save_backup.h). A session
  // that began no save removes nothing.
  void end_save();

  // Closes the file; a failed close goes back to the main menu with "CANNOT CLOSE FILE".
  // A file that the session wrote is first flushed to the device, so that a save
  // reported done survives a crash or a power cut that follows it; a failed flush is
  // a failed write, as the bytes may never reach the file. A file only read is closed
  // at once.
  void close();
  // Closes the file, if open, and goes back to the main menu with `text`: the refusal
  // of a file whose layout the editor cannot use. The refusal is the news, so a failed
  // close adds nothing to it.
  [[noreturn]] void refuse(std::string_view text);
  // refuse with the editor's text for a fault of the file's layout.
  [[noreturn]] void refuse(const formats::MapFault& fault);
  [[noreturn]] void refuse(const formats::ScenarioFault& fault);
  // Closes the file, if open, reporting nothing and keeping the file status of the
  // call that went wrong.
  void abandon();

  bool is_open() const { return handle_ >= 0; }
  // The open file as the open found it.
  const FileDetails& details() const { return details_; }
  // The file could be opened for reading only.
  bool read_only() const { return read_only_; }
  // The details of the open file after this session's own writes: what its next
  // reopen must find. Details that cannot be had match no file, so that reopen refuses.
  FileDetails saved_details();

 private:
  // The transfer fields, set to this session's file.
  FileTransfer& fields();
  Refusal open_checked(std::string_view name, Access access, Lookup lookup);
  [[noreturn]] void fail(std::string_view action);

  CommonRecord& record_;
  std::string name_;
  int handle_ = -1;
  FileDetails details_;
  bool read_only_ = false;
  bool written_ = false;  // a block was written since the open
  bool marked_ = false;   // back_up_before_save began a save that end_save has not ended
};

}  // namespace kord
