// Device contexts: state, clipping, paths and the aliased primitives.
#include "platform/gdi/dc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/gdi/raster.h"

namespace {

// The 16 raster operations are the 16 boolean functions of (pen, destination): bit
// (2 * P + D) of code - 1 gives the result bit. Works on opaque pixels in either byte order.
inline uint32_t rop_apply_(rop_ r, uint32_t d, uint32_t p) {
  const uint32_t b = uint32_t(r) - 1;
  uint32_t out = 0;
  if (b & 1) out |= ~p & ~d;
  if (b & 2) out |= ~p & d;
  if (b & 4) out |= p & ~d;
  if (b & 8) out |= p & d;
  return (out & 0xFFFFFFu) | 0xFF000000u;
}

// Operations that give the same result when applied twice: their pixels need no dedupe.
bool idempotent_(rop_ r) {
  switch (r) {
    case rop_::black_:
    case rop_::white_:
    case rop_::nop_:
    case rop_::copy_pen_:
    case rop_::not_copy_pen_:
    case rop_::mask_pen_:
    case rop_::merge_pen_:
    case rop_::mask_not_pen_:
    case rop_::merge_not_pen_: return true;
    default: return false;
  }
}

bool ignores_destination_(rop_ r) {
  return r == rop_::copy_pen_ || r == rop_::not_copy_pen_ || r == rop_::black_ || r == rop_::white_ || r == rop_::nop_;
}

bool cosmetic_(const pen_& p) { return p.width <= 1; }

int64_t segment_steps_(pixel_point_ a, pixel_point_ b) {
  return std::max(std::abs(int64_t(b.x) - a.x), std::abs(int64_t(b.y) - a.y));
}

int32_t sat_add_(int32_t a, int32_t b) { return int32_t(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX)); }

pixel_rect_ normalised_(int32_t l, int32_t t, int32_t r, int32_t b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return {l, t, r, b};
}

// One run of a row, x0 to x1 - 1, through the raster operation.
inline void paint_span_(uint32_t* row, int32_t x0, int32_t x1, uint32_t p, rop_ rop) {
  if (x1 <= x0) return;
  if (rop == rop_::copy_pen_)
    std::fill(row + x0, row + x1, p);
  else
    for (int32_t x = x0; x < x1; ++x) row[x] = rop_apply_(rop, row[x], p);
}

// Calls f(path, n) for each path of two points or more (points cut by counts).
template <class F>
void each_path_(const std::vector<pixel_point_>& points, const std::vector<int32_t>& counts, F&& f) {
  size_t base = 0;
  for (const int32_t count : counts) {
    const size_t n = size_t(count);
    const pixel_point_* path = points.data() + base;
    base += n;
    if (n >= 2) f(path, n);
  }
}

// Calls segment(a, b) for each segment of one path, the closing one too when closed.
template <class F>
void path_segments_(const pixel_point_* path, size_t n, bool closed, F&& segment) {
  for (size_t s = 0; s + 1 < n; ++s) segment(path[s], path[s + 1]);
  if (closed) segment(path[n - 1], path[0]);
}

// The same for every path.
template <class F>
void each_segment_(const std::vector<pixel_point_>& points, const std::vector<int32_t>& counts, bool closed,
                   F&& segment) {
  each_path_(points, counts, [&](const pixel_point_* path, size_t n) { path_segments_(path, n, closed, segment); });
}

// Visits the pixels of every segment of the paths (points cut by counts), each path open or
// closed, inside bounds; pixels shared by segments are visited again.
template <class Put>
void walk_paths_(const std::vector<pixel_point_>& points, const std::vector<int32_t>& counts, bool closed,
                 const pixel_rect_& bounds, Put&& put) {
  auto visit = [&put](int32_t x, int32_t y, int64_t) { put(x, y); };
  each_segment_(points, counts, closed,
                [&](pixel_point_ a, pixel_point_ b) { walk_line_(a.x, a.y, b.x, b.y, bounds, visit); });
}

