// The equipment file: the stored name, the screen's fields and the open that counts or
// goes back to the menu.
#include "equipment/equipment_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>

#include "equipment/equipment_text.h"
#include "platform/run_control.h"
#include "platform/screen/scripted_terminal.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord {
namespace {

TEST(EquipmentFile, TheNameIsItsTwentyBytesAsStored) {
  std::array<std::uint8_t, 50> bytes{};
  const std::string stored = std::string("Lance\0\0 x", 9) + std::string(11, '\0');
  std::copy(stored.begin(), stored.end(), bytes.begin());
  bytes[20] = 'Z';
  EXPECT_EQ(entry_name(formats::decode_equipment_entry(bytes)), stored);
}

TEST(EquipmentFile, ScreenColumnsReadTheirOffsets) {
  // Screen order: DATE, after "/", VL MT SP FU AM IN RG SA HA AA NA GD AD CD TT ST.
  const std::size_t offsets[18] = {46, 47, 41, 36, 33, 37, 38, 31, 32, 21, 22, 23, 24, 25, 26, 27, 28, 39};
  for (std::size_t k = 0; k < 18; ++k) {
    EXPECT_EQ(formats::field_of(kScreenValueFields[k]).offset, offsets[k]) << k;
    EXPECT_EQ(formats::field_of(kScreenValueFields[k]).width, formats::Width::byte);
  }
}

TEST(EquipmentFile, AFailedOpenGoesBackToTheMenu) {
  test::TempDir dir;
  test::write_bytes(dir.path() / "KORDEQUP.EQP", test::Bytes(52, 0));
  ScriptedTerminal terminal;
  ScreenService screen(terminal);
  test::CountingFileService files;
  files.fail_every(test::Call::open, EACCES);  // as root no file mode stops an open
  CommonRecord record(screen, files);
  DataFile file(record);
  EXPECT_THROW(open_equipment_file(file), detail::ReturnToMenu);
  EXPECT_EQ(record.message_line, message("CANNOT OPEN FILE"));
  EXPECT_EQ(record.transfer.file_status, EACCES);
}

TEST(EquipmentFile, OpeningCountsEveryWholeEntry) {
  test::TempDir dir;
  ScriptedTerminal terminal;
  ScreenService screen(terminal);
  PosixFileService files;
  CommonRecord record(screen, files);
  DataFile file(record);
  for (const std::uint64_t entries : {3ull, 4095ull, 5000ull}) {
    SCOPED_TRACE(entries);
    test::write_bytes(dir.path() / "KORDEQUP.EQP", test::Bytes(2 + 50 * entries, 0));
    EXPECT_EQ(open_equipment_file(file), entries);
    EXPECT_EQ(record.transfer.file_name, "KORDEQUP.EQP");
    file.close();
  }
}

}  // namespace
}  // namespace kord
