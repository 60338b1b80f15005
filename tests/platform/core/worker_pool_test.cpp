// The worker pool: every part of a job runs once on no more threads than asked, each thread
// under the same number from run to run; a job that throws throws on the caller, and a child
// forked after the pool started still runs its parts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/worker_pool.h"

// Each part once, on no more threads than asked, each thread under its own number from run to
// run: the caller 0, the workers 1 up.
TEST(worker_pool, EveryPartRunsOnceOnNoMoreThreadsThanAsked) {
  struct band_run {
    int32_t bands, threads;
  };
  std::map<std::thread::id, std::set<int32_t>> slots;
  for (const band_run run : {band_run{1, 4}, {3, 1}, {40, 2}, {40, 3}, {40, 0}, {2, 8}, {40, 3}}) {
    std::vector<int32_t> done(size_t(run.bands), 0);
    std::mutex m;
    std::set<std::thread::id> painters;
    parallel_for_(
        run.bands,
        [&](int32_t b) {
          ++done[size_t(b)];
          // Long enough that a woken worker finds bands left to take.
          std::this_thread::sleep_for(std::chrono::microseconds(200));
          std::lock_guard lock(m);
          painters.insert(std::this_thread::get_id());
          slots[std::this_thread::get_id()].insert(pool_slot_());
          EXPECT_LT(pool_slot_(), run.threads > 0 ? run.threads : max_pool_threads_) << run.bands << " bands";
        },
        run.threads);
    EXPECT_EQ(done, std::vector<int32_t>(size_t(run.bands), 1)) << run.bands << " bands";
    const int32_t most = run.threads > 0 ? run.threads : 8;
    EXPECT_LE(int32_t(painters.size()), std::min(most, run.bands)) << run.bands << " bands, " << run.threads;
  }
  EXPECT_EQ(pool_slot_(), 0);
  for (const int32_t n : slots[std::this_thread::get_id()]) EXPECT_EQ(n, 0) << "the caller";
  std::set<int32_t> taken;
  for (const auto& [thread, numbers] : slots) {
    EXPECT_EQ(numbers.size(), 1u) << "a thread under several numbers";
    EXPECT_TRUE(taken.insert(*numbers.begin()).second) << "two threads under number " << *numbers.begin();
  }
}

// Memory running out in a job on a worker reaches the caller as it would on one thread; the
// other jobs still run, and the pool serves the next caller.
TEST(worker_pool, AJobThatThrowsThrowsOnTheCaller) {
  for (const int32_t threads : {1, 4}) {
    std::atomic<int32_t> ran{0};
    auto job = [&](int32_t b) {
      ++ran;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (b == 5) throw std::bad_alloc();
    };
    EXPECT_THROW(parallel_for_(12, job, threads), std::bad_alloc) << threads << " threads";
    if (threads > 1) {
      EXPECT_EQ(ran.load(), 12);  // on one thread the throw ends the run, as any loop
    }
    ran = 0;
    parallel_for_(
        12, [&](int32_t) { ++ran; }, threads);
    EXPECT_EQ(ran.load(), 12) << threads << " threads";
  }
}

// A child forked after the pool started has none of its threads; its parts still all run.
TEST(worker_pool, AForkedChildRunsItsParts) {
  parallel_for_(
      4, [](int32_t) {}, 4);  // the pool is running
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::atomic<int32_t> ran{0};
    parallel_for_(
        12, [&](int32_t) { ++ran; }, 4);
    ::_exit(ran.load() == 12 ? 0 : 1);
  }
  // A child waiting for workers it does not have would never end: it gets 30 s.
  int status = -1;
  pid_t ended = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (ended == 0) ::kill(child, SIGKILL), ::waitpid(child, &status, 0);
  EXPECT_EQ(ended, child) << "the child hung";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
