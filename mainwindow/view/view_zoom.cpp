// View tools: pan (also the middle button with any tool), drag zoom, zoom window, zoom in and
// out, and dragging the active page. None of them is an undo step. The view they set is kept
// inside finite limits, so repeated zooms and pans never reach infinity or zero.
#include <cmath>
#include <cstdlib>

#include "engine/zaz_class.h"
#include "mainwindow/view/view_input.h"
#include "mainwindow/view/zoom_limits.h"
#include "platform/window/window.h"

using ti = tool_id_;

namespace {
// The farthest the view centre may lie from the origin, in drawing units.
constexpr float centre_limit_view_zoom = 1e9f;

// A NaN or infinite value gives back `keep`, so one bad result cannot replace a usable centre; a
// finite one is pulled to the nearer limit.
float clamp_centre(float v, float keep) {
  if (!std::isfinite(v)) return keep;
  return v < -centre_limit_view_zoom  ? -centre_limit_view_zoom
         : v > centre_limit_view_zoom ? centre_limit_view_zoom
                                      : v;
}
}  // namespace

// Zoom and the two centre coordinates are judged separately: a zoom that is zero, negative or not
// finite leaves the present zoom standing, while the centre is still set.
void view_input_::set_view_(float zoom, float x, float y) {
  zaz_class_& e = h_.engine_();
  if (std::isfinite(zoom) && zoom > 0)
    e.view_zoom_(zoom < zoom_lowest_ ? zoom_lowest_ : zoom > zoom_highest_ ? zoom_highest_ : zoom);
  e.view_posx_(clamp_centre(x, e.view_posx_()));
  e.view_posy_(clamp_centre(y, e.view_posy_()));
}

void view_input_::pan_press_(int32_t mx, int32_t my) {
  zaz_class_& e = h_.engine_();
  // The whole record is copied before the lines below overwrite it, because a pan may begin while
  // another tool is half done; pan_release_ puts the copy back.
  h_.state_().ds_saved_ = ds();
  draw_state_rec_& s = ds();
  s.down_posx_ = e.view_posx_();
  s.down_posy_ = e.view_posy_();
  s.down_mx_ = mx;
  s.down_my_ = my;
  s.tool_step_ = 1;
}

void view_input_::pan_move_(int32_t mx, int32_t my) {
  zaz_class_& e = h_.engine_();
  const draw_state_rec_& s = ds();
  const float z = e.view_zoom_();
  if (!(z > 0)) return;
  // Measured from the press, not from the last move, so rounding does not build up. At zoom 2, a
  // drag of 100 pixels right moves the centre 50 units left, and one of 100 down raises its y by
  // 50.
  set_view_(z, s.down_posx_ - float(mx - s.down_mx_) / z, s.down_posy_ + float(my - s.down_my_) / z);
  h_.ref_(true_, false_);
}

void view_input_::zoom_press_(int32_t mx, int32_t my) {
  draw_state_rec_& s = ds();
  // A press during a drag must not replace the starting zoom and mouse position that zoom_move_
  // measures from.
  if (s.tool_step_ != 0) return;
  s.down_zoom_ = h_.engine_().view_zoom_();
  s.down_mx_ = mx;
  s.down_my_ = my;
  s.tool_step_ = 1;
}

void view_input_::zoom_move_(int32_t my) {
  zaz_class_& e = h_.engine_();
  const draw_state_rec_& s = ds();
  const float d = float(s.down_my_ - my);
  // 200 pixels up doubles the starting zoom and 200 down halves it. Dividing on the way down keeps
  // the result above zero however long the drag, where subtracting would not.
  const float zoom = d >= 0 ? s.down_zoom_ * (1 + d / 200) : s.down_zoom_ / (1 + std::fabs(d) / 200);
  set_view_(zoom, e.view_posx_(), e.view_posy_());
  h_.ref_(true_, false_);
}

// Works in two clicks: the first stores a corner and waits in step 1, the second stores the
// opposite corner and fits the frame to the window. A frame without width or height leaves the
// view alone but still ends the step.
void view_input_::zoom_area_press_(int32_t mx, int32_t my) {
  draw_state_rec_& s = ds();
  if (s.tool_step_ == 0) {
    s.down_mx_ = mx;
    s.down_my_ = my;
    point_(s.p1x_, s.p1y_);
    s.tool_step_ = 1;
    return;
  }
  s.tool_step_ = 0;
  point_(s.p2x_, s.p2y_);
  const float dx = std::fabs(s.p2x_ - s.p1x_), dy = std::fabs(s.p2y_ - s.p1y_);
  const pixel_rect_ r = h_.view_().window_rect_();
  const float W = float(r.right - r.left), H = float(r.bottom - r.top);
  if (dx > 0 && dy > 0 && W > 0 && H > 0) {
    // Takes the smaller of the two ratios, so the whole frame fits. With an 800 by 600 window and
    // a frame of 100 by 50, 0.5 is below 0.75, so the zoom is 800 / 100 = 8 and the height needs
    // 400 pixels.
    const float zoom = dy / dx >= H / W ? H / dy : W / dx;
    set_view_(zoom, (s.p1x_ + s.p2x_) / 2, (s.p1y_ + s.p2y_) / 2);
  }
  h_.ref_(false_, false_);
}

