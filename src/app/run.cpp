// Wires the editors into the main menu and turns the end of the run into an exit code.
#include "app/run.h"

#include "equipment/equipment_editor.h"
#include "names/names_editor.h"
#include "platform/run_control.h"
#include "scenario/scenario_editor.h"
#include "shell/main_menu.h"
#include "terrain/terrain_editor.h"
#include "troops/troop_editor.h"

namespace kord {
namespace {

// The editors' state that outlives a visit, owned here for the whole run.
struct EditorStates {
  TerrainState terrain;
  ScenarioState scenario;
  TroopState troops;
  EquipmentState equipment;
  NamesState names;
};

}  // namespace

int exit_code_of(int file_status) {
  const int code = file_status & 0xFF;
  return code == 0 && file_status != 0 ? 1 : code;
}

int run(Terminal& terminal, FileService& files, const RunOptions& options) {
  ScreenService screen(terminal);
  CommonRecord record(screen, files);
  if (options.printer_command != nullptr) {
    record.listing.set_printer_commands({options.printer_command});
  }
  record.listing.set_printer_time_limit(options.printer_time_limit);
  record.backups.enabled = options.backup;
  EditorStates states;
  const EditorTable editors{
      .terrain = [&](CommonRecord& r) { terrain_editor(r, states.terrain); },
      .scenario = [&](CommonRecord& r) { scenario_editor(r, states.scenario); },
      .troops = [&](CommonRecord& r) { troop_editor(r, states.troops); },
      .equipment = [&](CommonRecord& r) { equipment_editor(r, states.equipment); },
      .names = [&](CommonRecord& r) { names_editor(r, states.names); },
  };
  start_up(record);
  try {
    main_menu(record, editors);
  } catch (const detail::RunEnded&) {
  }
  return exit_code_of(record.transfer.file_status);
}

}  // namespace kord
