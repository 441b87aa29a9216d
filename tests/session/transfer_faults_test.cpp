// Every call that an editor makes on the file service while it loads, turns a page,
// lists, saves or adds is failed in turn, one run for each. Whichever call fails, the
// user sees the report or the message for it, the run ends with the failed call's
// status as its exit code (a listing's status is the listing's own), the terminal is
// left only for a report, nothing is open while a key is awaited, and the folder holds
// the bytes of the writes that went through and no other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/run.h"
#include "scenario_fixtures.h"
#include "support/bytes.h"
#include "support/session.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

// Every failure has this status (EIO), so the report shows it as +0005 and a listing
// as "30".
constexpr int kStatus = EIO;
constexpr const char* kStatusLine = "FILE STATUS IS: +0005";
constexpr const char* kListing = "LIST.TXT";
constexpr Call kCalls[] = {Call::file_exists, Call::open,  Call::details, Call::read,
                           Call::backup,      Call::write, Call::flush,   Call::close};

using Folder = std::map<std::string, Bytes>;

constexpr std::string_view kMark = ".SAVING";

bool is_mark(const std::string& name) { return name.ends_with(kMark); }

// The regular files of the folder but the marks of saves under way, which marks_of gives.
Folder folder_of(const std::filesystem::path& dir) {
  Folder folder;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.is_regular_file() && !is_mark(entry.path().filename().string())) {
      folder[entry.path().filename().string()] = read_bytes(entry.path());
    }
  }
  return folder;
}

std::set<std::string> marks_of(const std::filesystem::path& dir) {
  std::set<std::string> marks;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (is_mark(entry.path().filename().string())) {
      marks.insert(entry.path().filename().string());
    }
  }
  return marks;
}

// Empty when the two folders hold the same files with the same bytes; otherwise what
// differs, shortly.
std::string difference(const Folder& actual, const Folder& expected) {
  std::string text;
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      text += name + " is missing; ";
    } else if (found->second != bytes) {
      const auto offsets = differing_offsets(found->second, bytes);
      text += name + " differs first at " + std::to_string(offsets.front()) + " (" +
              std::to_string(offsets.size()) + " bytes); ";
    }
  }
  for (const auto& [name, bytes] : actual) {
    text += expected.contains(name) ? "" : name + " should not be there; ";
  }
  return text;
}

// One step of a visit after its load: the keys, and how the step takes a file it cannot
// find or open: the terrain editor's save says so on its own line 25; everywhere else
// the editor goes back to the menu. A step that refuses on line 25 is the last of its
// script, so that the run ends with the status of the refusal; a listing's status is
// its own and never the run's.
struct Step {
  std::function<void(Session&)> keys;
  bool refuses_on_line_25 = false;
};

struct Visit {
  const char* editor;
  int menu_key;
  Folder files;
  std::vector<Step> steps;
  // Line 25 after the load and after each step of a run without faults.
  std::vector<std::string> messages;
  // A look-up whose failure the load leaves to the open: the scenario file's readers
  // take a missing map set file as one that cannot be opened.
  std::string unexamined_lookup;
};

// Where a wait for a key found the user.
enum class Where { menu, editor, console };

struct Stop {
  std::size_t after;  // the steps done; 0 for the load
  Where where;
  std::string text;  // line 25; for the console, its lines
  friend bool operator==(const Stop&, const Stop&) = default;
};

std::ostream& operator<<(std::ostream& out, const Stop& stop) {
  constexpr const char* kWhere[] = {"menu", "editor", "console"};
  return out << "{after " << stop.after << ", " << kWhere[static_cast<int>(stop.where)] << ", \"" << stop.text
             << "\"}";
}

std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

Stop stop_at(const ScriptedTerminal& t, std::size_t after) {
  if (t.text_at(16, 27, 17) == "Enter map number:") {
    return {after, Where::menu, without_trailing_blanks(t.line(25))};
  }
  std::string console;
  bool waits = false;
  for (int line = 1; line <= 25; ++line) {
    const std::string text = without_trailing_blanks(t.line(line));
    waits = waits || text == "PRESS A KEY TO GO ON";
    console += text.empty() ? "" : text + "\n";
  }
  if (waits) {
    return {after, Where::console, console};
  }
  return {after, Where::editor, without_trailing_blanks(t.line(25))};
}

// One run of a visit's script.
struct Walk {
  std::vector<Stop> stops;
  std::vector<std::size_t> step_ends;  // the calls made by the end of the load and of each step
  std::vector<CallRecord> trace;
  int exit_code = 0;
  bool left = false;
  std::string report;
  bool open_while_waiting = false;
  int open_at_end = 0;
  Folder folder;
  std::set<std::string> marks;

