// The one table of the layers, lowest first, and the reading of #include lines against it.
#include "support/include_layers.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <sstream>

namespace kord::test {
namespace {

// The layers a file of a layer may include besides its own. A layer is a folder of
// src/ (src/main.cpp is "main"), a folder of src/platform/ ("platform/files"; the files
// in src/platform/ itself are "platform"), or one of the other top folders. Rows of the same layer
// add up, so an exception stands on a line of its own.
struct LayerRule {
  std::string_view layer;
  std::string_view may_include;  // layers separated by blanks; "*" for every one
};

constexpr std::array kLayerRules{
    LayerRule{"platform", ""},
    // Code page 437 text, and the files: neither draws on the terminal.
    LayerRule{"platform/text", ""},
    LayerRule{"platform/files", "platform/text platform"},
    LayerRule{"platform/screen", "platform/text platform"},
    // The game files' layouts have no screen, so the commands above them have none.
    LayerRule{"formats", "platform/files platform/text platform"},
    LayerRule{"shell", "formats platform/screen platform/files platform/text platform"},
    LayerRule{"lists", "shell formats platform/screen platform/files platform/text platform"},
    // The editors: each on the layers below, none on another.
    LayerRule{"terrain", "lists shell formats platform/screen platform/files platform/text platform"},
    LayerRule{"scenario", "lists shell formats platform/screen platform/files platform/text platform"},
    LayerRule{"troops", "lists shell formats platform/screen platform/files platform/text platform"},
    LayerRule{"equipment", "lists shell formats platform/screen platform/files platform/text platform"},
    LayerRule{"names", "lists shell formats platform/screen platform/files platform/text platform"},
    // The command-line commands stand beside the editors, with no screen below them.
    LayerRule{"commands", "formats platform/files platform/text platform"},
    LayerRule{"app",
              "terrain scenario troops equipment names commands lists shell formats platform/screen "
              "platform/files platform/text platform"},
    LayerRule{"main",
              "app terrain scenario troops equipment names commands lists shell formats platform/screen "
              "platform/files platform/text platform"},
    LayerRule{"tests", "*"},
    LayerRule{"bench", "*"},
    // The sample files are written from offsets of their own, never the program's.
    LayerRule{"tools", ""},
};

constexpr std::string_view kAnything = "*";

bool has_row(std::string_view layer) {
  return std::any_of(kLayerRules.begin(), kLayerRules.end(),
                     [&](const LayerRule& rule) { return rule.layer == layer; });
}

std::vector<std::string_view> allowed_layers(std::string_view layer) {
  std::vector<std::string_view> allowed{layer};
  for (const LayerRule& rule : kLayerRules) {
    if (rule.layer != layer) {
      continue;
    }
    std::string_view rest = rule.may_include;
    while (!rest.empty()) {
      const std::size_t blank = rest.find(' ');
      allowed.push_back(rest.substr(0, blank));
      rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
  }
  return allowed;
}

bool may_include(std::string_view from, std::string_view to) {
  const std::vector<std::string_view> allowed = allowed_layers(from);
  return std::find(allowed.begin(), allowed.end(), to) != allowed.end() ||
         std::find(allowed.begin(), allowed.end(), kAnything) != allowed.end();
}

// The layer of a path from the top: the folder below src/, "main" for a file in src/
// itself, "platform/<folder>" for a file in a folder of src/platform/, otherwise the top
// folder.
std::string layer_of(const std::filesystem::path& path) {
  auto part = path.begin();
  if (part == path.end()) {
    return "";
  }
  if (*part != "src") {
    return part->string();
  }
  ++part;
  const auto next = std::next(part);
  if (part == path.end() || next == path.end()) {
    return "main";
  }
  if (*part == "platform" && std::next(next) != path.end()) {
    return "platform/" + next->string();
  }
  return part->string();
}

// A folder of src/ that the include path reaches as "<layer>/...".
bool is_source_layer(std::string_view name) {
  return has_row(name) && name != "main" && name != "tests" && name != "bench" && name != "tools";
}

// Where an included header lies, as a path from the top: under src/ when it starts with
// a layer's folder, otherwise beside the including file.
std::filesystem::path header_path(std::string_view file, std::string_view include) {
  const std::filesystem::path named(include);
  if (!named.empty() && is_source_layer(named.begin()->string())) {
    return (std::filesystem::path("src") / named).lexically_normal();
  }
  return (std::filesystem::path(file).parent_path() / named).lexically_normal();
}

std::string rule_text(std::string_view layer) {
  std::string text;
  for (std::string_view allowed : allowed_layers(layer)) {
    text += text.empty() ? "" : ", ";
    text += allowed;
  }
  return text;
}

struct Include {
  int line;
  std::string header;  // the text between the quotes or the angle brackets
};

std::vector<Include> includes_of(std::string_view text) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<Include> includes;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (std::smatch match; std::regex_search(line, match, kInclude)) {
      includes.push_back({number, match[1].str()});
    }
  }
  return includes;
}

std::vector<std::string> faults_of(std::string_view file, const std::vector<Include>& includes) {
  const std::string layer = layer_of(file);
  if (!has_row(layer)) {
    return {std::string(file) + ": " + layer + "/ is in no layer; give it a row in the layer table"};
  }
  std::vector<std::string> faults;
  for (const Include& include : includes) {
    const std::string target = layer_of(header_path(file, include.header));
    if (may_include(layer, target)) {
      continue;
    }
    faults.push_back(std::string(file) + ":" + std::to_string(include.line) + ": \"" + include.header +
                     "\" is in " + target + "/, which " + layer + " may not include (" + layer +
                     " may include " + rule_text(layer) + ")");
  }
  return faults;
}

}  // namespace

std::vector<std::string> include_faults(std::string_view file, std::string_view text) {
  return faults_of(file, includes_of(text));
}

TreeCheck check_tree(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> files;
  for (const char* top : {"src", "tests", "bench", "tools"}) {
    if (!std::filesystem::is_directory(root / top)) {
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const auto extension = entry.path().extension();
      if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
        files.push_back(entry.path().lexically_relative(root));
      }
    }
  }
  std::sort(files.begin(), files.end());

  TreeCheck check;
  for (const auto& file : files) {
    std::ifstream in(root / file);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<Include> includes = includes_of(text.str());
    ++check.files;
    check.includes += static_cast<int>(includes.size());
    for (std::string& fault : faults_of(file.generic_string(), includes)) {
      check.faults.push_back(std::move(fault));
    }
  }
  return check;
}

}  // namespace kord::test
