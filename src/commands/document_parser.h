// Parsing the text of a game-file document with the JSON library, refusing what the
// library would let through: the same member twice in one object.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kord::commands {

// Parses `text` into `document`. A text that is not well-formed JSON gives false and
// "not well-formed JSON: at line 3, column 1: ..."; a member given twice in an object
// gives "PATH: given twice" (the JSON path of the second one).
[[nodiscard]] bool parse_document(std::string_view text, nlohmann::json& document, std::string& error);

}  // namespace kord::commands
