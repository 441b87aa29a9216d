/*
 * Locates the source tree by climbing three levels from this file's compile-time path, and reads
 * documents beneath it whole.
 */
#include "support/project_docs.h"

#include <fstream>
#include <sstream>

namespace kord::test {

std::filesystem::path source_root() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string read_doc(const char* relative) {
  std::ifstream in(source_root() / relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kord::test
