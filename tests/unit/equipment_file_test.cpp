// The equipment file: entry count and offsets, signed values, the stored name, the
// screen's fields and the open that counts or goes back to the menu.
#include "equipment/equipment_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "equipment/equipment_text.h"
#include "platform/run_control.h"
#include "platform/screen/scripted_terminal.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord {
namespace {

TEST(EquipmentFile, CountsWholeEntriesAfterTheHeader) {
  struct Case {
    std::uint64_t size, count;
  };
  for (const Case& c : {Case{0, 0},
                        {1, 0},
                        {2, 0},
                        {51, 0},
                        {52, 1},
                        {101, 1},
                        {102, 2},
                        {2 + 50 * 7 + 49, 7},
                        {2 + 50 * 5000, 5000}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(equipment_entry_count(c.size), c.count);
  }
}

TEST(EquipmentFile, EntriesStartAfterTheHeaderFiftyBytesApart) {
  EXPECT_EQ(equipment_entry_offset(1), 2u);
  EXPECT_EQ(equipment_entry_offset(2), 52u);
  EXPECT_EQ(equipment_entry_offset(15), 702u);
  EXPECT_EQ(equipment_entry_offset(16), 752u);
  EXPECT_EQ(equipment_entry_offset(4095), 2u + 50u * 4094u);
}

TEST(EquipmentFile, ValuesAreTwosComplement) {
  EquipmentEntry e;
  e.bytes[21] = 0xFF;
  e.bytes[22] = 0x7F;
  e.bytes[23] = 0x80;
  e.bytes[42] = 0x18;
  e.bytes[43] = 0xFC;
  e.bytes[44] = 0xFF;
  e.bytes[45] = 0x7F;
  EXPECT_EQ(e.value(equipment_entry::kSA), -1);
  EXPECT_EQ(e.value(equipment_entry::kHA), 127);
  EXPECT_EQ(e.value(equipment_entry::kAA), -128);
  EXPECT_EQ(e.value(equipment_entry::kWord42), -1000);
  EXPECT_EQ(e.value(equipment_entry::kWord44), 32767);
}

TEST(EquipmentFile, TheNameIsItsTwentyBytesAsStored) {
  EquipmentEntry e;
  const std::string stored = std::string("Lance\0\0 x", 9) + std::string(11, '\0');
  std::copy(stored.begin(), stored.end(), e.bytes.begin());
  e.bytes[20] = 'Z';
  EXPECT_EQ(e.name(), stored);
}

TEST(EquipmentFile, ScreenColumnsReadTheirOffsets) {
  // Screen order: DATE, after "/", VL MT SP FU AM IN RG SA HA AA NA GD AD CD TT ST.
  const std::size_t offsets[18] = {46, 47, 41, 36, 33, 37, 38, 31, 32, 21, 22, 23, 24, 25, 26, 27, 28, 39};
  for (std::size_t k = 0; k < 18; ++k) {
    EXPECT_EQ(kScreenValueFields[k].offset, offsets[k]) << k;
    EXPECT_EQ(kScreenValueFields[k].width, 1u);
  }
}

TEST(EquipmentFile, AFailedOpenGoesBackToTheMenu) {
  test::TempDir dir;
  test::write_bytes(dir.path() / "KORDEQUP.EQP", test::Bytes(52, 0));
  ScriptedTerminal terminal;
  ScreenService screen(terminal);
  test::CountingFileService files;
  files.fail_open(EACCES);  // as root no file mode stops an open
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
