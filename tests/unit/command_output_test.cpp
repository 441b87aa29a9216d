// Whole documents on a file or on standard output, and the error lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "commands/output.h"
#include "support/bytes.h"
#include "support/session.h"

namespace kord::commands {
namespace {

// Standard output in a temporary file, read back as text.
class CapturedOut {
 public:
  // std::tmpfile gives a file without a name that the system removes when it is closed, so the
  // fclose in the destructor is the whole cleanup.
  CapturedOut() : file_(std::tmpfile()) {}
  ~CapturedOut() { std::fclose(file_); }
  // The object owns the stream: a copy would close the same FILE a second time.
  CapturedOut(const CapturedOut&) = delete;
  CapturedOut& operator=(const CapturedOut&) = delete;

  std::FILE* file() const { return file_; }
  // Reads the whole file from its start and stops at its end, so a later write goes on behind what
  // is there and text() can be asked again, as the document test does after its second write.
  std::string text() const {
    std::fflush(file_);
    std::string text;
    std::rewind(file_);
    // The int keeps the byte 0xFF apart from EOF; a char could end the loop in the middle of the
    // text.
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
      text += static_cast<char>(c);
    }
    return text;
  }

 private:
  std::FILE* file_;
};

TEST(CommandOutput, ErrorLinesStartWithTheProgramsName) {
  CapturedOut err;
  print_error({.out = nullptr, .err = err.file()}, "check: MAP05.SET: 12 bytes");
  // An empty message still makes a line: the prefix, its blank and the newline.
  print_error({.out = nullptr, .err = err.file()}, "");
  EXPECT_EQ(err.text(), "kordedit: check: MAP05.SET: 12 bytes\nkordedit: \n");
}

TEST(CommandOutput, ADocumentGoesToStandardOutputOrReplacesAFile) {
  test::TempDir dir;
  CapturedOut out;
  const CommandIo io{.out = out.file(), .err = nullptr};
  std::string error;
  ASSERT_TRUE(write_document(io, "-", "one\ntwo\n", error)) << error;
  EXPECT_EQ(out.text(), "one\ntwo\n");

  // The old file is longer than the new text on purpose. Written in place without a cut, 3 bytes
  // over 500 would leave 497 old ones behind, and the comparison of all bytes below would show
  // them.
  test::write_bytes("map005.json", test::Bytes(500, 'x'));
  // The length is given because the text holds a zero byte; as a plain C string it would end after
  // the a.
  ASSERT_TRUE(write_document(io, "map005.json", std::string("a\0b", 3), error)) << error;
  EXPECT_EQ(test::read_bytes("map005.json"), (test::Bytes{'a', 0, 'b'}));
  EXPECT_EQ(out.text(), "one\ntwo\n");
  // "./-" is a file named "-", not standard output.
  ASSERT_TRUE(write_document(io, "./-", "file", error)) << error;
  EXPECT_EQ(test::read_text("-"), "file");
}

TEST(CommandOutput, AFailedWriteIsAnError) {
  test::TempDir dir;
  // On Linux /dev/full opens like any file and refuses the bytes with ENOSPC. Four bytes fit in
  // the stream's buffer, so the failure shows up at a flush: write_document has to see it before
  // it returns, ahead of the fclose here.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  std::string error;
  EXPECT_FALSE(write_document({.out = full, .err = nullptr}, "-", "text", error));
  std::fclose(full);
  EXPECT_EQ(error, "standard output: No space left on device");
  EXPECT_FALSE(write_document({}, "none/a.json", "text", error));
  EXPECT_EQ(error, "none/a.json: cannot make a temporary file in none: No such file or directory");
}

TEST(CommandOutput, JsonIsIndentedByTwoAndEndsWithANewline) {
  test::TempDir dir;
  // nlohmann::json keeps the keys of an object sorted, which is why name comes before rows in the
  // expected text although it is given last here.
  const nlohmann::json document = {{"file", "MAP05.SET"}, {"rows", {{1, 2}, {3, 4}}}, {"name", "Zürich"}};
  std::string error;
  ASSERT_TRUE(write_json({}, "doc.json", document, error)) << error;
  const std::string text = test::read_text("doc.json");
  EXPECT_EQ(text,
            "{\n"
            "  \"file\": \"MAP05.SET\",\n"
            "  \"name\": \"Zürich\",\n"
            "  \"rows\": [\n"
            "    [\n"
            "      1,\n"
            "      2\n"
            "    ],\n"
            "    [\n"
            "      3,\n"
            "      4\n"
            "    ]\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(nlohmann::json::parse(text), document);
}

TEST(CommandOutput, AStringThatIsNotUtf8IsAnErrorNotAnException) {
  test::TempDir dir;
  // 0x81 is a UTF-8 continuation byte with no lead byte before it. The library's dump throws on
  // such a string by default, and write_json has to turn that into a false result and an error
  // text.
  const nlohmann::json document = {{"name", std::string("Z\x81rich")}};
  std::string error;
  EXPECT_FALSE(write_json({}, "doc.json", document, error));
  EXPECT_NE(error.find("cannot write the document: "), std::string::npos) << error;
  EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists("doc.json"));
}

}  // namespace
}  // namespace kord::commands