// One segment's pixels set to p, those walk_line_ visits. A segment inside the bounds steps a
// pointer by the same remainder rule instead of working out each pixel's address.
void copy_segment_(uint32_t* pixels, size_t width, pixel_point_ a, pixel_point_ b, const pixel_rect_& bounds,
                   uint32_t p) {
  if (!bounds.contains_(a.x, a.y) || !bounds.contains_(b.x, b.y)) {
    walk_line_(a.x, a.y, b.x, b.y, bounds,
               [&](int32_t x, int32_t y, int64_t) { pixels[size_t(y) * width + size_t(x)] = p; });
    return;
  }
  const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_major = adx >= ady;
  const int64_t d_major = x_major ? adx : ady, d_minor = x_major ? dy : dx;
  const ptrdiff_t w = ptrdiff_t(width);
  const ptrdiff_t major_step = x_major ? (dx < 0 ? -1 : 1) : (dy < 0 ? -w : w);
  const ptrdiff_t minor_step = x_major ? w : 1;
  const int64_t two_d = 2 * d_major, step = 2 * d_minor;
  uint32_t* q = pixels + ptrdiff_t(a.y) * w + a.x;
  int64_t e = d_major;
  for (int64_t i = 0; i < d_major; ++i) {
    *q = p;
    q += major_step;
    e -= step;
    if (e < 0) {
      e += two_d;
      q += minor_step;
    } else if (e >= two_d) {
      e -= two_d;
      q -= minor_step;
    }
  }
}

// The pixels walk_line_ visits for a segment whose ends both lie inside the surface, set to p:
// its integer rule stepped by pointer, the minor step taken by mask rather than by branch (the
// slope's carries follow no pattern the processor can guess), and a level or upright segment as
// one run. f is the rule's remainder turned so that a minor step is due whenever it drops below
// zero, whichever way the minor coordinate goes.
inline void copy_inside_segment_(uint32_t* pixels, ptrdiff_t w, pixel_point_ a, pixel_point_ b, uint32_t p) {
  const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  uint32_t* q = pixels + ptrdiff_t(a.y) * w + a.x;
  if (dy == 0) {
    if (dx > 0) std::fill(q, q + dx, p);
    if (dx < 0) std::fill(q + dx + 1, q + 1, p);
    return;
  }
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  if (dx == 0) {
    const ptrdiff_t down = dy < 0 ? -w : w;
    for (int64_t i = 0; i < ady; ++i, q += down) *q = p;
    return;
  }
  const bool x_major = adx >= ady;
  const int64_t d_major = x_major ? adx : ady, d_minor = x_major ? dy : dx;
  const ptrdiff_t major_step = x_major ? (dx < 0 ? -1 : 1) : (dy < 0 ? -w : w);
  const ptrdiff_t minor_step = x_major ? (dy < 0 ? -w : w) : (dx < 0 ? -1 : 1);
  const int64_t two_d = 2 * d_major, carry = 2 * (d_minor < 0 ? -d_minor : d_minor);
  int64_t f = d_minor > 0 ? d_major : d_major - 1;
  for (int64_t i = 0; i < d_major; ++i) {
    *q = p;
    q += major_step;
    f -= carry;
    const int64_t due = f >> 63;  // all ones when a minor step is due
    f += two_d & due;
    q += minor_step & ptrdiff_t(due);
  }
}

// The pixels walk_line_ visits for each segment whose spans are both within 4 pixels, as
// offsets from its start, padded to four with the start again. A circle's outline is mostly such
// segments, which the loop above paints with a branch it cannot foresee at every end; four
// writes of one colour need none, and writing a pixel twice changes nothing for a thin solid pen.
// A segment that goes nowhere visits no pixel; the table writes its start, which the caller
// makes sure a later segment starts from.
struct short_segment_ {
  int8_t x[4] = {}, y[4] = {};
};
constexpr int32_t short_reach_ = 4;
using short_segments_ = std::array<short_segment_, (2 * short_reach_ + 1) * (2 * short_reach_ + 1)>;
constexpr size_t short_index_(int32_t dx, int32_t dy) {
  return size_t((dy + short_reach_) * (2 * short_reach_ + 1) + dx + short_reach_);
}

const short_segments_& short_segment_table_() {
  static const short_segments_ table = [] {
    short_segments_ t{};
    const pixel_rect_ all{-8, -8, 8, 8};
    for (int32_t dy = -short_reach_; dy <= short_reach_; ++dy)
      for (int32_t dx = -short_reach_; dx <= short_reach_; ++dx) {
        short_segment_& s = t[short_index_(dx, dy)];
        int k = 0;
        walk_line_(0, 0, dx, dy, all, [&](int32_t x, int32_t y, int64_t) { s.x[k] = int8_t(x), s.y[k++] = int8_t(y); });
      }
    return t;
  }();
  return table;
}

