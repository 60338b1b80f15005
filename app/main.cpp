// The program's entry point: the windowing platform chosen, then the shell's start with the
// command line and the event loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_window_entry.h"
#include "platform/core/program_heap.h"
#include "platform/services/picture_cache.h"
#include "platform/window/desktop_platform.h"

int main(int argc, char** argv) {
  prepare_program_heap_();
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
