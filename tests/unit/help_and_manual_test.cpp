// kordedit --help, each command's --help and the manual page name messages and exit
// statuses: every message must be one the program writes, and the statuses each of
// them lists must be those the program and the commands end with, no more and no
// fewer. The texts are read as the tree holds them: the help texts from the program,
// the manual page from docs/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_dispatch.h"
#include "platform/files/listing_file.h"
#include "support/bytes.h"
#include "support/captured_io.h"
#include "support/child_process.h"
#include "support/document_fixtures.h"
#include "support/project_docs.h"
#include "support/session.h"

namespace kord {
namespace {

namespace fs = std::filesystem;

// ---- The manual page as text -------------------------------------------------------

// The lines of section `name` (after ".SH name", up to the next ".SH").
std::vector<std::string> manual_section(const std::string& manual, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(manual);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH ", 0) == 0) {
      std::string title = line.substr(4);
      if (!title.empty() && title.front() == '"') {
        title = title.substr(1, title.size() - 2);
      }
      inside = title == name;
      continue;
    }
    if (inside) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The characters that the manual writes as escapes, as a reader sees them.
std::string unescape(std::string text) {
  static const std::pair<const char*, const char*> kEscapes[] = {
      {"\\-", "-"}, {"\\(ti", "~"}, {"\\(lq", "\""}, {"\\(rq", "\""}, {"\\(+-", "+-"}, {"\\&", ""},
      {"\\fB", ""}, {"\\fR", ""},   {"\\fI", ""},    {"\\(em", "-"},  {"\\e", "\\"},
  };
  for (const auto& [from, to] : kEscapes) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + std::strlen(to))) {
      text.replace(at, std::strlen(from), to);
    }
  }
  return text;
}

// The arguments of a macro line: quoted or blank-separated.
std::vector<std::string> macro_arguments(const std::string& rest) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] == ' ') {
      ++i;
      continue;
    }
    std::string arg;
    if (rest[i] == '"') {
      const std::size_t end = rest.find('"', i + 1);
      arg = rest.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? rest.size() : end + 1;
    } else {
      const std::size_t end = rest.find(' ', i);
      arg = rest.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? rest.size() : end;
    }
    out.push_back(unescape(arg));
  }
  return out;
}

struct ManualLine {
  std::string text;  // as a reader sees it
  std::vector<std::string> bold;
  bool paragraph = false;  // .TP, .PP, .RS and the like: no text of their own
};

// One line of the manual: the font macros (.B, .BR, .RB, .BI, ...) alternate their
// fonts from argument to argument and join them without a blank.
ManualLine read_manual_line(const std::string& line) {
  ManualLine out;
  if (line.rfind(".\\\"", 0) == 0) {
    out.paragraph = true;
    return out;
  }
  if (line.empty() || line[0] != '.') {
    out.text = unescape(line);
    return out;
  }
  const std::size_t blank = line.find(' ');
  const std::string macro = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
  const std::vector<std::string> args =
      blank == std::string::npos ? std::vector<std::string>{} : macro_arguments(line.substr(blank + 1));
  static const std::map<std::string, int> kFonts = {{"B", -1}, {"BR", 0}, {"BI", 0},  {"RB", 1},
                                                    {"IB", 1}, {"I", -2}, {"IR", -2}, {"RI", -2}};
  const auto font = kFonts.find(macro);
  if (font == kFonts.end()) {
    out.paragraph = true;
    return out;
  }
  std::string joined_bold;
  for (std::size_t k = 0; k < args.size(); ++k) {
    out.text += args[k];
    if (font->second == -1) {
      joined_bold += (k == 0 ? "" : " ") + args[k];
    } else if (font->second >= 0 && static_cast<int>(k % 2) == font->second) {
      out.bold.push_back(args[k]);
    }
  }
  if (font->second == -1) {
    out.text = joined_bold;
    out.bold.push_back(joined_bold);
  }
  return out;
}

// The text of some lines of the manual, its lines joined by blanks.
std::string manual_text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    const ManualLine read = read_manual_line(line);
    if (!read.paragraph) {
      text += read.text + " ";
    }
  }
  return text;
}

