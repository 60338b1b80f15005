// Hatch painter, block-insert painters and curves from mapped points.
#include <cmath>
#include <utility>

#include "engine/display/figure_paint.h"
#include "engine/geometry/smooth.h"
#include "engine/hatch/hatch_place.h"

void zaz_class_::draw_curve_(dc_& hdc, const pixel_point_* points, int32_t count, const gp_pen_* pen) {
  if (!points || count == 0) return;
  // curve_segments_ asks for points counted from 1, while the array starts at 0. Only a zero count
  // is turned away above; a negative one is passed on as it is.
  auto at = [&](int32_t i) { return points[i - 1]; };
  auto mid = [](pixel_point_ p, pixel_point_ q) {
    // Added as doubles, so that two large coordinates cannot overflow, then brought back to whole
    // pixels.
    return pixel_point_{cint32_((double(p.x) + q.x) * 0.5), cint32_((double(p.y) + q.y) * 0.5)};
  };
  curve_segments_(count, at, mid, [&](pixel_point_ b0, pixel_point_ b1, pixel_point_ b2, pixel_point_ b3) {
    const pixel_point_ seg[4] = {b0, b1, b2, b3};
    // The graphics object is used only when there is both a pen for it and the object itself;
    // otherwise the curve takes the pen already selected in hdc.
    if (pen && paint.gfx)
      paint.gfx->draw_beziers_(*pen, seg, 4);
    else
      hdc.poly_bezier_(seg, 4);
  });
}

void zaz_class_::draw_curve_f_(graphics_& g, float ox, float oy, float scale, const gp_point_* points, int32_t count,
                               const gp_pen_& pen) {
  if (!points || count == 0) return;
  auto at = [&](int32_t i) {
    const gp_point_ p = points[i - 1];
    // The origin is taken off before scaling: p.x = 12 with ox = 10 and scale 3 gives 6.
    // Coordinates stay fractional, unlike in draw_curve_.
    return gp_point_{f32_((double(p.x) - ox) * scale), f32_((double(p.y) - oy) * scale)};
  };
  auto mid = [&](gp_point_ p, gp_point_ q) {
    // p and q are already mapped; the midpoint of mapped points is the mapped midpoint.
    return gp_point_{f32_((double(p.x) + q.x) * 0.5), f32_((double(p.y) + q.y) * 0.5)};
  };
  curve_segments_(count, at, mid, [&](gp_point_ b0, gp_point_ b1, gp_point_ b2, gp_point_ b3) {
    const gp_point_ seg[4] = {b0, b1, b2, b3};
    g.draw_beziers_(pen, seg, 4);
  });
}

