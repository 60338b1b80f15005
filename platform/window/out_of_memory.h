// Memory running out in what a window event, timer or posted task does must not reach the event
// loop (Qt cannot unwind through it). The program's handler, set once by its main window, puts
// back what was half done and tells the user; without one the event is dropped.
#pragma once
#include <functional>
#include <new>

void out_of_memory_handler_(std::function<void()> handler);
// Calls the handler; a shortage inside the handler itself (a message box that cannot be made)
// ends here too.
void report_out_of_memory_();

template <class F>
void run_guarded_(F&& f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    report_out_of_memory_();
  }
}
