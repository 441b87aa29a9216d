// The text of a game-file document: rows and records on one line each.
#include "commands/document_text.h"

#include <gtest/gtest.h>

namespace kord::commands {
namespace {

using Json = nlohmann::ordered_json;

// ordered_json keeps members in the order they are added, so the whole text can be compared at
// once. A plain json would sort the members by name.
TEST(DocumentText, RowsAndRecordsOnOneLineEverythingElseOneMemberALine) {
  const Json document = {
      {"format", "kordedit game files"},
      {"rows", {{1, 2, 3}, {-4, 65535, 0}}},
      {"empty", Json::array()},
      {"none", Json::object()},
      {"units", {{{"type", 419}, {"name", "Tiger"}, {"on", true}, {"count", nullptr}}}},
      {"names", {"Berlin", "Z\xC3\xBCrich", {{"hex", "4100"}}}},
      {"pairs", {{1, 2}}},
      {"text", "a \"quoted\"\nline"},
  };
  std::string text;
  std::string error;
  ASSERT_TRUE(document_text(document, text, error)) << error;
  EXPECT_EQ(text,
            "{\n"
            "  \"format\": \"kordedit game files\",\n"
            "  \"rows\": [\n"
            "    [1, 2, 3],\n"
            "    [-4, 65535, 0]\n"
            "  ],\n"
            "  \"empty\": [],\n"
            "  \"none\": {},\n"
            "  \"units\": [\n"
            "    {\"type\": 419, \"name\": \"Tiger\", \"on\": true, \"count\": null}\n"
            "  ],\n"
            "  \"names\": [\n"
            "    \"Berlin\",\n"
            "    \"Z\xC3\xBCrich\",\n"
            "    {\"hex\": \"4100\"}\n"
            "  ],\n"
            "  \"pairs\": [\n"
            "    [1, 2]\n"
            "  ],\n"
            "  \"text\": \"a \\\"quoted\\\"\\nline\"\n"
            "}\n");
  // The text must also read back as the same value. ordered_json compares the order of members
  // too, so a swapped pair would fail here.
  EXPECT_EQ(Json::parse(text), document);
}

TEST(DocumentText, AStringThatIsNotUtf8IsRefused) {
  // Starts with something in it, so that the check for an empty text shows that a refused document
  // clears what the caller had there.
  std::string text = "left";
  std::string error;
  // Byte FC is a letter in Latin-1 but can start no UTF-8 sequence.
  EXPECT_FALSE(document_text(Json{{"name", "Z\xFCrich"}}, text, error));
  EXPECT_EQ(text, "");
  EXPECT_NE(error.find("cannot write the document: "), std::string::npos) << error;
}

}  // namespace
}  // namespace kord::commands
