// Paint frame: the host's device context, the view mapping and the repaint entry.
#include <algorithm>
#include <cmath>

#include "engine/zaz_class.h"

// Maps drawing coordinates to pixels and runs a repaint. The mapping puts the view's position in
// the middle of the window: with zoom 2, posx 10 and width 100, offset_x is -30, so x = 10 falls
// on pixel 10 * 2 + 30 = 50. A repaint first stores the device context and its size, then drops
// the remembered overlays, and last paints the page.
view_transform_rec_ zaz_class_::view_transform_(int32_t w, int32_t h) const {
  const view_rec_& v = active_view_();
  view_transform_rec_ t;
  t.offset_x = f32_(double(v.posx) * v.zoom - w * 0.5);
  t.offset_y = f32_(-h * 0.5 - double(v.posy) * v.zoom);
  t.scale_x = v.zoom;
  t.scale_y = f32_(-double(v.zoom));
  return t;
}

view_area_rec_ zaz_class_::view_area_(int32_t w, int32_t h) const {
  const view_rec_& v = active_view_();
  // A zoom of 0 counts as 1 here, which keeps the divisions below finite.
  const double z = v.zoom != 0.f ? v.zoom : 1.0;
  return {f32_(v.posx - w * 0.5 / z), f32_(v.posy - h * 0.5 / z), f32_(v.posx + w * 0.5 / z),
          f32_(v.posy + h * 0.5 / z)};
}

void zaz_class_::dinit_(dc_* hdc_) {
  paint.dc = hdc_;
  views.window_width = hdc_ ? hdc_->target_().width_() : 0;
  views.window_height = hdc_ ? hdc_->target_().height_() : 0;
}

void zaz_class_::display_(dc_* hdc_, flag16_ /*resize_*/, flag16_ fast_) {
  // Must come before paint_begin_, which paints on the context stored here and returns at once
  // when it is null.
  dinit_(hdc_);
  // A repaint draws over every inverted figure: what was remembered of them is gone.
  preview_forget_();
  mask.forget();
  paint_begin_(fast_);
}

void zaz_class_::paint_begin_(flag16_ fast) {
  if (!paint.dc) return;
  graphics_ g(paint.dc->target_());
  if (!g.valid_()) return;
  g.set_page_unit_(gp_unit_::pixel_);
  g.reset_transform_();
  g.set_smoothing_(false);
  paint.dc->set_rop_(rop_::copy_pen_);
  // g lives only in this call, so the shared pointer is set just for paint_page_ and cleared
  // before g is destroyed.
  paint.gfx = &g;
  paint_page_(fast);
  paint.gfx = nullptr;
}

// One buffer serves all callers and only ever grows; a later call may overwrite its points or, by
// growing it, leave an earlier pointer dangling.
pixel_point_* zaz_class_::point_buffer_(size_t count) {
  if (paint.points.size() < count) paint.points.resize(count);
  return paint.points.data();
}
