// The drawing view's three mouse events: the shared prologue, the dispatch on the family of the
// tool (its row looked up once per event), the common tail of a move (cross-hair, capture,
// readout), mouse capture and the popup at the cursor.
#include <cmath>
#include <cstdlib>

#include "engine/zaz_class.h"
#include "mainwindow/view/adraw_rows.h"
#include "mainwindow/view/view_input.h"
#include "platform/services/dialogs.h"
#include "platform/window/window.h"
#include "shell/language.h"
#include "shell/program_dir.h"

namespace {
bool in_family(const tool_code_rec_* r, tool_family_ f) { return r && r->family == f; }
}  // namespace

pixel_point_ popup_position_(pixel_point_ cursor, const pixel_rect_& view, const pixel_rect_& main_window,
                             int32_t border_w, int32_t caption_h, int32_t border_h) {
  return {cursor.x - view.left + std::abs(main_window.left - view.left) - border_w,
          cursor.y - view.top + std::abs(main_window.top - view.top) - caption_h - border_h};
}

view_input_::view_input_(view_host_& host) : h_(host) {
  h_.engine_().break_function_([this] { h_.do_events_(); });
  // The engine's warnings (a hatch whose tiles cannot be placed) come up as the tools work; a
  // message with no key is a fixed error text (a damaged transfer file on paste).
  h_.engine_().message_function_([this](const std::string& key, const std::string& detail) {
    if (key.empty()) {
      message_box_(detail, program_title_, box_ok_ + box_icon_error_);
      return;
    }
    const std::string text = detail.empty() ? lang_text_(key) : lang_text_(key) + "\r\n" + detail;
    message_box_(text, program_title_, box_ok_ + box_icon_warning_, &h_.form_());
  });
}

view_input_::~view_input_() {
  h_.engine_().break_function_(nullptr);
  h_.engine_().message_function_(nullptr);
}

void view_input_::view_pixel_(int32_t& mx, int32_t& my) {
  const pixel_point_ c = cursor_pos_();
  const pixel_rect_ r = h_.view_().window_rect_();
  mx = c.x - r.left;
  my = c.y - r.top;
}

void view_input_::snap_flags_(const tool_code_rec_* r, flag16_& snap, flag16_& an45) {
  // A tool without a row snaps and keeps no 45° steps.
  snap = to_flag_(!r || r->snap);
  an45 = to_flag_(ds().tool_step_ > 0 && r && r->an45);
}

void view_input_::point_(float& x, float& y) { h_.engine_().get_cxy_(x, y, false_, 0); }

// The engine maps the pointer with the view size it last painted at: after a resize the full
// repaint that the next tick would run runs first, so a press made before that tick still lands
// where the user made it.
void view_input_::repaint_if_due_() {
  if (h_.take_first_tick_()) h_.ref_(false_, true_);
}

void view_input_::client_MouseDown(int32_t button, int32_t shift, float, float) {
  repaint_if_due_();
  if (h_.dropdown_open_()) {
    h_.close_dropdown_();
    return;
  }
  h_.dock_hide_menu_();
  h_.focus_to_view_();
  zaz_class_& e = h_.engine_();
  button_down_ = true_;
  const tool_code_rec_* r = tool_record_(tool());
  flag16_ snap = 0, an45 = 0;
  snap_flags_(r, snap, an45);
  int32_t mx = 0, my = 0;
  view_pixel_(mx, my);
  grip_id_ = grip_at_(mx, my);
  if (button == 2) {
    // The popup opens over the view: its rows must get the pointer's moves and presses.
    release_view_capture_();
    show_popup_at_cursor_(-1);
    return;
  }
  draw_state_rec_& s = ds();
  if (in_family(r, tool_family_::select) && grip_id_ > 0 && s.tool_step_ == 0) return grip_press_(mx, my);
  // The middle button pans with any tool.
  if (button == 4) return pan_press_(mx, my);
  if (button == 1 && in_family(r, tool_family_::view) && view_grab_(mx, my)) return;

  e.mxy2cxy_(mx, my, snap, an45);
  point_(last_x_, last_y_);
  e.set_posxy_(last_x_, last_y_);

  if (!r) return;
  switch (r->family) {
    case tool_family_::view:
      if (button == 1) view_click_(mx, my);
      break;
    case tool_family_::select:
      if (button == 1 && s.tool_step_ == 0) select_press_(mx, my);
      break;
    case tool_family_::transform: transform_down_(button); break;
    case tool_family_::lines: lines_down_(button); break;
    case tool_family_::vertex:
    case tool_family_::measure:
      if (button == 1) vertex_click_(shift);
      break;
    case tool_family_::arcs: arcs_down_(button); break;
    case tool_family_::place: place_down_(button); break;
    case tool_family_::modify: modify_down_(button); break;
    case tool_family_::dims: dims_down_(button, shift); break;
  }
}

