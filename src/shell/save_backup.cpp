// Which saves copy their files first, the marks of saves under way, and what the
// messages then say.
#include "shell/save_backup.h"

namespace kord {
namespace {

// What the mark of this save says of NAME~: whether it holds the file as it was
// before the save. A copy made in this run was made before one of its saves; a kept
// one is as the interrupted save's mark said.
SaveMark mark_for(const FileBackup& file) {
  switch (file.state) {
    case BackupState::run_start:
    case BackupState::later:
      return SaveMark::backup_before;
    case BackupState::kept:
      return file.found;
    case BackupState::none:
    case BackupState::missed:
      return SaveMark::no_backup;
  }
  return SaveMark::no_backup;
}

}  // namespace

void back_up_saved_files(SaveBackups& backups, FileService& files, std::span<const SavedFile> saved) {
  backups.missed = false;
  backups.late = false;
  backups.marked.clear();
  for (const SavedFile& file : saved) {
    FileBackup& backup = backups.files[std::string(file.name)];
    const bool copy = backup.state == BackupState::none || backup.state == BackupState::missed;
    if (backups.enabled && copy) {
      if (files.back_up_file(file.name, file.handle) == 0) {
        backup.state = backup.state == BackupState::none ? BackupState::run_start : BackupState::later;
      } else {
        backup.state = BackupState::missed;
      }
    }
    // A run without backups promises none, so its messages say nothing of them.
    backups.missed = backups.missed || (backups.enabled && mark_for(backup) == SaveMark::no_backup);
    backups.late = backups.late || backup.state == BackupState::later;
  }
  for (const SavedFile& file : saved) {
    const FileBackup& backup = backups.files[std::string(file.name)];
    if (files.put_save_mark(file.name, mark_for(backup)) == 0) {
      backups.marked.emplace_back(file.name);
    }
  }
}

void end_saved_files(SaveBackups& backups, FileService& files) {
  for (const std::string& name : backups.marked) {
    files.remove_save_mark(name);
    backups.files[name].marked = false;
  }
  backups.marked.clear();
}

void note_save_mark(SaveBackups& backups, FileService& files, std::string_view name) {
  SaveMark mark = SaveMark::none;
  if (files.find_save_mark(name, mark) != 0 || mark == SaveMark::none) {
    return;
  }
  FileBackup& backup = backups.files[std::string(name)];
  if (backup.state == BackupState::none) {
    // The run has not copied the file: NAME~ is from before the interrupted save, or
    // the only copy there is, and a copy now would be of the half-written file.
    backup.state = BackupState::kept;
    backup.found = mark;
  }
  backup.marked = true;
  // The message names NAME~ for a cp to find: a map05.set has its map05.set~.
  backup.spelled = dos_file_name(name);
}

std::string interrupted_message(const SaveBackups& backups, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    const auto found = backups.files.find(name);
    if (found == backups.files.end() || !found->second.marked) {
      continue;
    }
    const std::string file = found->second.spelled.empty() ? std::string(name) : found->second.spelled;
    const bool backup_before = mark_for(found->second) == SaveMark::backup_before;
    return "LAST SAVE WAS INTERRUPTED; " +
           (backup_before ? file + "~ IS THE FILE BEFORE IT" : "NO BACKUP OF " + file + " BEFORE IT");
  }
  return "";
}

std::string saved_message(const CommonRecord& record, std::string_view text) {
  std::string shown(text);
  if (record.backups.missed) {
    shown.append("; ").append(kNoBackup);
  } else if (record.backups.late) {
    shown.append("; ").append(kLateBackup);
  }
  return shown;
}

}  // namespace kord
