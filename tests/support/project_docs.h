// The project's own documents, for tests that keep them in step with the program.
#pragma once

#include <filesystem>
#include <string>

namespace kord::test {

// The top of the source tree, the folder that holds src/ and tests/.
std::filesystem::path source_root();

// The text of a file of the source tree, by its path from the top ("README.md",
// "docs/kordedit.1"); empty when there is none.
std::string read_doc(const char* relative);

}  // namespace kord::test