void view_input_::client_MouseMove(int32_t button, int32_t, float x, float y) {
  repaint_if_due_();
  if (h_.dropdown_open_()) {
    h_.view_().set_cursor_(cursor_shape_::arrow);
    release_view_capture_();  // the open drop-down must see the pointer
    return;
  }
  zaz_class_& e = h_.engine_();
  track_done_ = false_;
  last_move_time_ = h_.clock_();
  const tool_code_rec_* r = tool_record_(tool());
  flag16_ snap = 0, an45 = 0;
  snap_flags_(r, snap, an45);
  bool cross = true;
  int32_t mx = 0, my = 0;
  view_pixel_(mx, my);
  draw_state_rec_& s = ds();
  const bool select = in_family(r, tool_family_::select);

  if (select && grip_id_ > 0 && s.tool_step_ == 0) {
    grip_drag_(button, mx, my);
  } else {
    if (button == 4) {
      pan_move_(mx, my);
      cross = false;
    } else if (in_family(r, tool_family_::view) && view_drag_(button, mx, my)) {
      cross = false;
    } else {
      e.mxy2cxy_(mx, my, snap, an45);
      show_track_points_();
      point_(cursor_x_, cursor_y_);
      e.break_();
      if (r) tool_move_(*r, mx, my, cross);
    }
    if (select && s.tool_step_ == 0) select_hover_(mx, my, cross);
    if (cross) e.draw_cursor_(false_);
  }

  capture_view_mouse_(x, y);
  h_.view_().update_();
  float rx = 0, ry = 0;
  e.get_cxy_(rx, ry, true_, 0);
  h_.status_text_("X=" + format_coordinate_(rx) + ", Y=" + format_coordinate_(ry));
}

void view_input_::tool_move_(const tool_code_rec_& r, int32_t mx, int32_t my, bool& cross) {
  const int32_t step = ds().tool_step_;
  switch (r.family) {
    case tool_family_::view: cross = view_move_(); break;
    case tool_family_::select:
      if (step == 1) select_move_(mx, my);
      break;
    case tool_family_::transform: transform_drag_(); break;
    case tool_family_::lines: lines_move_(); break;
    case tool_family_::vertex:
    case tool_family_::measure:
      if (step > 0) vertex_move_();
      break;
    case tool_family_::arcs: arcs_move_(); break;
    case tool_family_::place: place_move_(); break;
    case tool_family_::modify: break;
    case tool_family_::dims: dims_move_(); break;
  }
}

void view_input_::client_MouseUp(int32_t button, int32_t shift, float, float) {
  repaint_if_due_();
  if (h_.dropdown_open_()) return;
  if (!button_down_) return;
  button_down_ = false_;
  if (button == 2) return;
  int32_t mx = 0, my = 0;
  view_pixel_(mx, my);
  const tool_code_rec_* r = tool_record_(tool());
  const bool select = in_family(r, tool_family_::select);
  if (select && grip_id_ >= 1 && ds().tool_step_ == 0) {
    grip_release_(button, mx, my);
    grip_id_ = 0;
    return;
  }
  if (button == 4) return pan_release_();
  if (in_family(r, tool_family_::view)) return view_release_();
  if (select) select_release_(shift, mx, my);
}

