// Other programs run from a test, the program itself among them: with their output
// caught, or on a terminal of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kord::test {

// How a child ended and what it wrote: `status` is its exit status, or 128 plus the
// number of the signal that ended it, as a shell gives it; -1 when it did not start.
struct ChildRun {
  int status = -1;
  std::string output;  // standard output and standard error, as they came
};

// Runs `argv` (looked up in PATH) with standard input from /dev/null, its environment
// this one's with `environment` ("NAME=VALUE") put in place of the same names, and
// waits for its end.
ChildRun run_child(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

// The same with standard input from a pipe that stays open until `then`, called with
// the child's process id as soon as it runs, has returned: a child that reads its
// input waits meanwhile.
ChildRun run_child_waiting(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const std::function<void(int pid)>& then);

// The path of the kordedit program that this build made.
std::string program_path();

// Runs `argv` on a new pseudo-terminal of 80 x 25 as its controlling terminal, with
// `environment` added. `then` is called once the screen has shown `shown`, or the child
// has ended, or ten seconds went by; it gets the child's process id and a function
// that types bytes on the terminal. Then the child's end is awaited.
ChildRun run_on_terminal(
    const std::vector<std::string>& argv, const std::vector<std::string>& environment,
    const std::string& shown,
    const std::function<void(int pid, const std::function<void(const std::string&)>& type)>& then);

}  // namespace kord::test
