// POINT, POINTS, LINE, the vertex tools (POLYLINE, POLYGON, CURVE, HATCH and the measuring
// tools' clicks) and RECTANGLE, with the row rules the other drawing tools reuse: the length
// and angle lock, the width and height lock and the parallel offset. A committing click first
// updates the figure at its own point, so it never adds what an earlier move or figure left.
#include <cmath>

#include "engine/zaz_class.h"
#include "mainwindow/view/adraw_rows.h"
#include "mainwindow/view/view_draw_util.h"
#include "mainwindow/view/view_input.h"
#include "platform/services/dialogs.h"
#include "platform/window/window.h"
#include "shell/language.h"
#include "shell/program_dir.h"

using ti = tool_id_;

using namespace view_draw;

// Turns the pointer position and the values typed in the tool's rows into points, lines,
// rectangles and vertex figures. The move methods read the pointer, apply the row locks, leave the
// result in the shared live_ fields of the draw state and preview it. The click methods advance
// tool_step_: the first click stores an anchor, and a later one reruns the move method before
// adding the figure from the same fields. Preview and figure therefore agree only while both go
// through the same lock rules. Engine calls that add figures sit between state_begin_ and the
// saving of the state.
float view_input_::row_value_(int32_t item) { return text_to_single_(row_text_(item)); }

// Replaces whatever the row holds, so the lock rules call it only for rows that are not locked; a
// locked row keeps the user's typed value.
void view_input_::show_row_(int32_t item, double v) { row_text_(item, format_fixed_(v, 4, true)); }

// Rounds to four decimals, so 12.34567 gives 12.3457. When the text is no number it returns false
// and leaves target untouched.
bool view_input_::row_angle_(int32_t item, float& target) {
  float v = 0;
  if (!text_is_number_(row_text_(item), v)) return false;
  target = float(std::nearbyint(double(v) * 10000) / 10000);
  return true;
}

// Moves the second point so that it obeys the checked rows, and writes the measured values into
// the unchecked ones. With no lock the point stays as it came. live_vals_[2] holds the angle as
// the row shows it while the angle is free, but radians once it is locked, so readers must know
// which case applies.
void view_input_::lock_rule_(float x1, float y1, float& x2, float& y2) {
  zaz_class_& e = h_.engine_();
  live_vals_[1] = float(std::hypot(double(x2) - x1, double(y2) - y1));
  live_vals_[2] = e.calc_angle_(x1, y1, x2, y2, true_, 0);
  live_vals_[3] = e.calc_angle_(x1, y1, x2, y2, false_, 0);
  const bool lock_len = row_checked_(1), lock_ang = row_checked_(2);
  const auto place = [&](double len, double a) {
    x2 = float(x1 + len * std::cos(a));
    y2 = float(y1 + len * std::sin(a));
  };
  if (lock_len && lock_ang) {
    live_vals_[1] = row_value_(1);
    live_vals_[2] = row_value_(2) / degrees_per_radian;
    place(live_vals_[1], live_vals_[2]);
  } else if (lock_ang) {
    // The pointer's distance is kept and turned to the locked angle, not projected onto it: from
    // (0,0) with the angle locked at 0, a pointer at (3,4) gives (5,0), not (3,0).
    show_row_(1, live_vals_[1]);
    live_vals_[2] = row_value_(2) / degrees_per_radian;
    place(live_vals_[1], live_vals_[2]);
  } else if (lock_len) {
    live_vals_[1] = row_value_(1);
    show_row_(2, live_vals_[2]);
    // The direction comes from live_vals_[3], because place needs radians and live_vals_[2] is the
    // value for display. From (0,0) with the length locked at 10, a pointer at (3,4) gives (6,8).
    place(live_vals_[1], live_vals_[3]);
  } else {
    show_row_(1, live_vals_[1]);
    show_row_(2, live_vals_[2]);
  }
  if (!lock_ang) show_row_(2, live_vals_[2]);
}

// A checked row with the value 0 counts as no offset, because the parallel would lie on the figure
// itself.
void view_input_::offset_rule_(int32_t item) {
  draw_state_rec_& s = ds();
  s.live_shift_val_ = row_value_(item);
  s.live_shift_ok_ = to_flag_(row_checked_(item) && s.live_shift_val_ != 0);
}

