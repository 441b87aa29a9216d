// A command's error lines and whole documents on a file or standard output.
#include "commands/command_output.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace kord::commands {

namespace {

// The length of the UTF-8 character at the start of `text`, or 0 when it is none.
std::size_t utf8_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) {
      return 0;
    }
  }
  // U+0080 to U+009F are the C1 controls: CSI among them moves the cursor.
  return lead == 0xC2 && byte(1) <= 0x9F ? 0 : length;
}

}  // namespace

std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = c >= 0x80 ? utf8_length(text.substr(i)) : 0; length != 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
    }
  }
  return out;
}

void print_error(const CommandIo& io, std::string_view message) {
  const std::string line = "kordedit: " + escaped(message) + "\n";
  std::fwrite(line.data(), 1, line.size(), io.err);
}

std::string Output::open(const std::filesystem::path& path, const std::filesystem::path& start_folder) {
  path_ = path.string();
  if (path == kStandardOutput) {
    standard_output_ = true;
    return "";
  }
  const int status = file_.open(path_);
  const std::string folders[] = {".", start_folder.empty() ? "." : start_folder.string()};
  switch (file_.refusal(folders)) {
    case OutputRefusal::none:
      break;
    case OutputRefusal::game_file_name:
      return path_ + " has the name of a game file: give -o another name";
    case OutputRefusal::leads_to_game_file_name:
      return path_ + " is a link to a name of a game file: give -o another name";
    case OutputRefusal::game_file:
      return path_ + " is a game file under another name: give -o another name";
  }
  return status != 0 ? path_ + ": " + file_.failure() : "";
}

bool Output::write(std::span<const std::uint8_t> bytes, std::string& error) {
  const ReplaceFailure failure = file_.replace(bytes);
  if (failure.status == 0) {
    return true;
  }
  error = path_ + ": " +
          (failure.at_last_look ? std::string("changed since it was checked: nothing written")
           : failure.at_temporary
               ? "cannot make a temporary file in " + file_.folder() + ": " + std::strerror(failure.status)
               : std::string(std::strerror(failure.status)));
  return false;
}

bool write_document(const CommandIo& io, Output& target, std::string_view text, std::string& error) {
  if (!target.standard_output()) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return target.write({bytes, text.size()}, error);
  }
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), io.out) != text.size() || std::fflush(io.out) != 0) {
    error = std::string("standard output: ") + (errno != 0 ? std::strerror(errno) : "write error");
    std::clearerr(io.out);
    return false;
  }
  return true;
}

bool write_document(const CommandIo& io, const std::filesystem::path& target, std::string_view text,
                    std::string& error) {
  Output output;
  if (std::string refusal = output.open(target, "."); !refusal.empty()) {
    error = std::move(refusal);
    return false;
  }
  return write_document(io, output, text, error);
}

bool write_json(const CommandIo& io, const std::filesystem::path& target, const nlohmann::json& document,
                std::string& error) {
  std::string text;
  try {
    text = document.dump(2) + "\n";
  } catch (const nlohmann::json::exception& e) {
    error = std::string("cannot write the document: ") + e.what();
    return false;
  }
  return write_document(io, target, text, error);
}

}  // namespace kord::commands
