// The signal handlers of a run, each case in a child process of its own, so that the
// handlers never stay in the test runner: every signal whose default action ends the
// process is caught or ignored, those sent from outside end the run at its next key
// wait, and SIGXFSZ lets the write fail with EFBIG.
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kord {
namespace {

// Runs `child` in a forked process and returns its wait status. The child ends with
// _exit and the code `child` returns, unless a signal ends it first.
int in_child(const std::function<int()>& child) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::_exit(child());
  }
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  return status;
}

std::string describe(int status) {
  if (WIFEXITED(status)) {
    return "exit code " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return "killed by signal " + std::to_string(WTERMSIG(status));
  }
  return "status " + std::to_string(status);
}

// Whether this process may take a handler for `signal` at all: valgrind keeps the
// last real-time signal for itself and refuses a handler for it (SIG_DFL and SIG_IGN
// it lets through). The signal's own action is put back at once.
void no_op(int) {}
bool can_be_caught(int signal) {
  struct sigaction probe {};
  probe.sa_handler = no_op;
  struct sigaction before {};
  if (::sigaction(signal, &probe, &before) != 0) {
    return false;
  }
  ::sigaction(signal, &before, nullptr);
  return true;
}

// The signals whose default action is to end the process (with or without a core
// dump) and that the run ends on like Esc; on Linux SIGPOLL is SIGIO. The real-time
// signals are added at run time.
std::vector<int> outside_signals() {
  std::vector<int> signals{SIGHUP,  SIGINT,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,  SIGTERM,
                           SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGIO,   SIGSTKFLT};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    if (can_be_caught(signal)) {
      signals.push_back(signal);
    }
  }
  return signals;
}
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

sighandler_t handler_of(int signal) {
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST(TerminalSignals, NoSignalThatWouldEndTheProcessKeepsItsDefault) {
  const int status = in_child([] {
    terminal_signals::install();
    int failures = 0;
    for (int signal : outside_signals()) {
      failures += handler_of(signal) == SIG_DFL || handler_of(signal) == SIG_IGN ? 1 : 0;
    }
    for (int signal : kFaultSignals) {
      failures += handler_of(signal) == SIG_DFL || handler_of(signal) == SIG_IGN ? 1 : 0;
    }
    for (int signal : kIgnoredSignals) {
      failures += handler_of(signal) == SIG_IGN ? 0 : 1;
    }
    return failures;
  });
  EXPECT_EQ(describe(status), "exit code 0") << "the exit code is the number of signals left as they were";
}

TEST(TerminalSignals, EachSignalFromOutsideIsNotedAndWakesTheKeyWait) {
  for (int signal : outside_signals()) {
    SCOPED_TRACE(signal);
    const int status = in_child([signal] {
      terminal_signals::install();
      ::raise(signal);
      if (terminal_signals::pending() != signal) {
        return 1;
      }
      pollfd wake{terminal_signals::wake_fd(), POLLIN, 0};
      return ::poll(&wake, 1, 0) == 1 ? 0 : 2;
    });
    EXPECT_EQ(describe(status), "exit code 0") << "1: not noted, 2: the key wait not woken";
    EXPECT_EQ(terminal_signals::exit_code_of_signal(signal), 128 + signal);
  }
}

// Ctrl-Z is noted once, wakes the key wait on a descriptor of its own (so that a
// listing's wait, which polls the other, is not woken for it) and ends nothing.
TEST(TerminalSignals, CtrlZIsNotedOnceAndWakesTheKeyWaitWithoutEndingTheRun) {
  const int status = in_child([] {
    terminal_signals::install();
    if (handler_of(SIGTSTP) == SIG_DFL || handler_of(SIGTSTP) == SIG_IGN) {
      return 1;
    }
    ::raise(SIGTSTP);
    ::raise(SIGTSTP);
    pollfd suspend{terminal_signals::suspend_fd(), POLLIN, 0};
    pollfd wake{terminal_signals::wake_fd(), POLLIN, 0};
    if (::poll(&suspend, 1, 0) != 1 || ::poll(&wake, 1, 0) != 0) {
      return 2;
    }
    if (!terminal_signals::take_suspend() || terminal_signals::take_suspend()) {
      return 3;
    }
    if (::poll(&suspend, 1, 0) != 0 || terminal_signals::pending() != 0) {
      return 4;
    }
    return 0;
  });
  EXPECT_EQ(describe(status), "exit code 0")
      << "1: no handler, 2: the wrong wait woken, 3: not noted once, 4: still waking or ending the run";
}

TEST(TerminalSignals, ASecondSignalEndsTheProcessAtOnceWithTheFirstOnesCode) {
  const int status = in_child([] {
    terminal_signals::install();
    ::raise(SIGUSR1);
    ::raise(SIGALRM);
    return 0;
  });
  EXPECT_EQ(describe(status), "exit code " + std::to_string(128 + SIGUSR1));
}

TEST(TerminalSignals, AFaultStillEndsTheProcessByItsSignal) {
  for (int signal : {SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(signal);
    const int status = in_child([signal] {
      terminal_signals::install();
      ::raise(signal);
      return 0;
    });
    EXPECT_EQ(describe(status), "killed by signal " + std::to_string(signal));
  }
}

TEST(TerminalSignals, AWritePastTheFileSizeLimitFailsWithEfbigInsteadOfKilling) {
  char name[] = "/tmp/kordedit-fsize-XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  const int status = in_child([fd] {
    terminal_signals::install();
    const rlimit limit{100, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const char byte = 1;
    if (::pwrite(fd, &byte, 1, 200) != -1) {
      return 1;
    }
    return errno == EFBIG && terminal_signals::pending() == 0 ? 0 : 2;
  });
  ::close(fd);
  ::unlink(name);
  EXPECT_EQ(describe(status), "exit code 0")
      << "1: the write went through, 2: another failure or a run ended";
}

}  // namespace
}  // namespace kord
