// Sessions that drive the program's modal dialogs: acting once a dialog is up and active, and
// finding and clicking its controls as a user does.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session_steps.h"
#include "support/wait_for.h"
#include "ui/controls/button/button.h"
#include "ui/controls/tabstrip/tabstrip.h"

class modal_steps : public session_steps {
 protected:
  void TearDown() override {
    for (auto& t : timers_) t->stop_();
    session_steps::TearDown();
  }

  // Waits for events until cond holds; false when it still fails after the window system's
  // patience.
  static bool wait_until(const std::function<bool()>& cond) { return wait_for_(cond); }

  // Runs act once a modal window other than `outer` and the main window has come up and is the
  // active window; `seen` stays false when none does within the window system's patience, and
  // a modal window that came up without becoming active is then closed, so its loop ends.
  void when_modal_over(const window_* outer, std::function<void(window_&)> act, bool& seen) {
    timers_.push_back(std::make_unique<timer_>());
    timer_* t = timers_.back().get();
    const int64_t until = monotonic_ms_() + window_system_patience_ms_;
    t->on_timer = [this, t, outer, act, until, &seen] {
      window_* w = modal_window_();
      const bool ours = w && w != outer && w != &mdi->form() && w->is_modal_();
      const bool up = ours && active_window_() == w;
      if (!up && monotonic_ms_() < until) return;
      t->stop_();
      if (!up) {
        if (ours) w->hide_();
        return;
      }
      seen = true;
      const window_handle_ h = w->handle_();
      act(*w);
      // A failed step must not leave the modal loop waiting for a person.
      if (window_* still = find_window_(h); still && still->visible_()) still->hide_();
    };
    t->start_(10);
  }

  // The controls of a window and of every window inside it.
  template <class control>
  static std::vector<control*> controls_in(window_& top) {
    std::vector<control*> out;
    std::vector<window_*> todo{&top};
    while (!todo.empty()) {
      window_* w = todo.back();
      todo.pop_back();
      for (xc_control_* c : controls_on_(w))
        if (auto* k = dynamic_cast<control*>(c)) out.push_back(k);
      for (window_* k : w->children_()) todo.push_back(k);
    }
    return out;
  }
  // The visible button with this caption, as the user reads it.
  static xcbutton_* button(window_& top, const std::string& caption) {
    for (xcbutton_* b : controls_in<xcbutton_>(top))
      if (b->Caption() == caption && b->win_() && b->win_()->visible_()) return b;
    return nullptr;
  }
  // A click at a client point of a window once the window system shows the window there: a
  // manager may still be placing a dialog that has just opened.
  static void click(window_& w, int32_t x, int32_t y) {
    wait_until_under(w, {x + 1, y});
    inject_mouse_at_(w, mouse_type_::move, x, y);
    inject_mouse_at_(w, mouse_type_::move, x + 1, y);
    inject_mouse_at_(w, mouse_type_::down, x + 1, y, button_left_);
    inject_mouse_at_(w, mouse_type_::up, x + 1, y, button_left_);
    do_events_();
  }
  // A click on the tab with this key ("T2") of a dialog's one tab strip.
  static void click_tab(window_& dialog, const char* key) {
    std::vector<xctoolbar_*> tabs = controls_in<xctoolbar_>(dialog);
    ASSERT_EQ(tabs.size(), 1u);
    const tab_strip_state_& s = tabs[0]->state_();
    const int32_t id = tab_index_(s, key);
    ASSERT_GE(id, 1);
    const tab_item_rec_& item = s.items[size_t(id - 1)];
    click(*tabs[0]->win_(), (item.left + item.right) / 2, 12);
  }
  // A click in the middle of a button; false when there is no such button.
  static bool click_button(window_& top, const std::string& caption) {
    xcbutton_* b = button(top, caption);
    if (!b) return false;
    window_& w = *b->win_();
    click(w, w.client_width_() / 2, w.client_height_() / 2);
    return true;
  }

  std::vector<std::unique_ptr<timer_>> timers_;
};
