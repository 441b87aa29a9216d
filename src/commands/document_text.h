// The text of a game-file document: JSON indented by two spaces, with each run of
// numbers (a row of a map layer, a pair) and each object of plain values (a unit, an
// equipment entry) on one line, so that a diff shows the one row or unit that changed.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace kord::commands {

// `document` as text, ended by a newline. An array whose elements are all numbers, and
// an object whose members are all numbers, strings, true, false or null, are written
// on one line with ", " between their members; every other array and object has one
// member a line. A string that is not UTF-8 is refused: false, and `error` says so.
[[nodiscard]] bool document_text(const nlohmann::ordered_json& document, std::string& text,
                                 std::string& error);

// `record`, an object of plain values, as the one line document_text writes for it,
// kept as that line: a document of hundreds of thousands of records (the equipment
// entries of a 16 MiB file) then holds each as its bytes instead of as a tree of
// values, several times their size. document_text writes the line as it stands. A
// record that cannot be written so (a string that is not UTF-8) stays as it is, for
// document_text to refuse.
nlohmann::ordered_json one_line(const nlohmann::ordered_json& record);

}  // namespace kord::commands