// The tags of the .TP items of some lines of the manual: the line after each .TP or
// .TQ ("0", "128+n").
std::vector<std::string> item_tags(const std::vector<std::string>& lines) {
  std::vector<std::string> tags;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind(".TP", 0) == 0 || lines[i].rfind(".TQ", 0) == 0) {
      std::string tag = read_manual_line(lines[i + 1]).text;
      tag.erase(std::remove(tag.begin(), tag.end(), ' '), tag.end());
      tags.push_back(tag);
    }
  }
  return tags;
}

// ---- Messages ----------------------------------------------------------------------

// A message as the program writes it: two upper-case words or more ("FILE IS READ
// ONLY", "TERMINAL TOO SMALL: NEED 80 X 25, NOW"), with numbers and lower-case
// placeholders or file names among them ("NAME nn ADDED", "NO BACKUP OF MAP05.SET
// BEFORE IT"). The parts between those, and those that a ";" or a ":" ends, must each
// be in the program.
std::vector<std::string> message_parts(const std::string& text) {
  static const std::regex kWord("[A-Z]{2,}[:;,.]?");
  static const std::regex kToken("[A-Z0-9#:;,.~()-]+|[a-z]{1,2}");
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) {
    tokens.push_back(t);
  }
  int words = 0;
  for (const std::string& t : tokens) {
    if (!std::regex_match(t, kToken)) {
      return {};  // prose, a command, a file name with lower case in it
    }
    words += std::regex_match(t, kWord) ? 1 : 0;
  }
  if (words < 2 || tokens.empty() || !std::regex_match(tokens.front(), kWord)) {
    return {};
  }
  std::vector<std::string> parts;
  std::string part;
  const auto finish = [&] {
    while (!part.empty() && std::strchr(" ,;:.", part.back()) != nullptr) {
      part.pop_back();
    }
    if (std::regex_search(part, std::regex("[A-Z]{2,}"))) {
      parts.push_back(part);
    }
    part.clear();
  };
  for (const std::string& t : tokens) {
    // A number, a cell (12,7), a placeholder or a file name: what the program puts in.
    if (std::regex_match(t, std::regex("[0-9][0-9,]*[;:]?|[a-z]{1,2}|[A-Z0-9]+\\.[A-Z0-9]+~?[,;:]?"))) {
      finish();
      continue;
    }
    part += (part.empty() ? "" : " ") + t;
    // "LAST SAVE WAS INTERRUPTED; ...", "UNDONE: CELL ...": a message and what follows
    // it are texts of their own.
    if (t.back() == ';' || t.back() == ':') {
      finish();
    }
  }
  finish();
  return parts;
}

// Every string literal of the program's sources, but those of the help texts
// themselves (src/main.cpp and the commands' descriptions), joined by new lines.
std::string program_literals() {
  std::string all;
  const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  for (const auto& entry : fs::recursive_directory_iterator(test::source_root() / "src")) {
    const std::string name = entry.path().filename().string();
    const bool help = name == "main.cpp" || (name.size() > 11 && name.ends_with("_command.h"));
    if (help || !(name.ends_with(".cpp") || name.ends_with(".h"))) {
      continue;
    }
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (auto it = std::sregex_iterator(source.begin(), source.end(), literal); it != std::sregex_iterator();
         ++it) {
      all += (*it)[1].str() + "\n";
    }
  }
  return all;
}

// Every run of upper-case words of a help text, as message_parts reads them: words
// with lower case in them ("MAPnn.SET") end a run.
std::vector<std::string> help_messages(const std::string& help) {
  std::vector<std::string> out;
  const std::regex upper("[A-Z0-9#:;,.~()-]+");
  std::istringstream in(help);
  std::string run;
  for (std::string word; in >> word;) {
    if (std::regex_match(word, upper)) {
      run += (run.empty() ? "" : " ") + word;
      continue;
    }
    if (!run.empty()) {
      out.push_back(run);
    }
    run.clear();
  }
  if (!run.empty()) {
    out.push_back(run);
  }
  return out;
}

std::vector<std::string> command_names() {
  std::vector<std::string> names;
  std::istringstream in(commands::commands_overview());
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, std::regex("^  ([a-z]+) "))) {
      names.push_back(m[1].str());
    }
  }
  return names;
}

