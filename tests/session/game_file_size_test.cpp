// A game file far larger than any game file is refused by the editor that would read
// it, before a byte of it is read: no size read from it reaches a copy or a table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor_cases.h"

namespace kord::test {
namespace {

namespace fs = std::filesystem;

// Three GiB, and one byte past the largest size allowed.
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
constexpr std::uint64_t kSizes[] = {3 * kGiB, 16 * 1024 * 1024 + 1};

TEST(GameFileSize, AFileLargerThanAnyGameFileIsRefusedBeforeItIsRead) {
  struct Case {
    const char* editor;
    int key;
    const char* file;  // made large; the editor's other files are as they should be
  };
  const Case cases[] = {
      {"terrain", key::kF2, "MAP00.SET"},  {"terrain", key::kF2, "MAP00.STM"},
      {"scenario", key::kF3, "MAP00.SET"}, {"scenario", key::kF3, "GAME000.SCN"},
      {"troops", key::kF4, "GAME000.SCN"}, {"equipment", key::kF5, "KORDEQUP.EQP"},
      {"names", key::kF6, "MAPNAMES.STR"},
  };
  for (const Case& c : cases) {
    for (const std::uint64_t size : kSizes) {
      SCOPED_TRACE(std::string(c.editor) + ", " + c.file + " of " + std::to_string(size) + " bytes");
      Session s;
      write_map(s);
      s.write("GAME000.SCN", two_zone_pages());
      s.write("KORDEQUP.EQP", Bytes(2 + 50 * 3, 0));
      s.write("MAPNAMES.STR", names_file(3));
      // A sparse file: its first bytes as they were, the rest a hole.
      ASSERT_EQ(::truncate(s.file(c.file).c_str(), static_cast<off_t>(size)), 0);
      ASSERT_EQ(fs::file_size(s.file(c.file)), size);
      s.open_editor("000", c.key);
      s.terminal.then([&] {
        EXPECT_EQ(s.terminal.text_at(16, 27, 17), "Enter map number:") << "back on the menu";
        EXPECT_NE(s.terminal.line(25).find("FILE IS TOO LARGE"), std::string::npos) << s.terminal.line(25);
        for (const CallRecord& call : s.files.trace) {
          EXPECT_FALSE(call.call == Call::read && call.file == c.file) << "read at " << call.offset;
        }
        EXPECT_EQ(s.files.open_handles, 0);
      });
      s.end_with_esc();
      EXPECT_EQ(s.files.writes, 0);
      EXPECT_EQ(s.files.backups.size(), 0u);
    }
  }
}

}  // namespace
}  // namespace kord::test