void zaz_class_::draw_hatch_(dc_& hdc, const view_transform_rec_& v, hatch_rec_& h, int32_t draw, int32_t /*fill*/,
                             int32_t override_color, int32_t /*style*/, int32_t width,
                             std::vector<pixel_point_>* points) {
  if (override_color >= 0) draw = override_color;
  // Nothing is drawn for a line count outside 1 to 999 or without an active page. The zero scales
  // refused below would otherwise be divided by.
  if (h.line_count < 1 || h.line_count > 999 || pages.active < 1) return;
  const int32_t w = hdc.target_().width_(), ht = hdc.target_().height_();
  if (w <= 0 || ht <= 0 || v.scale_x == 0.f || v.scale_y == 0.f) return;
  const size_t tiles = std::min(h.tile_x.size(), h.tile_y.size());
  // Window of this mapping in drawing units.
  const double ax = double(v.offset_x) / v.scale_x, bx = (double(w) + v.offset_x) / v.scale_x;
  // This undoes the mapping pixel = value * scale - offset at both edges: offset 100, scale 2 and
  // a width of 400 give 50 to 250. A negative scale swaps the ends, hence the min and max that
  // follow.
  const double ay = double(v.offset_y) / v.scale_y, by = (double(ht) + v.offset_y) / v.scale_y;
  const float wx1 = f32_(std::min(ax, bx)), wx2 = f32_(std::max(ax, bx));
  const float wy1 = f32_(std::min(ay, by)), wy2 = f32_(std::max(ay, by));
  const int64_t have = int64_t(std::min(h.x.size(), h.y.size())) - 1;
  // A negative count becomes 0, and the count never exceeds the stored points, whose first one
  // sits at index 1.
  const int64_t nb = std::max<int64_t>(0, std::min<int64_t>(h.count, have));
  if (points && points->size() < size_t(nb) + 1) points->resize(size_t(nb) + 1);
  // Without a buffer from the caller the engine's shared one is used, so painting in bands on
  // several threads needs a buffer for each band.
  pixel_point_* b = points ? points->data() : point_buffer_(size_t(nb) + 1);
  for (int64_t i = 0; i < nb; ++i) b[i] = map_px_(v, h.x[i + 1], h.y[i + 1]);
  // Makes every index up to line_count valid for the loop below, even if fewer lines were stored.
  // This changes the hatch record itself.
  h.lines.resize(size_t(h.line_count) + 1);
  // The clip of the caller is put back afterwards, whatever it was.
  const int32_t level = hdc.save_();
  hdc.select_pen_(pen_{pen_style_::solid_, std::max(1, width), uint32_t(draw)});
  // If the full pattern is not to be painted, only the boundary is. Starting from the last point
  // closes it: four points give 4, then 1, 2, 3, 4.
  if (!hatch_paint_in_full_(int64_t(tiles) - 1, h.line_count)) {
    if (nb > 1) {
      hdc.move_to_(b[nb - 1].x, b[nb - 1].y);
      for (int64_t i = 0; i < nb; ++i) hdc.line_to_(b[i].x, b[i].y);
    }
    hdc.restore_(level);
    return;
  }
  // A copy, because the clip is set in device coordinates and needs the origin added, while the
  // points in b stay relative to it.
  std::vector<pixel_point_> device(b, b + nb);
  const pixel_point_ org = hdc.origin_();
  for (pixel_point_& p : device) p.x += org.x, p.y += org.y;
  const region_ boundary = region_::polygon_(device.data(), device.size(), fill_mode_::alternate_);
  // Intersecting keeps the caller's own clip in force. Alternate filling leaves out areas that the
  // boundary encloses twice.
  hdc.set_clip_(hdc.clip_().intersect_(boundary));
  for (size_t i = 1; i < tiles; ++i) {
    for (int32_t j = 1; j <= h.line_count; ++j) {
      const hatch_segment_rec_& s = h.lines[j];
      const float x1 = f32_(double(h.tile_x[i]) + s.x1), y1 = f32_(double(h.tile_y[i]) + s.y1);
      const float x2 = f32_(double(h.tile_x[i]) + s.x2), y2 = f32_(double(h.tile_y[i]) + s.y2);
      // Drops only lines lying wholly beyond one edge of the window. A slanting line that passes a
      // corner may still be drawn, and the clip takes care of it.
      if ((x1 < wx1 && x2 < wx1) || (x1 > wx2 && x2 > wx2) || (y1 < wy1 && y2 < wy1) || (y1 > wy2 && y2 > wy2))
        continue;
      const pixel_point_ p = map_px_(v, x1, y1), q = map_px_(v, x2, y2);
      hdc.move_to_(p.x, p.y);
      hdc.line_to_(q.x, q.y);
    }
  }
  hdc.restore_(level);
}

namespace {

// Layer values with the automatic colour already filled in, used for members set to by-layer and
// for the insert's own by-layer codes.
struct insert_layer {
  int32_t draw, fill, style, width;
};

}  // namespace