std::string main_help() { return test::run_child({test::program_path(), "--help"}).output; }

TEST(HelpAndManual, EveryMessageTheyNameIsOneTheProgramWrites) {
  const std::string manual = test::read_doc("docs/kordedit.1");
  ASSERT_FALSE(manual.empty());
  const std::string literals = program_literals();
  std::vector<std::pair<std::string, std::string>> named;  // where, message
  std::istringstream in(manual);
  for (std::string line; std::getline(in, line);) {
    for (const std::string& bold : read_manual_line(line).bold) {
      named.emplace_back("the manual page", bold);
    }
  }
  std::vector<std::pair<std::string, std::string>> helps = {{"kordedit --help", main_help()}};
  for (const std::string& name : command_names()) {
    helps.emplace_back("kordedit " + name + " --help", commands::command_help(name));
  }
  for (const auto& [where, help] : helps) {
    for (const std::string& run : help_messages(help)) {
      named.emplace_back(where, run);
    }
  }
  int parts = 0;
  for (const auto& [where, message] : named) {
    for (const std::string& part : message_parts(message)) {
      SCOPED_TRACE(where + ": " + message);
      EXPECT_NE(literals.find(part), std::string::npos) << "the program never writes \"" << part << "\"";
      ++parts;
    }
  }
  EXPECT_GT(parts, 20) << "the manual page names the messages a user meets";
}

// ---- Exit statuses ---------------------------------------------------------------

// The numbers that the sentences about the exit status give, in `text`: from each
// "exit status" to the end of its sentence (or, in a help text, of its paragraph).
std::set<int> listed_statuses(const std::string& text, bool to_paragraph_end) {
  std::set<int> out;
  const std::regex start("exit status", std::regex::icase);
  const std::regex number(R"((^|[^\w.+-])(\d+)(?!\w|\.\d))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), start); it != std::sregex_iterator(); ++it) {
    const std::size_t from = static_cast<std::size_t>(it->position());
    std::size_t end = text.find(to_paragraph_end ? "\n\n" : ". ", from);
    if (!to_paragraph_end) {
      end = std::min(end, text.find(".\n", from));
    }
    const std::string sentence = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    for (auto n = std::sregex_iterator(sentence.begin(), sentence.end(), number); n != std::sregex_iterator();
         ++n) {
      out.insert(std::stoi((*n)[2].str()));
    }
  }
  return out;
}

// One command line of a command, and what it does before it runs.
struct CommandCase {
  const char* what;
  std::vector<std::string_view> args;
  std::function<void()> arrange = [] {};
};

// The folder of every case: the files of map 005 and the two lists.
void write_game_folder() {
  test::write_bytes("MAP05.SET", test::small_map_set());
  test::write_bytes("MAP05.STM", test::small_movement());
  test::write_bytes("GAME005.SCN", test::small_scenario());
  test::write_bytes("KORDEQUP.EQP", test::small_equipment());
  test::write_bytes("MAPNAMES.STR", test::small_names());
}

int run_command_line(std::vector<std::string_view> args) {
  test::CapturedIo captured;
  return commands::run_command(args, captured.io());
}

