// Finding, reading and checking the game files of a folder.
#include "commands/check_folder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "commands/check_layouts.h"
#include "commands/file_reading.h"
#include "formats/file_names.h"
#include "formats/game_file_io.h"
#include "formats/number_text.h"

namespace kord::commands {
namespace {

using formats::FolderGameFile;
using formats::GameFileKind;

// The three files of the maps whose numbers end in the same two digits.
struct MapFiles {
  std::string digits;
  const FolderGameFile* set = nullptr;
  const FolderGameFile* movement = nullptr;
  const FolderGameFile* scenario = nullptr;
};

std::string built_name(GameFileKind kind, const std::string& digits) {
  return formats::game_file_name(kind, "0" + digits);
}

// The name the report gives a file: the folder's entry that the editors open, or, when
// they open none, the name as they build it.
std::string report_name(const FolderGameFile& file) {
  return file.entry ? *file.entry : built_name(file.name.kind, file.name.digits);
}

class FolderCheck {
 public:
  explicit FolderCheck(FileService& files) : files_(files) {}

  void check_map(const MapFiles& map) {
    std::optional<formats::MapHeader> header;
    if (map.set != nullptr) {
      FileFindings findings = begin(*map.set);
      if (const auto bytes = read(findings, *map.set)) {
        header = check_map_set_file(findings, *bytes, map.scenario != nullptr);
      }
      if (map.movement == nullptr) {
        findings.warning("no_movement_file", "no map movement file",
                         built_name(GameFileKind::map_movement, map.digits) +
                             " is not in the folder: the terrain editor cannot open the map");
      }
      if (map.scenario == nullptr) {
        findings.warning("no_scenario_file", "no scenario file",
                         built_name(GameFileKind::scenario, map.digits) +
                             " is not in the folder: the map has no scenario to open");
      }
      end(findings);
    }
    const std::string missing_set = built_name(GameFileKind::map_set, map.digits) + " is not in the folder: ";
    if (map.movement != nullptr) {
      FileFindings findings = begin(*map.movement);
      if (const auto bytes = read(findings, *map.movement); bytes && header) {
        check_map_movement_file(findings, *bytes, *header);
      }
      if (map.set == nullptr) {
        findings.warning("no_map_set_file", "no map set file",
                         missing_set + "the terrain editor cannot open the map");
      }
      end(findings);
    }
    if (map.scenario != nullptr) {
      FileFindings findings = begin(*map.scenario);
      if (const auto bytes = read(findings, *map.scenario)) {
        check_scenario_file(findings, *bytes);
      }
      if (map.set == nullptr) {
        findings.warning("no_map_set_file", "no map set file",
                         missing_set + "the scenario and troop editors cannot open the scenario");
      }
      end(findings);
    }
  }

  void check_list(const FolderGameFile& file, void (*check)(FileFindings&, std::span<const std::uint8_t>)) {
    FileFindings findings = begin(file);
    if (const auto bytes = read(findings, file)) {
      check(findings, *bytes);
    }
    end(findings);
  }

  // A map named on the command line of which the folder holds no file.
  void no_files(const std::string& map_number) {
    FileFindings findings(formats::map_set_file_name(map_number));
    findings.problem("cannot_find", formats::step_message(formats::FileStep::find),
                     "the folder holds no file of map " + map_number);
    end(findings);
  }

  CheckReport take() {
    group_by_file(report_);
    return std::move(report_);
  }

 private:
  FileFindings begin(const FolderGameFile& file) {
    report_.files.push_back(report_name(file));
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

  void end(FileFindings& findings) {
    std::vector<Finding> found = findings.take();
    report_.findings.insert(report_.findings.end(), std::make_move_iterator(found.begin()),
                            std::make_move_iterator(found.end()));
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
  if (equipment != nullptr) {
    check.check_list(*equipment, check_equipment_file);
  }
  if (names != nullptr) {
    check.check_list(*names, check_names_file);
  }
  return check.take();
}

}  // namespace kord::commands
