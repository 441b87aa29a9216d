// The listing file on POSIX: a replaced text file, or a spool file for `lp`.
#include "platform/files/listing_file.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "platform/screen/cp437.h"

extern char** environ;

namespace kord {
namespace {

bool is_printer_name(std::string_view name) {
  return name.size() == 3 && (name[0] | 0x20) == 'p' && (name[1] | 0x20) == 'r' && (name[2] | 0x20) == 'n';
}

// Whether `command` names an executable, directly or on PATH, as posix_spawnp
// would find it.
bool command_exists(const std::string& command) {
  if (command.find('/') != std::string::npos) {
    return ::access(command.c_str(), X_OK) == 0;
  }
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const auto colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + command;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;  // a failed write is not reported; the listing goes on
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Runs `command -- path` without a shell, its output captured; true when it exited 0.
bool run_printer(const std::string& command, const std::string& path, std::string& output) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  std::vector<char*> argv = {const_cast<char*>(command.c_str()), const_cast<char*>("--"),
                             const_cast<char*>(path.c_str()), nullptr};
  // The program ignores SIGPIPE; the printer command gets the default back.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, command.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  output.clear();
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    return false;
  }
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  return WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
}

}  // namespace

std::string listing_status_of(int error) {
  switch (error) {
    case 0:
      return "00";
    case ENOENT:
    case ENOTDIR:
      return "35";
    case EACCES:
    case EPERM:
    case EROFS:
      return "37";
    default:
      return "30";
  }
}

ListingFile::~ListingFile() { abandon_listing(); }

bool ListingFile::open_output(const std::string& name) {
  to_printer_ = is_printer_name(name);
  if (!to_printer_) {
    // The name was typed as code page 437 characters; file names here are UTF-8.
    fd_ = ::open(cp437_to_utf8(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    status_ = listing_status_of(fd_ < 0 ? errno : 0);
    return fd_ >= 0;
  }
  if (!command_exists(printer_command_)) {
    status_ = listing_status_of(ENOENT);
    return false;
  }
  const char* tmpdir = std::getenv("TMPDIR");
  std::string path =
      std::string(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp") + "/kordedit-listing-XXXXXX";
  fd_ = ::mkostemp(path.data(), O_CLOEXEC);  // mode 0600: the listing stays private
  status_ = listing_status_of(fd_ < 0 ? errno : 0);
  if (fd_ >= 0) {
    spool_path_ = path;
  }
  return fd_ >= 0;
}

ListingOpen ListingFile::begin_listing() {
  screen_.clear_screen();
  screen_.console_write(" ", true);
  screen_.console_write("ENTER OUTPUT NAME (PRN=PRINTER)", true);
  name_ = screen_.console_read_line(static_cast<int>(kListingNameWidth));
  const auto last = name_.find_last_not_of(' ');
  if (last == std::string::npos) {
    return ListingOpen::cancelled;
  }
  if (open_output(name_.substr(0, last + 1))) {
    return ListingOpen::opened;
  }
  screen_.console_write("ERROR OPENING FILE OUT", true);
  screen_.console_write("FILE STATUS IS: " + status_, true);
  screen_.accept_at(25, 1, 1);
  return ListingOpen::failed;
}

void ListingFile::write_listing_line(std::string_view line) {
  std::string bytes(line.substr(0, kListingLineWidth));
  for (char& c : bytes) {
    if (static_cast<unsigned char>(c) < 0x20) {
      c = ' ';
    }
  }
  const auto last = bytes.find_last_not_of(' ');
  bytes.resize(last == std::string::npos ? 0 : last + 1);
  std::string text = cp437_to_utf8(bytes);
  text += "\r\n";
  write_all(fd_, text);
  status_ = "00";
}

ListingEnd ListingFile::end_listing() {
  if (fd_ < 0) {
    return ListingEnd::done;
  }
  status_ = listing_status_of(::close(fd_) == 0 ? 0 : errno);
  fd_ = -1;
  if (!to_printer_) {
    return ListingEnd::done;
  }
  const bool printed = run_printer(printer_command_, spool_path_, printer_output_);
  ::unlink(spool_path_.c_str());
  spool_path_.clear();
  return printed ? ListingEnd::done : ListingEnd::printer_failed;
}

void ListingFile::abandon_listing() {
  if (fd_ < 0) {
    return;
  }
  ::close(fd_);
  fd_ = -1;
  if (!spool_path_.empty()) {
    ::unlink(spool_path_.c_str());
    spool_path_.clear();
  }
}

ListingOutcome run_listing(ListingFile& listing, const std::function<void()>& write_lines) {
  switch (listing.begin_listing()) {
    case ListingOpen::opened:
      break;
    case ListingOpen::cancelled:
      return ListingOutcome::cancelled;
    case ListingOpen::failed:
      return ListingOutcome::open_failed;
  }
  write_lines();
  return listing.end_listing() == ListingEnd::printer_failed ? ListingOutcome::printer_failed
                                                             : ListingOutcome::printed;
}

std::string_view listing_message(ListingOutcome outcome, std::string_view printed) {
  switch (outcome) {
    case ListingOutcome::printed:
      return printed;
    case ListingOutcome::printer_failed:
      return "PRINTER NOT AVAILABLE";
    case ListingOutcome::open_failed:
      return "ERROR OPENING FILE OUT";
    case ListingOutcome::cancelled:
      return "";
  }
  return "";
}

}  // namespace kord
