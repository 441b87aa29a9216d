// The project's own documents, for tests that keep them in step with the program.
#pragma once

#include <string>

namespace kord::test {

// The text of a file of the source tree, by its path from the top ("README.md",
// "docs/kordedit.1"); empty when there is none.
std::string read_doc(const char* relative);

}  // namespace kord::test
