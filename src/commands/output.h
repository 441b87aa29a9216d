// Where a command's text goes: its two streams, its error lines, and a whole
// document written to a file or to standard output.
#pragma once

#include <cstdio>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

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

// Why a command may not write its own file (a picture, a document) at `output`,
// with `what` ("-o") in the advice: a game file's name or its backup's, a link that
// ends at one, or a game file of the current folder, of the folder the command
// started in (`start_folder`) or of the output's own folder under another name.
// Empty when it may; standard output ("-") always may.
std::string output_refusal_text(const std::filesystem::path& output,
                                const std::filesystem::path& start_folder);

// Writes `text` whole: to io.out when `target` is "-", otherwise to the file
// `target` through replace_file. On failure `error` names the file (or "standard
// output") and the reason.
[[nodiscard]] bool write_document(const CommandIo& io, const std::filesystem::path& target,
                                  std::string_view text, std::string& error);

// Writes `document` as JSON, indented by two spaces and ended by a newline, as
// write_document does. A string in it that is not UTF-8 is refused by the library;
// that too comes back as `error`, never as an exception.
[[nodiscard]] bool write_json(const CommandIo& io, const std::filesystem::path& target,
                              const nlohmann::json& document, std::string& error);

}  // namespace kord::commands
