// Reading a game-file document: its text parsed by the JSON library, refusing what the
// library would let through (the same member twice in one object), then every value
// with the way to it, so that a mistake names its JSON path
// ("scenario.units.axis[2].strength: 300 is above 255").
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The first mistake found in a document.
struct DocumentMistake {
  std::string path;    // "scenario.units.axis[2].strength"; empty for the document itself
  std::string reason;  // "300 is above 255"
  bool found = false;

  // "PATH: REASON", or "the document: REASON" for the document itself.
  std::string text() const;
};

// One value of a document, and the way to it from the top: members by name, elements
// of arrays by their index from 0, as JSON paths go. Every read that fails records its
// mistake (the first one stays) and gives nullopt or false; the caller stops there.
// A value refers to the one it was reached from, which must outlive it.
class DocumentValue {
 public:
  // The document itself.
  DocumentValue(const nlohmann::json& value, DocumentMistake& mistake);

  const nlohmann::json& json() const { return *value_; }
  std::string path() const;

  // Records "PATH: REASON" as the mistake; always false.
  bool fail(std::string reason) const;
  // Records that this value is not of the type `needed` ("a number"): "NEEDED is
  // needed, not an array", or for a string "\"12\" is a string, not NEEDED".
  bool wrong_type(std::string_view needed) const;

  // True when this is an object and each of its members is named in `fields`;
  // otherwise the mistake is a wrong type, or a member that is "not a field of WHAT".
  bool object_of(std::span<const std::string_view> fields, std::string_view what) const;
  // Whether this object has the member `key`.
  bool has(std::string_view key) const;
  // The member `key` of this object; nullopt, the mistake "PATH.KEY: missing", when
  // there is none.
  std::optional<DocumentValue> member(std::string_view key) const;

  // The length of this array; nullopt when this is no array.
  std::optional<std::size_t> array_size() const;
  // Element `index` of this array, which must have it.
  DocumentValue element(std::size_t index) const;

  // A whole number from `lowest` to `highest`. A number written with a fraction or an
  // exponent counts when its value is whole (1e3 is 1000).
  std::optional<std::int64_t> integer(std::int64_t lowest, std::int64_t highest) const;
  std::optional<std::string> string() const;
  // A string of hexadecimal digits, two a byte; of `size` bytes when it is given.
  std::optional<std::vector<std::uint8_t>> hex(std::optional<std::size_t> size = std::nullopt) const;

 private:
  DocumentValue(const nlohmann::json& value, const DocumentValue& parent, std::string_view key,
                std::size_t index);
  // "an object", "a string", "true": how a value of the wrong type is named.
  static std::string kind_of(const nlohmann::json& value);

  const nlohmann::json* value_;
  const DocumentValue* parent_ = nullptr;
  std::string_view key_;   // the member's name; empty for an element
  std::size_t index_ = 0;  // the element's index
  DocumentMistake* mistake_;
};

}  // namespace kord::commands
