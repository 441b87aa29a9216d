#include "support/project_docs.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kord::test {

std::string read_doc(const char* relative) {
  const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  std::ifstream in(root / relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kord::test
