// Signal handlers of a run: a flag and a self-pipe for the signals that end it, a
// terminal restore for crashes. Everything a handler does is async-signal-safe.
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kord::terminal_signals {
namespace {

// Every signal whose default action ends the process falls in one of three groups.
// Those sent from outside, whatever they were meant for (a timer, a profiler, a
// power failure, a soft CPU limit), end the run like Esc at its next key wait, so
// that a save under way is finished first. The real-time signals join them in
// install(): their numbers are known only at run time.
constexpr std::array kTerminationSignals{SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                                         SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGIO,   SIGSTKFLT};
// The faults of the program itself: restore the terminal and die of the signal.
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// A reader gone from a pipe, and a file grown past its size limit: the write that
// met it fails (EPIPE, EFBIG) and its report follows.
constexpr std::array kIgnoredSignals{SIGPIPE, SIGXFSZ};

// Written by the handlers, read by the run: lock-free atomics are safe in both.
std::atomic<int> g_pending{0};
std::array<int, 2> g_pipe{-1, -1};
std::atomic<bool> g_suspend{false};
std::array<int, 2> g_suspend_pipe{-1, -1};

// The crash restore, filled once before full-screen mode starts in earnest and
// read only by handlers afterwards.
struct CrashRestore {
  std::atomic<bool> armed{false};
  int fd = -1;
  termios mode{};
  std::array<char, 256> bytes{};
  std::size_t length = 0;
};
CrashRestore g_restore;

// A stack of its own, so that a stack overflow can still restore the terminal.
alignas(16) std::array<char, 64 * 1024> g_alternate_stack;

void restore_terminal() {
  if (!g_restore.armed.load()) {
    return;
  }
  std::size_t done = 0;
  while (done < g_restore.length) {
    const ssize_t n = ::write(g_restore.fd, g_restore.bytes.data() + done, g_restore.length - done);
    if (n <= 0) {
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::tcsetattr(g_restore.fd, TCSANOW, &g_restore.mode);
}

void on_termination(int signal) {
  const int saved_errno = errno;
  int expected = 0;
  if (!g_pending.compare_exchange_strong(expected, signal)) {
    // The run did not end after the first one: end the process now.
    restore_terminal();
    ::_exit(exit_code_of_signal(expected));
  }
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

void on_suspend(int) {
  const int saved_errno = errno;
  g_suspend.store(true);
  if (g_suspend_pipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_suspend_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

void on_crash(int signal) {
  restore_terminal();
  // The handler was reset to the default action on entry (SA_RESETHAND); the signal
  // raised again is delivered as soon as this handler returns.
  ::raise(signal);
}

void set_handler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigfillset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void install() {
  if (g_pipe[0] < 0) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      g_pipe = {fds[0], fds[1]};
    }
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      g_suspend_pipe = {fds[0], fds[1]};
    }
    stack_t stack{};
    stack.ss_sp = g_alternate_stack.data();
    stack.ss_size = g_alternate_stack.size();
    ::sigaltstack(&stack, nullptr);
  }
  for (int signal : kTerminationSignals) {
    set_handler(signal, on_termination, SA_RESTART);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    set_handler(signal, on_termination, SA_RESTART);
  }
  for (int signal : kCrashSignals) {
    set_handler(signal, on_crash, SA_RESETHAND | SA_ONSTACK);
  }
  for (int signal : kIgnoredSignals) {
    set_handler(signal, SIG_IGN, 0);
  }
  // Installed before the terminal library starts, which then leaves Ctrl-Z to us.
  set_handler(SIGTSTP, on_suspend, SA_RESTART);
}

int pending() { return g_pending.load(); }

int wake_fd() { return g_pipe[0]; }

void note_hangup() {
  int expected = 0;
  g_pending.compare_exchange_strong(expected, SIGHUP);
}

bool take_suspend() {
  if (!g_suspend.exchange(false)) {
    return false;
  }
  char bytes[64];
  while (g_suspend_pipe[0] >= 0 && ::read(g_suspend_pipe[0], bytes, sizeof bytes) > 0) {
  }
  return true;
}

int suspend_fd() { return g_suspend_pipe[0]; }

void stop_now() {
  set_handler(SIGTSTP, SIG_DFL, 0);
  ::raise(SIGTSTP);
  set_handler(SIGTSTP, on_suspend, SA_RESTART);
}

void set_crash_restore(int fd, const termios& mode, std::string_view leave_bytes) {
  g_restore.armed.store(false);
  g_restore.fd = fd;
  g_restore.mode = mode;
  g_restore.length = std::min(leave_bytes.size(), g_restore.bytes.size());
  std::memcpy(g_restore.bytes.data(), leave_bytes.data(), g_restore.length);
  g_restore.armed.store(true);
}

}  // namespace kord::terminal_signals