  // The load is phase 0, the k-th step phase k.
  std::size_t phase_of(std::size_t call) const {
    return static_cast<std::size_t>(std::upper_bound(step_ends.begin(), step_ends.end(), call) -
                                    step_ends.begin());
  }
};

// The script goes one step at a time, as long as the editor's screen is up; back on
// the menu it ends with Esc, and a listing's report on the console gets its key.
Walk walk(const Visit& v, const std::function<void(CountingFileService&)>& fault) {
  Session s;
  for (const auto& [name, bytes] : v.files) {
    s.write(name, bytes);
  }
  fault(s.files);
  Walk w;
  std::function<void(std::size_t)> at_stop = [&](std::size_t after) {
    const Stop stop = stop_at(s.terminal, after);
    w.stops.push_back(stop);
    w.open_while_waiting = w.open_while_waiting || s.files.open_handles != 0;
    if (stop.where == Where::console) {
      s.terminal.enter();
      s.terminal.then([&, after] { at_stop(after); });
      return;
    }
    w.step_ends.push_back(s.files.trace.size());
    if (stop.where == Where::editor && after < v.steps.size()) {
      v.steps[after].keys(s);
      s.terminal.then([&, after] { at_stop(after + 1); });
      return;
    }
    s.terminal.press(key::kEsc);
  };
  s.open_editor("000", v.menu_key);
  s.terminal.then([&] { at_stop(0); });
  try {
    w.exit_code = s.run_until_it_ends();
  } catch (const ScriptExhausted&) {
    ADD_FAILURE() << "the program waited for a key the walk did not foresee";
  }
  w.trace = s.files.trace;
  w.left = s.terminal.left();
  w.report = s.terminal.report();
  w.open_at_end = s.files.open_handles;
  w.folder = folder_of(s.file(""));
  w.marks = marks_of(s.file(""));
  return w;
}

void no_fault(CountingFileService&) {}

// How a run with one failed call must go.
enum class End {
  report,   // the run ends with the two-line report
  menu,     // back on the menu with the message
  line_25,  // the editor shows the message and the script goes on
  noted,    // the step goes on, and its message says what it could not do
  none,     // as without the fault
};

struct Outcome {
  End end;
  std::string text;             // the report or the message, or the note on the step's message
  bool console_report = false;  // a listing that did not open: its report on the console first
};

Outcome outcome_of(const Visit& v, const Walk& clean, std::size_t i) {
  const CallRecord& c = clean.trace[i];
  const std::size_t phase = clean.phase_of(i);
  if (c.listing) {
    return c.call == Call::open ? Outcome{End::line_25, "ERROR OPENING FILE OUT", true}
                                : Outcome{End::line_25, "ERROR WRITING FILE OUT"};  // a write or the close
  }
  const auto refused = [&](const char* text) {
    return Outcome{phase > 0 && v.steps[phase - 1].refuses_on_line_25 ? End::line_25 : End::menu, text};
  };
  const auto report = [&](const char* action) {
    return Outcome{End::report,
                   "ERROR " + std::string(action) + " FILE " + c.file + "\n" + kStatusLine + "\n"};
  };
  switch (c.call) {
    case Call::file_exists:
      return phase == 0 && c.file == v.unexamined_lookup ? Outcome{End::none, ""}
                                                         : refused("CANNOT FIND FILE");
    case Call::open:
      return refused("CANNOT OPEN FILE");
    case Call::details:
      // Right after an open they tell which file is open; after a save's writes they
      // are kept for the next save, which the script does not make.
      return clean.trace[i - 1].call == Call::open ? refused("CANNOT OPEN FILE") : Outcome{End::none, ""};
    case Call::read:
      return report("READING");
    case Call::backup:
      return {End::noted, "; NO BACKUP"};  // the save goes on without its copy
    case Call::write:
    case Call::flush:
      return report("WRITING");
    case Call::close:
      return {End::menu, "CANNOT CLOSE FILE"};
  }
  return {End::none, ""};
}

std::vector<Stop> expected_stops(const Walk& clean, std::size_t phase, const Outcome& o) {
  if (o.end == End::none || o.end == End::noted) {
    std::vector<Stop> stops = clean.stops;
    stops[phase].text += o.end == End::noted ? o.text : "";
    return stops;
  }
  std::vector<Stop> stops(clean.stops.begin(), clean.stops.begin() + static_cast<std::ptrdiff_t>(phase));
  if (o.end == End::menu) {
    stops.push_back({phase, Where::menu, o.text});
  }
  if (o.end == End::line_25) {
    if (o.console_report) {
      stops.push_back({phase, Where::console,
                       std::string("ENTER OUTPUT NAME (PRN=PRINTER)\n") + kListing +
                           "\nERROR OPENING FILE OUT\nFILE STATUS IS: 30\nPRESS A KEY TO GO ON\n"});
    }
    stops.push_back({phase, Where::editor, o.text});
    stops.insert(stops.end(), clean.stops.begin() + static_cast<std::ptrdiff_t>(phase) + 1,
                 clean.stops.end());
  }
  return stops;
}