void zaz_class_::draw_block_insert_(dc_& hdc, int32_t block_id, int32_t layer, float x, float y, float sx, float sy,
                                    float rot, int32_t draw, int32_t fill, int32_t style, int32_t width,
                                    int32_t override_color, flag16_ override_flag, flag16_ fast) {
  if (block_id < 1 || block_id > library.block_count()) return;
  const block_def_rec_& def = library.blocks[block_id];
  const int32_t a = contrast_color_(-1);
  // Stands when the page or the layer does not exist: automatic colours, style 0, width 1.
  insert_layer L{a, a, 0, 1};
  if (const page_rec_* page = page_ptr_(pages.active); page && layer >= 1 && layer < int32_t(page->layers.size())) {
    const layer_rec_& l = page->layers[layer];
    L = {l.draw_color < 0 ? a : l.draw_color,
         l.fill_color == color_none_ ? color_none_ : (l.fill_color < 0 ? a : l.fill_color), l.line_style, l.line_width};
  }
  // The insert's own codes resolved as the page resolves an object's.
  auto colour = [&](int32_t c, int32_t by_layer) {
    if (c == color_by_layer_) return by_layer;
    if (c == color_none_) return int32_t(color_none_);
    return c < 0 ? a : c;
  };
  // An insert may have no fill, but its draw colour cannot be none and falls back to the automatic
  // one.
  const int32_t ins_draw = colour(draw, L.draw) == color_none_ ? a : colour(draw, L.draw);
  const int32_t ins_fill = colour(fill, L.fill);
  const int32_t ins_style = style == color_by_layer_ ? L.style : (style < 0 ? 0 : style);
  const int32_t ins_width = width == color_by_layer_ ? L.width : (width < 0 ? 0 : width);
  // Both the flag and a colour of 0 or more are needed; 0 is a real colour, black.
  const bool override_mode = override_flag == true_ && override_color >= 0;

  figure_call_ call;
  call.dc = &hdc;
  // The insert view and its rectangle are not worked out here: they must be set before the call.
  call.view = paint.insert_view;
  call.client = paint.insert_view_rect;
  call.mode = figure_mode_::member_;
  call.override_color = override_mode ? override_color : -1;
  call.fast = fast;
  call.automatic = a;
  call.layer_draw = L.draw;
  call.background = selection.backcolor;
  placement_ pl{x, y, sx, sy, rot, false};
  const int32_t records = std::min<int32_t>(records_(), int32_t(store.live.objects.size()) - 1);
  for (int32_t m = 1; m <= def.member_count(); ++m) {
    const int32_t rec = def.members[m];
    if (rec < 1 || rec > records) continue;
    const object_rec_& o = std::as_const(store.live.objects)[size_t(rec)];
    figure_attr_ at;
    if (selection.attrib_color == true_) {
      // By-layer means the layer of the insert, not the member's own. By-block takes the insert's
      // resolved value: if the insert is itself by-layer on a layer drawn in 255, the member gets
      // 255.
      const int32_t d = o.draw_color == color_by_layer_   ? L.draw
                        : o.draw_color == color_by_block_ ? ins_draw
                                                          : o.draw_color;
      at.draw = d < 0 ? a : d;
      int32_t f = o.fill_color == color_by_layer_ ? L.fill : o.fill_color == color_by_block_ ? ins_fill : o.fill_color;
      if (f == color_auto_ || (f < 0 && f != color_none_)) f = a;
      at.fill = f;
    } else {
      at.draw = a;
      // With colours switched off the fill code still decides whether there is a fill at all, but
      // any fill gets the automatic colour.
      int32_t f = o.fill_color == color_by_layer_ ? L.fill : o.fill_color == color_by_block_ ? ins_fill : o.fill_color;
      at.fill = f == color_none_ ? color_none_ : a;
    }
    at.style = 0;
    at.width = 1;
    if (selection.attrib_style == true_) {
      const int32_t s = o.line_style == color_by_layer_   ? L.style
                        : o.line_style == color_by_block_ ? ins_style
                                                          : o.line_style;
      // Styles outside 0 to 4 become 0, which also catches negative codes left after resolving.
      at.style = s < 0 || s > 4 ? 0 : s;
    }
    if (selection.attrib_width == true_) {
      const int32_t w = o.line_width == color_by_layer_   ? L.width
                        : o.line_width == color_by_block_ ? ins_width
                                                          : o.line_width;
      at.width = w < 0 ? 0 : w;
    }
    if (o.type == ot_point_) at.style = 0, at.width = 1;
    if (o.type == ot_text_) {
      // Text is filled in its draw colour, so its own fill setting has no effect, and from width 2
      // on its style is 0.
      at.fill = at.draw;
      if (at.width >= 2) at.style = 0;
    }
    paint_figure_(*this, call, rec, at, pl);
  }
}

void zaz_class_::draw_block_outline_(dc_& hdc, int32_t block_id, float x, float y, float sx, float sy, float rot) {
  if (block_id < 1 || block_id > library.block_count()) return;
  const block_def_rec_& def = library.blocks[block_id];
  // The outline mode paints with the caller's pen and brush, so both are selected here, before any
  // member. They stay selected afterwards.
  hdc.select_pen_(pen_{pen_style_::solid_, 1, 0});
  hdc.select_brush_(null_brush_);
  figure_call_ call;
  call.dc = &hdc;
  call.view = paint.insert_view;
  call.client = paint.insert_view_rect;
  call.mode = figure_mode_::outline_;
  call.automatic = 0;
  placement_ pl{x, y, sx, sy, rot, false};
  const figure_attr_ black{0, color_none_, 0, 1};
  // Member numbers are not checked here, as paint_figure_ returns false for a record that does not
  // exist and the loop moves on.
  for (int32_t m = 1; m <= def.member_count(); ++m) paint_figure_(*this, call, def.members[m], black, pl);
}
