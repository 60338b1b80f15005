// What a test's forked child came to: it runs its checks under a limit the parent must not share
// and ends with _exit(1) when any failed.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

inline ::testing::AssertionResult child_passed_(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "the child was not reaped";
  if (!WIFEXITED(status)) return ::testing::AssertionFailure() << "the child did not exit: status " << status;
  if (WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "the child's checks failed";
  return ::testing::AssertionSuccess();
}