// The marks a save leaves when it stops between its first write and the close of the
// last file it wrote (a failed write, flush or close that ends it there): one for each
// file the save writes.
std::set<std::string> expected_marks(const Walk& clean, std::size_t i, const Outcome& o) {
  const std::size_t phase = clean.phase_of(i);
  std::set<std::string> written;
  std::set<std::string> unclosed;  // written, and not closed since
  std::optional<std::size_t> first_write;
  std::size_t last_close = 0;
  for (std::size_t j = 0; j < clean.trace.size(); ++j) {
    const CallRecord& d = clean.trace[j];
    if (clean.phase_of(j) != phase || d.listing) {
      continue;
    }
    if (d.call == Call::write) {
      written.insert(d.file);
      unclosed.insert(d.file);
      first_write = first_write.value_or(j);
    }
    if (d.call == Call::close && unclosed.erase(d.file) == 1) {
      last_close = j;
    }
  }
  const bool stopped = o.end == End::report || o.end == End::menu;
  if (clean.trace[i].listing || !stopped || !first_write || i < *first_write || i > last_close) {
    return {};
  }
  std::set<std::string> marks;
  for (const std::string& f : written) {
    marks.insert(f + std::string(kMark));
  }
  return marks;
}

// The files as the writes of the run without faults leave them, of those writes only
// the ones that `made` says went through; a listing's open makes its file anew, and a
// backup copy NAME~ takes the bytes NAME has then.
Folder replayed(const Visit& v, const Walk& clean, const std::function<bool(std::size_t)>& made) {
  Folder folder = v.files;
  for (std::size_t j = 0; j < clean.trace.size(); ++j) {
    const CallRecord& c = clean.trace[j];
    if (!made(j)) {
      continue;
    }
    if (c.call == Call::open && c.listing) {
      folder[c.file].clear();
    }
    if (c.call == Call::backup) {
      folder[c.file + "~"] = folder[c.file];
    }
    if (c.call == Call::write) {
      Bytes& bytes = folder[c.file];
      bytes.resize(std::max<std::size_t>(bytes.size(), c.offset + c.bytes.size()));
      std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
    }
  }
  return folder;
}

// Before the failed call everything went through; after it, whatever its phase had
// still to do did not, and the later steps of a script that went on did all theirs.
// A call whose failure changes nothing else takes only its own part away.
Folder expected_folder(const Visit& v, const Walk& clean, std::size_t i, const Outcome& o) {
  const std::size_t phase = clean.phase_of(i);
  return replayed(v, clean, [&](std::size_t j) {
    if (o.end == End::none || o.end == End::noted) {
      return j != i;
    }
    return j < i || (o.end == End::line_25 && clean.phase_of(j) > phase);
  });
}

// --- the visits --------------------------------------------------------------------

void list_to_file(Session& s) {
  s.terminal.press(key::kF12);
  s.terminal.type(kListing);
  s.terminal.enter();
}

void next_page(Session& s) { s.terminal.press(key::kF8); }

Visit terrain() {
  MapFiles map(3, 3);
  map.fill_distinct();
  return {.editor = "terrain",
          .menu_key = key::kF2,
          .files = {{"MAP00.SET", map.set}, {"MAP00.STM", map.movement}},
          .steps = {{list_to_file},
                    {[](Session& s) {
                       go_to_cell(s.terminal, 0, 1);
                       s.terminal.type("  9");
                       s.terminal.press(key::kF2);
                     },
                     true}},
          .messages = {"", "MAP PRINTED", "MAP SAVED"},
          .unexamined_lookup = ""};
}

// 71 zones, two pages of them.
Visit scenario() {
  return {.editor = "scenario",
          .menu_key = key::kF3,
          .files = {{"MAP00.SET", map_set_bytes(1, 1)}, {"GAME000.SCN", patterned_scenario(71, 3, 0, 0)}},
          .steps = {{next_page}, {[](Session& s) {
                      tab(s, 11);  // Turns
                      s.terminal.type("07");
                      s.terminal.press(key::kF2);
                    }}},
          .messages = {"", "", "TROOPS SAVED"},
          .unexamined_lookup = "MAP00.SET"};
}

