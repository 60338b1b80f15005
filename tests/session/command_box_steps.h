// Typing into the command box of either interface as a user does: the pointer parked on the box
// (the ribbon's command line, or the classic box on its toolbar), a click on it before each
// entry without moving, the text typed on the keyboard and Enter pressed.
#pragma once
#include "session_steps.h"
#include "shell/focus_state.h"

class command_box_steps : public session_steps {
 protected:
  // The window that shows the command box, the client point the user points at in it and the
  // box's place there (empty when the box is the whole window).
  struct box_place {
    window_* w = nullptr;
    pixel_point_ client{};
    pixel_rect_ area{};
  };
  void type_in_box(const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(click_into_box(text));
    type_text(text);
    inject_key_(key_type_::down, key_return_, 0, '\r');
    inject_key_(key_type_::up, key_return_);
    settle();
  }
  // The click that gives the box the typing; `text` names the entry in a failure.
  void click_into_box(const std::string& text = "") {
    const box_place place = command_box_place();
    ASSERT_NE(place.w, nullptr);
    // The user types once the main window is the active one: a window manager may hand the
    // activation over well after the window shows, and keys typed before go nowhere. Without a
    // window system nothing activates it again once a box of the platform's has closed.
    if (platform_name_() != "offscreen") wait_for_([&] { return active_window_() == &mdi->form(); });
    // The box must still lie under the resting pointer once the park's events have run: a manager
    // may move a new main window after it was found there (openbox centres it late under load).
    pixel_point_ at{};
    wait_for_([&] {
      at = park_on_box(place);
      do_events_();
      const pixel_point_ now = place.w->client_to_screen_(place.client);
      return now.x == at.x && now.y == at.y && window_at_(at.x, at.y) == place.w;
    });
    // What the press meets, for a failure to name: the window that will take it, the active one.
    const std::string met =
        "; the box on " + window_name(place.w) + "; at the press: capture " + window_name(capture_window_()) +
        ", under the pointer " + window_name(window_at_(at.x, at.y)) + ", active " + window_name(active_window_()) +
        "; the point " + point_text(at) + ", " + place_text("the box's window", place.w) + ", " +
        place_text("its parent", place.w->parent_()) + ", " + place_text("the view", &mdi->client());
    const bool taken = inject_mouse_(mouse_type_::down, at.x, at.y, button_left_);
    inject_mouse_(mouse_type_::up, at.x, at.y, button_left_);
    settle();
    // The ribbon's command line takes the keys once the window system reports it focused.
    if (!mdi->docktb()) wait_for_([&] { return place.w->has_focus_(); }, 3000);
    // The classic box shows its caret once the click has given it the typing; the keys reach it
    // only while the main window is the active one, which a window manager may still be settling.
    if (mdi->docktb()) {
      ASSERT_TRUE(box_takes_keys()) << text << met << (taken ? "" : ", taken by no window");
    }
  }
  // The pointer brought to rest on the box, where it stays between entries: moved only when it
  // rests elsewhere. Where the box is now: a window manager may still be placing the main window.
  pixel_point_ park_on_box(const box_place& place) {
    const window_handle_ main = mdi->form().handle_();
    if (parked_on != main) {
      // A new main window: where the window system has it, once its manager has done placing it.
      wait_true_place(mdi->form());
      wait_placed(mdi->form());
    }
    const pixel_point_ at = wait_until_under(*place.w, place.client);
    if (parked_on != main || parked_at.x != at.x || parked_at.y != at.y) {
      inject_mouse_(mouse_type_::move, at.x - 1, at.y);
      park_pointer_(at.x, at.y);
      parked_on = main;
      parked_at = at;
    }
    return at;
  }
  // Where the user points at the command box on the screen; x -1 when it is not found.
  pixel_point_ command_box_point() {
    const box_place place = command_box_place();
    return place.w ? place.w->client_to_screen_(place.client) : pixel_point_{-1, -1};
  }
  box_place command_box_place() {
    xdocktb_* tb = mdi->docktb();
    if (!tb) return {find_window_(mdi->cmd().hwnd()), {5, 5}};
    int32_t t = 0, s = 0;
    window_* w = tb->getfocus_("CMD", t, s) >= 1 ? tb->tool_window_(t) : nullptr;
    if (!w) return {};
    const dock_button_slot_rec_& slot = tb->toolbars[size_t(t)].slots[size_t(s)];
    return {w, {slot.x + 6, slot.y + slot.height / 2}, {slot.x, slot.y, slot.x + slot.width, slot.y + slot.height}};
  }
  // Waits until the classic box has the typing and the main window is active; a failure names
  // what the program shows instead.
  ::testing::AssertionResult box_takes_keys() {
    // Without a window system nothing activates the main window again once a box has closed.
    const bool bare = platform_name_() == "offscreen";
    if (wait_for_([&] { return classic_box_has_keys() && (bare || active_window_() == &mdi->form()); }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the classic box has no keys: focus state " << focus_state_code_ << ", bar "
                                         << focus_toolbar_ << ", item " << focus_item_ << "; active window "
                                         << window_name(active_window_());
  }
  // A window as a failure names it: the main window, one of its bars' windows, its drawing
  // view, another window of the program (its caption), or none.
  std::string window_name(const window_* w) {
    if (!w) return "none";
    if (w == &mdi->form()) return "the main window";
    if (xdocktb_* tb = mdi->docktb())
      for (int32_t t = 1; t <= tb->toolbar_count; ++t)
        if (tb->tool_window_(t) == w) return "bar " + std::to_string(t) + "'s window";
    if (w == &mdi->client()) return "the drawing view";
    return "another (\"" + w->title_() + "\")";
  }
  // Where a window lies on the screen and whether it shows, for a failure to name.
  static std::string point_text(pixel_point_ p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }
  static std::string place_text(const char* what, const window_* w) {
    if (!w) return std::string(what) + " none";
    const pixel_rect_ r = w->window_rect_();
    return std::string(what) + (w->visible_() ? " shown" : " hidden") + " at " + point_text({r.left, r.top}) + " to " +
           point_text({r.right, r.bottom});
  }
  // Whether typed keys go to the classic command box.
  bool classic_box_has_keys() {
    int32_t t = 0, s = 0;
    return mdi->docktb() && mdi->docktb()->getfocus_("CMD", t, s) >= 1 && focus_state_code_ == focus_toolbar_box_ &&
           focus_toolbar_ == t && focus_item_ == s;
  }
  window_handle_ parked_on = 0;  // the main window on whose command box the pointer rests
  pixel_point_ parked_at{-1, -1};
};