// Command lines that give every status a command can end with: a sound run, a refused
// file or document, a folder that is not there, a mistake in the command line.
const std::map<std::string, std::vector<CommandCase>>& command_cases() {
  static const std::map<std::string, std::vector<CommandCase>> cases = {
      {"check",
       {{"a sound folder", {"check"}},
        {"warnings with --strict", {"check", "--strict"}},
        {"a refused file", {"check"}, [] { test::write_bytes("MAP05.SET", test::Bytes(10, 0)); }},
        {"a folder that is not there", {"check", "-C", "nowhere"}},
        {"an unknown option", {"check", "--bogus"}},
        {"a map number of one digit", {"check", "5"}}}},
      {"render",
       {{"a picture", {"render", "005", "-o", "map.png"}},
        {"a map without files", {"render", "007", "-o", "map.png"}},
        {"a refused map", {"render", "005", "-o", "map.png"}, [] { test::write_bytes("MAP05.SET", {}); }},
        {"a folder that is not there", {"render", "005", "-C", "nowhere"}},
        {"no map", {"render"}},
        {"a picture over a game file", {"render", "005", "-o", "MAP05.SET"}},
        {"a scale of 0", {"render", "005", "--scale", "0"}}}},
      {"export",
       {{"a map", {"export", "005", "-o", "map.json"}},
        {"the lists", {"export", "--lists", "-o", "lists.json"}},
        {"a map without files", {"export", "007", "-o", "map.json"}},
        {"a document over a game file", {"export", "--lists", "-o", "map05.set"}},
        {"a folder that is not there", {"export", "005", "-C", "nowhere"}},
        {"an unknown option", {"export", "005", "--bogus"}}}},
      {"import",
       {{"a document of export",
         {"import", "map.json"},
         [] {
           ASSERT_EQ(run_command_line({"export", "005", "-o", "map.json"}), 0);
         }},
        {"a document that is not there", {"import", "none.json"}},
        {"a document that is no JSON",
         {"import", "bad.json"},
         [] { test::write_bytes("bad.json", test::Bytes{'{'}); }},
        {"a read-only game file",
         {"import", "map.json"},
         [] {
           ASSERT_EQ(run_command_line({"export", "005", "-o", "map.json"}), 0);
           fs::permissions("GAME005.SCN", static_cast<fs::perms>(0444));
         }},
        {"a folder that is not there", {"import", "map.json", "-C", "nowhere"}},
        {"no document", {"import"}}}},
      {"show",
       {{"a map set file", {"show", "MAP05.SET"}},
        {"a file that is not there", {"show", "MAP07.SET"}},
        {"a name of no kind", {"show", "readme.txt"}},
        {"an unknown kind", {"show", "MAP05.SET", "--as", "bogus"}},
        {"no file", {"show"}}}},
  };
  return cases;
}

// What the manual page says of one command: the sentences of its item under COMMANDS
// and those before the first item, which hold for every command.
std::string manual_of_command(const std::string& manual, const std::string& name) {
  const std::vector<std::string> lines = manual_section(manual, "COMMANDS");
  std::vector<std::string> common;
  std::vector<std::string> own;
  std::string current;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == ".TP" && i + 1 < lines.size() && lines[i + 1].rfind(".B ", 0) == 0) {
      current = lines[i + 1].substr(3);
    }
    if (current.empty()) {
      common.push_back(lines[i]);
    } else if (current == name) {
      own.push_back(lines[i]);
    }
  }
  return manual_text(common) + "\n" + manual_text(own);
}

// Every command runs under the one signal handling that main sets up before it; import
// reading its document from a standard input that stays open is a command that a
// signal meets while it runs.
bool signals_end_commands_with_128_and_their_number() {
  bool all = true;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const test::ChildRun run = test::run_child_waiting({test::program_path(), "import", "-"}, {},
                                                       [signal](int pid) { ::kill(pid, signal); });
    EXPECT_EQ(run.status, 128 + signal) << run.output;
    all = all && run.status == 128 + signal;
  }
  return all;
}

TEST(HelpAndManual, EachCommandListsTheExitStatusesItEndsWith) {
  const std::string manual = test::read_doc("docs/kordedit.1");
  ASSERT_FALSE(manual.empty());
  // "128 + N when signal N ends it": the 128 of it.
  const bool signals_end_commands = signals_end_commands_with_128_and_their_number();
  const std::vector<std::string> names = command_names();
  ASSERT_EQ(names.size(), command_cases().size()) << "a command without cases here";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_EQ(command_cases().count(name), 1u) << "no cases for this command";
    std::set<int> given;
    for (const CommandCase& c : command_cases().at(name)) {
      SCOPED_TRACE(c.what);
      test::TempDir dir;
      write_game_folder();
      c.arrange();
      given.insert(run_command_line(c.args));
    }
    if (signals_end_commands) {
      given.insert(128);
    }
    EXPECT_EQ(listed_statuses(commands::command_help(name), true), given) << "kordedit " << name << " --help";
    EXPECT_EQ(listed_statuses(manual_of_command(manual, name), false), given) << "the manual page";
  }
}

