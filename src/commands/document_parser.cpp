// A SAX handler that builds the document as the library's own does, finds a member
// given twice in the object being built, and stops at a depth no document of export
// comes near, so that a text of brackets cannot take memory or stack without end.
#include "commands/document_parser.h"

#include <vector>

namespace kord::commands {
namespace {

using Json = nlohmann::json;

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

}  // namespace kord::commands
