// The backup and the mark of a save. The first time in a run that a game file is about
// to be written, its bytes as they are go to NAME~ beside it, so that a save made by
// mistake can be undone (cp MAP05.SET~ MAP05.SET). Before the first write of every
// save a mark goes beside each file it writes (NAME.SAVING), and once the writes, the
// flushes and the closes are done it goes again: a mark found at a later open is that
// of a save cut short, by a crash, a kill or a failed write, and the file may be half
// written. The editor then says so on entry, and no save of that run replaces NAME~,
// which may be the only good copy; the user's next save removes the mark.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/file_service.h"
#include "shell/common_record.h"

namespace kord {

// A game file a save has open and is about to write.
struct SavedFile {
  std::string_view name;  // as the editor names it (MAP05.SET)
  int handle;
};

// The texts that a save's message gets when no backup holds one of its files as it was
// before the save, and when NAME~ holds it as an earlier save of the run left it, not
// as the run found it (the first copy failed and a later one went through).
inline constexpr std::string_view kNoBackup = "NO BACKUP";
inline constexpr std::string_view kLateBackup = "BACKUP MADE AFTER AN EARLIER SAVE";

// Called once per save, when nothing can refuse it any more and before its first
// write, with every file it will write (DataFile::back_up_before_save). Each one the
// run has not yet copied is copied now, so the copy keeps the file as the run found it;
// a file whose interrupted save the run found is never copied (BackupState::kept).
// A copy that fails (a read-only folder) does not stop the save; saved_message then
// says so, and the copy is tried again at the file's next save. Nothing is copied when
// the run has backups turned off. Then each file gets its mark, which says whether
// NAME~ holds the file as it was before this save; a mark that cannot be put does not
// stop the save either (the folder may be read only where the file is not). The file
// status is left as it is: a missing copy or mark is no failed transfer.
void back_up_saved_files(SaveBackups& backups, FileService& files, std::span<const SavedFile> saved);

// Called by a save once every file it wrote is flushed and closed: removes the marks
// that back_up_saved_files put, so that the next open of the files finds none.
void end_saved_files(SaveBackups& backups, FileService& files);

// Called at the open of a game file for reading: notes a mark of a save cut short
// beside `name`, so that the run keeps NAME~ as it is and the editor can say so.
void note_save_mark(SaveBackups& backups, FileService& files, std::string_view name);

// The editor's line 25 on entry for a file of `names` that has the mark of a save cut
// short: "LAST SAVE WAS INTERRUPTED; MAP05.SET~ IS THE FILE BEFORE IT", or "...; NO
// BACKUP OF MAP05.SET BEFORE IT" when the mark says that no backup holds it. Empty when
// none has.
std::string interrupted_message(const SaveBackups& backups, std::initializer_list<std::string_view> names);

// The message of a save that went through, `text`, with "; NO BACKUP" behind it when
// no backup holds one of its files as it was before it, else "; BACKUP MADE AFTER AN
// EARLIER SAVE" when the backup of one holds it as an earlier save of the run left it.
std::string saved_message(const CommonRecord& record, std::string_view text);

}  // namespace kord
