// docs/reliability.md names tests, fuzz targets and the program's messages: every one of
// them must exist, so that the document cannot tell of a check that is gone or of a
// message the program no longer shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/project_docs.h"

namespace kord {
namespace {

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The texts of every file under `folder` of the source tree whose name ends in one of
// `endings`, joined.
std::string sources_under(const char* folder, std::initializer_list<const char*> endings) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test::source_root() / folder)) {
    const std::string name = entry.path().filename().string();
    for (const char* ending : endings) {
      const std::string e(ending);
      if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
        all += read_all(entry.path());
        all += '\n';
        break;
      }
    }
  }
  return all;
}

// Every text between backticks in the document.
std::set<std::string> quoted(const std::string& doc) {
  std::set<std::string> out;
  const std::regex code("`([^`\n]+)`");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), code); it != std::sregex_iterator(); ++it) {
    out.insert((*it)[1].str());
  }
  return out;
}

TEST(ReliabilityDoc, EveryTestTargetAndMessageItNamesExists) {
  const std::string doc = test::read_doc("docs/reliability.md");
  ASSERT_FALSE(doc.empty());
  const std::string tests = sources_under("tests", {".cpp"});
  const std::string program = sources_under("src", {".cpp", ".h"});
  const std::regex test_name("([A-Z][a-z][A-Za-z0-9]*)\\.([A-Z][A-Za-z0-9]*)");
  const std::regex script("e2e\\.(test_[a-z0-9_]+)");
  const std::regex target("fuzz_([a-z0-9_]+)");
  const std::regex message("[A-Z][A-Z0-9 #:;,.-]*[A-Z]( )?");
  int names = 0;
  for (const std::string& q : quoted(doc)) {
    SCOPED_TRACE(q);
    std::smatch m;
    if (std::regex_match(q, m, test_name)) {
      const std::regex definition("TEST(_F)?\\(" + m[1].str() + ", " + m[2].str() + "\\)");
      EXPECT_TRUE(std::regex_search(tests, definition)) << "no such test";
      ++names;
    } else if (std::regex_match(q, m, script)) {
      EXPECT_TRUE(std::filesystem::exists(test::source_root() / "tests/e2e" / (m[1].str() + ".sh")));
      ++names;
    } else if (std::regex_match(q, m, target)) {
      const auto fuzz = test::source_root() / "tests/fuzz";
      const std::string name = m[1].str();
      // Session targets have a source of their own name; the layout and document
      // targets take theirs from layout_*.cpp and document_*.cpp.
      EXPECT_TRUE(std::filesystem::exists(fuzz / ("fuzz_" + name + ".cpp")) ||
                  std::filesystem::exists(fuzz / (name + ".cpp")))
          << "no such fuzz target";
      ++names;
    } else if (q.size() > 12 && std::regex_match(q, message)) {
      // A message as the program writes it: a text of its own, or one joined from
      // two (the blank after the map and scenario files' messages).
      const std::string text = q.back() == ' ' ? q.substr(0, q.size() - 1) : q;
      EXPECT_NE(program.find("\"" + text), std::string::npos) << "no such message";
      ++names;
    }
  }
  EXPECT_GT(names, 100) << "the document names the checks it relies on";
}

}  // namespace
}  // namespace kord
