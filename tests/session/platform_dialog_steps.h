// Answering the boxes and dialogs the platform shows on its own (message boxes, file dialogs) as
// a user does: once one is up and active, pointing at its buttons and typing into it where the
// screen shows it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/dialogs.h"
#include "platform/window/event_loop.h"
#include "platform/window/inject.h"
#include "support/wait_for.h"

class platform_dialog_watch {
 public:
  // act runs for each box or dialog that comes up, once it is active and placed (or five seconds
  // after it came up without). One that act leaves standing is closed, so its loop cannot wait for a
  // person; `closed_by_user` counts the others.
  explicit platform_dialog_watch(std::function<void(const shown_dialog_rec_&)> act) : act_(std::move(act)) {
    ticker_.on_timer = [this] { tick(); };
    ticker_.start_(10);
  }
  ~platform_dialog_watch() { ticker_.stop_(); }

  int seen = 0, closed_by_user = 0;
  std::vector<std::string> texts;  // what each box said

  // A click in the middle of the button with this caption; false when the dialog shows none.
  static bool click_button(const shown_dialog_rec_& d, const std::string& caption) {
    for (const shown_dialog_rec_::button_& b : d.buttons) {
      if (b.caption != caption) continue;
      const int32_t x = (b.rect.left + b.rect.right) / 2, y = (b.rect.top + b.rect.bottom) / 2;
      inject_mouse_(mouse_type_::move, x, y);
      inject_mouse_(mouse_type_::down, x, y, button_left_);
      inject_mouse_(mouse_type_::up, x, y, button_left_);
      return true;
    }
    return false;
  }

 private:
  void tick() {
    if (acting_) return;  // the wait below runs the ticks too
    shown_dialog_rec_ d;
    if (!shown_dialog_(d)) {
      shown_at_ = 0;
      return;
    }
    if (!shown_at_) shown_at_ = monotonic_ms_();
    if (!(d.active && d.placed) && monotonic_ms_() - shown_at_ < 5000) return;
    shown_at_ = 0;
    ++seen;
    texts.push_back(d.text);
    acting_ = true;
    act_(d);
    // What act sent goes through the window system before the box closes.
    const bool gone = wait_for_(
        [&] {
          shown_dialog_rec_ after;
          return !(shown_dialog_(after) && after.rect == d.rect && after.text == d.text);
        },
        2000);
    acting_ = false;
    if (gone)
      ++closed_by_user;
    else
      close_shown_dialog_();
  }

  std::function<void(const shown_dialog_rec_&)> act_;
  timer_ ticker_;
  bool acting_ = false;
  int64_t shown_at_ = 0;  // when the box now up was first seen, 0 while none is
};
