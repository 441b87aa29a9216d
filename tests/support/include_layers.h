// The layers of the source tree and what each may include, checked against the
// #include lines of every source file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kord::test {

// The faults in the #include lines of `text`, the contents of `file` (a path from the
// top of the source tree, "src/names/names_editor.cpp"). Each names the file, the line
// and the rule it breaks; none when every include keeps to the file's layer.
std::vector<std::string> include_faults(std::string_view file, std::string_view text);

struct TreeCheck {
  int files = 0;     // source files read
  int includes = 0;  // #include lines seen in them
  std::vector<std::string> faults;
};

// include_faults over every .h and .cpp of src/, tests/, bench/ and tools/ under `root`.
TreeCheck check_tree(const std::filesystem::path& root);

}  // namespace kord::test
