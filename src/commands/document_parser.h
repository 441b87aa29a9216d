// Parsing the text of a game-file document with the JSON library, refusing what the
// library would let through: the same member twice in one object.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kord::commands {

// The deepest nesting of arrays and objects a document may have; a document of
// export goes 5 deep.
constexpr std::size_t kMaxDocumentDepth = 64;

// Parses `text` into `document`. A text that is not well-formed JSON gives false and
// "not well-formed JSON: at line 3, column 1: ..."; a member given twice in an object
// gives "PATH: given twice" (the JSON path of the second one); arrays and objects
// nested deeper than kMaxDocumentDepth give "the document: arrays and objects nested
// deeper than 64".
[[nodiscard]] bool parse_document(std::string_view text, nlohmann::json& document, std::string& error);

}  // namespace kord::commands