// Paints segment a-b of a path wholly inside the surface: a short one by the table without a
// branch, a longer one by the loop.
inline void copy_inside_short_segment_(uint32_t* pixels, ptrdiff_t w, pixel_point_ a, pixel_point_ b, uint32_t p,
                                       const short_segments_& table) {
  const int32_t dx = b.x - a.x, dy = b.y - a.y;
  if (uint32_t(dx + short_reach_) > 2 * short_reach_ || uint32_t(dy + short_reach_) > 2 * short_reach_)
    return copy_inside_segment_(pixels, w, a, b, p);
  const short_segment_& s = table[short_index_(dx, dy)];
  uint32_t* q = pixels + ptrdiff_t(a.y) * w + a.x;
  for (int k = 0; k < 4; ++k) q[s.x[k] + s.y[k] * w] = p;
}

// One path of a thin solid pen in the copying operation, set to p inside a rectangular clip. A
// path wholly inside the clip (the usual small figure) walks every segment with no bounds to
// check; one reaching past it walks each segment as walk_line_ does.
void copy_thin_path_(uint32_t* pixels, size_t width, const pixel_rect_& bounds, uint32_t p, const pixel_point_* path,
                     size_t n, bool closed) {
  int32_t x0 = path[0].x, x1 = path[0].x, y0 = path[0].y, y1 = path[0].y;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, path[i].x), x1 = std::max(x1, path[i].x);
    y0 = std::min(y0, path[i].y), y1 = std::max(y1, path[i].y);
  }
  // A path that goes nowhere paints nothing. Otherwise every point but an open path's last
  // starts a segment that goes somewhere, once the open path's repeated last points are
  // left out: a segment that goes nowhere may then write its start, which that later segment
  // visits too when it lies inside the bounds.
  if (x0 == x1 && y0 == y1) return;
  if (!closed)
    while (path[n - 1] == path[n - 2]) --n;
  const ptrdiff_t w = ptrdiff_t(width);
  const short_segments_& shorts = short_segment_table_();
  if (x0 >= bounds.left && x1 < bounds.right && y0 >= bounds.top && y1 < bounds.bottom) {
    path_segments_(path, n, closed,
                   [&](pixel_point_ a, pixel_point_ b) { copy_inside_short_segment_(pixels, w, a, b, p, shorts); });
    return;
  }
  // A path reaching past the bounds (a band's edge, the view's) still paints its segments
  // that lie inside them without a test per pixel.
  path_segments_(path, n, closed, [&](pixel_point_ a, pixel_point_ b) {
    if (bounds.contains_(a.x, a.y) && bounds.contains_(b.x, b.y))
      return copy_inside_short_segment_(pixels, w, a, b, p, shorts);
    copy_segment_(pixels, width, a, b, bounds, p);
  });
}

}  // namespace

dc_::dc_(surface_& target) : target_px_(&target) { st_.clip = region_(surface_rect_()); }

pixel_rect_ dc_::surface_rect_() const { return {0, 0, target_px_->width_(), target_px_->height_()}; }

void dc_::refresh_clip_() {
  const pixel_rect_ whole = surface_rect_(), b = st_.clip.bounds_();
  if (st_.clip_is_surface) {
    if (!(b == whole) && !(whole.empty_() && st_.clip.empty_())) st_.clip = region_(whole);
  } else if (b.left < 0 || b.top < 0 || b.right > whole.right || b.bottom > whole.bottom) {
    st_.clip = st_.clip.intersect_(region_(whole));
  }
}

