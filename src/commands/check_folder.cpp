// Finding, reading and checking the game files of a folder.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "commands/check_command.h"
#include "commands/check_findings.h"
#include "commands/command.h"
#include "formats/file_names.h"
#include "formats/game_file_io.h"
#include "formats/number_text.h"
#include "platform/files/game_name_forms.h"

namespace kord::commands {
namespace {

using formats::FolderGameFile;
using formats::GameFileKind;

// The three files of the maps whose numbers end in the same two digits.
struct MapFiles {
  std::string digits;
  // These point into the vector of found files in check_folder, which must stay unchanged while
  // they are in use. Null means that the folder holds no such file for these digits.
  const FolderGameFile* set = nullptr;
  const FolderGameFile* movement = nullptr;
  const FolderGameFile* scenario = nullptr;
};

// A 0 in front of the two digits makes a three-digit map number: "05" gives "005".
std::string built_name(GameFileKind kind, const std::string& digits) {
  return formats::game_file_name(kind, "0" + digits);
}

// The name the report gives a file: the folder's entry that the editors open, or, when
// they open none, the name as they build it.
std::string report_name(const FolderGameFile& file) {
  return file.entry ? *file.entry : built_name(file.name.kind, file.name.digits);
}

// The editor that opens a file of this kind for reading and writing, and the words for
// it; none for the equipment file, which no editor writes.
std::string_view writing_editor(GameFileKind kind) {
  switch (kind) {
    case GameFileKind::map_set:
    case GameFileKind::map_movement:
      return "the terrain editor";
    case GameFileKind::scenario:
      return "the scenario and troop editors";
    case GameFileKind::names:
      return "the names editor";
    case GameFileKind::equipment:
      break;
  }
  return "";
}

// Why a file opens for reading only, in words.
std::string read_only_reason(int status) {
  switch (status) {
    case kLinkOutOfFolder:
      return "a link to a file in another folder";
    case EROFS:
      return "on a read-only file system";
    default:
      return "no write permission";
  }
}

class FolderCheck {
 public:
  explicit FolderCheck(FileService& files) : files_(files) {}

  // The terrain editor reads the map set file and then the movement file, and needs
  // both; the scenario and troop editors read the map's size from the map set file
  // before the scenario. So a file of a map without the map set file beside it is
  // refused, as is a map set file without its movement file. A map set file without
  // a scenario is a map whose scenario cannot be opened, but a map all the same.
  void check_map(const MapFiles& map) {
    const std::string set_name = built_name(GameFileKind::map_set, map.digits);
    const std::string movement_name = built_name(GameFileKind::map_movement, map.digits);
    const std::string scenario_name = built_name(GameFileKind::scenario, map.digits);
    std::optional<formats::MapHeader> header;
    if (map.set != nullptr) {
      check_file(*map.set, [&](FileFindings& findings, std::span<const std::uint8_t> bytes) {
        header = check_map_set_file(findings, bytes, map.scenario != nullptr);
        if (map.scenario == nullptr) {
          findings.warning("no_scenario_file", "no scenario file",
                           scenario_name + " is not in the folder: the map has no scenario to open");
        }
      });
    } else {
      FileFindings findings = missing(set_name);
      if (map.movement != nullptr) {
        findings.problem(
            "cannot_find", formats::step_message(formats::FileStep::find),
            "not in the folder; the terrain editor opens it before " + report_name(*map.movement));
      }
      if (map.scenario != nullptr) {
        // The size read looks the name up by its open, which is what fails.
        findings.problem(
            "cannot_find", formats::step_message(formats::FileStep::open),
            "not in the folder; the scenario and troop editors read the map's size from it before " +
                report_name(*map.scenario));
      }
      end(findings);
    }
    if (map.movement != nullptr) {
      check_file(*map.movement, [&](FileFindings& findings, std::span<const std::uint8_t> bytes) {
        if (header) {
          check_map_movement_file(findings, bytes, *header);
        }
      });
    } else if (map.set != nullptr) {
      FileFindings findings = missing(movement_name);
      findings.problem("cannot_find", formats::step_message(formats::FileStep::find),
                       "not in the folder; the terrain editor opens it after " + report_name(*map.set));
      end(findings);
    }
    if (map.scenario != nullptr) {
      check_file(*map.scenario, check_scenario_file);
    }
  }

  template <typename Check>
  void check_file(const FolderGameFile& file, Check check) {
    FileFindings findings = begin(file);
    if (const auto bytes = read(findings, file)) {
      check(findings, *bytes);
      check_writing(findings, file);
    }
    end(findings);
  }

  // A map named on the command line of which the folder holds no file.
  void no_files(const std::string& map_number) {
    FileFindings findings = missing(formats::map_set_file_name(map_number));
    findings.problem("cannot_find", formats::step_message(formats::FileStep::find),
                     "the folder holds no file of map " + map_number);
    end(findings);
  }

  // A folder with no game file at all, where every editor finds nothing.
  void no_game_files() {
    FileFindings findings("");
    std::string forms;
    for (std::size_t i = 0; i < kGameFileNameForms.size(); ++i) {
      forms += (i == 0                               ? ""
                : i + 1 == kGameFileNameForms.size() ? " or "
                                                     : ", ") +
               std::string(kGameFileNameForms[i]);
    }
    findings.problem("no_game_files", formats::step_message(formats::FileStep::find),
                     "it holds no game file: no " + forms + " ('#' a digit), in any case");
    end(findings);
  }