// The editor: the statuses the manual page's EXIT STATUS lists, each with a run that
// ends with it, and the signals it names with the status each gives.
TEST(HelpAndManual, TheEditorListsTheExitStatusesItEndsWith) {
  const std::string manual = test::read_doc("docs/kordedit.1");
  const std::vector<std::string> section = manual_section(manual, "EXIT STATUS");
  ASSERT_FALSE(section.empty());
  const std::vector<std::string> tags = item_tags(section);
  const std::set<std::string> listed(tags.begin(), tags.end());
  const std::string program = test::program_path();
  const std::vector<std::string> terminal = {"TERM=xterm", "LC_ALL=C.UTF-8", "NO_COLOR="};
  const std::string menu = "Enter map number";
  test::TempDir dir;

  std::set<std::string> given;
  const auto give = [&](const char* what, const test::ChildRun& run) {
    SCOPED_TRACE(what);
    EXPECT_GE(run.status, 0) << run.output;
    given.insert(run.status > 128 ? "128+n" : std::to_string(run.status));
    return run.status;
  };
  give("Esc on the menu",
       test::run_on_terminal({program}, terminal, menu, [](int, const auto& type) { type("\x1b"); }));
  give("no terminal", test::run_child({program}));
  give("an unknown terminal type",
       test::run_on_terminal({program}, {"TERM=no-such-terminal"}, "kordedit:", [](int, const auto&) {}));
  give("an unknown argument", test::run_child({program, "--bogus"}));

  // "SIGTERM (143)": each signal named with its status ends a run on the menu so.
  const std::string text = manual_text(section);
  const std::regex named(R"(SIG([A-Z0-9]+) \((\d+)\))");
  int signals = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1].str();
    const int status = std::stoi((*it)[2].str());
    SCOPED_TRACE("SIG" + name);
    int number = 0;
    for (int n = 1; n < NSIG; ++n) {
      if (const char* abbrev = ::sigabbrev_np(n); abbrev != nullptr && name == abbrev) {
        number = n;
      }
    }
    ASSERT_NE(number, 0) << "no such signal";
    const int ended =
        give("a signal", test::run_on_terminal({program}, terminal, menu,
                                               [number](int pid, const auto&) { ::kill(pid, number); }));
    EXPECT_EQ(ended, status);
    ++signals;
  }
  EXPECT_GE(signals, 4) << "the manual page names the signals that end a run";
  EXPECT_EQ(listed, given) << "the manual page's EXIT STATUS";

  // kordedit --help, where it gives the editor's statuses, gives the same.
  const std::string help = main_help();
  if (std::regex_search(help, std::regex("exit status", std::regex::icase))) {
    std::set<std::string> in_help;
    for (const int n : listed_statuses(help, true)) {
      in_help.insert(n > 128 || n == 128 ? "128+n" : std::to_string(n));
    }
    EXPECT_EQ(in_help, given) << "kordedit --help";
  }
}

// The statuses that a listing's FILE STATUS IS: shows, as the manual page lists them
// under LISTINGS: each one that a failed open can give, and no other.
TEST(HelpAndManual, TheListingStatusesAreTheOnesAListingGives) {
  const std::vector<std::string> section = manual_section(test::read_doc("docs/kordedit.1"), "LISTINGS");
  const std::vector<std::string> tags = item_tags(section);
  const std::set<std::string> listed(tags.begin(), tags.end());
  std::set<std::string> given;
  for (int error = 1; error < 200; ++error) {
    given.insert(listing_status_of(error));
  }
  EXPECT_EQ(listed, given);
}

// Every help is read on the terminal it was asked on: a line wider than 80 columns
// wraps there, in the middle of a word.
TEST(HelpAndManual, EveryHelpLineFitsEightyColumns) {
  std::vector<std::pair<std::string, std::string>> helps = {{"kordedit --help", main_help()}};
  for (const std::string& name : command_names()) {
    helps.emplace_back("kordedit " + name + " --help", commands::command_help(name));
  }
  for (const auto& [where, help] : helps) {
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
      EXPECT_LE(line.size(), 80u) << where << ": " << line;
    }
  }
}

}  // namespace
}  // namespace kord
