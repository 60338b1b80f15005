#include "platform/core/release_behind.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Says which thread destroyed it, once it is let go; its destructor can be held up.
struct probe {
  std::thread::id* by = nullptr;
  std::atomic<int>* destroyed = nullptr;
  std::mutex* hold = nullptr;
  probe(std::thread::id* b, std::atomic<int>* d, std::mutex* h = nullptr) : by(b), destroyed(d), hold(h) {}
  probe(probe&& o) noexcept : by(std::exchange(o.by, nullptr)), destroyed(o.destroyed), hold(o.hold) {}
  ~probe() {
    if (!by) return;  // moved from
    if (hold) {
      std::lock_guard lock(*hold);  // until the test lets it finish
    }
    *by = std::this_thread::get_id();
    destroyed->fetch_add(1);
  }
};

}  // namespace

// What is released is destroyed on another thread; wait() returns only after that, and a second
// release waits for the first.
TEST(ReleaseBehind, DestroysOnAnotherThreadAndWaitsForIt) {
  std::atomic<int> destroyed{0};
  std::thread::id first, second;
  std::mutex hold;
  release_behind_ r;
  {
    std::unique_lock lock(hold);  // the first release's destructor waits here
    r.release(probe(&first, &destroyed, &hold));
    EXPECT_EQ(destroyed.load(), 0);  // held up: still being let go
  }
  r.release(probe(&second, &destroyed));  // after the first has finished
  EXPECT_GE(destroyed.load(), 1);
  r.wait();
  EXPECT_EQ(destroyed.load(), 2);
  EXPECT_NE(first, std::this_thread::get_id());
  EXPECT_NE(second, std::this_thread::get_id());
  r.wait();  // nothing left: returns at once
}

// A child forked while a release runs has no such thread: its wait returns instead of hanging,
// and the parent's still finds the release done.
TEST(ReleaseBehind, ForkedChildDoesNotWaitForTheParentsThread) {
  std::atomic<int> destroyed{0};
  std::thread::id by;
  std::mutex hold;
  release_behind_ r;
  std::unique_lock lock(hold);
  r.release(probe(&by, &destroyed, &hold));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    r.wait();
    ::_exit(destroyed.load() == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  lock.unlock();
  r.wait();
  EXPECT_EQ(destroyed.load(), 1);
}