  CheckReport take() {
    group_by_file(report_, order_);
    return std::move(report_);
  }

 private:
  FileFindings begin(const FolderGameFile& file) {
    report_.files.push_back(report_name(file));
    order_.push_back(report_.files.back());
    FileFindings findings(report_.files.back());
    if (file.entry) {
      note_interrupted_save(findings, *file.entry);
    }
    return findings;
  }

  // The mark an editor's save leaves beside the file until its writes are done: one
  // found now is that of a save cut short, and the file may be half written.
  void note_interrupted_save(FileFindings& findings, const std::string& entry) {
    SaveMark mark = SaveMark::none;
    if (files_.find_save_mark(entry, mark) != 0 || mark == SaveMark::none) {
      return;
    }
    findings.warning("save_interrupted", "last save was interrupted",
                     entry + std::string(kSaveMarkSuffix) +
                         " is beside it: a save was cut short and the file may be "
                         "half written; " +
                         (mark == SaveMark::backup_before ? entry + "~ is the file before it"
                                                          : "no backup holds the file before it"));
  }

  // The findings of a file that is not there, in the report's order where it would be.
  FileFindings missing(const std::string& name) {
    order_.push_back(name);
    return FileFindings(name);
  }

  void end(FileFindings& findings) {
    std::vector<Finding> found = findings.take();
    report_.findings.insert(report_.findings.end(), std::make_move_iterator(found.begin()),
                            std::make_move_iterator(found.end()));
  }

  // A file that the editor that writes it opens for reading only: shown, and never
  // saved. One that would not open for writing at all is refused.
  void check_writing(FileFindings& findings, const FolderGameFile& file) {
    const std::string_view editor = writing_editor(file.name.kind);
    if (editor.empty() || !file.entry) {
      return;
    }
    const int status = files_.write_access(*file.entry);
    if (status == 0) {
      return;
    }
    if (!may_allow_reading_only(status)) {
      findings.problem("cannot_open", formats::step_message(formats::FileStep::open), std::strerror(status),
                       {{"status", status}});
      return;
    }
    findings.warning("read_only", "file that the editors open for reading only",
                     read_only_reason(status) + ": " +
                         std::string(formats::step_message(formats::FileStep::read_only)) + " in " +
                         std::string(editor) + ", and no save goes to it",
                     {{"status", status}});
  }

  // The whole file, or a problem saying why it cannot be read.
  std::optional<std::vector<std::uint8_t>> read(FileFindings& findings, const FolderGameFile& file) {
    if (!file.entry) {
      std::string names;
      for (const std::string& entry : file.entries) {
        names += (names.empty() ? "" : ", ") + entry;
      }
      findings.problem("case_ambiguous", formats::step_message(formats::FileStep::find),
                       names + " differ only in case, and the editors open none of them");
      return std::nullopt;
    }
    formats::FileRead read = formats::read_game_file(files_, *file.entry);
    if (!read.outcome.ok()) {
      Numbers numbers{{"status", read.outcome.status}};
      // Only a file refused for its size adds file_size; the other failures carry the status
      // alone.
      if (read.outcome.failed == formats::FileStep::too_large) {
        numbers.emplace_back("file_size", static_cast<std::int64_t>(read.details.size));
      }
      findings.problem(read_failure_kind(read.outcome.failed), formats::step_message(read.outcome.failed),
                       read_failure_reason(read), std::move(numbers));
      return std::nullopt;
    }
    return std::move(read.bytes);
  }

  FileService& files_;
  CheckReport report_;
  std::vector<std::string> order_;  // the files checked and the names looked for, in the report's order
};

}  // namespace

CheckReport check_folder(FileService& files, std::span<const std::string> entries,
                         std::span<const std::string> maps) {
  const std::vector<FolderGameFile> found = formats::game_files_in(entries);
  std::map<std::string, MapFiles> by_digits;
  const FolderGameFile* equipment = nullptr;
  const FolderGameFile* names = nullptr;
  for (const FolderGameFile& file : found) {
    MapFiles& map = by_digits[file.name.digits];
    map.digits = file.name.digits;
    switch (file.name.kind) {
      case GameFileKind::map_set:
        map.set = &file;
        break;
      case GameFileKind::map_movement:
        map.movement = &file;
        break;
      case GameFileKind::scenario:
        map.scenario = &file;
        break;
      case GameFileKind::equipment:
        equipment = &file;
        break;
      case GameFileKind::names:
        names = &file;
        break;
    }
  }
  by_digits.erase("");  // the lists have no map digits

  FolderCheck check(files);
  if (!maps.empty()) {
    std::vector<std::string> done;
    for (const std::string& map_number : maps) {
      const std::string digits = formats::map_digits(map_number);
      if (std::find(done.begin(), done.end(), digits) != done.end()) {
        continue;
      }
      done.push_back(digits);
      const auto it = by_digits.find(digits);
      if (it == by_digits.end()) {
        check.no_files(map_number);
      } else {
        check.check_map(it->second);
      }
    }
    return check.take();
  }
  for (const auto& [digits, map] : by_digits) {
    check.check_map(map);
  }
  if (found.empty()) {
    check.no_game_files();
  }
  if (equipment != nullptr) {
    check.check_file(*equipment, check_equipment_file);
  }
  if (names != nullptr) {
    check.check_file(*names, check_names_file);
  }
  return check.take();
}

}  // namespace kord::commands
