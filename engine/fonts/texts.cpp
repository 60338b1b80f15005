// Measuring and painting texts, and adding text and image objects.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/fonts/glyph_codes.h"
#include "engine/fonts/text_layout.h"
#include "engine/fonts/text_paint.h"
#include "engine/zaz_class.h"
#include "platform/gdi/dc.h"

namespace {

// Connects text and image objects with the object store and a device context. Measuring and
// painting look up the font by id, translate the string to glyph codes and pass them to the shared
// stroke-font routines; the surface class forwards the resulting poly calls to the context. Adding
// an object keeps a fixed order: check coordinates, obtain a slot with add_begin_, fill the record
// and the object's box, then finish with add_commit_.
class dc_glyph_surface final : public glyph_surface_ {
 public:
  explicit dc_glyph_surface(dc_& target) : dc(target) {}
  void poly_polygon(const pixel_point_* p, const int32_t* counts, int32_t n) override {
    dc.poly_polygon_(p, counts, size_t(n));
  }
  void poly_polyline(const pixel_point_* p, const int32_t* counts, int32_t n) override {
    dc.poly_polyline_(p, counts, size_t(n));
  }

 private:
  dc_& dc;
};

// NaN fails the comparison too, so it is refused along with infinities and values that are too
// large.
bool in_range(float v) { return std::fabs(v) < coord_limit_; }

}  // namespace

void zaz_class_::measure_text_(int32_t font_id, const std::string& text, float x, float y, float height,
                               float width_factor, float angle, float& x1, float& y1, float& x2, float& y2) const {
  // Set before the early return, so an empty text or a missing font yields a box shrunk to the
  // insertion point.
  x1 = x2 = x;
  y1 = y2 = y;
  const font_rec_* font = font_at_(fonts, font_id);
  if (text.empty() || !font) return;
  std::string scratch;
  text_box_ b = measure_text_box_(*font, text_glyph_codes_(text, scratch), x, y, height, width_factor, angle);
  x1 = b.x1, y1 = b.y1, x2 = b.x2, y2 = b.y2;
}

void zaz_class_::draw_text_glyphs_(dc_& hdc, const view_transform_rec_& view, int32_t font_id, const std::string& text,
                                   float x, float y, float height, float width_factor, float angle,
                                   glyph_buffers_* buffers) {
  const font_rec_* font = font_at_(fonts, font_id);
  if (text.empty() || !font) return;
  std::string scratch;
  dc_glyph_surface surface(hdc);
  paint_text_glyphs_(surface, buffers ? *buffers : *fonts.glyph_buffers, view, *font, text_glyph_codes_(text, scratch),
                     x, y, height, width_factor, angle);
}

int32_t zaz_class_::add_text_(const std::string& text_, int32_t font_, float x0_, float y0_, float th_, float ts_,
                              float rot_, int32_t color_, int16_t style_, int16_t width_, int32_t layer_) {
  if (!in_range(x0_) || !in_range(y0_)) return 0;
  add_slot_ s;
  if (!add_begin_(ot_text_, color_, color_, style_, width_, layer_, s)) return 0;
  text_rec_ t;
  t.x = x0_;
  t.y = y0_;
  t.height = th_;
  t.width_factor = ts_;
  // Degrees come in and radians are stored, which is what measuring expects: 90 becomes about
  // 1.5708.
  t.rotation = f32_(double(3.1415927f) / 180.0 * rot_);
  t.font = font_;
  t.text.reserve(text_.size());
  // Layout steps one line down for CR and again for LF, so a kept pair would leave a blank line. A
  // lone LF stays as it is.
  for (size_t i = 0; i < text_.size(); ++i) {
    t.text.push_back(text_[i]);
    if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;  // CR LF: one CR
  }
  object_rec_& o = object_(s.record);
  // Measures the text with its line breaks already folded, and must run before t is moved into the
  // store.
  measure_text_(font_, t.text, t.x, t.y, t.height, t.width_factor, t.rotation, o.x1, o.y1, o.x2, o.y2);
  store.live.texts[s.entry] = std::move(t);
  return add_commit_(s);
}

int32_t zaz_class_::add_image_(const std::string& path_, float x0_, float y0_, float iw_, float ih_, int32_t layer_) {
  if (!in_range(x0_) || !in_range(y0_) || !in_range(iw_) || !in_range(ih_)) return 0;
  add_slot_ s;
  if (!add_begin_(ot_image_, 0, 0, 0, 1, layer_, s)) return 0;
  // A negative size extends the other way from the given point: x0_ 10 with iw_ -4 becomes x0_ 6
  // with width 4.
  if (iw_ < 0) x0_ = f32_(double(x0_) - std::fabs(iw_)), iw_ = std::fabs(iw_);
  if (ih_ < 0) y0_ = f32_(double(y0_) - std::fabs(ih_)), ih_ = std::fabs(ih_);
  const float top = f32_(double(y0_) + ih_);
  image_rec_ im;
  im.p0x = x0_, im.p0y = top;
  im.p1x = f32_(double(x0_) + iw_), im.p1y = top;
  im.p2x = x0_, im.p2y = f32_(double(top) - ih_);
  // Trims spaces only, at both ends; a path of nothing but spaces becomes empty.
  const size_t first = path_.find_first_not_of(' ');
  im.path = first == std::string::npos ? std::string() : path_.substr(first, path_.find_last_not_of(' ') - first + 1);
  // Box of the parallelogram: the three stored corners and the fourth, p1 + p2 - p0.
  object_rec_& o = object_(s.record);
  const float x3 = f32_(double(im.p1x) + im.p2x - im.p0x), y3 = f32_(double(im.p1y) + im.p2y - im.p0y);
  o.x1 = std::min({im.p0x, im.p1x, im.p2x, x3});
  o.x2 = std::max({im.p0x, im.p1x, im.p2x, x3});
  o.y1 = std::min({im.p0y, im.p1y, im.p2y, y3});
  o.y2 = std::max({im.p0y, im.p1y, im.p2y, y3});
  store.live.images[s.entry] = std::move(im);
  return add_commit_(s);
}
