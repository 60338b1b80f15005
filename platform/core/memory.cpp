// Touching memory ahead of filling it, and keeping freed heap.
#include "platform/core/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>

void prefault_for_write_(void* p, size_t n) {
#ifdef MADV_POPULATE_WRITE
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t a = (reinterpret_cast<uintptr_t>(p) + page - 1) & ~(page - 1);
  const uintptr_t b = (reinterpret_cast<uintptr_t>(p) + n) & ~(page - 1);
  if (b > a) madvise(reinterpret_cast<void*>(a), b - a, MADV_POPULATE_WRITE);
#else
  (void)p, (void)n;
#endif
}

void keep_freed_heap_(size_t at_least) {
  static std::mutex mutex;
  static size_t kept = 0;
  const size_t want = std::min(std::max(at_least, 2 * mallinfo2().uordblks), size_t(INT_MAX));
  std::lock_guard lock(mutex);
  if (want <= kept) return;
  kept = want;
  mallopt(M_TRIM_THRESHOLD, int(want));
}
