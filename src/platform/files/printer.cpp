// The printer command: looked for on the absolute folders of PATH, and run on a spool
// file without a shell, its output captured, under a time limit.
#include "platform/files/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/terminal_signals.h"

extern char** environ;

namespace kord {
namespace {

// Whether `path` names an executable regular file.
bool is_executable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A descriptor that closes itself.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = fd;
  }

 private:
  int fd_;
};

// A descriptor that becomes readable when process `pid` ends, or -1 where the
// system has none (the wait then looks every few milliseconds).
int process_fd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  return fd >= 0 ? static_cast<int>(fd) : -1;
#else
  (void)pid;
  return -1;
#endif
}

// Ends the printer command and whatever it started (they share its process group),
// and collects its exit status.
void stop_printer(pid_t pid) {
  ::kill(-pid, SIGKILL);
  int wstatus = 0;
  while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
}

void read_available(int fd, std::string& output) {
  constexpr std::size_t kMaxOutput = 64 * 1024;  // enough for a printer's complaint
  std::array<char, 512> buffer{};
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    const std::size_t room = kMaxOutput - std::min(kMaxOutput, output.size());
    output.append(buffer.data(), std::min(static_cast<std::size_t>(n), room));
  }
}

}  // namespace

std::string spool_folder() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
}

bool run_printer(const std::string& command, const std::string& path, std::chrono::milliseconds limit,
                 std::string& output) {
  output.clear();
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    return false;
  }
  Fd from_printer(pipe_fds[0]);
  Fd to_us(pipe_fds[1]);
  ::fcntl(from_printer.get(), F_SETFL, ::fcntl(from_printer.get(), F_GETFL) | O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, to_us.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, to_us.get(), 2);
  const std::string name = command.substr(command.rfind('/') + 1);
  std::vector<char*> argv = {const_cast<char*>(name.c_str()), const_cast<char*>(path.c_str()), nullptr};
  // The printer command gets a process group of its own, so that a stop reaches what
  // it started too; the default action of SIGPIPE, which the program ignores; and no
  // blocked signals.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, command.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  to_us.reset();
  if (spawned != 0) {
    return false;
  }

  const Fd ended(process_fd(pid));
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool output_open = true;
  for (;;) {
    int wstatus = 0;
    const pid_t done = ::waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) {
      // What it wrote is taken; a child it left behind holding the pipe is not waited for.
      read_available(from_printer.get(), output);
      return WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
    }
    if (done < 0 && errno != EINTR) {
      return false;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (terminal_signals::pending() != 0 || left.count() <= 0) {
      stop_printer(pid);
      return false;
    }
    std::array<pollfd, 3> fds{{{output_open ? from_printer.get() : -1, POLLIN, 0},
                               {terminal_signals::wake_fd(), POLLIN, 0},
                               {ended.get(), POLLIN, 0}}};
    const auto wait = ended.get() >= 0 ? left : std::min(left, std::chrono::milliseconds(10));
    ::poll(fds.data(), fds.size(), static_cast<int>(std::min<long long>(wait.count(), 60'000)));
    if ((fds[0].revents & POLLIN) != 0) {
      read_available(from_printer.get(), output);
    } else if ((fds[0].revents & (POLLHUP | POLLERR)) != 0) {
      output_open = false;  // everyone closed it; from now on only the exit counts
    }
  }
}

std::string find_printer_command(const std::vector<std::string>& commands, const char* path_variable) {
  std::string default_path;
  if (path_variable == nullptr) {
    default_path.resize(::confstr(_CS_PATH, nullptr, 0));
    ::confstr(_CS_PATH, default_path.data(), default_path.size());
    default_path.resize(default_path.find('\0'));
    path_variable = default_path.c_str();
  }
  for (const std::string& command : commands) {
    if (command.find('/') != std::string::npos) {
      if (command.front() == '/' && is_executable_file(command)) {
        return command;
      }
      continue;
    }
    std::string_view dirs = path_variable;
    while (!dirs.empty()) {
      const auto colon = dirs.find(':');
      const std::string_view dir = dirs.substr(0, colon);
      dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
      // A relative entry would find a command planted in the game folder.
      if (!dir.starts_with('/')) {
        continue;
      }
      std::string candidate(dir);
      candidate += '/';
      candidate += command;
      if (is_executable_file(candidate)) {
        return candidate;
      }
    }
  }
  return {};
}

}  // namespace kord