// Uses two neighbouring rows, item for the width and item + 1 for the height, and two neighbouring
// live_vals_ slots from live on. Sizes are signed, and a locked one is added to the first corner
// whichever side the pointer is on: with x1 = 10 and the width locked at 5, a pointer at x = 2
// still gives x2 = 15.
void view_input_::size_lock_(int32_t item, int32_t live, float x1, float y1, float& x2, float& y2) {
  float& w = live_vals_[size_t(live)];
  float& h = live_vals_[size_t(live) + 1];
  w = float(double(x2) - x1);
  h = float(double(y2) - y1);
  const bool lock_w = row_checked_(item), lock_h = row_checked_(item + 1);
  if (lock_w && lock_h) {
    w = row_value_(item);
    h = row_value_(item + 1);
    x2 = float(double(x1) + w);
    y2 = float(double(y1) + h);
  } else if (lock_h) {
    show_row_(item, w);
    h = row_value_(item + 1);
    y2 = float(double(y1) + h);
  } else if (lock_w) {
    show_row_(item + 1, h);
    w = row_value_(item);
    x2 = float(double(x1) + w);
  } else {
    show_row_(item, w);
    show_row_(item + 1, h);
  }
  if (!lock_h) show_row_(item + 1, h);
}

// Afterwards corner 1 holds the larger x and the larger y: (0,0) and (4,3) become (4,3) and (0,0).
void view_input_::normalise_live_corners_() {
  draw_state_rec_& s = ds();
  if (s.live_x2_ > s.live_x1_) std::swap(s.live_x1_, s.live_x2_);
  if (s.live_y2_ > s.live_y1_) std::swap(s.live_y1_, s.live_y2_);
}

void view_input_::say_(const char* key) {
  message_box_(lang_text_(key), program_title_, box_ok_ + box_icon_info_, &h_.form_());
}

// ---- POINT, POINTS, LINE ---------------------------------------------------------------

void view_input_::line_move_() {
  draw_state_rec_& s = ds();
  point_(s.p2x_, s.p2y_);
  // The lock works on p2 before it is copied to the live_ fields, so the preview and the click
  // both use the locked end.
  lock_rule_(s.p1x_, s.p1y_, s.p2x_, s.p2y_);
  offset_rule_(3);
  s.live_x1_ = s.p1x_, s.live_y1_ = s.p1y_, s.live_x2_ = s.p2x_, s.live_y2_ = s.p2y_;
  preview_rec p;
  p.x1 = s.live_x1_, p.y1 = s.live_y1_, p.x2 = s.live_x2_, p.y2 = s.live_y2_;
  p.shift_ok = s.live_shift_ok_, p.shift_val = s.live_shift_val_;
  preview(h_.engine_(), 1, p);
}

