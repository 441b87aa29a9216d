// The commands from the command line: help, usage mistakes and their statuses, the
// -C folder, and each command's own arguments.
#include "commands/command_dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "commands/check_command.h"
#include "commands/document_export.h"
#include "commands/document_import.h"
#include "commands/render_command.h"
#include "support/captured_io.h"
#include "support/session.h"

namespace kord::commands {
namespace {

using test::CapturedIo;

int run(const std::vector<std::string_view>& args, CapturedIo& captured) {
  return run_command(args, captured.io());
}

TEST(CommandDispatch, KnowsTheFiveCommandsAndNoOtherWord) {
  for (const char* word : {"check", "render", "export", "import", "show"}) {
    EXPECT_TRUE(is_command(word)) << word;
    EXPECT_NE(commands_overview().find(std::string("  ") + word + " "), std::string::npos) << word;
  }
  for (const char* word : {"", "Check", "CHECK", "--check", "help", "exports", "chec"}) {
    EXPECT_FALSE(is_command(word)) << word;
  }
  const std::string overview = commands_overview();
  EXPECT_EQ(std::count(overview.begin(), overview.end(), '\n'), 5);
}

TEST(CommandDispatch, EachCommandsHelpShowsItsSynopsisAndOptions) {
  struct Case {
    std::vector<std::string_view> args;
    const char* usage;
    std::vector<const char*> options;
  };
  const Case cases[] = {
      {{"check", "--help"},
       "Usage: kordedit check [-C DIR] [--json] [--strict] [MAP ...]\n\n",
       {"  -C DIR ", "  --json ", "  --strict "}},
      {{"render", "005", "-h"},
       "Usage: kordedit render MAP [-C DIR] [-o FILE.png] [--scale N]\n"
       "                       [--layer L] [--legend]\n\n",
       {"  -C DIR ", "  -o FILE.png ", "  --scale N ", "  --layer L ", "  --legend "}},
      {{"export", "--bogus", "--help"},
       "Usage: kordedit export MAP [-C DIR] [-o FILE|-]\n"
       "       kordedit export --lists [-C DIR] [-o FILE|-]\n\n",
       {"  -C DIR ", "  -o FILE ", "  --lists "}},
      {{"import", "-h"},
       "Usage: kordedit import FILE|- [-C DIR] [--dry-run] [--no-backup]\n\n",
       {"  -C DIR ", "  --dry-run ", "  --no-backup "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.usage);
    CapturedIo captured;
    EXPECT_EQ(run(c.args, captured), 0);
    EXPECT_EQ(captured.err(), "");
    const std::string out = captured.out();
    EXPECT_EQ(out.substr(0, std::string(c.usage).size()), c.usage);
    EXPECT_NE(out.find("\nOptions:\n  -h, --help "), std::string::npos) << out;
    for (const char* option : c.options) {
      EXPECT_NE(out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(out, command_help(c.args[0]));
  }
}

TEST(CommandDispatch, EveryHelpLineFitsEightyColumns) {
  for (const char* name : {"check", "render", "export", "import"}) {
    // The overview is measured along with each command's help, as it is printed to the same
    // terminal.
    std::string text = command_help(name) + commands_overview();
    ASSERT_FALSE(text.empty());
    std::size_t start = 0;
    // The step moves start just past the newline and searches from there, so end - start is the
    // length of a line without its newline. A line is measured once a newline closes it.
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start = end + 1)) {
      EXPECT_LE(end - start, 80u) << name << ": " << text.substr(start, end - start);
    }
  }
}

TEST(CommandDispatch, ImportHelpInFull) {
  EXPECT_EQ(command_help("import"),
            "Usage: kordedit import FILE|- [-C DIR] [--dry-run] [--no-backup]\n"
            "\n"
            "Writes the game files that FILE, a document written by export, describes\n"
            "('-': the document on standard input). The whole document is checked\n"
            "first; then every file is written beside its name and synced, each file\n"
            "replaced is copied to NAME~ (not with --no-backup), and only then are they\n"
            "renamed into place, one after another. A failure before the first rename\n"
            "changes no game file. A file whose bytes would stay the same is left as it\n"
            "is. A relative FILE is taken from the folder the command starts in, not\n"
            "from DIR.\n"
            "Exit status: 0 when the files are written (or, with --dry-run, would be);\n"
            "1 when the document or a game file is refused or a write fails; 2 for a\n"
            "mistake in the command line or a folder that cannot be used; 128 + N when\n"
            "signal N ends it (its temporary files removed, no game file changed\n"
            "unless the renames had begun).\n"
            "\n"
            "Options:\n"
            "  -h, --help   show this help\n"
            "  -C DIR       the folder of the game files (default: the current folder)\n"
            "  --dry-run    check, and say what each file would get; write nothing\n"
            "  --no-backup  make no NAME~ copy of a file replaced\n"
            "\n"
            "See kordedit(1).\n");
  EXPECT_EQ(command_help("frobnicate"), "");
}

TEST(CommandDispatch, UsageMistakesAreOneLineWithStatusTwo) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;  // after "kordedit: "
  };
  const Case cases[] = {
      {{"check", "--frobnicate"}, "check: unknown option '--frobnicate' (try 'kordedit check --help')"},
      {{"check", "5"},
       "check: '5' is not a map number: three digits, as on the menu (map 5 is 005) (try 'kordedit check "
       "--help')"},
      {{"check", "005", "0005"},
       "check: '0005' is not a map number: three digits, as on the menu (map 5 is 005) (try 'kordedit check "
       "--help')"},
      {{"check", "00a"},
       "check: '00a' is not a map number: three digits, as on the menu (map 5 is 005) (try 'kordedit check "
       "--help')"},
      {{"check", "--json=1"}, "check: option '--json' takes no value (try 'kordedit check --help')"},
      {{"render"}, "render: which map? Give its number (map 5 is 005) (try 'kordedit render --help')"},
      {{"render", "005", "006"}, "render: one map at a time, not 2 (try 'kordedit render --help')"},
      {{"render", " 05"},
       "render: ' 05' is not a map number: three digits, as on the menu (map 5 is 005) (try 'kordedit render "
       "--help')"},
      {{"render", "005", "--scale", "0"},
       "render: --scale takes a whole number from 1 to 32, not '0' (try 'kordedit render --help')"},
      {{"render", "005", "--scale=33"},
       "render: --scale takes a whole number from 1 to 32, not '33' (try 'kordedit render --help')"},
      {{"render", "005", "--scale", "8px"},
       "render: --scale takes a whole number from 1 to 32, not '8px' (try 'kordedit render --help')"},
      {{"render", "005", "--scale", "-1"},
       "render: --scale takes a whole number from 1 to 32, not '-1' (try 'kordedit render --help')"},
      {{"render", "005", "--layer", "terrain"},
       "render: --layer takes owner, city, road, names, moves or icons, not 'terrain' (try 'kordedit render "
       "--help')"},
      {{"render", "005", "-o", "-"},
       "render: the picture goes to a file: give -o a file name, not '-' (try 'kordedit render --help')"},
      {{"render", "005", "-C"}, "render: option '-C' needs a value (DIR) (try 'kordedit render --help')"},
      {{"export"},
       "export: which map? Give its number (map 5 is 005), or --lists (try 'kordedit export --help')"},
      {{"export", "005", "--lists"},
       "export: --lists writes the lists, not a map: give a MAP or --lists, not both (try 'kordedit export "
       "--help')"},
      {{"export", "005", "-o", "a", "-o", "b"},
       "export: option '-o' is given twice (try 'kordedit export --help')"},
      {{"export", "--scale", "2", "005"}, "export: unknown option '--scale' (try 'kordedit export --help')"},
      {{"import"},
       "import: which document? Give the file that export wrote, or '-' (try 'kordedit import --help')"},
      {{"import", "a.json", "b.json"},
       "import: one document at a time, not 2 (try 'kordedit import --help')"},
      {{"import", "-o", "x", "a.json"}, "import: unknown option '-o' (try 'kordedit import --help')"},
      {{"frobnicate"}, "no such command (try 'kordedit --help')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    CapturedIo captured;
    EXPECT_EQ(run(c.args, captured), 2);
    EXPECT_EQ(captured.err(), "kordedit: " + std::string(c.error) + "\n");
    EXPECT_EQ(captured.out(), "");
  }
}

TEST(CommandDispatch, GoesToTheFolderOfDashCBeforeTheCommandRuns) {
  test::TempDir start;
  std::filesystem::create_directory("game");
  // This has to be worked out before the run, while the relative name still leads to the folder.
  // The canonical form is needed because current_path gives a path with links resolved, and the
  // temporary folder may be reached through a link.
  const std::filesystem::path game = std::filesystem::canonical("game");
  CapturedIo captured;
  const int status = run({"check", "-C", "game"}, captured);
  // The folder is empty, so the status of the check itself is not the point; what counts is that
  // the arguments were accepted.
  EXPECT_NE(status, 2) << captured.err();
  // The hint to try the help ends the messages about usage, so its absence confirms that this was
  // not one.
  EXPECT_EQ(captured.err().find("try 'kordedit"), std::string::npos) << captured.err();
  // The command changes the folder of the whole process, which can still be seen after it returns.
  EXPECT_EQ(std::filesystem::current_path(), game);
}

TEST(CommandDispatch, AFolderThatCannotBeEnteredIsStatusTwo) {
  test::TempDir start;
  const std::filesystem::path here = std::filesystem::current_path();
  {
    std::FILE* file = std::fopen("plain", "w");
    std::fclose(file);
  }
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  const Case cases[] = {
      {{"check", "-C", "missing"}, "check: cannot change to the folder 'missing': No such file or directory"},
      {{"render", "001", "-Cplain"}, "render: cannot change to the folder 'plain': Not a directory"},
      {{"import", "a.json", "-C", "missing/x"},
       "import: cannot change to the folder 'missing/x': No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    CapturedIo captured;
    EXPECT_EQ(run(c.args, captured), 2);
    EXPECT_EQ(captured.err(), "kordedit: " + std::string(c.error) + "\n");
    EXPECT_EQ(std::filesystem::current_path(), here);
  }
}

TEST(CommandDispatch, AFailedWriteOfStandardOutputIsReported) {
  // On Linux this device opens normally and refuses the data written to it as if the disk were
  // full.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  CapturedIo captured;
  const std::vector<std::string_view> args{"check", "--help"};
  // Standard error stays captured so that the message can be read. Output is buffered, so the
  // failure may show up no earlier than a flush; the command has to flush and look at the result
  // before it returns, as the file is closed after that.
  EXPECT_EQ(run_command(args, {.out = full, .err = captured.io().err}), 1);
  std::fclose(full);
  EXPECT_EQ(captured.err(), "kordedit: cannot write to standard output: No space left on device\n");
}

// Each command's own arguments, read in the start folder.
ParsedArguments parsed_for(const CommandInfo& info, std::vector<std::string_view> args) {
  // Parses with the command's own option table and stops there: -C is recorded but no folder is
  // changed. The check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  ParsedArguments parsed;
  std::string error;
  EXPECT_TRUE(parse_arguments(args, info.options, parsed, error)) << error;
  return parsed;
}

TEST(CommandArgumentsOfCheck, MapsAndFlags) {
  CheckArguments args;
  std::string error;
  ASSERT_TRUE(parse_check_arguments(parsed_for(kCheckCommand, {}), args, error)) << error;
  EXPECT_TRUE(args.maps.empty());
  EXPECT_FALSE(args.json);
  EXPECT_FALSE(args.strict);
  // Cleared so that nothing from the first parse can pass for a result of the second.
  args = {};
  ASSERT_TRUE(parse_check_arguments(
      parsed_for(kCheckCommand, {"005", "--strict", "123", "-C", "d", "--json"}), args, error));
  // The maps keep the order they were typed in, with options allowed between them, and stay text
  // so that their leading zeros are not lost.
  EXPECT_EQ(args.maps, (std::vector<std::string>{"005", "123"}));
  EXPECT_TRUE(args.json);
  EXPECT_TRUE(args.strict);
}

TEST(CommandArgumentsOfRender, DefaultsAndEveryOption) {
  test::TempDir start;
  // Relative outputs are expected as full paths from this folder. They are fixed while parsing, so
  // they keep their meaning when -C moves the process elsewhere.
  const std::filesystem::path here = std::filesystem::current_path();
  RenderArguments args;
  std::string error;
  ASSERT_TRUE(parse_render_arguments(parsed_for(kRenderCommand, {"105"}), args, error)) << error;
  EXPECT_EQ(args.map, "105");
  // Map 105 shares its files with 005, and the default picture is named after that file number,
  // MAP05, not after the number typed.
  EXPECT_EQ(args.output, here / "MAP05.png");
  EXPECT_EQ(args.scale, 8);
  // No layer is a state of its own, separate from each of the six names.
  EXPECT_FALSE(args.layer.has_value());
  EXPECT_FALSE(args.legend);

  args = {};
  ASSERT_TRUE(parse_render_arguments(
      parsed_for(kRenderCommand, {"-o", "pics/m.png", "--scale", "32", "--layer=moves", "--legend", "007"}),
      args, error))
      << error;
  EXPECT_EQ(args.map, "007");
  EXPECT_EQ(args.output, here / "pics/m.png");
  // 32 is the highest scale allowed; the last parse below takes the lowest, 1.
  EXPECT_EQ(args.scale, 32);
  EXPECT_EQ(args.layer, formats::MapLayer::moves);
  EXPECT_TRUE(args.legend);

  args = {};
  ASSERT_TRUE(
      parse_render_arguments(parsed_for(kRenderCommand, {"000", "-o/tmp/x.png", "--scale=1"}), args, error));
  // An absolute path is kept as it is, even when joined to its option.
  EXPECT_EQ(args.output, "/tmp/x.png");
  EXPECT_EQ(args.scale, 1);
}

TEST(CommandArgumentsOfRender, EveryLayerByName) {
  struct Case {
    const char* name;
    formats::MapLayer layer;
  };
  for (const Case& c : {Case{"owner", formats::MapLayer::owner},
                        {"city", formats::MapLayer::city},
                        {"road", formats::MapLayer::road},
                        {"names", formats::MapLayer::names},
                        {"moves", formats::MapLayer::moves},
                        {"icons", formats::MapLayer::icons}}) {
    SCOPED_TRACE(c.name);
    RenderArguments args;
    std::string error;
    ASSERT_TRUE(parse_render_arguments(parsed_for(kRenderCommand, {"001", "--layer", c.name}), args, error));
    EXPECT_EQ(args.layer, c.layer);
    // The same name comes back from the layer, so what --layer accepts and what layer_name gives
    // cannot drift apart.
    EXPECT_EQ(formats::layer_name(c.layer), c.name);
  }
  // Other case, the singular, an empty name and an unknown word give no layer and do not fall back
  // to a default.
  for (const char* name : {"Owner", "icon", "", "terrain"}) {
    EXPECT_FALSE(render_layer_of(name).has_value()) << name;
  }
}

TEST(CommandArgumentsOfExport, AMapOrTheListsToAFileOrStandardOutput) {
  test::TempDir start;
  const std::filesystem::path here = std::filesystem::current_path();
  struct Case {
    std::vector<std::string_view> args;
    // Empty when the lists are asked for: one run writes a map or the lists, not both.
    const char* map;
    bool lists;
    std::filesystem::path output;
  };
  // "-" stays as it is and is not joined to the start folder, since it means standard output. The
  // default name keeps all three digits, map012.json, unlike the picture of render. In the last
  // case -C has no effect on the absolute path.
  const Case cases[] = {
      {{"012"}, "012", false, here / "map012.json"},
      {{"--lists"}, "", true, here / "lists.json"},
      {{"012", "-o", "-"}, "012", false, "-"},
      {{"--lists", "-o-"}, "", true, "-"},
      {{"-o", "pack/a.json", "999"}, "999", false, here / "pack/a.json"},
      {{"--lists", "-C", "game", "-o", "/srv/l.json"}, "", true, "/srv/l.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ExportArguments args;
    std::string error;
    ASSERT_TRUE(parse_export_arguments(parsed_for(kExportCommand, c.args), args, error)) << error;
    EXPECT_EQ(args.map, c.map);
    EXPECT_EQ(args.lists, c.lists);
    EXPECT_EQ(args.output, c.output);
  }
}

TEST(CommandArgumentsOfImport, TheDocumentFromTheStartFolder) {
  test::TempDir start;
  const std::filesystem::path here = std::filesystem::current_path();
  ImportArguments args;
  std::string error;
  ASSERT_TRUE(
      parse_import_arguments(parsed_for(kImportCommand, {"-C", "game", "pack/map005.json"}), args, error));
  EXPECT_EQ(args.file, here / "pack/map005.json");
  args = {};
  EXPECT_TRUE(args.backup);
  EXPECT_FALSE(args.dry_run);
  args = {};
  ASSERT_TRUE(parse_import_arguments(parsed_for(kImportCommand, {"--no-backup", "--dry-run", "--", "-"}),
                                     args, error));
  EXPECT_EQ(args.file, "-");  // standard input
  EXPECT_FALSE(args.backup);
  EXPECT_TRUE(args.dry_run);
  args = {};
  ASSERT_TRUE(parse_import_arguments(parsed_for(kImportCommand, {"./-"}), args, error));
  EXPECT_EQ(args.file, here / "./-");
}

}  // namespace
}  // namespace kord::commands
