// Where a command's text goes: its two streams, its error lines, and a whole
// document written to a file or to standard output.
#pragma once

#include <cstdio>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/output_file.h"

namespace kord::commands {

// The streams a command writes to: standard output and standard error in the
// program, memory streams in tests.
struct CommandIo {
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// `text` safe to print on a terminal: each control character (a byte below 0x20,
// DEL, a C1 control written in UTF-8) and each byte that is not part of a UTF-8
// character as \xNN. A map string, a member name or a file
// name from a file or a document never reaches the terminal raw.
std::string escaped(std::string_view text);

// Prints "kordedit: MESSAGE" as one line on the error stream, escaped.
void print_error(const CommandIo& io, std::string_view message);

// The output name that means standard output.
constexpr std::string_view kStandardOutput = "-";

// Where a command writes its own file (a picture, a document): standard output for
// "-", or the file at a name resolved once, checked by the output guard as it was
// resolved, and later written there and nowhere else (OutputFile).
class Output {
 public:
  // Resolves and checks `path`, with "-o" in the advice. Empty when it may be
  // written; otherwise why not: a game file's name or its backup's, a link that ends at
  // one, or a game file of the current folder, of the folder the command started in
  // (`start_folder`) or of the output's own folder under another name; or what keeps
  // the name from being written (a folder, a link that leads nowhere).
  std::string open(const std::filesystem::path& path, const std::filesystem::path& start_folder);

  // Writes `bytes` whole at the name opened (open gave no refusal). On failure `error`
  // names the file and the reason.
  [[nodiscard]] bool write(std::span<const std::uint8_t> bytes, std::string& error);

  bool standard_output() const { return standard_output_; }
  // The name as given, for messages.
  const std::string& name() const { return path_; }

 private:
  std::string path_;
  bool standard_output_ = false;
  OutputFile file_;
};

// Writes `text` whole: to io.out when `target` is standard output, otherwise to its
// file. On failure `error` names the file (or "standard output") and the reason.
[[nodiscard]] bool write_document(const CommandIo& io, Output& target, std::string_view text,
                                  std::string& error);
// The same for a name opened here, with the folder the command runs in as its start.
[[nodiscard]] bool write_document(const CommandIo& io, const std::filesystem::path& target,
                                  std::string_view text, std::string& error);

// Writes `document` as JSON, indented by two spaces and ended by a newline, as
// write_document does. A string in it that is not UTF-8 is refused by the library;
// that too comes back as `error`, never as an exception.
[[nodiscard]] bool write_json(const CommandIo& io, const std::filesystem::path& target,
                              const nlohmann::json& document, std::string& error);

}  // namespace kord::commands
