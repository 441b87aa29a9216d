// `kordedit import`: its arguments, and the files of a document checked whole before
// the first of them is written.
#include "commands/import_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "commands/atomic_file.h"
#include "commands/game_document.h"
#include "formats/game_file_io.h"
#include "platform/files/file_service.h"
#include "platform/files/write_permission.h"

namespace kord::commands {
namespace {

using formats::GameFileKind;

// Turns a document file back into game files in the current folder. The work goes in passes: the
// text is read under a size limit, the whole document is checked and encoded, every target name is
// tested, and only then does writing start, in the order of this table. A mistake in the document
// or a refused target thus leaves the folder untouched. A failure during the writing stops it, and
// the files replaced before it stay and are named in the message.
constexpr std::array kKinds{GameFileKind::map_set, GameFileKind::map_movement, GameFileKind::scenario,
                            GameFileKind::equipment, GameFileKind::names};

bool read_document_file(const std::filesystem::path& path, std::string& text, std::string& error) {
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(path, code);
  if (code) {
    error = "cannot read it: " + code.message();
    return false;
  }
  // Asked before the file is opened, since opening a pipe could wait for a writer.
  if (!std::filesystem::is_regular_file(status)) {
    error = "cannot read it: not a regular file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  if (code) {
    error = "cannot read it: " + code.message();
    return false;
  }
  // The size is compared before reading, so an oversized file is never loaded into memory.
  if (size > kMaxDocumentSize) {
    error =
        "larger than any document of export (" + std::to_string(kMaxDocumentSize / (1024 * 1024)) + " MB)";
    return false;
  }
  // Streams report failure without a reason. errno is cleared first so that a value left by an
  // earlier call is not taken for the cause.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = std::string("cannot read it: ") + (errno != 0 ? std::strerror(errno) : "read error");
    return false;
  }
  return true;
}

// Whether the game file `name` may be replaced. Only a regular file is; one without
// write permission is left as it is, and so is a link to a file in another
// folder, which an unpacked archive may hold; a name with no file yet is created.
bool may_replace(const std::string& name, std::string& error) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) {
    return true;
  }
  if (S_ISLNK(st.st_mode)) {
    char target[PATH_MAX];
    char here[PATH_MAX];
    if (::realpath(name.c_str(), target) == nullptr) {
      error = name + ": a link that leads nowhere";
      return false;
    }
    if (::getcwd(here, sizeof here) == nullptr || std::filesystem::path(target).parent_path() != here) {
      error = name + ": a link to a file in another folder";
      return false;
    }
  }
  struct stat file {};
  if (::stat(name.c_str(), &file) != 0) {
    error = name + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(file.st_mode)) {
    error = name + ": not a regular file";
    return false;
  }
  if (const int reason = write_permission(name); reason != 0) {
    error = name + ": " +
            (reason == EACCES || reason == EROFS
                 ? std::string(formats::step_message(formats::FileStep::read_only))
                 : std::string(std::strerror(reason)));
    return false;
  }
  return true;
}

}  // namespace

bool parse_import_arguments(const ParsedArguments& parsed, ImportArguments& args, std::string& error) {
  if (parsed.operands.size() != 1) {
    error = parsed.operands.empty() ? "which document? Give the file that export wrote"
                                    : "one document at a time, not " + std::to_string(parsed.operands.size());
    return false;
  }
  args.file = from_start_folder(parsed.operands[0]);
  return true;
}

int run_import(const ImportArguments& args, const CommandIo& io) {
  const std::string document_name = args.file.string();
  std::string text;
  std::string error;
  if (!read_document_file(args.file, text, error)) {
    print_error(io, "import: " + document_name + ": " + error);
    return kFailure;
  }
  GameFiles files;
  if (!read_game_document(text, files, error)) {
    print_error(io, "import: " + document_name + ": " + error);
    return kFailure;
  }
  struct Target {
    std::string name;
    const std::vector<std::uint8_t>* bytes;
  };
  std::vector<Target> targets;
  for (const GameFileKind kind : kKinds) {
    if (!files[kind]) {
      continue;
    }
    const std::string name = dos_file_name(formats::game_file_name(kind, files.map));
    // Every target is tested in this loop before the next one writes, which is why the message can
    // say that nothing was written.
    if (!may_replace(name, error)) {
      print_error(io, "import: " + error + ": nothing written");
      return kFailure;
    }
    // The target points into `files`, which must stay unchanged until the writing is done.
    targets.push_back({.name = name, .bytes = &*files[kind]});
  }
  std::string written;
  for (const Target& target : targets) {
    if (!replace_file(target.name, *target.bytes, error)) {
      // If the second of three files fails, the message names the first as the only one written;
      // the third is not tried.
      print_error(io, "import: " + error +
                          (written.empty() ? ": nothing written" : ": only " + written + " written"));
      return kFailure;
    }
    written += (written.empty() ? "" : ", ") + target.name;
  }
  return kSuccess;
}

}  // namespace kord::commands
