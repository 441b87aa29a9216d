#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "platform/run_control.h"
#include "platform/screen/scripted_terminal.h"
#include "support/bytes.h"
#include "support/counting_file_service.h"
#include "support/temp_dir.h"
#include "terrain/map_files.h"

namespace kord {
namespace {

TEST(MapFiles, AFileThatCannotBeOpenedGoesBackToTheMenu) {
  struct Case {
    const char* refused;
    int opens, reads;
  };
  // A 2 x 3 map: header, 5 layers of 3 rows from the map set file. A refused open for
  // reading and writing is tried again for reading only, which this service refuses too.
  for (const Case& c : {Case{"MAP00.SET", 2, 0}, Case{"MAP00.STM", 1 + 2, 1 + 15}}) {
    SCOPED_TRACE(c.refused);
    test::TempDir dir;
    test::Bytes set(123 + 7 * 6, 0);
    test::put16(set, 101, 1);
    test::put16(set, 103, 2);
    test::write_bytes(dir.path() / "MAP00.SET", set);
    test::write_bytes(dir.path() / "MAP00.STM", test::Bytes(12, 0));
    ScriptedTerminal terminal;
    ScreenService screen(terminal);
    test::CountingFileService files;
    files.refuse_open(c.refused, EACCES);
    CommonRecord record(screen, files);
    auto table = std::make_unique<MapTable>();
    formats::MapHeader size;
    MapFileState state;
    EXPECT_THROW(load_map(record, *table, size, state), detail::ReturnToMenu);
    EXPECT_EQ(record.message_line, message("CANNOT OPEN FILE "));
    EXPECT_EQ(files.opens, c.opens);
    EXPECT_EQ(files.reads, c.reads);
    EXPECT_EQ(record.transfer.file_handle, -1) << "nothing stays open";
  }
}

}  // namespace
}  // namespace kord
