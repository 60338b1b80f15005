// The control's start, activation changes of the main window with the sweep of hot items they
// bring, the face it paints on the host's window, double clicks and key events of the tool
// windows.
#include "platform/gdi/dc.h"
#include "platform/services/screen.h"
#include "platform/window/activation.h"
#include "shell/focus_state.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/skin/blitters.h"

void xdocktb_::init_control_() {
  button_count = 0;
  // The tick runs on activation changes, not on a clock. The listener holds this, so it must not
  // outlive the control.
  activation_listener_ = add_activation_listener_([this] { timer_tick_(); });
  // Toolbar 0 is invalid, so this clears the focused slot and its selection.
  focus_text_item_(0, 0, false_);
  layout_loaded = 0;
  save_disabled = 0;
  saved = toolbar_layout_file_rec_{};
}

void xdocktb_::timer_tick_() {
  if (main_hwnd == 0) return;
  const window_* a = active_window_();
  // No active window counts as handle 0, which differs from main_hwnd and so reports the main
  // window as inactive.
  const window_handle_ w = a ? a->handle_() : 0;
  // The host hears of a change only once per newly active window, while the sweep below runs on
  // each tick with the main window active.
  if (w != last_active_window) {
    main_active = to_flag_(w == main_hwnd);
    last_active_window = w;
    if (WinActivate) WinActivate(main_active);
  }
  if (w == main_hwnd) clear_hot_items_();
}

void xdocktb_::set_face_window_(window_* face) {
  face_window = face;
  if (!face) return;
  face->on_paint = [this] { paint_control_face_(); };
  face->on_resize = [this](int32_t, int32_t) { paint_control_face_(); };
  paint_control_face_();
}

void xdocktb_::paint_control_face_() {
  if (!face_window || !face_window->exists_()) return;
  surface_& s = face_window->client_surface_();
  const int32_t w = s.width_(), h = s.height_();
  const uint32_t face = system_colour_(sys_colour_button_face_);
  const uint32_t edge = uint32_t(mix_color_(int32_t(face), 0, 0.5f));
  dc_ dc(s);
  dc.fill_rectangle_({0, 0, w, h}, face);
  // The frame is drawn to w - 1 and h - 1, which would be negative for an empty surface.
  if (w < 1 || h < 1) return;
  frame_rect_(dc, 0, 0, w - 1, h - 1, edge);
}

// The click's own toolbar is not used: the whole text of the slot that already has the focus is
// selected.
void xdocktb_::tool_double_click_(int32_t) { focus_text_item_(focus_toolbar_, focus_item_, true_); }

// Only passes the keys on to the host's handlers. Text boxes are edited in key_event_, not here.
void xdocktb_::tool_key_(int32_t, const ::key_event_& k) {
  switch (k.type) {
    case key_type_::down:
      if (KeyDown) KeyDown(int16_t(k.key_code), int16_t(k.shift));
      break;
    case key_type_::character:
      if (KeyPress) KeyPress(int16_t(k.ch));
      break;
    case key_type_::up:
      if (KeyUp) KeyUp(int16_t(k.key_code), int16_t(k.shift));
      break;
  }
}
