// The commands' argument parser: options by table, values, operands and mistakes.
#include "commands/command_arguments.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kord::commands {
namespace {

// An option without a value_name is a flag. The table mixes options with a short name, a long name
// or both, so that each spelling is parsed and listed at least once.
constexpr std::array kOptions{
    OptionSpec{.key = "folder", .short_name = "-C", .value_name = "DIR", .help = "the folder"},
    OptionSpec{
        .key = "output", .short_name = "-o", .long_name = "--output", .value_name = "FILE", .help = "out"},
    OptionSpec{.key = "scale", .long_name = "--scale", .value_name = "N", .help = "pixels"},
    OptionSpec{.key = "json", .long_name = "--json", .help = "JSON"},
    OptionSpec{.key = "quiet", .short_name = "-q", .help = "quiet"},
};

struct Parsed {
  bool ok = false;
  ParsedArguments result;
  std::string error;
};

// The result is returned even when parsing fails, because help can be set beside an error.
Parsed parse(std::vector<std::string_view> args) {
  Parsed p;
  p.ok = parse_arguments(args, kOptions, p.result, p.error);
  return p;
}

TEST(CommandArguments, ReadsValuesFlagsAndOperandsInAnyOrder) {
  struct Case {
    std::vector<std::string_view> args;
    // Empty can stand for "not given" because the parser refuses an empty value.
    std::string folder, output, scale;  // empty: not given
    std::vector<std::string> flags;
    std::vector<std::string> operands;
  };
  // A value may be joined to a short name ("-Cgame") or follow "=", and just the first "=" splits:
  // "--output=a=b" gives "a=b". A single "-" is an operand. A flag given twice is listed once,
  // unlike an option with a value, which may not be repeated.
  const Case cases[] = {
      {{}, "", "", "", {}, {}},
      {{"005"}, "", "", "", {}, {"005"}},
      {{"-C", "game", "005", "--json"}, "game", "", "", {"json"}, {"005"}},
      {{"005", "-Cgame", "-oout.png"}, "game", "out.png", "", {}, {"005"}},
      {{"--output", "a.json", "--scale=4", "001", "002"}, "", "a.json", "4", {}, {"001", "002"}},
      {{"--output=a=b"}, "", "a=b", "", {}, {}},
      // A value is the next argument whatever it looks like: "-o -" is standard output.
      {{"-o", "-", "-C", "--json"}, "--json", "-", "", {}, {}},
      {{"-", "-q"}, "", "", "", {"quiet"}, {"-"}},
      {{"--json", "--json", "-q"}, "", "", "", {"json", "quiet"}, {}},
      // After "--" everything is an operand.
      {{"--", "-C", "--json", "-h"}, "", "", "", {}, {"-C", "--json", "-h"}},
      {{"--scale", "-3"}, "", "", "-3", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.result.value_or("folder", ""), c.folder);
    EXPECT_EQ(p.result.value_or("output", ""), c.output);
    EXPECT_EQ(p.result.value_or("scale", ""), c.scale);
    // This tells an option that is absent from one whose value merely equals the fallback.
    EXPECT_EQ(p.result.has_value("folder"), !c.folder.empty());
    EXPECT_EQ(p.result.flags, c.flags);
    EXPECT_EQ(p.result.operands, c.operands);
    EXPECT_FALSE(p.result.help);
  }
}

TEST(CommandArguments, HelpAnywhereBeforeTheEndOfOptionsEvenAfterAMistake) {
  for (const std::vector<std::string_view>& args : {std::vector<std::string_view>{"--help"},
                                                    {"-h"},
                                                    {"005", "--json", "-h"},
                                                    {"-C", "x", "--help", "y"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Parsed p = parse(args);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.result.help);
  }
  // After a mistake too, so that the help can show how it should have been typed.
  const Parsed p = parse({"--scal", "4", "--help"});
  // The parse still counts as failed; a caller that wants to show help must look at the help flag
  // before the error.
  EXPECT_FALSE(p.ok);
  EXPECT_TRUE(p.result.help);
  // After "--" the word is an operand like any other.
  EXPECT_FALSE(parse({"--", "--help"}).result.help);
}

TEST(CommandArguments, RefusesMistakesNamingTheOptionAsTyped) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  // Names must match exactly: no shortened "--out", no other case, no flags run together as in
  // "-qx". The message uses the spelling typed last, so "-o a --output b" blames '--output', and
  // it leaves out the "=" and what follows. Giving the same value twice is still a repeat.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"005", "-x"}, "unknown option '-x'"},
      {{"--out", "x"}, "unknown option '--out'"},
      {{"--JSON"}, "unknown option '--JSON'"},
      {{"-qx"}, "unknown option '-qx'"},
      {{"-C"}, "option '-C' needs a value (DIR)"},
      {{"005", "--scale"}, "option '--scale' needs a value (N)"},
      {{"-C", ""}, "option '-C' needs a value (DIR), not an empty one"},
      {{"--output="}, "option '--output' needs a value (FILE), not an empty one"},
      {{"--json=yes"}, "option '--json' takes no value"},
      {{"-o", "a", "--output", "b"}, "option '--output' is given twice"},
      {{"-Ca", "-C", "a"}, "option '-C' is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Parsed p = parse(c.args);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, c.error);
  }
}

TEST(CommandArguments, ListsTheOptionsInAColumnHelpFirst) {
  // The help texts line up two blanks after the widest entry: "-o, --output FILE" has 17
  // characters, so "-h, --help" with its 10 gets 9 blanks. The help entry is not in kOptions;
  // format_options adds it.
  EXPECT_EQ(format_options(kOptions),
            "  -h, --help         show this help\n"
            "  -C DIR             the folder\n"
            "  -o, --output FILE  out\n"
            "  --scale N          pixels\n"
            "  --json             JSON\n"
            "  -q                 quiet\n");
}

}  // namespace
}  // namespace kord::commands
