// Hexadecimal strings and code page 437 names in game-file documents.
#include "commands/document_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kord::commands {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes padded(std::string_view text, std::size_t size) {
  Bytes bytes(text.begin(), text.end());
  bytes.resize(size, 0);
  return bytes;
}

TEST(ByteText, HexStringsGoBothWaysInFileOrder) {
  EXPECT_EQ(hex_text(Bytes{0x7D, 0x00, 0xFF, 0x0A}), "7D00FF0A");
  EXPECT_EQ(hex_text(Bytes{}), "");
  std::string reason;
  EXPECT_EQ(hex_bytes("7d00Ff0a", reason), (Bytes{0x7D, 0x00, 0xFF, 0x0A}));
  EXPECT_EQ(hex_bytes("", reason), Bytes{});
  Bytes every(256);
  for (int i = 0; i < 256; ++i) {
    every[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }
  EXPECT_EQ(hex_bytes(hex_text(every), reason), every);
}

TEST(ByteText, HexStringsWithAMistakeSayWhich) {
  struct Case {
    const char* text;
    const char* reason;
  };
  for (const Case& c : {Case{"7G", "\"G\" is not a hexadecimal digit"},
                        {"7D0", "3 hexadecimal digits: a byte takes two"},
                        {"0x7D", "\"x\" is not a hexadecimal digit"},
                        {"7 D", "\" \" is not a hexadecimal digit"},
                        {"\xC3\xA9", "\"\xC3\xA9\" is not a hexadecimal digit"},
                        {"\t", "U+0009 is not a hexadecimal digit"}}) {
    SCOPED_TRACE(c.text);
    std::string reason;
    EXPECT_EQ(hex_bytes(c.text, reason), std::nullopt);
    EXPECT_EQ(reason, c.reason);
  }
}

TEST(ByteText, NamesAreTheirCharactersWithoutTheNulPadding) {
  struct Case {
    Bytes bytes;
    const char* text;
  };
  const Case cases[] = {
      {padded("Berlin", 20), "Berlin"},
      {padded("", 20), ""},
      {padded("Berlin      ", 20), "Berlin      "},                          // blanks are kept
      {padded(" Nord Kap", 20), " Nord Kap"},                                // a first blank too
      {padded("ABCDEFGHIJKLMNOPQRST", 20), "ABCDEFGHIJKLMNOPQRST"},          // 20 characters, no NUL
      {padded("Z\x81rich \x9B", 20), "Z\xC3\xBCrich \xC2\xA2"},              // ü and ¢ of code page 437
      {padded("\xC9\xCD\xBB", 20), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"},  // box drawing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(name_text(c.bytes), c.text);
    std::string reason;
    EXPECT_EQ(name_bytes(c.text, 20, reason), c.bytes) << reason;
  }
}

TEST(ByteText, ANameTheTableCannotGiveBackHasNoText) {
  for (const Bytes& bytes : {Bytes{'A', 0, 'B', 0}, Bytes{0x01, 'A', 0, 0}, Bytes{'A', 0x7F, 0, 0},
                             Bytes{0x1F, 0, 0, 0}, Bytes{'\r', '\n', 0, 0}}) {
    SCOPED_TRACE(hex_text(bytes));
    EXPECT_EQ(name_text(bytes), std::nullopt);
  }
}

TEST(ByteText, ANameWithAMistakeSaysWhich) {
  struct Case {
    const char* text;
    const char* reason;
  };
  for (const Case& c : {Case{"Ko\xE2\x82\xAC", "\"\xE2\x82\xAC\" is not a character of code page 437"},
                        {"a\tb", "U+0009 is not a character of code page 437"},
                        {"Kap\xE2\x98\xBA", "\"\xE2\x98\xBA\" is not a character of code page 437"},
                        {"ABCDE", "5 characters: a name has at most 4"},
                        {"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", "5 characters: a name has at most 4"}}) {
    SCOPED_TRACE(c.text);
    std::string reason;
    EXPECT_EQ(name_bytes(c.text, 4, reason), std::nullopt);
    EXPECT_EQ(reason, c.reason);
  }
  std::string reason;
  EXPECT_EQ(name_bytes("\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", 4, reason), (Bytes{0x81, 0x81, 0x81, 0x81}));
}

}  // namespace
}  // namespace kord::commands
