// The text of a document parsed, the JSON path of each value, and the reasons a value
// is refused.
#include "commands/document_reader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "commands/document_bytes.h"

namespace kord::commands {
namespace {

using Json = nlohmann::json;

// A SAX handler that builds the document as the library's own does, finds a member
// given twice in the object being built, and stops at a depth no document of export
// comes near, so that a text of brackets cannot take memory or stack without end.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit DocumentBuilder(Json& root) : root_(root) {}

  bool null() override { return add(nullptr); }
  bool boolean(bool value) override { return add(value); }
  bool number_integer(number_integer_t value) override { return add(value); }
  bool number_unsigned(number_unsigned_t value) override { return add(value); }
  bool number_float(number_float_t value, const string_t&) override { return add(value); }
  bool string(string_t& value) override { return add(std::move(value)); }
  bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& name) override {
    Frame& frame = frames_.back();
    // The object itself holds the names read so far: a copy of them would double
    // what a document of many members takes.
    if (frame.value->find(name) != frame.value->end()) {
      frame.name = name;
      error_ = path() + ": given twice";
      return false;
    }
    frame.name = std::move(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
    const std::string what = e.what();
    const std::size_t at = what.find("at line ");
    error_ = "not well-formed JSON: " + (at != std::string::npos ? what.substr(at) : what);
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    Json* value;
    std::string name;          // the member being read
    std::size_t elements = 0;  // of an array, so far
  };

  // Puts `value` in its place, and gives that place. A container's place stays put
  // while it is open: its own container grows only after it is closed.
  Json* place(Json&& value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& frame = frames_.back();
    if (frame.value->is_object()) {
      return &((*frame.value)[frame.name] = std::move(value));
    }
    ++frame.elements;
    frame.value->push_back(std::move(value));
    return &frame.value->back();
  }
  bool add(Json&& value) {
    place(std::move(value));
    return true;
  }
  bool open(Json&& container) {
    if (frames_.size() == kMaxDocumentDepth) {
      error_ = "the document: arrays and objects nested deeper than " + std::to_string(kMaxDocumentDepth);
      return false;
    }
    Json* value = place(std::move(container));
    frames_.push_back({.value = value, .name = {}, .elements = 0});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }

  // The JSON path of the member being read.
  std::string path() const {
    std::string text;
    for (const Frame& frame : frames_) {
      if (frame.value->is_object()) {
        text += (text.empty() ? "" : ".") + frame.name;
      } else {
        text += "[" + std::to_string(frame.elements - 1) + "]";
      }
    }
    return text;
  }

  Json& root_;
  std::vector<Frame> frames_;
  std::string error_;
};

}  // namespace

bool parse_document(std::string_view text, nlohmann::json& document, std::string& error) {
  document = nullptr;
  DocumentBuilder builder(document);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    error = builder.error();
    document = nullptr;
    return false;
  }
  return true;
}

// Reads typed values out of a JSON document and remembers why the first unacceptable one was
// refused. Each DocumentValue points to its JSON value, to the wrapper it was reached from and to
// one DocumentMistake shared by the whole tree. A getter that refuses a value records the reason
// through fail and returns false or nullopt, so callers can simply pass the failure up. Paths are
// worked out only then, by walking up the parents, so a parent wrapper has to outlive its
// children.
std::string DocumentMistake::text() const {
  return (path.empty() ? std::string("the document") : path) + ": " + reason;
}

DocumentValue::DocumentValue(const nlohmann::json& value, DocumentMistake& mistake)
    : value_(&value), mistake_(&mistake) {}

// Keeps the parent's address, so the parent must not be a temporary that ends before this value
// does. An empty key means an element found by its index.
DocumentValue::DocumentValue(const nlohmann::json& value, const DocumentValue& parent, std::string_view key,
                             std::size_t index)
    : value_(&value), parent_(&parent), key_(key), index_(index), mistake_(parent.mistake_) {}

// Builds the path from the root down by recursion: the root gives "", its member "units" gives
// "units", element 2 gives "units[2]" and a member of that "units[2].name".
std::string DocumentValue::path() const {
  if (parent_ == nullptr) {
    return "";
  }
  std::string text = parent_->path();
  if (key_.empty()) {
    return text + "[" + std::to_string(index_) + "]";
  }
  return (text.empty() ? "" : text + ".") + std::string(key_);
}

// Later mistakes are dropped, so the message tells of the first one met. The result is always
// false, which lets a caller write `return fail(...)`.
bool DocumentValue::fail(std::string reason) const {
  if (!mistake_->found) {
    *mistake_ = {.path = path(), .reason = std::move(reason), .found = true};
  }
  return false;
}

