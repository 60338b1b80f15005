// The box a long operation stands behind: its text, a bar of how far it has come and a Cancel
// button. Esc, the button or the box's close box ask the operation to stop. The box comes up
// only once the work has run for a moment, so short work shows nothing; from then on it is
// modal, so no window behind it starts anything inside the running operation.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class window_;

// How long work runs before its box comes up: 400 ms unless set. A test that stops work from its
// box sets it to 0, since how soon the work would end on its own depends on the machine, and puts
// back the delay this answers, the one it replaced.
int32_t work_box_show_after_(int32_t ms);

class work_box_ {
 public:
  work_box_(const std::string& text, const std::string& title, const std::string& cancel_caption, window_* owner);
  ~work_box_();
  work_box_(const work_box_&) = delete;
  work_box_& operator=(const work_box_&) = delete;

  // The share done, 0..100 (other values are left out).
  void percent_(int32_t percent);
  // Lets pending events run: before the box stands only painting and timers, since input meant
  // for the windows behind it must not start anything inside the operation.
  void pump_();
  bool cancelled_() const;
  bool shown_() const;

  struct impl_;

 private:
  std::unique_ptr<impl_> d_;
};
