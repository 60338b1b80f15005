/*
 * Replaces this program's operator new and delete so that they run through take and give, which
 * charge the heap budget while one is set. starve_ makes memory short and feed_ lifts the limit,
 * either through that budget or through RLIMIT_AS. in_child_ forks, runs the body in the child,
 * lifts the limit there and sends the report back through a pipe. starve_ must run before feed_,
 * because feed_ restores the address space limit that starve_ saved.
 */
#include "starve.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Heap bytes the process may still take; below zero nothing is held back.
std::atomic<int64_t> heap_room{-1};

void* take(size_t n, size_t align) {
  if (n == 0) n = 1;
  // aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes aligned to 64
  // become (100 + 63) / 64 * 64 = 128. The plain operators pass 0 and so take malloc.
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                              : std::malloc(n);
  if (!p) return nullptr;
  if (heap_room.load(std::memory_order_relaxed) >= 0) {
    const int64_t size = int64_t(malloc_usable_size(p));
    // fetch_sub answers the room before the charge. With 100 bytes left and a block of 128, 100 <
    // 128, so the charge is taken back and the block is freed.
    if (heap_room.fetch_sub(size) < size) {
      heap_room.fetch_add(size);
      std::free(p);
      return nullptr;
    }
  }
  return p;
}

void give(void* p) noexcept {
  if (!p) return;
  // The size must be read before the free. A block taken before the budget began also adds its
  // bytes to the room.
  if (heap_room.load(std::memory_order_relaxed) >= 0) heap_room.fetch_add(int64_t(malloc_usable_size(p)));
  std::free(p);
}

void* take_or_throw(size_t n, size_t align) {
  if (void* p = take(n, align)) return p;
  throw std::bad_alloc();
}

}  // namespace

#ifndef STARVE_BY_HEAP_BUDGET
namespace {
rlimit address_space_was{};
}  // namespace
#endif

void* operator new(size_t n) { return take_or_throw(n, 0); }
void* operator new[](size_t n) { return take_or_throw(n, 0); }
void* operator new(size_t n, std::align_val_t a) { return take_or_throw(n, size_t(a)); }
void* operator new[](size_t n, std::align_val_t a) { return take_or_throw(n, size_t(a)); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return take(n, 0); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return take(n, 0); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return take(n, size_t(a)); }
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return take(n, size_t(a)); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, size_t) noexcept { give(p); }
void operator delete[](void* p, size_t) noexcept { give(p); }
void operator delete(void* p, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { give(p); }

void starve_(size_t room) {
#ifdef STARVE_BY_HEAP_BUDGET
  heap_room = int64_t(room);
#else
  // What the process maps now, and room beyond it.
  long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  ::getrlimit(RLIMIT_AS, &address_space_was);
  // Copying the saved limit keeps rlim_max as it was, so feed_ can raise the soft limit again
  // without privileges.
  rlimit tight = address_space_was;
  // With 1000 pages of 4096 bytes mapped and a room of 1048576, the limit is 5144576 bytes.
  tight.rlim_cur = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + rlim_t(room);
  ::setrlimit(RLIMIT_AS, &tight);
#endif
}

void feed_() {
#ifdef STARVE_BY_HEAP_BUDGET
  heap_room = -1;
#else
  ::setrlimit(RLIMIT_AS, &address_space_was);
#endif
}

std::string in_child_(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no child";
  if (child == 0) {
    ::close(fds[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::bad_alloc&) {
      report = "bad_alloc reached the caller";
    } catch (...) {
      report = "an exception reached the caller";
    }
    feed_();
    size_t at = 0;
    // A pipe may take fewer bytes than offered, so the rest is sent from where the last write
    // stopped.
    while (at < report.size()) {
      const ssize_t n = ::write(fds[1], report.data() + at, report.size() - at);
      if (n <= 0) break;
      at += size_t(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buf[512];
  // Reading to the end before waitpid lets a child with a report larger than the pipe's buffer
  // finish. The end comes only because the parent has closed its own writing side.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
  ::close(fds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return "child lost";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    report += " (child ended with status " + std::to_string(status) + ")";
  return report;
}
