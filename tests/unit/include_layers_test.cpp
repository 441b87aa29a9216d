// The layer table: which includes it allows, how a fault reads, and the source tree
// itself keeping to it.
#include "support/include_layers.h"

#include <gtest/gtest.h>

#include "support/project_docs.h"

namespace kord::test {
namespace {

TEST(IncludeLayers, AFileIncludesItsOwnLayerAndTheLayersBelowOnly) {
  struct Case {
    const char* file;
    const char* header;
    bool allowed;
  };
  for (const Case& c : {
           Case{"src/names/names_editor.cpp", "names/names_file.h", true},
           {"src/names/names_editor.cpp", "names_text.h", true},
           {"src/names/names_editor.cpp", "lists/list_editor.h", true},
           {"src/names/names_editor.cpp", "formats/number_text.h", true},
           {"src/names/names_editor.cpp", "vector", true},
           {"src/names/names_editor.cpp", "equipment/list_editor.h", false},
           {"src/names/names_editor.cpp", "../equipment/list_editor.h", false},
           {"src/terrain/map_files.cpp", "scenario/scenario_screen.h", false},
           {"src/scenario/scenario_editor.cpp", "troops/troop_editor.h", false},
           {"src/troops/troop_editor.cpp", "scenario/objectives_zones.h", false},
           {"src/troops/troop_editor.cpp", "shell/scenario_editors.h", true},
           {"src/troops/troop_editor.cpp", "terrain/map_files.h", false},
           {"src/lists/list_editor.cpp", "equipment/equipment_file.h", false},
           {"src/shell/main_menu.cpp", "lists/entry_pager.h", false},
           {"src/shell/main_menu.cpp", "formats/scenario_layout.h", true},
           {"src/formats/scenario_layout.cpp", "shell/main_menu.h", false},
           {"src/platform/files/file_service.cpp", "platform/text/cp437.h", true},
           {"src/platform/files/file_service.cpp", "platform/screen/cp437.h", false},
           {"src/platform/files/listing_file.cpp", "platform/screen/screen_service.h", false},
           {"src/platform/files/printer.cpp", "platform/terminal_signals.h", true},
           {"src/platform/screen/screen_service.cpp", "platform/files/file_service.h", false},
           {"src/platform/screen/screen_service.cpp", "platform/text/cp437.h", true},
           {"src/platform/text/cp437.cpp", "platform/terminal_signals.h", false},
           {"src/platform/text/cp437.cpp", "cp437.h", true},
           {"src/platform/terminal_signals.cpp", "platform/screen/terminal.h", false},
           {"src/formats/map_set.cpp", "platform/screen/layout.h", false},
           {"src/commands/byte_text.cpp", "platform/text/cp437.h", true},
           {"src/commands/byte_text.cpp", "platform/files/file_service.h", true},
           {"src/commands/byte_text.cpp", "platform/screen/cp437.h", false},
           {"src/commands/command.cpp", "platform/screen/layout.h", false},
           {"src/shell/main_menu.cpp", "platform/screen/screen_service.h", true},
           {"src/platform/files/file_service.cpp", "formats/map_set.h", false},
           {"src/commands/check_command.cpp", "formats/map_set.h", true},
           {"src/commands/check_command.cpp", "shell/common_record.h", false},
           {"src/terrain/terrain_editor.cpp", "commands/command.h", false},
           {"src/app/run.cpp", "troops/troop_editor.h", true},
           {"src/app/run.cpp", "commands/command_dispatch.h", true},
           {"src/equipment/equipment_file.cpp", "app/run.h", false},
           {"src/main.cpp", "app/run.h", true},
           {"src/app/run.cpp", "../main.h", false},
           {"tests/session/names_editor_test.cpp", "equipment/equipment_file.h", true},
           {"bench/bench_terrain.cpp", "terrain/map_files.h", true},
           {"tools/demo_map.cpp", "demo_files.h", true},
           {"tools/demo_map.cpp", "terrain/map_files.h", false},
       }) {
    SCOPED_TRACE(std::string(c.file) + " includes " + c.header);
    const std::string text = std::string("#include \"") + c.header + "\"\n";
    EXPECT_EQ(include_faults(c.file, text).empty(), c.allowed);
  }
}

TEST(IncludeLayers, AFaultNamesTheFileTheLineAndTheRule) {
  const std::vector<std::string> faults = include_faults("src/names/names_editor.cpp",
                                                         "// The names editor.\n"
                                                         "#include \"names/names_editor.h\"\n"
                                                         "\n"
                                                         "  #  include <equipment/list_editor.h>\n"
                                                         "#include <string>\n");
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_EQ(faults[0],
            "src/names/names_editor.cpp:4: \"equipment/list_editor.h\" is in equipment/, which names may not "
            "include (names may include names, lists, shell, formats, platform/screen, platform/files, "
            "platform/text, "
            "platform)");
}

TEST(IncludeLayers, AFolderWithNoRowIsAFault) {
  struct Case {
    const char* file;
    const char* fault;
  };
  for (const Case& c : {
           Case{"src/widgets/button.cpp",
                "src/widgets/button.cpp: widgets/ is in no layer; give it a row in the layer table"},
           {"src/platform/widgets/button.cpp",
            "src/platform/widgets/button.cpp: platform/widgets/ is in no layer; give it a row in the layer "
            "table"},
       }) {
    SCOPED_TRACE(c.file);
    const std::vector<std::string> faults = include_faults(c.file, "#include <string>\n");
    ASSERT_EQ(faults.size(), 1U);
    EXPECT_EQ(faults[0], c.fault);
  }
}

TEST(IncludeLayers, TheSourcesKeepToTheirLayers) {
  const TreeCheck check = check_tree(source_root());
  // Without these lower bounds, a walk that found no files or read no includes would report no
  // faults and pass.
  EXPECT_GT(check.files, 100);
  EXPECT_GT(check.includes, 500);
  // Joined into one text so that a failure shows each broken rule at once.
  std::string faults;
  for (const std::string& fault : check.faults) {
    faults += fault + "\n";
  }
  EXPECT_TRUE(check.faults.empty()) << faults;
}

}  // namespace
}  // namespace kord::test
