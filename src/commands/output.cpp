// A command's error lines and whole documents on a file or standard output.
#include "commands/output.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "commands/atomic_file.h"
#include "platform/files/game_file_names.h"

namespace kord::commands {

// Sends a command's text to its streams or to a file, and hands failures back as a message for the
// caller to print. JSON becomes text first and then goes through write_document like other text.
void print_error(const CommandIo& io, std::string_view message) {
  std::fprintf(io.err, "kordedit: %.*s\n", static_cast<int>(message.size()), message.data());
}

std::string output_refusal_text(const std::filesystem::path& output,
                                const std::filesystem::path& start_folder) {
  if (output == kStandardOutput) {
    return "";
  }
  const std::string folders[] = {".", start_folder.empty() ? "." : start_folder.string(),
                                 output.has_parent_path() ? output.parent_path().string() : "."};
  switch (output_refusal(output.string(), folders)) {
    case OutputRefusal::none:
      return "";
    case OutputRefusal::game_file_name:
      return output.string() + " has the name of a game file: give -o another name";
    case OutputRefusal::leads_to_game_file_name:
      return output.string() + " is a link to a name of a game file: give -o another name";
    case OutputRefusal::game_file:
      return output.string() + " is a game file under another name: give -o another name";
  }
  return "";
}

bool write_document(const CommandIo& io, const std::filesystem::path& target, std::string_view text,
                    std::string& error) {
  if (target != kStandardOutput) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return replace_file(target, {bytes, text.size()}, error);
  }
  // Cleared so that an older error is not reported as this one. The flush brings out failures that
  // buffering would hide.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), io.out) != text.size() || std::fflush(io.out) != 0) {
    error = std::string("standard output: ") + (errno != 0 ? std::strerror(errno) : "write error");
    std::clearerr(io.out);
    return false;
  }
  return true;
}

bool write_json(const CommandIo& io, const std::filesystem::path& target, const nlohmann::json& document,
                std::string& error) {
  std::string text;
  // The whole text is built before any output, so a refused document writes nothing.
  try {
    text = document.dump(2) + "\n";
  } catch (const nlohmann::json::exception& e) {
    error = std::string("cannot write the document: ") + e.what();
    return false;
  }
  return write_document(io, target, text, error);
}

}  // namespace kord::commands