void view_input_::lines_down_(int32_t button) {
  if (button != 1) return;
  const tool_id_ t = tool_id();
  zaz_class_& e = h_.engine_();
  draw_state_rec_& s = ds();
  const new_object_attrs_rec_ a = new_object_attrs_(h_.state_());
  if (t == ti::point) {
    e.state_begin_();
    point_(s.p1x_, s.p1y_);
    s.tool_step_ = 0;
    e.add_point_(s.p1x_, s.p1y_, 0, 5, a.dcolor, a.style, a.width, e.layer_active_());
    commit_("change.draw.point");
    return;
  }
  // The first click only stores the anchor and opens no state, so abandoning the figure here
  // leaves nothing to undo.
  if (s.tool_step_ == 0) {
    point_(s.p1x_, s.p1y_);
    s.tool_step_ = 1;
    return;
  }
  if (t == ti::rectangle)
    rect_move_();
  else
    line_move_();
  e.state_begin_();
  // This puts the plain pointer position back into p2; the figures below are built from the live_
  // fields, which keep the locked end.
  point_(s.p2x_, s.p2y_);
  s.tool_step_ = 0;
  const float shift = row_value_(3);
  const bool parallel = row_checked_(3) && shift != 0;
  if (t == ti::line) {
    e.add_line_(s.live_x1_, s.live_y1_, s.live_x2_, s.live_y2_, a.dcolor, a.style, a.width, e.layer_active_(), 0);
    if (parallel)
      e.add_line_(s.live_x1_, s.live_y1_, s.live_x2_, s.live_y2_, a.dcolor, a.style, a.width, e.layer_active_(), shift);
    commit_("change.draw.line");
  } else if (t == ti::points) {
    // Whole count, halves to even, two to 100,000 points with both ends included.
    double n = std::fabs(round_even_(text_leading_number_(trim(row_text_(4)))));
    // Written as a negated test so that a NaN also ends at the cap, which keeps the cast to
    // int32_t in range.
    if (!(n < 100000)) n = 100000;
    if (n <= 2) n = 2;
    const int32_t count = int32_t(n);
    for (int32_t i = 1; i <= count; ++i) {
      // The lower limit of two keeps the divisor above zero. A count of 5 gives f = 0, 0.25, 0.5,
      // 0.75 and 1.
      const double f = double(i - 1) / double(count - 1);
      e.add_point_(float(s.live_x1_ + (double(s.live_x2_) - s.live_x1_) * f),
                   float(s.live_y1_ + (double(s.live_y2_) - s.live_y1_) * f), 0, 5, a.dcolor, a.style, a.width,
                   e.layer_active_());
    }
    // The offset adds a parallel line here, not a second row of points.
    if (parallel)
      e.add_line_(s.live_x1_, s.live_y1_, s.live_x2_, s.live_y2_, a.dcolor, a.style, a.width, e.layer_active_(), shift);
    commit_("change.draw.points");
  } else {
    normalise_live_corners_();
    e.add_rect_(s.live_x1_, s.live_y1_, s.live_x2_, s.live_y2_, a.dcolor, a.fcolor, a.style, a.width, e.layer_active_(),
                0);
    if (parallel)
      e.add_rect_(s.live_x1_, s.live_y1_, s.live_x2_, s.live_y2_, a.dcolor, a.fcolor, a.style, a.width,
                  e.layer_active_(), shift);
    if (row_checked_(4)) {
      // The hatch takes its outline from the engine's vertex list, so old vertices must go first.
      // The corners are added in order around the rectangle; a diagonal order would cross the
      // outline.
      e.vertex_clear_();
      e.vertex_add_(s.live_x1_, s.live_y1_, 0);
      e.vertex_add_(s.live_x2_, s.live_y1_, 0);
      e.vertex_add_(s.live_x2_, s.live_y2_, 0);
      e.vertex_add_(s.live_x1_, s.live_y2_, 0);
      e.add_hatch_(e.hatch_active_(), row_value_(6), row_value_(7), a.dcolor, a.fcolor, a.style, a.width,
                   e.layer_active_(), 0);
    }
    commit_("change.draw.rect");
  }
}

void view_input_::lines_move_() {
  const tool_id_ t = tool_id();
  if (ds().tool_step_ != 1) return;
  if (t == ti::line || t == ti::points)
    line_move_();
  else if (t == ti::rectangle)
    rect_move_();
}

// ---- RECTANGLE -------------------------------------------------------------------------

void view_input_::rect_move_() {
  draw_state_rec_& s = ds();
  point_(s.p2x_, s.p2y_);
  // Must run before the corners are ordered, since sizes are measured from the anchor in p1. Only
  // the live_ copies are swapped, so the next move still starts from the same anchor.
  size_lock_(1, 1, s.p1x_, s.p1y_, s.p2x_, s.p2y_);
  offset_rule_(3);
  s.live_x1_ = s.p1x_, s.live_y1_ = s.p1y_, s.live_x2_ = s.p2x_, s.live_y2_ = s.p2y_;
  // The corners the click will add, so the parallel shows on the side where it will be.
  normalise_live_corners_();
  preview_rec p;
  p.x1 = s.live_x1_, p.y1 = s.live_y1_, p.x2 = s.live_x2_, p.y2 = s.live_y2_;
  p.shift_ok = s.live_shift_ok_, p.shift_val = s.live_shift_val_;
  preview(h_.engine_(), 5, p);
}