// 40 Axis units, two pages of them.
Visit troops() {
  return {.editor = "troops",
          .menu_key = key::kF4,
          .files = {{"MAP00.SET", map_set_bytes(1, 1)}, {"GAME000.SCN", patterned_scenario(0, 3, 40, 2)}},
          .steps = {{next_page}, {[](Session& s) {
                      s.terminal.type("  1");  // TYP of the first unit on the page
                      s.terminal.press(key::kF2);
                    }}},
          .messages = {"", "", "TROOPS SAVED"},
          .unexamined_lookup = "MAP00.SET"};
}

// 30 entries of 50 bytes behind the 2-byte header: two pages.
Visit equipment() {
  Bytes file(2 + 50 * 30, 0);
  for (int n = 1; n <= 30; ++n) {
    put_text(file, 2 + 50 * static_cast<std::size_t>(n - 1), "TYPE " + std::to_string(n));
  }
  return {.editor = "equipment",
          .menu_key = key::kF5,
          .files = {{"KORDEQUP.EQP", file}},
          .steps = {{next_page}, {list_to_file}},
          .messages = {"", "", "PRINTED"},
          .unexamined_lookup = ""};
}

// 70 names of 20 bytes behind the count word: two pages of 60.
Visit names() {
  Bytes file(2 + 20 * 70, 0);
  put16(file, 0, 70);
  for (int n = 1; n <= 70; ++n) {
    put_text(file, 2 + 20 * static_cast<std::size_t>(n - 1), "NAME " + std::to_string(n));
  }
  return {.editor = "names",
          .menu_key = key::kF6,
          .files = {{"MAPNAMES.STR", file}},
          .steps = {{next_page}, {list_to_file}, {[](Session& s) {
                      s.terminal.key(KeyEvent::of(KeyType::tab));  // to NEW NAME
                      s.terminal.type("Alpha");
                      s.terminal.press(key::kF2);
                    }}},
          .messages = {"", "", "PRINTED", "NAME 47 ADDED"},
          .unexamined_lookup = ""};
}

// The runs' folders lie in memory where the system has a folder there: each backup
// copy is synced to its device, and on a disk busy with other work the syncs of some
// hundred runs would take most of the table's time.
bool memory_folder_usable() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0;
}

TEST(TransferFaults, EveryCallOfEveryEditorFailsInTurn) {
  std::optional<ScopedEnv> in_memory;
  if (memory_folder_usable()) {
    in_memory.emplace("TMPDIR", "/dev/shm");
  }
  int cases = 0;
  for (const Visit& v : {terrain(), scenario(), troops(), equipment(), names()}) {
    SCOPED_TRACE(v.editor);
    const Walk clean = walk(v, no_fault);
    std::vector<Stop> shown;
    for (std::size_t k = 0; k < v.messages.size(); ++k) {
      shown.push_back({k, Where::editor, v.messages[k]});
    }
    ASSERT_EQ(clean.stops, shown) << "the script runs through without faults";
    ASSERT_EQ(clean.exit_code, 0);
    ASSERT_TRUE(clean.marks.empty()) << "every save removed its marks";
    ASSERT_EQ(difference(clean.folder, replayed(v, clean, [](std::size_t) { return true; })), "")
        << "the files are what the writes made them";

    for (const Call call : kCalls) {
      int nth = 0;
      for (std::size_t i = 0; i < clean.trace.size(); ++i) {
        if (clean.trace[i].call != call) {
          continue;
        }
        ++nth;
        ++cases;
        const std::size_t phase = clean.phase_of(i);
        SCOPED_TRACE(std::string(call_name(call)) + " " + std::to_string(nth) + " (" +
                     (clean.trace[i].listing ? "listing " : "") + clean.trace[i].file + ", phase " +
                     std::to_string(phase) + ")");
        const Walk w = walk(v, [&](CountingFileService& files) { files.fail(call, nth, kStatus); });
        const Outcome o = outcome_of(v, clean, i);
        EXPECT_EQ(w.stops, expected_stops(clean, phase, o));
        EXPECT_EQ(w.report, o.end == End::report ? o.text : "");
        EXPECT_EQ(w.left, o.end == End::report) << "the terminal is left for the report only";
        const bool run_status_kept = o.end == End::none || o.end == End::noted || clean.trace[i].listing;
        EXPECT_EQ(w.exit_code, run_status_kept ? 0 : exit_code_of(kStatus))
            << "the run ends with the status of the failed call";
        EXPECT_FALSE(w.open_while_waiting) << "a file was open while a key was awaited";
        EXPECT_EQ(w.open_at_end, 0) << "a file was left open";
        EXPECT_EQ(difference(w.folder, expected_folder(v, clean, i, o)), "") << "no other byte written";
        EXPECT_EQ(w.marks, expected_marks(clean, i, o)) << "a save cut short leaves its marks, and no other";
      }
    }
  }
  std::cout << "[ faults   ] " << cases << " calls failed in turn\n";
}

}  // namespace
}  // namespace kord::test
