// The rerun of one test case as the user nobody: setpriv, the test program itself and
// a filter that names the case.
#include "support/ordinary_user.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/child_process.h"

namespace kord::test {

bool rerun_as_ordinary_user() {
  if (::geteuid() != 0) {
    return false;
  }
  // Set in the rerun's environment, so that a rerun that is root all the same fails
  // instead of starting another.
  if (const char* mark = std::getenv("KORD_TEST_ORDINARY_USER"); mark != nullptr && *mark != '\0') {
    ADD_FAILURE() << "setpriv left this process root";
    return true;
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const ChildRun run =
      run_child({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", program,
                 std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
                {"KORD_TEST_ORDINARY_USER=1"});
  EXPECT_TRUE(run.status == 0 && run.output.find("[  PASSED  ] 1 test.") != std::string::npos)
      << "the case as the user nobody did not pass (setpriv is in the Debian package util-linux; nobody must "
         "be able to run "
      << program << "):\n"
      << run.output;
  return true;
}

}  // namespace kord::test
