// The backup before a save: the first time in a run that a game file is about to be
// written, its bytes as they are go to NAME~ beside it, so that a save made by
// mistake can be undone (cp MAP05.SET~ MAP05.SET).
#pragma once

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

// The text that a save's message gets when a backup could not be written.
inline constexpr std::string_view kNoBackup = "NO BACKUP";

// Called once per save, when nothing can refuse it any more and before its first
// write, with every file it will write (DataFile::back_up_before_save): each one the
// run has not yet copied is copied now, so the copy keeps the file as the run found it.
// A copy that fails (a read-only folder) does not stop the save; saved_message then
// says so, and the copy is tried again at the file's next save. Nothing is copied when
// the run has backups turned off. The file status is left as it is: a missing copy is
// no failed transfer.
void back_up_saved_files(SaveBackups& backups, FileService& files, std::span<const SavedFile> saved);

// The message of a save that went through, `text`, with "; NO BACKUP" behind it when
// one of its files could not be copied.
std::string saved_message(const CommonRecord& record, std::string_view text);

}  // namespace kord