font_ dc_::select_font_(const font_& font) { return std::exchange(st_.font, font); }
rop_ dc_::set_rop_(rop_ rop) {
  if (uint8_t(rop) < 1 || uint8_t(rop) > 16) return st_.rop;  // unknown codes change nothing
  return std::exchange(st_.rop, rop);
}
fill_mode_ dc_::set_fill_mode_(fill_mode_ mode) {
  if (mode != fill_mode_::alternate_ && mode != fill_mode_::winding_) return st_.fill;
  return std::exchange(st_.fill, mode);
}
uint32_t dc_::set_text_colour_(uint32_t colour) { return std::exchange(st_.text_colour, colour & 0xFFFFFF); }
bk_mode_ dc_::set_bk_mode_(bk_mode_ mode) {
  if (mode != bk_mode_::opaque_ && mode != bk_mode_::transparent_) return st_.bk_mode;
  return std::exchange(st_.bk_mode, mode);
}
uint32_t dc_::set_bk_colour_(uint32_t colour) { return std::exchange(st_.bk_colour, colour & 0xFFFFFF); }
pixel_point_ dc_::set_origin_(int32_t x, int32_t y) { return std::exchange(st_.origin, pixel_point_{x, y}); }
bool dc_::set_exact_walk_(bool on) { return std::exchange(st_.exact_walk, on); }

void dc_::set_clip_(const region_& device_region) {
  st_.clip = device_region.intersect_(region_(surface_rect_()));
  st_.clip_is_surface = false;
}
void dc_::clear_clip_() {
  st_.clip = region_(surface_rect_());
  st_.clip_is_surface = true;
}

void dc_::intersect_clip_rect_(const pixel_rect_& logical) {
  pixel_rect_ r = normalised_(logical.left, logical.top, logical.right, logical.bottom);
  r = {sat_add_(r.left, st_.origin.x), sat_add_(r.top, st_.origin.y), sat_add_(r.right, st_.origin.x),
       sat_add_(r.bottom, st_.origin.y)};
  refresh_clip_();
  st_.clip = st_.clip.intersect_(region_(r).intersect_(region_(surface_rect_())));
  st_.clip_is_surface = false;
}

void dc_::exclude_clip_rect_(const pixel_rect_& logical) {
  pixel_rect_ r = normalised_(logical.left, logical.top, logical.right, logical.bottom);
  r = {sat_add_(r.left, st_.origin.x), sat_add_(r.top, st_.origin.y), sat_add_(r.right, st_.origin.x),
       sat_add_(r.bottom, st_.origin.y)};
  refresh_clip_();
  st_.clip = st_.clip.subtract_(region_(r).intersect_(region_(surface_rect_())));
  st_.clip_is_surface = false;
}

void dc_::start_band_(const dc_& host, int32_t top, int32_t bottom) {
  target_px_ = host.target_px_;
  st_ = host.st_;
  saved_.clear();
  refresh_clip_();
  const pixel_rect_ whole = surface_rect_();
  st_.clip = st_.clip.intersect_(
      region_(pixel_rect_{whole.left, std::max(top, whole.top), whole.right, std::min(bottom, whole.bottom)}));
  st_.clip_is_surface = false;
}

int32_t dc_::save_() {
  saved_.push_back(st_);
  return int32_t(saved_.size());
}

bool dc_::restore_(int32_t level) {
  const int64_t depth = int64_t(saved_.size());
  const int64_t target = level < 0 ? depth + level + 1 : level;  // the level to return to
  if (target < 1 || target > depth) return false;
  st_ = saved_[size_t(target - 1)];
  saved_.resize(size_t(target - 1));
  refresh_clip_();  // the surface may have changed size since
  return true;
}

void dc_::clear_paths_() {
  path_points_.clear();
  path_counts_.clear();
}

void dc_::add_path_(const pixel_point_* points, size_t count) {
  if (st_.origin.x == 0 && st_.origin.y == 0) {
    path_points_.insert(path_points_.end(), points, points + count);
  } else {
    for (size_t i = 0; i < count; ++i)
      path_points_.push_back({sat_add_(points[i].x, st_.origin.x), sat_add_(points[i].y, st_.origin.y)});
  }
  path_counts_.push_back(int32_t(count));
}

