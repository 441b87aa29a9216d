// Child processes of a test: posix_spawn with a pipe, or fork onto a pseudo-terminal.
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace kord::test {
namespace {

struct Strings {
  explicit Strings(std::vector<std::string> all) : texts(std::move(all)) {
    for (std::string& t : texts) {
      pointers.push_back(t.data());
    }
    pointers.push_back(nullptr);
  }
  std::vector<std::string> texts;
  std::vector<char*> pointers;
};

Strings environment_with(const std::vector<std::string>& added) {
  std::vector<std::string> all;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& a : added) {
      replaced = replaced || a.rfind(name, 0) == 0;
    }
    if (!replaced) {
      all.push_back(entry);
    }
  }
  all.insert(all.end(), added.begin(), added.end());
  return Strings(std::move(all));
}

int wait_for_end(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return -1;
    }
  }
  if (WIFSIGNALED(status)) {
    return 128 + WTERMSIG(status);
  }
  return WEXITSTATUS(status);
}

// Reads what is there on `fd` within `timeout_ms`; false at its end.
bool read_some(int fd, std::string& into, int timeout_ms) {
  pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
  const int ready = ::poll(&p, 1, timeout_ms);
  if (ready <= 0) {
    return ready == 0 || errno == EINTR;
  }
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) {
    return true;
  }
  if (n <= 0) {
    return false;  // EIO once the terminal's last user is gone
  }
  into.append(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

std::string program_path() { return KORD_PROGRAM; }

ChildRun run_child(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  return run_child_waiting(argv, environment, nullptr);
}

ChildRun run_child_waiting(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const std::function<void(int pid)>& then) {
  ChildRun run;
  int out[2];
  int in[2] = {-1, -1};
  if (::pipe2(out, O_CLOEXEC) != 0 || (then && ::pipe2(in, O_CLOEXEC) != 0)) {
    run.output = std::string("pipe: ") + std::strerror(errno);
    return run;
  }
  Strings args(argv);
  Strings env = environment_with(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (then) {
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  pid_t pid = -1;
  const int spawned =
      ::posix_spawnp(&pid, args.pointers[0], &actions, nullptr, args.pointers.data(), env.pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (then) {
    ::close(in[0]);
    if (spawned == 0) {
      then(pid);
    }
    ::close(in[1]);  // the end of its input
  }
  while (read_some(out[0], run.output, -1)) {
  }
  ::close(out[0]);
  if (spawned != 0) {
    run.output = "cannot start " + argv[0] + ": " + std::strerror(spawned);
    return run;
  }
  run.status = wait_for_end(pid);
  return run;
}

ChildRun run_on_terminal(
    const std::vector<std::string>& argv, const std::vector<std::string>& environment,
    const std::string& shown,
    const std::function<void(int pid, const std::function<void(const std::string&)>& type)>& then) {
  ChildRun run;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    run.output = std::string("no pseudo-terminal: ") + std::strerror(errno);
    if (master >= 0) {
      ::close(master);
    }
    return run;
  }
  const std::string slave_name = ::ptsname(master);
  Strings args(argv);
  Strings env = environment_with(environment);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(master);
    run.output = std::string("fork: ") + std::strerror(errno);
    return run;
  }
  if (pid == 0) {
    // The child: only calls that are safe after a fork, then the program.
    ::setsid();
    const int slave = ::open(slave_name.c_str(), O_RDWR);
    if (slave < 0) {
      ::_exit(126);
    }
    ::ioctl(slave, TIOCSCTTY, 0);
    winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
    ::ioctl(slave, TIOCSWINSZ, &size);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) {
      ::close(slave);
    }
    ::execvpe(args.pointers[0], args.pointers.data(), env.pointers.data());
    ::_exit(127);
  }
  // Ten seconds at most for the screen; the output is read on, so that the child never
  // blocks on a full terminal.
  bool ended = false;
  for (int waited = 0; run.output.find(shown) == std::string::npos && waited < 10000; waited += 50) {
    if (!read_some(master, run.output, 50)) {
      ended = true;
      break;
    }
  }
  const auto type = [master](const std::string& bytes) {
    [[maybe_unused]] const ssize_t n = ::write(master, bytes.data(), bytes.size());
  };
  then(pid, type);
  // Ten seconds more for the end, then the child is killed: a test never hangs.
  for (int waited = 0; waited < 10000; waited += 10) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      ::close(master);
      run.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
      return run;
    }
    if (ended || !read_some(master, run.output, 10)) {
      ended = true;
      ::usleep(10000);
    }
  }
  ::kill(pid, SIGKILL);
  ::close(master);
  wait_for_end(pid);
  run.output += "\n(killed: it did not end)";
  return run;
}

}  // namespace kord::test
