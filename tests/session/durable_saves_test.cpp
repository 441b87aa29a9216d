// Saves that survive a crash: every file an editor wrote is flushed to the device
// after its last write and before its close, a file only read is never flushed, the
// message of a save shows only once all of it went through, and a failed flush ends
// the run as a failed write does.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen/screen_record.h"
#include "scenario_fixtures.h"
#include "support/bytes.h"
#include "support/session.h"
#include "terrain_fixture.h"

namespace kord::test {
namespace {

// The calls with every run of one letter taken as one ("orrrc" is "orc"), so that the
// order shows whatever the number of blocks.
std::string order_of(std::string_view calls) {
  std::string order;
  for (char c : calls) {
    if (order.empty() || order.back() != c) {
      order += c;
    }
  }
  return order;
}

// A names file of `count` 20-byte names behind the count word at offset 0.
Bytes names_file(int count) {
  Bytes b(2 + 20 * static_cast<std::size_t>(count), 0);
  put16(b, 0, count);
  return b;
}

// The troop editor's file: one Axis unit (count byte 33) when `units`, else none.
Bytes troop_file(bool units) { return scenario_bytes(0, 0, units ? 1 : 0, 0); }

// One editor's visit and save: the files it starts from, the menu key that opens it
// and what is typed before F2.
struct Save {
  const char* editor;
  std::function<void(Session&)> files;
  int menu_key;
  std::function<void(Session&)> before_save;
  const char* load_order;  // o open, r read, w write, f flush, c close, b backup copy
  const char* save_order;  // the run's first save: its files are copied before the writes,
                           // and a map's two files are both written before either is closed
  const char* message;     // line 25 after the save
  const char* first_file_written;
};

void nothing(Session&) {}

const std::vector<Save>& saves() {
  static const std::vector<Save> kSaves = {
      {"terrain: both map files", [](Session& s) { MapFiles(3, 2).write_to(s); }, key::kF2, nothing, "orcorc",
       "obwfcfc", "MAP SAVED", "MAP00.SET"},
      {"scenario",
       [](Session& s) {
         s.write("MAP00.SET", map_set_bytes(1, 1));
         s.write("GAME000.SCN", scenario_bytes(0, 0, 0, 0));
       },
       key::kF3, nothing, "orcorc", "obwfc", "TROOPS SAVED", "GAME000.SCN"},
      {"troops: a page of one unit",
       [](Session& s) {
         s.write("MAP00.SET", map_set_bytes(1, 1));
         s.write("GAME000.SCN", troop_file(true));
       },
       key::kF4, nothing, "orcorc", "obwfc", "TROOPS SAVED", "GAME000.SCN"},
      {"names: a name added, then the page read again",
       [](Session& s) { s.write("MAPNAMES.STR", names_file(0)); }, key::kF6,
       [](Session& s) {
         s.terminal.key(KeyEvent::of(KeyType::tab));
         s.terminal.type("Alpha");
       },
       "orc", "obwfcorc", "NAME 1 ADDED", "MAPNAMES.STR"},
  };
  return kSaves;
}

TEST(DurableSaves, AWrittenFileIsFlushedAfterItsWritesAndBeforeItsClose) {
  for (const Save& c : saves()) {
    SCOPED_TRACE(c.editor);
    Session s;
    c.files(s);
    s.open_editor("000", c.menu_key);
    std::size_t loaded = 0;
    s.terminal.then([&] {
      EXPECT_EQ(order_of(s.files.calls), c.load_order);
      EXPECT_EQ(s.files.flushes, 0) << "a file only read is not flushed";
      loaded = s.files.calls.size();
    });
    c.before_save(s);
    s.terminal.press(key::kF2);
    s.terminal.then([&] {
      EXPECT_EQ(order_of(s.files.calls.substr(loaded)), c.save_order);
      EXPECT_EQ(s.terminal.line(25), pad(c.message, 80));
      EXPECT_EQ(s.files.open_handles, 0);
    });
    s.end_with_esc();
  }
}

TEST(DurableSaves, FilesOnlyReadAreNeverFlushed) {
  struct Case {
    const char* visit;
    std::function<void(Session&)> files;
    int menu_key;
  };
  const Case cases[] = {
      {"equipment, read only",
       [](Session& s) {
         Bytes b(2 + 50, 0);  // one 50-byte entry behind the 2-byte header
         put_text(b, 2, "TYPE 1");
         s.write("KORDEQUP.EQP", b);
       },
       key::kF5},
      {"troops: a save of a side without units writes nothing",
       [](Session& s) {
         s.write("MAP00.SET", map_set_bytes(1, 1));
         s.write("GAME000.SCN", troop_file(false));
       },
       key::kF4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visit);
    Session s;
    c.files(s);
    s.open_editor("000", c.menu_key);
    s.terminal.press(key::kF2);
    s.end_with_esc();
    EXPECT_EQ(s.files.writes, 0);
    EXPECT_EQ(s.files.flushes, 0);
    EXPECT_EQ(s.files.closes, s.files.opens);
  }
}

// The device could not keep the bytes: the save did not happen, so no "SAVED", and the
// run ends with the write report and its status, the terminal left first. Nothing is
// written after the failed flush: the terrain editor's movement file, opened first and
// set aside, is closed unwritten.
TEST(DurableSaves, AFailedFlushIsAFailedWrite) {
  for (const Save& c : saves()) {
    SCOPED_TRACE(c.editor);
    Session s;
    c.files(s);
    s.files.fail_every(Call::flush, EIO);
    s.open_editor("000", c.menu_key);
    std::size_t loaded = 0;
    s.terminal.then([&] { loaded = s.files.calls.size(); });
    c.before_save(s);
    s.terminal.press(key::kF2);
    EXPECT_EQ(s.run(), EIO);
    EXPECT_TRUE(s.terminal.left());
    EXPECT_EQ(s.terminal.report(),
              "ERROR WRITING FILE " + std::string(c.first_file_written) + "\nFILE STATUS IS: +0005\n");
    EXPECT_EQ(order_of(s.files.calls.substr(loaded)), "obwfc") << "closed as the run ends";
    EXPECT_EQ(s.files.open_handles, 0);
    EXPECT_EQ(s.terminal.line(25).find("SAVED"), std::string::npos);
  }
}

}  // namespace
}  // namespace kord::test
