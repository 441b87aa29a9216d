// `kordedit import`: its arguments, the document read within its limit, and the files
// of a document checked whole, written beside their names and only then renamed.
#include "commands/document_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "commands/document_game.h"
#include "formats/game_file_io.h"
#include "formats/number_text.h"

namespace kord::commands {
namespace {

using formats::GameFileKind;

constexpr std::array kKinds{GameFileKind::map_set, GameFileKind::map_movement, GameFileKind::scenario,
                            GameFileKind::equipment, GameFileKind::names};

std::string too_large() {
  return "larger than any document of export (" + std::to_string(kMaxDocumentSize / (1024 * 1024)) + " MB)";
}

// The whole document from `fd`, never more than kMaxDocumentSize bytes of it.
bool read_all(int fd, std::string& text, std::string& error) {
  constexpr std::size_t kChunk = 64 * 1024;
  text.clear();
  for (;;) {
    if (text.size() > kMaxDocumentSize) {
      error = too_large();
      return false;
    }
    const std::size_t done = text.size();
    text.resize(done + kChunk);
    const ssize_t n = ::read(fd, text.data() + done, kChunk);
    if (n < 0 && errno == EINTR) {
      text.resize(done);
      continue;
    }
    if (n < 0) {
      error = std::string("cannot read it: ") + std::strerror(errno);
      return false;
    }
    text.resize(done + static_cast<std::size_t>(n));
    if (n == 0) {
      return true;
    }
  }
}

bool read_document_file(const std::filesystem::path& path, std::string& text, std::string& error) {
  if (path == kStandardInput) {
    return read_all(STDIN_FILENO, text, error);
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot read it: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = false;
  if (::fstat(fd, &st) != 0) {
    error = std::string("cannot read it: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "cannot read it: not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > kMaxDocumentSize) {
    error = too_large();
  } else {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    text.reserve(static_cast<std::size_t>(st.st_size) + 1);
    ok = read_all(fd, text, error);
  }
  ::close(fd);
  return ok;
}

// What import does with one game file.
enum class Action : unsigned char { create, replace, leave };

constexpr std::string_view action_text(Action action) {
  switch (action) {
    case Action::create:
      return "created";
    case Action::replace:
      return "replaced";
    case Action::leave:
      return "left as it is";
  }
  return "";
}

struct Target {
  FolderEntry entry;
  const std::vector<std::uint8_t>* bytes = nullptr;
  Action action = Action::create;
  int fd = -1;  // the present file, open for its backup
  std::string temporary;
};

// Closes the present files' descriptors when the import ends, however it ends.
struct Targets {
  std::vector<Target> all;
  Targets() = default;
  Targets(const Targets&) = delete;
  Targets& operator=(const Targets&) = delete;
  ~Targets() {
    for (const Target& target : all) {
      if (target.fd >= 0) {
        ::close(target.fd);
      }
    }
  }
};

}  // namespace

bool parse_import_arguments(const ParsedArguments& parsed, ImportArguments& args, std::string& error) {
  if (parsed.operands.size() != 1) {
    error = parsed.operands.empty() ? "which document? Give the file that export wrote, or '-'"
                                    : "one document at a time, not " + std::to_string(parsed.operands.size());
    return false;
  }
  args.file = parsed.operands[0] == kStandardInput ? std::filesystem::path(kStandardInput)
                                                   : from_start_folder(parsed.operands[0]);
  args.backup = !parsed.has_flag("no-backup");
  args.dry_run = parsed.has_flag("dry-run");
  return true;
}

int import_game_files(const ImportArguments& args, GameFolder& folder, FileService& files,
                      const CommandIo& io) {
  const std::string document_name = args.file == kStandardInput ? "standard input" : args.file.string();
  std::string text;
  std::string error;
  if (!read_document_file(args.file, text, error)) {
    print_error(io, "import: " + document_name + ": " + error);
    return kFailure;
  }
  GameFiles game_files;
  const bool read = read_game_document(text, game_files, error);
  std::string().swap(text);  // the document's text is not needed past here
  if (!read) {
    print_error(io, "import: " + document_name + ": " + error);
    return kFailure;
  }
  if (const int status = folder.open("."); status != 0) {
    print_error(io,
                std::string("import: cannot open the folder of the game files: ") + std::strerror(status));
    return kUsageError;
  }

  Targets targets;
  for (const GameFileKind kind : kKinds) {
    if (!game_files[kind]) {
      continue;
    }
    const std::string name = dos_file_name(formats::game_file_name(kind, game_files.map));
    const std::vector<std::uint8_t>& bytes = *game_files[kind];
    const auto refuse = [&](const std::string& reason) {
      print_error(io, "import: " + name + ": " + reason + ": nothing written");
      return kFailure;
    };
    if (bytes.size() > formats::kMaxGameFileSize) {
      return refuse("would be " + formats::with_thousands(static_cast<long long>(bytes.size())) +
                    " bytes, more than a game file can hold (" +
                    formats::with_thousands(static_cast<long long>(formats::kMaxGameFileSize)) + ")");
    }
    Target target;
    target.bytes = &bytes;
    std::string refusal;
    if (!folder.look_up(name, target.entry, refusal)) {
      return refuse(refusal);
    }
    targets.all.push_back(std::move(target));
    Target& added = targets.all.back();
    if (added.entry.exists) {
      std::vector<std::uint8_t> present;
      if (const int status = folder.read(added.entry, formats::kMaxGameFileSize, present, added.fd);
          status != 0) {
        return refuse(status == ESTALE ? "changed while it was read" : std::string(std::strerror(status)));
      }
      added.action = present == bytes ? Action::leave : Action::replace;
      if (added.action == Action::replace && !folder.writable(added.entry)) {
        return refuse(std::string(formats::step_message(formats::FileStep::read_only)));
      }
    }
  }

  if (args.dry_run) {
    for (const Target& target : targets.all) {
      const std::string line =
          escaped(target.entry.name) + ": " + std::string(action_text(target.action)) + "\n";
      std::fwrite(line.data(), 1, line.size(), io.out);
    }
    return kSuccess;
  }

  const auto give_up = [&](const Target& target, const std::string& reason) {
    folder.remove_temporaries();
    print_error(io, "import: " + target.entry.name + ": " + reason + ": nothing written");
    return kFailure;
  };
  for (Target& target : targets.all) {
    if (target.action == Action::leave) {
      continue;
    }
    if (const int status = folder.write_temporary(target.entry, *target.bytes, target.temporary);
        status != 0) {
      return give_up(target, std::strerror(status));
    }
  }
  for (const Target& target : targets.all) {
    if (args.backup && target.action == Action::replace) {
      if (const int status = files.back_up_file(target.entry.name, target.fd); status != 0) {
        return give_up(target, "cannot copy it to " + target.entry.name + "~: " + std::strerror(status));
      }
    }
  }
  // The last look before the first rename: a name that took another file or a link
  // since it was checked stops the import here, with nothing changed.
  for (const Target& target : targets.all) {
    if (target.action != Action::leave && !folder.unchanged(target.entry)) {
      return give_up(target, "changed since it was checked");
    }
  }
  std::string written;
  for (const Target& target : targets.all) {
    if (target.action == Action::leave) {
      continue;
    }
    if (const int status = folder.rename_into(target.temporary, target.entry); status != 0) {
      folder.remove_temporaries();
      print_error(io, "import: " + target.entry.name + ": " + std::strerror(status) +
                          (written.empty() ? ": nothing written" : ": only " + written + " written"));
      return kFailure;
    }
    written += (written.empty() ? "" : ", ") + target.entry.name;
  }
  if (const int status = folder.sync(); status != 0) {
    print_error(
        io, std::string("import: the folder of the game files: cannot sync it: ") + std::strerror(status));
    return kFailure;
  }
  return kSuccess;
}

int run_import(const ImportArguments& args, const CommandIo& io) {
  PosixFileService files;
  GameFolder folder;
  return import_game_files(args, folder, files, io);
}

}  // namespace kord::commands