// Away from the zoom limits, the point p2 keeps its place on the screen. With centre 0, p2 at 10
// and zoom 1, zooming in gives centre 5 and zoom 2, zooming out centre -10 and zoom 0.5; its
// distance times the zoom is 10 in each case.
void view_input_::zoom_step_(bool in) {
  zaz_class_& e = h_.engine_();
  draw_state_rec_& s = ds();
  point_(s.p2x_, s.p2y_);
  const float x = e.view_posx_(), y = e.view_posy_(), z = e.view_zoom_();
  if (in)
    set_view_(z * 2, (x + s.p2x_) / 2, (y + s.p2y_) / 2);
  else
    set_view_(z * 0.5f, x - (s.p2x_ - x), y - (s.p2y_ - y));
  h_.ref_(false_, false_);
}

void view_input_::page_press_(int32_t mx, int32_t my) {
  zaz_class_& e = h_.engine_();
  draw_state_rec_& s = ds();
  e.mxy2cxy_(mx, my, false_, false_);
  point_(s.p1x_, s.p1y_);
  const int16_t page = e.page_active_();
  // The page's starting position; page_move_ adds the whole shift since the press to it, so
  // repeated moves do not add up.
  s.p3x_ = e.page_posx_(page);
  s.p3y_ = e.page_posy_(page);
  s.tool_step_ = 1;
}

void view_input_::page_move_() {
  zaz_class_& e = h_.engine_();
  draw_state_rec_& s = ds();
  point_(s.p2x_, s.p2y_);
  const int16_t page = e.page_active_();
  e.page_posx_(page, s.p2x_ - s.p1x_ + s.p3x_);
  e.page_posy_(page, s.p2y_ - s.p1y_ + s.p3y_);
  h_.ref_(false_, false_);
}

// ---- The view family's dispatch ------------------------------------------------------------

bool view_input_::view_grab_(int32_t mx, int32_t my) {
  const tool_id_ t = tool_id();
  if (t == ti::zoom_move)
    pan_press_(mx, my);
  else if (t == ti::zoom_zoom)
    zoom_press_(mx, my);
  else if (t == ti::printing_pagemove)
    page_press_(mx, my);
  else
    return false;
  return true;
}

void view_input_::view_click_(int32_t mx, int32_t my) {
  const tool_id_ t = tool_id();
  if (t == ti::zoom_area)
    zoom_area_press_(mx, my);
  else if (t == ti::zoom_in || t == ti::zoom_out)
    zoom_step_(t == ti::zoom_in);
}

bool view_input_::view_drag_(int32_t buttons, int32_t mx, int32_t my) {
  const tool_id_ t = tool_id();
  // Without step 1 the stored press position may belong to something else, so a held button alone
  // moves nothing.
  const bool dragging = (buttons & 1) && ds().tool_step_ == 1;
  if (t == ti::zoom_move) {
    if (dragging) pan_move_(mx, my);
  } else if (t == ti::zoom_zoom) {
    if (dragging) zoom_move_(my);
  } else {
    return false;
  }
  // True tells that the tool is one of these two, even when nothing was dragged.
  return true;
}

bool view_input_::view_move_() {
  draw_state_rec_& s = ds();
  if (tool_id() == ti::printing_pagemove) {
    // Unlike the drags in view_drag_, this looks only at the step, not at the buttons.
    if (s.tool_step_ == 1) page_move_();
    return true;
  }
  // The zoom window shows its frame, and no zoom tool the cross-hair.
  if (tool_id() == ti::zoom_area && s.tool_step_ == 1) {
    point_(s.p2x_, s.p2y_);
    h_.engine_().draw_selectbox_(s.p1x_, s.p1y_, s.p2x_, s.p2y_);
  }
  return false;
}

void view_input_::pan_release_() {
  draw_state_rec_& s = ds();
  // A release with no pan under way must not bring back an old saved record.
  if (s.tool_step_ != 1) return;
  s.tool_step_ = 0;
  // Brings back the step and points of the interrupted tool; the view itself stays where the pan
  // left it.
  s = h_.state_().ds_saved_;
  h_.ref_(false_, false_);
}

void view_input_::view_release_() {
  draw_state_rec_& s = ds();
  if (tool_id() == ti::zoom_move) return pan_release_();
  if (tool_id() == ti::zoom_zoom) {
    if (s.tool_step_ != 1) return;
  } else if (tool_id() != ti::printing_pagemove) {
    return;
  }
  s.tool_step_ = 0;
  h_.ref_(false_, false_);
}
