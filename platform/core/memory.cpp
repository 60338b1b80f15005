// Touching memory ahead of filling it, keeping freed heap, and the program's heap at its start.
#include "platform/core/memory.h"
#include "platform/core/program_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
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
  // The heap's own ceiling for the size from which it maps a block apart (glibc's
  // DEFAULT_MMAP_THRESHOLD_MAX): where its raising of that size ends.
  constexpr size_t mapped_ceiling = (size_t(4) << 20) * sizeof(long);
  static std::mutex mutex;
  static size_t kept = 0;
  // Setting the trim threshold ends the heap's raising of the size from which it maps a block
  // apart to the largest it has freed, and of the trim threshold to twice that: frozen where
  // they stand, every larger block (a larger file's bytes read whole) would be mapped afresh, or
  // grown at the top and given back, and faulted in page by page at every use. Both are set
  // where that raising ends, as the program sets them at its start.
  const size_t want = std::min(std::max({at_least, 2 * mallinfo2().uordblks, 2 * mapped_ceiling}), size_t(INT_MAX));
  std::lock_guard lock(mutex);
  if (want <= kept) return;
  if (kept == 0) mallopt(M_MMAP_THRESHOLD, int(mapped_ceiling));
  kept = want;
  mallopt(M_TRIM_THRESHOLD, int(want));
}

void prepare_program_heap_() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  keep_freed_heap_(size_t(256) << 20);  // raised as large drawings are read
  mallopt(M_TOP_PAD, 64 << 20);
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  // More than the heap holds free, so it grows by the pad (volatile: the pair must not be elided).
  void* volatile grow = std::malloc(8 << 20);
  std::free(grow);
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t huge = uintptr_t(2) << 20;
  const uintptr_t from = (before + huge - 1) & ~(huge - 1);
  if (after > from) madvise(reinterpret_cast<void*>(from), after - from, MADV_HUGEPAGE);
}