void dc_::pen_pixels_(const pixel_point_* path, size_t n, bool closed, int64_t& dash_pos,
                      std::vector<plot_>& out) const {
  const dash_pattern_ dash = dash_pattern_of_(st_.pen.style);
  const uint32_t on = surface_::argb_of_colour_(st_.pen.colour);
  const uint32_t off = surface_::argb_of_colour_(st_.bk_colour);
  const bool gaps = dash.count > 0 && st_.bk_mode == bk_mode_::opaque_;
  const pixel_rect_ bounds = st_.clip.bounds_();
  const bool rect_clip = st_.clip.is_rect_();
  const size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
  for (size_t s = 0; s < segments; ++s) {
    const pixel_point_ a = path[s], b = path[(s + 1) % n];
    const int64_t base = dash_pos;
    walk_line_(a.x, a.y, b.x, b.y, bounds, [&](int32_t x, int32_t y, int64_t i) {
      if (!rect_clip && !st_.clip.contains_(x, y)) return;
      if (dash.count == 0 || dash.on_at_(base + i))
        out.push_back({x, y, on});
      else if (gaps)
        out.push_back({x, y, off});
    });
    dash_pos += segment_steps_(a, b);
  }
}

void dc_::paint_plots_(std::vector<plot_>& plots, bool dedupe) {
  if (dedupe) {
    std::stable_sort(plots.begin(), plots.end(),
                     [](const plot_& a, const plot_& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    plots.erase(std::unique(plots.begin(), plots.end(),
                            [](const plot_& a, const plot_& b) { return a.x == b.x && a.y == b.y; }),
                plots.end());
  }
  surface_& s = *target_px_;
  const rop_ rop = st_.rop;
  for (const plot_& p : plots) {
    if (!s.contains_(p.x, p.y)) continue;
    uint32_t& d = s.row_(p.y)[p.x];
    d = rop == rop_::copy_pen_ ? p.colour : rop_apply_(rop, d, p.colour);
  }
}

void dc_::paint_region_(const region_& shape, uint32_t colour, rop_ rop) {
  refresh_clip_();
  const region_ vis = shape.intersect_(st_.clip);
  const uint32_t p = surface_::argb_of_colour_(colour);
  surface_& s = *target_px_;
  for (const pixel_span_& sp : vis.spans_()) {
    if (sp.y < 0 || sp.y >= s.height_()) continue;
    paint_span_(s.row_(sp.y), std::max(sp.x0, 0), std::min(sp.x1, s.width_()), p, rop);
  }
}

void dc_::thin_solid_paths_(bool closed) {
  surface_& s = *target_px_;
  uint32_t* const pixels = s.pixels_();
  const size_t width = size_t(s.width_());
  const uint32_t p = surface_::argb_of_colour_(st_.pen.colour);
  const rop_ rop = st_.rop;
  const pixel_rect_ bounds = st_.clip.bounds_();
  if (st_.clip.is_rect_() && rop == rop_::copy_pen_ && !st_.exact_walk) {
    each_path_(path_points_, path_counts_,
               [&](const pixel_point_* path, size_t n) { copy_thin_path_(pixels, width, bounds, p, path, n, closed); });
    return;
  }
  if (st_.clip.is_rect_() && rop == rop_::copy_pen_) {
    each_segment_(path_points_, path_counts_, closed,
                  [&](pixel_point_ a, pixel_point_ b) { copy_segment_(pixels, width, a, b, bounds, p); });
    return;
  }
  const bool rect_clip = st_.clip.is_rect_();
  walk_paths_(path_points_, path_counts_, closed, bounds, [&](int32_t x, int32_t y) {
    if (!rect_clip && !st_.clip.contains_(x, y)) return;
    uint32_t& d = pixels[size_t(y) * width + size_t(x)];
    d = rop_apply_(rop, d, p);
  });
}

bool dc_::copy_thin_path_now_(const pixel_point_* path, size_t n, bool closed) {
  if (st_.exact_walk || st_.rop != rop_::copy_pen_ || st_.pen.style != pen_style_::solid_ || !cosmetic_(st_.pen) ||
      st_.origin.x != 0 || st_.origin.y != 0)
    return false;
  refresh_clip_();
  if (!st_.clip.is_rect_()) return false;
  surface_& s = *target_px_;
  copy_thin_path_(s.pixels_(), size_t(s.width_()), st_.clip.bounds_(), surface_::argb_of_colour_(st_.pen.colour), path,
                  n, closed);
  return true;
}

// Draws outlines of the paths with the pen and, when filled, the fill with the brush, leaving
// out of the fill what the pen paints so that no pixel is touched twice.
void dc_::stroke_paths_(bool closed, bool filled) {
  refresh_clip_();
  const bool has_pen = st_.pen.style != pen_style_::null_;
  const bool has_brush = filled && st_.brush.style != brush_style_::null_;
  // Where the result ignores the destination, the pen simply overwrites the fill: the same
  // pixels as leaving the outline out of the fill, without building the outline's region.
  const bool overwrite = ignores_destination_(st_.rop);
  const size_t paths = path_counts_.size();
  const bool single = paths == 1 && path_counts_[0] == 2 && !closed;
  // A thin solid pen paints each pixel the same whatever the order and however often, when the
  // operation gives the same result applied twice or when one line has no repeated pixel.
  if (has_pen && cosmetic_(st_.pen) && st_.pen.style == pen_style_::solid_ && (!has_brush || overwrite) &&
      (idempotent_(st_.rop) || single)) {
    if (has_brush) paint_fill_spans_();
    thin_solid_paths_(closed);
    return;
  }
  std::vector<plot_>& plots = plots_;
  plots.clear();
  region_ outline;
  if (has_pen && cosmetic_(st_.pen)) {
    int64_t dash_pos = 0;
    size_t base = 0;
    for (size_t i = 0; i < paths; ++i) {
      pen_pixels_(path_points_.data() + base, size_t(path_counts_[i]), closed, dash_pos, plots);
      base += size_t(path_counts_[i]);
    }
    if (has_brush && !overwrite) {
      std::vector<pixel_span_> spans;
      spans.reserve(plots.size());
      for (const plot_& p : plots) spans.push_back({p.y, p.x, p.x + 1});
      outline = region_::from_spans_(std::move(spans));
    }
  } else if (has_pen) {
    std::vector<pixel_span_> spans;
    size_t base = 0;
    for (size_t i = 0; i < paths; ++i) {
      wide_stroke_spans_(path_points_.data() + base, size_t(path_counts_[i]), closed, st_.pen.width, st_.pen.style,
                         st_.clip.bounds_(), spans);
      base += size_t(path_counts_[i]);
    }
    outline = region_::from_spans_(std::move(spans));
  }
  if (has_brush) {
    if (outline.empty_())
      paint_fill_spans_();
    else
      paint_region_(region_::from_spans_(fill_spans_).subtract_(outline), st_.brush.colour, st_.rop);
  }
  if (!has_pen) return;
  if (cosmetic_(st_.pen)) {
    // Dash and gap pixels of crossing segments differ in colour: the first one drawn wins.
    const bool gaps = st_.pen.style != pen_style_::solid_ && st_.bk_mode == bk_mode_::opaque_;
    paint_plots_(plots, !single && (gaps || !idempotent_(st_.rop)));
  } else {
    paint_region_(outline, st_.pen.colour, st_.rop);
  }
}

// The fill spans with the brush. They are disjoint and inside the clip's rows, so a rectangular
// clip only trims their ends; any other clip goes through the region.
void dc_::paint_fill_spans_() {
  if (!st_.clip.is_rect_()) {
    paint_region_(region_::from_spans_(fill_spans_), st_.brush.colour, st_.rop);
    return;
  }
  const pixel_rect_ b = st_.clip.bounds_();
  const uint32_t p = surface_::argb_of_colour_(st_.brush.colour);
  surface_& s = *target_px_;
  for (const pixel_span_& sp : fill_spans_) {
    if (sp.y < b.top || sp.y >= b.bottom) continue;
    paint_span_(s.row_(sp.y), std::max(sp.x0, b.left), std::min(sp.x1, b.right), p, st_.rop);
  }
}

pixel_point_ dc_::move_to_(int32_t x, int32_t y) { return std::exchange(st_.position, pixel_point_{x, y}); }

void dc_::line_to_(int32_t x, int32_t y) {
  const pixel_point_ ends[2] = {st_.position, {x, y}};
  st_.position = ends[1];
  if (st_.pen.style == pen_style_::null_ || copy_thin_path_now_(ends, 2, false)) return;
  clear_paths_();
  add_path_(ends, 2);
  stroke_paths_(false, false);
}

void dc_::polyline_(const pixel_point_* points, size_t count) {
  if (!points || count < 2 || copy_thin_path_now_(points, count, false)) return;
  clear_paths_();
  add_path_(points, count);
  stroke_paths_(false, false);
}

void dc_::poly_polyline_(const pixel_point_* points, const int32_t* counts, size_t lines) {
  if (!points || !counts) return;
  for (size_t i = 0; i < lines; ++i)
    if (counts[i] < 0) return;  // a bad count draws nothing rather than reading past the points
  clear_paths_();
  size_t base = 0;
  for (size_t i = 0; i < lines; ++i) {
    add_path_(points + base, size_t(counts[i]));
    base += size_t(counts[i]);
  }
  stroke_paths_(false, false);
}

void dc_::poly_bezier_(const pixel_point_* points, size_t count) {
  if (!points || count < 4 || (count - 1) % 3 != 0) return;
  clear_paths_();
  add_path_(points, count);
  std::vector<pixel_point_> path{path_points_[0]};
  for (size_t i = 0; i + 3 < count; i += 3) flatten_bezier_(&path_points_[i], path);
  path_points_ = std::move(path);
  path_counts_[0] = int32_t(path_points_.size());
  stroke_paths_(false, false);
}

void dc_::polygon_(const pixel_point_* points, size_t count) {
  if (!points || count < 2) return;
  if (st_.brush.style == brush_style_::null_ && copy_thin_path_now_(points, count, true)) return;
  const int32_t n = int32_t(std::min<size_t>(count, INT32_MAX));
  poly_polygon_(points, &n, 1);
}

void dc_::poly_polygon_(const pixel_point_* points, const int32_t* counts, size_t polygons) {
  if (!points || !counts) return;
  for (size_t i = 0; i < polygons; ++i)
    if (counts[i] < 0) return;
  clear_paths_();
  size_t base = 0;
  for (size_t i = 0; i < polygons; ++i) {
    const size_t n = size_t(counts[i]);
    if (n >= 2) add_path_(points + base, n);  // a lone point is no polygon
    base += n;
  }
  if (path_counts_.empty()) return;
  refresh_clip_();
  fill_spans_.clear();
  if (st_.brush.style != brush_style_::null_) {
    const pixel_rect_ b = st_.clip.bounds_();
    const bool box = !st_.exact_walk && path_counts_.size() == 1 && path_counts_[0] == 4 &&
                     box_spans_(path_points_.data(), b.top, b.bottom, fill_spans_);
    if (!box)
      polygon_spans_(path_points_.data(), path_counts_.data(), path_counts_.size(), st_.fill, b.top, b.bottom,
                     fill_spans_);
  }
  stroke_paths_(true, true);
}

void dc_::rectangle_(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const pixel_rect_ r = normalised_(left, top, right, bottom);
  if (r.empty_()) return;
  // The outline runs on the outermost pixels; the right and bottom edges stay outside.
  // clang-format off
  const pixel_point_ corners[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1},
                                   {r.left, r.bottom - 1}};
  // clang-format on
  polygon_(corners, 4);
}

void dc_::ellipse_(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  pixel_rect_ r = normalised_(left, top, right, bottom);
  r = {sat_add_(r.left, st_.origin.x), sat_add_(r.top, st_.origin.y), sat_add_(r.right, st_.origin.x),
       sat_add_(r.bottom, st_.origin.y)};
  if (r.empty_()) return;
  refresh_clip_();
  const pixel_rect_ b = st_.clip.bounds_();
  const bool has_pen = st_.pen.style != pen_style_::null_;
  const bool has_brush = st_.brush.style != brush_style_::null_;
  std::vector<pixel_span_> spans;
  ellipse_spans_(r, 0.0, b.top - 1, b.bottom + 1, spans);
  const region_ whole = region_::from_spans_(std::move(spans));
  region_ ring;
  if (has_pen && cosmetic_(st_.pen)) {
    // The outline is the ellipse's border: pixels with a side neighbour outside it.
    const region_ inner = whole.intersect_(whole.offset_(1, 0))
                              .intersect_(whole.offset_(-1, 0))
                              .intersect_(whole.offset_(0, 1))
                              .intersect_(whole.offset_(0, -1));
    ring = whole.subtract_(inner);
  } else if (has_pen) {
    const double w = st_.pen.width;
    std::vector<pixel_span_> outer, inner;
    ellipse_spans_(r, (w - 1.0) / 2.0, b.top, b.bottom, outer);
    ellipse_spans_(r, -(w + 1.0) / 2.0, b.top, b.bottom, inner);
    ring = region_::from_spans_(std::move(outer)).subtract_(region_::from_spans_(std::move(inner)));
  }
  if (has_brush) paint_region_(whole.subtract_(ring), st_.brush.colour, st_.rop);
  if (!has_pen) return;
  const dash_pattern_ dash = dash_pattern_of_(st_.pen.style);
  if (dash.count == 0 || !cosmetic_(st_.pen)) {
    paint_region_(ring, st_.pen.colour, st_.rop);
    return;
  }
  // Dashed outline: the pattern runs by angle around the centre, so it is the same whatever
  // the clip.
  std::vector<plot_>& plots = plots_;
  plots.clear();
  const double cx = (double(r.left) + r.right - 1) / 2.0, cy = (double(r.top) + r.bottom - 1) / 2.0;
  const double perimeter = 3.14159265358979323846 * (r.width_() + r.height_()) / 2.0;
  const uint32_t on = surface_::argb_of_colour_(st_.pen.colour), off = surface_::argb_of_colour_(st_.bk_colour);
  const region_ visible = ring.intersect_(st_.clip);
  for (const pixel_span_& sp : visible.spans_())
    for (int32_t x = sp.x0; x < sp.x1; ++x) {
      double a = std::atan2(cy - sp.y, x - cx);
      if (a < 0) a += 2.0 * 3.14159265358979323846;
      const int64_t pos = int64_t(a / (2.0 * 3.14159265358979323846) * perimeter);
      if (dash.on_at_(pos))
        plots.push_back({x, sp.y, on});
      else if (st_.bk_mode == bk_mode_::opaque_)
        plots.push_back({x, sp.y, off});
    }
  paint_plots_(plots, false);
}

void dc_::fill_rectangle_(const pixel_rect_& r, uint32_t colour) {
  pixel_rect_ n = normalised_(r.left, r.top, r.right, r.bottom);
  n = {sat_add_(n.left, st_.origin.x), sat_add_(n.top, st_.origin.y), sat_add_(n.right, st_.origin.x),
       sat_add_(n.bottom, st_.origin.y)};
  refresh_clip_();
  // In a rectangular clip, as nearly every fill is, the rows are filled without making a region.
  if (st_.clip.is_rect_()) {
    const pixel_rect_ box = intersect_rects_(intersect_rects_(n, st_.clip.bounds_()), surface_rect_());
    const uint32_t p = surface_::argb_of_colour_(colour);
    for (int32_t y = box.top; y < box.bottom; ++y)
      paint_span_(target_px_->row_(y), box.left, box.right, p, rop_::copy_pen_);
    return;
  }
  paint_region_(region_(n.empty_() ? pixel_rect_{} : n).intersect_(region_(surface_rect_())), colour, rop_::copy_pen_);
}

void dc_::fill_region_(const region_& device_region, uint32_t colour) {
  paint_region_(device_region, colour, rop_::copy_pen_);
}

void dc_::invert_rectangle_(const pixel_rect_& r) {
  pixel_rect_ n = normalised_(r.left, r.top, r.right, r.bottom);
  n = {sat_add_(n.left, st_.origin.x), sat_add_(n.top, st_.origin.y), sat_add_(n.right, st_.origin.x),
       sat_add_(n.bottom, st_.origin.y)};
  paint_region_(region_(n).intersect_(region_(surface_rect_())), 0, rop_::invert_);
}

uint32_t dc_::set_pixel_(int32_t x, int32_t y, uint32_t colour) {
  refresh_clip_();
  const int32_t dx = sat_add_(x, st_.origin.x), dy = sat_add_(y, st_.origin.y);
  if (!st_.clip.contains_(dx, dy) || !target_px_->contains_(dx, dy)) return invalid_colour_;
  target_px_->set_colour_(dx, dy, colour & 0xFFFFFF);
  return colour & 0xFFFFFF;
}

uint32_t dc_::get_pixel_(int32_t x, int32_t y) const {
  const int32_t dx = sat_add_(x, st_.origin.x), dy = sat_add_(y, st_.origin.y);
  if (!st_.clip.contains_(dx, dy) || !target_px_->contains_(dx, dy)) return invalid_colour_;
  return target_px_->colour_(dx, dy);
}
