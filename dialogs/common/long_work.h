// A long engine operation run behind the work box: the box shows how far the operation has come
// and its Cancel button (or Esc) asks the engine to stop; the status bar keeps getting the
// engine's progress as before.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class window_;
class zaz_class_;

// Runs work, which calls one long operation of e; text is what the box says. Returns how the
// operation ended (the engine's work_end_: work_done_, work_stopped_ or work_refused_).
int32_t run_long_work_(zaz_class_& e, window_* owner, const std::string& text, const std::function<void()>& work);

// A print of more printer pages than this is asked about first.
inline constexpr int64_t print_sheets_without_asking_ = 100;

// Asks before work that makes more than limit objects or sheets: a Yes/No box with the text of
// key and its parameters. True when the count is within the limit or the user answered Yes.
bool confirm_large_work_(int64_t count, int64_t limit, const std::string& key, const std::string& p0,
                         const std::string& p1, const std::string& p2, window_* owner);

// Keeps a window from input while a command runs and gives it back however the command ends
// (memory running out in it included), or at end().
class disabled_while_ {
 public:
  explicit disabled_while_(window_& w);
  ~disabled_while_() { end(); }
  disabled_while_(const disabled_while_&) = delete;
  disabled_while_& operator=(const disabled_while_&) = delete;
  void end();

 private:
  window_& w_;
  bool on_ = true;
};
