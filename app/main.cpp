// The program's entry point: the windowing platform chosen, then the shell's start with the
// command line and the event loop.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_window_entry.h"
#include "platform/core/memory.h"
#include "platform/services/picture_cache.h"
#include "platform/window/desktop_platform.h"

namespace {

// The start touches tens of megabytes of fresh memory (window surfaces as windows are sized, the
// skin's pictures, the icons), and a fault per 4 KB page made a large part of it. The heap grows in
// one large step that the system may back with huge pages, memory freed while windows are sized
// is reused rather than given back and faulted in again, and surfaces stay on that heap.
void prepare_heap() {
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

}  // namespace

int main(int argc, char** argv) {
  prepare_heap();
  if (const std::string error = prepare_desktop_platform_(); !error.empty()) {
    std::fprintf(stderr, "arvex: %s\n", error.c_str());
    return 2;
  }
  // The program keeps decoded pictures between runs; tests leave the cache off or point it elsewhere.
  set_picture_cache_folder_(default_picture_cache_folder_());
  // The arguments as the system hands them, apart: joined by NUL, which no argument can hold.
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += '\0';
    line += argv[i];
  }
  return run_main_window_(line);
}
