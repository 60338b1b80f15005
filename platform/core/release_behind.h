// Letting a large structure go on a thread of its own, so the caller need not wait while its
// memory is given back (a drawing of a million objects takes milliseconds to free).
#pragma once
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include <unistd.h>

class release_behind_ {
 public:
  release_behind_() = default;
  release_behind_(const release_behind_&) = delete;
  release_behind_& operator=(const release_behind_&) = delete;
  ~release_behind_() { wait(); }

  // Takes `what` and destroys it on a new thread, once the last release has finished. Nothing
  // the caller keeps may share its storage. Where no thread can be started (memory or threads
  // running out), it is destroyed here, or left to the caller when it could not even be moved.
  template <class T>
  void release(T&& what) {
    wait();
    try {
      auto box = std::make_unique<std::decay_t<T>>(std::forward<T>(what));
      auto thread = std::make_unique<std::thread>([b = std::move(box)]() mutable { b.reset(); });
      thread_ = std::move(thread);
      owner_ = ::getpid();
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
  }

  // Returns once the last release has finished. A child forked meanwhile has not the thread:
  // it keeps what was being let go instead of waiting for it.
  void wait() {
    if (!thread_) return;
    if (owner_ != ::getpid()) {
      (void)thread_.release();  // another process's thread: never joined here
      return;
    }
    thread_->join();
    thread_.reset();
  }

 private:
  std::unique_ptr<std::thread> thread_;
  pid_t owner_ = 0;
};
