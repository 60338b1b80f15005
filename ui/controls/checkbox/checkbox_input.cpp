// Mouse, Space and focus of the check box and the option button.
#include "platform/input/key_codes.h"
#include "ui/controls/checkbox/checkbox.h"

// Turns mouse, key and focus events into the flags of st_ and repaints after each change. A press
// by mouse or Space sets pressed, and both kinds of release meet in release_, which changes the
// checked flag, repaints and raises Click. Setters store a value and repaint without raising an
// event. If the events cannot be wired, the constructor leaves without painting.
xccheckbase_::xccheckbase_(xc_kind_ kind, window_& host, int32_t x, int32_t y, int32_t width, int32_t height)
    : xc_control_(kind, host, x, y, width, height, true) {
  if (!wire_(xc_mouse_ | xc_keys_ | xc_focus_ | xc_resize_)) return;
  repaint_();
}

xccheckbase_::~xccheckbase_() = default;

xccheckbox_::xccheckbox_(window_& host, int32_t x, int32_t y, int32_t width, int32_t height)
    : xccheckbase_(xc_kind_::checkbox, host, x, y, width, height) {}

xcoptionbox_::xcoptionbox_(window_& host, int32_t x, int32_t y, int32_t width, int32_t height)
    : xccheckbase_(xc_kind_::optionbox, host, x, y, width, height) {}

// Both Checked and the option button's value end here; the host's own changes raise no Click.
void xccheckbase_::set_checked_(flag16_ value) {
  st_.checked = value;
  repaint_();
}

void xccheckbase_::Caption(std::string_view value) {
  st_.caption = std::string(value);
  repaint_();
}

// The window itself is not disabled; the mouse and key handlers test this flag, and only the exact
// true_ lets them act.
void xccheckbase_::Enabled(flag16_ value) {
  st_.enabled = value;
  repaint_();
}

void xccheckbase_::RightAlign(flag16_ value) {
  st_.right_align = value;
  repaint_();
}

void xccheckbox_::RightTextAlign(flag16_ value) {
  st_.right_text_align = value;
  repaint_();
}

void xccheckbase_::focus_() {
  window_* w = win_();
  st_.focused = to_flag_(w && focused_window_() == w);
  repaint_();
}

void xccheckbase_::on_focus_(bool got) {
  st_.focused = to_flag_(got);
  repaint_();
  if (got) focus_loop_(host_());
}

void xccheckbase_::release_() {
  // Any value other than false_ counts as checked, so the toggle turns it to false_.
  st_.checked = option_() ? true_ : to_flag_(st_.checked == false_);
  st_.pressed = false_;
  repaint_();
  // Click comes last, so the host's handler reads the new value and sees the glyph already
  // redrawn.
  raise_(Click);
}

void xccheckbase_::on_mouse_(const mouse_event_& m) {
  window_* w = win_();
  if (!w || st_.enabled != true_) return;
  // clang-format off
  switch (m.type) {
    case mouse_type_::move:
      // While a button is held the press keeps the capture, so the release comes back here.
      if (st_.pressed == true_ && m.buttons != 0)
        st_.hover = to_flag_(inside_client_(*w, m.x, m.y));
      else
        track_hover_capture_(*w, m.x, m.y, st_.hover);
      repaint_();
      break;
    case mouse_type_::down:
    // The second press of a quick pair arrives as a double click; treating it as a press keeps the
    // glyph in step with fast clicking.
    case mouse_type_::double_click:
      if (!w->has_focus_()) w->set_focus_();
      w->set_capture_();  // the release comes back here wherever it happens
      st_.hover = to_flag_(inside_client_(*w, m.x, m.y));
      st_.pressed = true_;
      repaint_();
      break;
    case mouse_type_::up:
      // Once no button is down and the pointer is outside, the capture is given up before Click
      // runs.
      if (!inside_client_(*w, m.x, m.y) && m.buttons == 0) xc_capture_{*w, st_.hover}.let_go_();
      release_();
      break;
    default:
      break;
  }
  // clang-format on
}

void xccheckbase_::on_key_(const key_event_& k) {
  if (st_.enabled != true_ || st_.focused != true_ || k.key_code != key_space_) return;
  // Auto-repeat while Space is held would only repaint the same pressed state.
  if (k.type == key_type_::down && !k.repeat) {
    st_.pressed = true_;
    repaint_();
  } else if (k.type == key_type_::up) {
    release_();
  }
}
