// Which saves copy their files first, and what their message then says.
#include "shell/save_backup.h"

namespace kord {

void back_up_saved_files(SaveBackups& backups, FileService& files, std::span<const SavedFile> saved) {
  backups.missed = false;
  if (!backups.enabled) {
    return;
  }
  for (const SavedFile& file : saved) {
    std::string name(file.name);
    if (backups.taken.contains(name)) {
      continue;  // the copy keeps the file as the run found it
    }
    if (files.back_up_file(name, file.handle) != 0) {
      backups.missed = true;
      continue;
    }
    backups.taken.insert(std::move(name));
  }
}

std::string saved_message(const CommonRecord& record, std::string_view text) {
  std::string shown(text);
  if (record.backups.missed) {
    shown.append("; ").append(kNoBackup);
  }
  return shown;
}

}  // namespace kord
