// The rerun of one test case as the user nobody: setpriv, the test program itself and
// a filter that names the case.
#include "support/ordinary_user.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace kord::test {
namespace {

// Set in the rerun's environment, so that a rerun that is root all the same fails
// instead of starting another.
constexpr const char* kRerunMark = "KORD_TEST_ORDINARY_USER=1";

}  // namespace

bool rerun_as_ordinary_user() {
  if (::geteuid() != 0) {
    return false;
  }
  if (const char* mark = std::getenv("KORD_TEST_ORDINARY_USER"); mark != nullptr && *mark != '\0') {
    ADD_FAILURE() << "setpriv left this process root";
    return true;
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::vector<std::string> args = {"setpriv",        "--reuid=nobody", "--regid=nogroup",
                                   "--clear-groups", program,          filter};
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  std::string mark(kRerunMark);
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) {
    envp.push_back(*e);
  }
  envp.push_back(mark.data());
  envp.push_back(nullptr);

  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return true;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, "setpriv", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start setpriv (Debian package util-linux): " << std::strerror(spawned);
    return true;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              output.find("[  PASSED  ] 1 test.") != std::string::npos)
      << "the case as the user nobody (" << program << " must be one that nobody may run) did not pass:\n"
      << output;
  return true;
}

}  // namespace kord::test