// ---- Vertex tools ----------------------------------------------------------------------

void view_input_::vertex_click_(int32_t shift) {
  zaz_class_& e = h_.engine_();
  draw_state_rec_& s = ds();
  if (s.tool_step_ < 1) {
    e.vertex_clear_();
    point_(s.live_x1_, s.live_y1_);
  } else {
    vertex_move_();  // the click's own point, locked as a move there would lock it
  }
  ++s.tool_step_;
  e.vertex_add_(s.live_x1_, s.live_y1_, 0);
  if (shift != 2) return;  // Ctrl alone finishes; Ctrl+Shift only adds the vertex
  // A single vertex makes no figure: Ctrl on the very first click just resets the tool.
  if (s.tool_step_ > 1) vertex_finish_();
  s.tool_step_ = 0;
  h_.ref_states_();
  h_.ref_(false_, false_);
}

void view_input_::vertex_move_() {
  zaz_class_& e = h_.engine_();
  draw_state_rec_& s = ds();
  const tool_id_ t = tool_id();
  point_(s.live_x1_, s.live_y1_);
  s.p1x_ = e.vertex_px_(0);
  s.p1y_ = e.vertex_py_(0);
  const bool measure = t == ti::mes_l || t == ti::mes_a;
  // The measuring tools take the pointer as it is, without length, angle or offset rows.
  if (!measure) {
    lock_rule_(s.p1x_, s.p1y_, s.live_x1_, s.live_y1_);
    offset_rule_(3);
  }
  preview_rec p;
  p.x1 = s.live_x1_, p.y1 = s.live_y1_;
  int32_t kind = 4;
  if (t == ti::polyline || t == ti::mes_l) kind = 3;
  if (t == ti::curve) kind = 2, p.close = to_flag_(row_checked_(3));
  if (t == ti::polyline || t == ti::polygon || t == ti::curve)
    p.shift_ok = s.live_shift_ok_, p.shift_val = s.live_shift_val_;
  preview(e, kind, p);
}

void view_input_::vertex_finish_() {
  zaz_class_& e = h_.engine_();
  const tool_id_ t = tool_id();
  // Measuring leaves before state_begin_, as it reports on the vertices and adds no figure here.
  if (t == ti::mes_l || t == ti::mes_a) return measure_report_(t == ti::mes_a);
  const new_object_attrs_rec_ a = new_object_attrs_(h_.state_());
  const float shift = row_value_(3);
  const bool parallel = row_checked_(3) && shift != 0;
  // One state spans the figure, its parallel and its hatch, so they are undone together.
  e.state_begin_();
  const char* label = "change.draw.hatch";
  if (t == ti::polyline) {
    e.add_polyline_(a.dcolor, a.style, a.width, e.layer_active_(), 0);
    if (parallel) e.add_polyline_(a.dcolor, a.style, a.width, e.layer_active_(), shift);
    label = "change.draw.polyline";
  } else if (t == ti::polygon) {
    e.add_polygon_(a.dcolor, a.fcolor, a.style, a.width, e.layer_active_(), 0);
    if (parallel) e.add_polygon_(a.dcolor, a.fcolor, a.style, a.width, e.layer_active_(), shift);
    // The hatch reuses the vertices the polygon was just built from, so the list must not be
    // cleared in between.
    if (row_checked_(4))
      e.add_hatch_(e.hatch_active_(), row_value_(6), row_value_(7), a.dcolor, a.fcolor, a.style, a.width,
                   e.layer_active_(), 0);
    label = "change.draw.polygon";
  } else if (t == ti::curve) {
    e.add_curve_(to_flag_(row_checked_(3)), a.dcolor, a.fcolor, a.style, a.width, e.layer_active_());
    label = "change.draw.curve";
  } else {
    // The hatch tool has its two values in rows 4 and 5, while the polygon and rectangle fills
    // read rows 6 and 7.
    e.add_hatch_(e.hatch_active_(), row_value_(4), row_value_(5), a.dcolor, a.fcolor, a.style, a.width,
                 e.layer_active_(), 0);
  }
  e.state_save_(lang_text_(label));
}
