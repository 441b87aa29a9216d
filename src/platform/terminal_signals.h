// The signals of a run on a real terminal. No signal whose default action ends the
// process leaves the terminal raw: SIGINT, SIGTERM, SIGHUP, SIGQUIT and every other
// one sent from outside (SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,
// SIGPWR, SIGIO, SIGSTKFLT, the real-time signals) end the run like Esc; a crash
// puts the terminal back before the process dies of it; SIGPIPE and SIGXFSZ are
// ignored, so that the write that met them fails with its report; Ctrl-Z stops the
// process once the terminal is back in its normal mode.
//
// The handlers touch nothing but a flag, a pipe and, for a crash, the terminal's
// saved mode: the run itself notices a termination signal in its next wait for a
// key and leaves through end_run, so the terminal is restored the normal way.
#pragma once

#include <termios.h>

#include <string_view>

namespace kord::terminal_signals {

// Installs the handlers; call before the terminal opens, so that the terminal
// library leaves SIGINT and SIGTERM to us. Safe to call more than once.
void install();

// The termination signal received so far, or 0. The first one counts.
int pending();

// A descriptor that becomes readable once a termination signal arrived, for a key
// wait to poll beside its input; -1 before install().
int wake_fd();

// Records a hang-up found by a key wait (its input gone) as if SIGHUP had come.
void note_hangup();

// Ctrl-Z (SIGTSTP) is noted like a termination signal, for the key wait to leave
// full-screen mode before the process stops and to take it up again after: true once
// for each time it came, and a descriptor that is readable while one waits.
bool take_suspend();
int suspend_fd();
// Stops the process as Ctrl-Z would have, returning when it is continued (at once
// where no shell can continue it: a process group without one does not stop).
void stop_now();

// What a crash restores before the default action: the terminal's mode as it was
// before full-screen mode and the bytes that leave full-screen mode, written to `fd`.
// A second termination signal while the first is still pending does the same and
// ends the process at once, in case the run is stuck.
void set_crash_restore(int fd, const termios& mode, std::string_view leave_bytes);

// The exit code of a run ended by `signal`.
constexpr int exit_code_of_signal(int signal) { return 128 + signal; }

}  // namespace kord::terminal_signals
