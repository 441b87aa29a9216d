// Writing a document as JSON text, one row or record a line.
#include "commands/document_text.h"

#include <charconv>

namespace kord::commands {
namespace {

using Json = nlohmann::ordered_json;

// The subtype that marks a binary value as a line already written by one_line.
constexpr std::uint8_t kLineSubtype = 0x4C;

bool is_line(const Json& value) {
  return value.is_binary() && value.get_binary().has_subtype() &&
         value.get_binary().subtype() == kLineSubtype;
}

// Writes a JSON value as indented text by recursion, with one string passed down for each step to
// append to. Scalars are appended directly; an array or object either goes on a single line or
// puts each member on its own line and recurses two spaces deeper. The entry point clears the
// string, starts at indent 0, and turns an exception of the JSON library into an error message
// with no partial text left behind.
bool is_scalar(const Json& value) { return !value.is_array() && !value.is_object(); }

// The bytes of the lines in `value`, and a few for their indentation, so that the
// text of a document of many records is reserved once instead of grown by doubling.
std::size_t line_bytes(const Json& value) {
  if (is_line(value)) {
    return value.get_binary().size() + 8;
  }
  std::size_t total = 0;
  if (value.is_array() || value.is_object()) {
    for (const Json& member : value) {
      total += line_bytes(member);
    }
  }
  return total;
}

// A one-line array holds numbers only: an array of names has one name a line.
bool on_one_line(const Json& value) {
  if (value.is_array()) {
    for (const Json& element : value) {
      if (!element.is_number()) {
        return false;
      }
    }
    return true;
  }
  // Objects are tested more loosely than arrays, since strings pass too. {"name": "A", "at": [1,
  // 2]} fails on its array and gets a line for each member, while [1, 2] itself stays on one line.
  for (const auto& [key, member] : value.items()) {
    if (!is_scalar(member)) {
      return false;
    }
  }
  return true;
}

// Integers go through to_chars: a 100 x 100 map has 70,000 of them, and the library's
// dump of each on its own costs several times as much.
void append_scalar(const Json& value, std::string& text) {
  // A 64-bit integer takes at most 20 characters, sign included, so to_chars always has room and
  // its error code needs no look.
  char digits[24];
  if (value.is_number_integer()) {
    // Values above INT64_MAX exist only as unsigned, so the two types are read separately.
    const auto end = value.is_number_unsigned()
                         ? std::to_chars(digits, digits + sizeof digits, value.get<std::uint64_t>()).ptr
                         : std::to_chars(digits, digits + sizeof digits, value.get<std::int64_t>()).ptr;
    text.append(digits, end);
    return;
  }
  text += value.dump();
}

void append_key(const std::string& key, std::string& text) {
  // Dumping the key as a JSON string adds the quotes and escapes.
  text += Json(key).dump();
  text += ": ";
}

void append_value(const Json& value, int indent, std::string& text) {
  if (is_line(value)) {
    const auto& line = value.get_binary();
    text.append(reinterpret_cast<const char*>(line.data()), line.size());
    return;
  }
  if (is_scalar(value)) {
    append_scalar(value, text);
    return;
  }
  const bool is_array = value.is_array();
  text += is_array ? '[' : '{';
  if (value.empty()) {
    text += is_array ? ']' : '}';
    return;
  }
  if (on_one_line(value)) {
    bool first = true;
    const auto member_line = [&](const std::string* key, const Json& member) {
      text += first ? "" : ", ";
      first = false;
      if (key != nullptr) {
        append_key(*key, text);
      }
      append_scalar(member, text);
    };
    if (is_array) {
      for (const Json& member : value) {
        member_line(nullptr, member);
      }
    } else {
      for (const auto& [key, member] : value.items()) {
        member_line(&key, member);
      }
    }
    text += is_array ? ']' : '}';
    return;
  }
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  bool first = true;
  const auto member_lines = [&](const std::string* key, const Json& member) {
    text += first ? "\n" : ",\n";
    first = false;
    text += inner;
    if (key != nullptr) {
      append_key(*key, text);
    }
    append_value(member, indent + 2, text);
  };
  if (is_array) {
    for (const Json& member : value) {
      member_lines(nullptr, member);
    }
  } else {
    for (const auto& [key, member] : value.items()) {
      member_lines(&key, member);
    }
  }
  text += '\n';
  text.append(static_cast<std::size_t>(indent), ' ');
  text += is_array ? ']' : '}';
}

}  // namespace

bool document_text(const nlohmann::ordered_json& document, std::string& text, std::string& error) {
  text.clear();
  if (const std::size_t lines = line_bytes(document); lines != 0) {
    text.reserve(lines + (std::size_t{1} << 20));
  }
  try {
    append_value(document, 0, text);
  } catch (const nlohmann::json::exception& e) {
    text.clear();
    error = std::string("cannot write the document: ") + e.what();
    return false;
  }
  text += '\n';
  return true;
}

Json one_line(const Json& record) {
  std::string line;
  try {
    append_value(record, 0, line);
  } catch (const nlohmann::json::exception&) {
    return record;
  }
  return Json::binary(std::vector<std::uint8_t>(line.begin(), line.end()), kLineSubtype);
}

}  // namespace kord::commands
