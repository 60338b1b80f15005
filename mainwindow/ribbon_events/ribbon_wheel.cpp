// The mouse wheel, which reaches the main window through the ribbon: over the drawing view it
// zooms about the cursor point (the centre moves a quarter of the way, the zoom by 1.25 in and
// 0.75 out), over the blocks list it scrolls the list a small step, elsewhere it does nothing.
// The zoom and the centre never leave finite limits, however many turns.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/main_state.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "mainwindow/tools/tool_table.h"
#include "mainwindow/view/zoom_limits.h"
#include "platform/input/cursor.h"
#include "platform/window/window.h"
#include "ui/controls/scrollbox/scrollbox.h"

namespace {

// The farthest the view centre may lie from the origin, as the view tools keep it.
constexpr double centre_limit = 1e9;

bool inside_(const pixel_rect_& r, pixel_point_ p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

float clamp_centre_(double v) {
  if (std::isnan(v)) return 0;
  return float(std::clamp(v, -centre_limit, centre_limit));
}

}  // namespace

void ribbon_wheel_(command_host_& h, int16_t scroll_val_) {
  if (scroll_val_ == 0) return;
  const draw_state_rec_& ds = h.ds_();
  zaz_class_& eng = h.engine_();
  // A tool without a row snaps and keeps no 45° steps.
  const tool_code_rec_* t = tool_record_(ds.tool_name_);
  const flag16_ snap = to_flag_(!t || t->wheel_snap);
  const flag16_ an45 = to_flag_(ds.tool_step_ >= 1 && t && t->an45);
  const pixel_point_ p = cursor_pos_();
  const pixel_rect_ v = h.view_().window_rect_();
  if (inside_(v, p)) {
    eng.mxy2cxy_(p.x - v.left, p.y - v.top, snap, an45);
    float cx = 0, cy = 0;
    eng.get_cxy_(cx, cy, false_, 0);
    const double px = eng.view_posx_(), py = eng.view_posy_(), zoom = eng.view_zoom_();
    const bool in = scroll_val_ <= -1;
    const double nx = in ? (cx * 1.0 + px * 3.0) * 0.25 : px - (cx - px) * 0.25;
    const double ny = in ? (cy * 1.0 + py * 3.0) * 0.25 : py - (cy - py) * 0.25;
    const double nz = zoom * (in ? 1.25 : 0.75);
    eng.view_posx_(clamp_centre_(nx));
    eng.view_posy_(clamp_centre_(ny));
    eng.view_zoom_(std::isfinite(nz) ? float(std::clamp(nz, double(zoom_lowest_), double(zoom_highest_)))
                                     : zoom_highest_);
    h.ref_(false_, false_);
    return;
  }
  if (h.state_().side_panel_mode_ == 1 && inside_(h.side_panel_().window_rect_(), p)) {
    xcscrollbox_& list = h.blocks_scroll_();
    list.call_event_(scroll_val_ <= -1 ? 1 : 2);
    h.ref_blocks_();
    list.refresh_();
  }
}