std::string DocumentValue::kind_of(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      return "null";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
    case nlohmann::json::value_t::binary:
      return "a number";
  }
  return "a value";
}

// A string is quoted in the message, since "12" in quotes is easily taken for a number: "12" is a
// string, not a number. Other types are named by kind only.
bool DocumentValue::wrong_type(std::string_view needed) const {
  if (value_->is_string()) {
    return fail(value_->dump() + " is a string, not " + std::string(needed));
  }
  return fail(std::string(needed) + " is needed, not " + kind_of(*value_));
}

// Looks only for members that do not belong and stops at the first. A missing member is noticed
// later, when member() asks for it.
bool DocumentValue::object_of(std::span<const std::string_view> fields, std::string_view what) const {
  if (!value_->is_object()) {
    return wrong_type("an object");
  }
  for (const auto& [key, member] : value_->items()) {
    if (std::find(fields.begin(), fields.end(), key) == fields.end()) {
      return DocumentValue(member, *this, key, 0).fail("not a field of " + std::string(what));
    }
  }
  return true;
}

bool DocumentValue::has(std::string_view key) const {
  return value_->is_object() && value_->find(key) != value_->end();
}

std::optional<DocumentValue> DocumentValue::member(std::string_view key) const {
  const auto found = value_->find(key);
  if (found == value_->end()) {
    // The absent member has no value to wrap, so this object's own stands in; fail uses only the
    // path, which ends in the missing key.
    DocumentValue(*value_, *this, key, 0).fail("missing");
    return std::nullopt;
  }
  return DocumentValue(*found, *this, key, 0);
}

std::optional<std::size_t> DocumentValue::array_size() const {
  if (!value_->is_array()) {
    wrong_type("an array");
    return std::nullopt;
  }
  return value_->size();
}

// The index has to be below array_size(), because the library's const operator[] does not check
// it.
DocumentValue DocumentValue::element(std::size_t index) const {
  return DocumentValue((*value_)[index], *this, {}, index);
}

std::optional<std::int64_t> DocumentValue::integer(std::int64_t lowest, std::int64_t highest) const {
  std::int64_t value = 0;
  // Tested first because is_number_integer is true for unsigned numbers as well. Comparing before
  // the cast keeps a number above the int64 range from turning negative and slipping under the
  // limit; `highest` must not be negative for this.
  if (value_->is_number_unsigned()) {
    const auto unsigned_value = value_->get<std::uint64_t>();
    if (unsigned_value > static_cast<std::uint64_t>(highest)) {
      fail(std::to_string(unsigned_value) + " is above " + std::to_string(highest));
      return std::nullopt;
    }
    value = static_cast<std::int64_t>(unsigned_value);
  } else if (value_->is_number_integer()) {
    value = value_->get<std::int64_t>();
  } else if (value_->is_number_float()) {
    // Beyond 2^53 a double holds no odd numbers, so no game file value is written so.
    const double number = value_->get<double>();
    // 12.0 is taken as 12, while 12.5 is refused. The bound also keeps the cast below within the
    // int64 range.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 9007199254740992.0) {
      fail(value_->dump() + " is not a whole number");
      return std::nullopt;
    }
    value = static_cast<std::int64_t>(number);
  } else {
    wrong_type("a number");
    return std::nullopt;
  }
  // Every form of number ends in this range check; an unsigned one has passed the upper limit
  // already but still needs the lower.
  if (value > highest) {
    fail(std::to_string(value) + " is above " + std::to_string(highest));
    return std::nullopt;
  }
  if (value < lowest) {
    fail(std::to_string(value) + " is below " + std::to_string(lowest));
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> DocumentValue::string() const {
  if (!value_->is_string()) {
    wrong_type("a string");
    return std::nullopt;
  }
  return value_->get<std::string>();
}

std::optional<std::vector<std::uint8_t>> DocumentValue::hex(std::optional<std::size_t> size) const {
  if (!value_->is_string()) {
    wrong_type("a string of hexadecimal digits");
    return std::nullopt;
  }
  std::string reason;
  std::optional<std::vector<std::uint8_t>> bytes = hex_bytes(value_->get_ref<const std::string&>(), reason);
  if (!bytes) {
    fail(reason);
    return std::nullopt;
  }
  // The size counts bytes, not digits: "7D00" where 3 are needed gives "2 bytes, not 3".
  if (size && bytes->size() != *size) {
    fail(std::to_string(bytes->size()) + (bytes->size() == 1 ? " byte" : " bytes") + ", not " +
         std::to_string(*size));
    return std::nullopt;
  }
  return bytes;
}

}  // namespace kord::commands