bool view_input_::escape_() {
  if (ds().tool_step_ < 1) return true;
  ds().tool_step_ = 0;
  h_.ref_(false_, false_);
  return false;
}

void view_input_::release_view_capture_() {
  if (!view_captured_) return;
  view_captured_ = false_;
  if (capture_window_() == &h_.view_()) release_capture_();
}

void view_input_::capture_view_mouse_(float x, float y) {
  window_& v = h_.view_();
  const bool inside = x >= 0 && y >= 0 && x <= float(v.client_width_()) && y <= float(v.client_height_());
  if (!inside || h_.dock_under_cursor_() || cursor_over_xlib_()) {
    if (!view_captured_) return;
    view_captured_ = false_;
    release_capture_();
    zaz_class_& e = h_.engine_();
    e.draw_cursor_(true_);
    e.draw_preview_(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0);
    e.display_mask_(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1);
    v.update_();
    return;
  }
  v.set_capture_();
  capture_result_ = 1;
  view_captured_ = true_;
}

bool view_input_::cursor_over_xlib_() {
  pixel_rect_ r{};
  if (!h_.library_rect_(r)) return false;
  const pixel_point_ c = cursor_pos_();
  return c.x >= r.left && c.x <= r.right && c.y >= r.top && c.y <= r.bottom;
}

void view_input_::show_popup_at_cursor_(int32_t owner) {
  const pixel_point_ p =
      popup_position_(cursor_pos_(), h_.view_().window_rect_(), h_.form_().window_rect_(), h_.frame_border_width_(),
                      h_.frame_caption_height_(), h_.frame_border_height_());
  h_.show_popup_(owner, p.x, p.y);
}

void view_input_::show_track_points_() {
  // Only the tools that place or pick points show them: not the view, selection and
  // line-modifying tools.
  const tool_code_rec_* r = tool_record_(tool());
  if (!r || in_family(r, tool_family_::view) || in_family(r, tool_family_::select) ||
      in_family(r, tool_family_::modify))
    return;
  h_.engine_().hpoint_show_(false_);
}

bool view_input_::track_pending_() { return is_set_(h_.engine_().view_snap2track_()) && !is_set_(track_done_); }

void view_input_::timer_Timer() {
  zaz_class_& e = h_.engine_();
  if (h_.take_first_tick_()) {
    const bool had = screen_cursor_set_();
    set_screen_cursor_(cursor_shape_::wait);
    h_.ref_(false_, true_);
    if (!had) restore_screen_cursor_();
  }
  if (!is_set_(e.view_snap2track_())) return;
  // A monotonic clock: a rest never stalls across midnight or a clock change.
  const double elapsed = h_.clock_() - last_move_time_;
  if (elapsed < 0.5 || track_done_) return;
  point_(cursor_x_, cursor_y_);
  int32_t type = 0;
  const int32_t r = e.getrfp_(cursor_x_, cursor_y_, type, true_, false_);
  if (r >= 1) {
    std::vector<int32_t> list;
    const int32_t n = e.getrfp_ex_(list);
    for (int32_t i = 1; i <= n && size_t(i) < list.size(); ++i) e.hpoint_fnd_(list[size_t(i)], cursor_x_, cursor_y_);
    int32_t mx = 0, my = 0;
    view_pixel_(mx, my);
    e.mxy2cxy_(mx, my, true_, true_);
    show_track_points_();
    e.draw_cursor_(false_);
    h_.view_().update_();
  }
  last_move_time_ = h_.clock_();
  track_done_ = true_;
}
