// The rasteriser: which pixels each aliased primitive covers.
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out the pixels of polygons, boxes, ellipses and wide strokes as row spans, x1 excluded,
// appended to the caller's list, and flattens Bezier curves into points. A polygon's edges become
// records whose crossing start_edge_ sets exactly for their first row and step_edge_ then moves
// down one row at a time; the sorted crossings of a row are paired into spans. Wide strokes are
// cut into segments or dashes, and each run is intersected with the rows by stroke_run_spans_.
struct edge_ {
  int32_t top, bottom;     // rows top..bottom-1
  int64_t xa, ya, dx, dy;  // upper end point and direction (dy > 0)
  int32_t dir;             // +1 downwards in the original order, -1 upwards
  // Running crossing: x = xa + q with q = ceil(num / dy), r = q * dy - num, 0 <= r < dy.
  int64_t q, r, whole, frac;
};

// C++ division truncates towards zero, so a negative quotient with a remainder needs one less: -7
// / 3 gives -2, corrected to -3. This keeps frac in 0..dy-1.
int64_t floor_div_(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Sets the crossing for any row directly, so an edge cut at y_lo starts exactly. The product of
// two 33-bit differences can pass 64 bits, hence the 128-bit type. With dx 5, dy 3 and one row
// below ya, num is 5, q is 2, r is 1, whole is 1 and frac is 2.
void start_edge_(edge_& e, int32_t row) {
  __int128 num = static_cast<__int128>(row - e.ya) * e.dx;
  __int128 q = num / e.dy;
  // Truncation has already rounded a negative quotient up; only a positive one with a remainder
  // needs the increment.
  if (q * e.dy < num) ++q;
  e.q = static_cast<int64_t>(q);
  e.r = static_cast<int64_t>(q * e.dy - num);
  e.whole = floor_div_(e.dx, e.dy);
  e.frac = e.dx - e.whole * e.dy;
}

// Needs the state of the row just above. As frac is below dy, one correction is enough: from q 2,
// r 1 with whole 1, frac 2 and dy 3, r falls to -1 and becomes 2, and q becomes 4, which is
// ceil(10 / 3).
void step_edge_(edge_& e) {
  e.q += e.whole;
  e.r -= e.frac;
  if (e.r < 0) {
    e.r += e.dy;
    ++e.q;
  }
}

}  // namespace

void polygon_spans_(const pixel_point_* points, const int32_t* counts, size_t polygons, fill_mode_ mode, int32_t y_lo,
                    int32_t y_hi, std::vector<pixel_span_>& out) {
  // Working lists kept per thread: small polygons come by the thousand and would otherwise
  // allocate three lists each.
  thread_local std::vector<edge_> edges, active;
  thread_local std::vector<std::pair<int64_t, int32_t>> xs;
  // A very large polygon's lists are let go when it is done rather than kept for ever.
  struct release_large_ {
    // A destructor covers the early return as well. Capacity is tested because clear() does not
    // give memory back; the swap with an empty vector does.
    ~release_large_() {
      constexpr size_t keep = size_t(1) << 14;
      if (edges.capacity() > keep) std::vector<edge_>().swap(edges);
      if (active.capacity() > keep) std::vector<edge_>().swap(active);
      if (xs.capacity() > keep) std::vector<std::pair<int64_t, int32_t>>().swap(xs);
    }
  } release_large;
  edges.clear();
  active.clear();
  size_t base = 0;
  for (size_t p = 0; p < polygons; ++p) {
    const int32_t n = counts[p];
    if (n <= 0) continue;
    for (int32_t i = 0; i < n; ++i) {
      pixel_point_ a = points[base + i], b = points[base + (i + 1) % n];
      // Level edges cross no row; their neighbours already bound the fill.
      if (a.y == b.y) continue;
      edge_ e{};
      e.dir = b.y > a.y ? 1 : -1;
      if (a.y > b.y) std::swap(a, b);
      // Only the row range is cut. The end point and direction stay whole, so crossings do not
      // shift with the limits and bands of one polygon fit together.
      e.top = std::max(a.y, y_lo);
      e.bottom = std::min(b.y, y_hi);
      if (e.top >= e.bottom) continue;
      e.xa = a.x;
      e.ya = a.y;
      e.dx = int64_t(b.x) - a.x;
      e.dy = int64_t(b.y) - a.y;
      edges.push_back(e);
    }
    base += static_cast<size_t>(n);
  }
  if (edges.empty()) return;
  // Ordered by first row, so a single index is enough to feed edges into the active list.
  std::sort(edges.begin(), edges.end(), [](const edge_& a, const edge_& b) { return a.top < b.top; });
  // The start value 0 does no harm to a polygon wholly above row 0: the loop leaves once no edge
  // is active or waiting.
  int32_t y_end = 0;
  for (const edge_& e : edges) y_end = std::max(y_end, e.bottom);
  size_t next = 0;
  for (int32_t y = edges.front().top; y < y_end; ++y) {
    // Finished edges go before new ones come in, as bottom is exclusive; otherwise a corner where
    // one edge ends and the next begins would count twice.
    active.erase(std::remove_if(active.begin(), active.end(), [y](const edge_& e) { return e.bottom <= y; }),
                 active.end());
    while (next < edges.size() && edges[next].top <= y) {
      start_edge_(edges[next], y);
      active.push_back(edges[next++]);
    }
    if (active.empty()) {
      if (next >= edges.size()) break;
      // One less, because the loop's increment follows the continue.
      y = edges[next].top - 1;  // jump over an empty gap
      continue;
    }
    xs.clear();
    for (edge_& e : active) {
      xs.emplace_back(e.xa + e.q, e.dir);
      step_edge_(e);
    }
    std::sort(xs.begin(), xs.end());
    if (mode == fill_mode_::alternate_) {
      // Crossings 2, 5, 5, 9 give 2..4 and 5..8. Pairs at equal x are empty and dropped.
      for (size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1].first > xs[i].first) out.push_back({y, int32_t(xs[i].first), int32_t(xs[i + 1].first)});
    } else {
      // Crossings 0 and 3 downwards, then 6 and 9 upwards, give winding 1, 2, 1 and so three
      // adjoining spans covering 0..8; the alternate rule would leave out 3..5.
      int32_t wind = 0;
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        wind += xs[i].second;
        if (wind != 0 && xs[i + 1].first > xs[i].first)
          out.push_back({y, int32_t(xs[i].first), int32_t(xs[i + 1].first)});
      }
    }
  }
}

bool box_spans_(const pixel_point_* p, int32_t y_lo, int32_t y_hi, std::vector<pixel_span_>& out) {
  // The two tests differ in whether the side from p[0] to p[1] is level or upright. In either case
  // p[0] and p[2] are opposite corners, which is all the code below needs.
  const bool level_first = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool upright_first = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!level_first && !upright_first) return false;
  // Two upright edges, at x0 and x1, over rows y0..y1-1; the level ones cross no row.
  const int32_t x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
  const int32_t y0 = std::max(std::min(p[0].y, p[2].y), y_lo), y1 = std::min(std::max(p[0].y, p[2].y), y_hi);
  if (x1 > x0)
    for (int32_t y = y0; y < y1; ++y) out.push_back({y, x0, x1});
  // A box without width or without rows in range is still handled: true with nothing added.
  return true;
}

void ellipse_spans_(const pixel_rect_& box, double grow, int32_t y_lo, int32_t y_hi, std::vector<pixel_span_>& out) {
  if (box.empty_()) return;
  // The centre lies among pixel sample points: columns 0..3 have their middle at 1.5. For a 4 by 4
  // box without growth both radii are 2, row 0 has a half width of about 1.32 and covers columns
  // 1..2, and row 1 covers 0..3.
  const double cx = (double(box.left) + double(box.right) - 1.0) / 2.0;
  const double cy = (double(box.top) + double(box.bottom) - 1.0) / 2.0;
  const double a = double(box.width_()) / 2.0 + grow;
  const double b = double(box.height_()) / 2.0 + grow;
  if (a <= 0.0 || b <= 0.0) return;
  const double first = std::max(std::ceil(cy - b), double(y_lo));
  const double last = std::min(std::floor(cy + b), double(y_hi) - 1.0);
  for (double yy = first; yy <= last; yy += 1.0) {
    const double t = (yy - cy) / b;
    const double k = 1.0 - t * t;
    // Rounding can put an outermost row just past the radius, where the square root would be NaN.
    if (k < 0.0) continue;
    const double half = a * std::sqrt(k);
    const double x0 = std::ceil(cx - half), x1 = std::floor(cx + half);
    if (x1 < x0) continue;
    // Limited before the cast, since converting a double outside the int32_t range is undefined.
    out.push_back({int32_t(yy), int32_t(std::max(x0, -2147483648.0)), int32_t(std::min(x1 + 1.0, 2147483647.0))});
  }
}

void flatten_bezier_(const pixel_point_* p, std::vector<pixel_point_>& out) {
  auto len = [](pixel_point_ a, pixel_point_ b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); };
  const double length = len(p[0], p[1]) + len(p[1], p[2]) + len(p[2], p[3]);
  // Chords about three pixels long keep the curve within a fraction of a pixel of its true course.
  int32_t n = std::isfinite(length) ? int32_t(std::min(std::ceil(length / 3.0), 1024.0)) : 1024;
  // With all control points equal the length is 0; the single chord then ends where it began and
  // nothing is appended.
  if (n < 1) n = 1;
  pixel_point_ prev = p[0];
  for (int32_t i = 1; i <= n; ++i) {
    // The last point is copied rather than computed, so the curve ends exactly on p[3].
    pixel_point_ q = p[3];
    if (i < n) {
      const double t = double(i) / n, u = 1.0 - t;
      const double b0 = u * u * u, b1 = 3.0 * u * u * t, b2 = 3.0 * u * t * t, b3 = t * t * t;
      const double x = b0 * p[0].x + b1 * p[1].x + b2 * p[2].x + b3 * p[3].x;
      const double y = b0 * p[0].y + b1 * p[1].y + b2 * p[2].y + b3 * p[3].y;
      // Halves round towards the larger coordinate on both sides of zero: 2.5 gives 3 and -2.5
      // gives -2.
      q = {int32_t(std::clamp(std::floor(x + 0.5), -2147483648.0, 2147483647.0)),
           int32_t(std::clamp(std::floor(y + 0.5), -2147483648.0, 2147483647.0))};
    }
    // Chords that round to the same pixel are dropped, so no two successive points are equal, p[0]
    // included.
    if (q == prev) continue;
    out.push_back(q);
    prev = q;
  }
}

// Even entries are drawn, odd ones are gaps. In the pattern 18, 6, position 20 leaves 2 after the
// first entry and falls in the gap; position -1 wraps to 23, also in the gap. The empty pattern
// returns first, as its period of 0 cannot divide.
bool dash_pattern_::on_at_(int64_t pos) const {
  if (count == 0) return true;
  int64_t m = pos % period;
  if (m < 0) m += period;
  for (int32_t i = 0; i < count; ++i) {
    if (m < lengths[i]) return (i % 2) == 0;
    m -= lengths[i];
  }
  return true;
}

dash_pattern_ dash_pattern_of_(pen_style_ style) {
  dash_pattern_ d;
  // Lists need an even number of entries, so that on and off still alternate when the pattern
  // repeats, and at most six, the size of lengths.
  auto set = [&d](std::initializer_list<int32_t> l) {
    for (int32_t v : l) {
      d.lengths[d.count++] = v;
      d.period += v;
    }
  };
  switch (style) {
    case pen_style_::dash_: set({18, 6}); break;
    case pen_style_::dot_: set({3, 3}); break;
    case pen_style_::dash_dot_: set({9, 6, 3, 6}); break;
    case pen_style_::dash_dot_dot_: set({9, 3, 3, 3, 3, 3}); break;
    default: break;
  }
  return d;
}

namespace {

// Pixels whose sample point lies in a stroke run from a to b of half width h, row by row.
// Even widths sample pixel centres at +0.5 so that the stroke is exactly width pixels thick.
void stroke_run_spans_(double ax, double ay, double bx, double by, double h, double off, bool round_caps,
                       const pixel_rect_& bounds, std::vector<pixel_span_>& out) {
  // Rows whose sample line can touch the stroke. A level line at y 10 of width 2 has h 1 and off
  // 0.5, giving rows 9 and 10; width 3 has h 1.5 and off 0, giving 9, 10 and 11.
  const double lo_y = std::max(std::ceil(std::min(ay, by) - h - off), double(bounds.top));
  const double hi_y = std::min(std::floor(std::max(ay, by) + h - off), double(bounds.bottom) - 1.0);
  const double ux = bx - ax, uy = by - ay;
  const double l2 = ux * ux + uy * uy;
  for (double row = lo_y; row <= hi_y; row += 1.0) {
    const double sy = row + off;
    // Starts inverted, and take widens it. A strip with its end discs is convex, so one interval
    // per row describes it fully.
    double lo = INFINITY, hi = -INFINITY;
    auto take = [&](double a, double b) {
      if (a <= b) {
        lo = std::min(lo, a);
        hi = std::max(hi, b);
      }
    };
    auto circle = [&](double cx, double cy) {
      const double d = h * h - (sy - cy) * (sy - cy);
      if (d >= 0.0) take(cx - std::sqrt(d), cx + std::sqrt(d));
    };
    if (round_caps) {
      circle(ax, ay);
      circle(bx, by);
    }
    if (l2 > 0.0) {
      // Band: |cross(u, P - A)| <= h * |u| and 0 <= dot(u, P - A) <= |u|^2, both linear in x.
      const double len = std::sqrt(l2);
      double a0 = -INFINITY, a1 = INFINITY;
      auto clamp_linear = [&](double k, double c, double lo_v, double hi_v) {  // lo_v <= k*x + c <= hi_v
        // Without x in the condition it holds for the whole row or for none of it; the inverted
        // interval stays inverted through later calls, so take ignores it.
        if (k == 0.0) {
          if (c < lo_v || c > hi_v) {
            a0 = INFINITY;
            a1 = -INFINITY;
          }
          return;
        }
        double p = (lo_v - c) / k, q = (hi_v - c) / k;
        // Dividing by a negative k reverses the limits.
        if (p > q) std::swap(p, q);
        a0 = std::max(a0, p);
        a1 = std::min(a1, q);
      };
      // cross = ux*(sy-ay) - uy*(x-ax)
      clamp_linear(-uy, ux * (sy - ay) + uy * ax, -h * len, h * len);
      // dot = ux*(x-ax) + uy*(sy-ay)
      clamp_linear(ux, uy * (sy - ay) - ux * ax, 0.0, l2);
      take(a0, a1);
    } else if (!round_caps) {
      // A flat run without length has no direction to cut its ends by, so it becomes a disc.
      circle(ax, ay);
    }
    if (!(lo <= hi)) continue;
    const double x0 = std::max(std::ceil(lo - off), double(bounds.left));
    const double x1 = std::min(std::floor(hi - off), double(bounds.right) - 1.0);
    if (x1 >= x0) out.push_back({int32_t(row), int32_t(x0), int32_t(x1) + 1});
  }
}

}  // namespace

void wide_stroke_spans_(const pixel_point_* points, size_t count, bool closed, int32_t width, pen_style_ style,
                        const pixel_rect_& bounds, std::vector<pixel_span_>& out) {
  if (count == 0 || bounds.empty_()) return;
  const double h = width / 2.0;
  const double off = (width % 2 == 0) ? 0.5 : 0.0;
  const dash_pattern_ dash = dash_pattern_of_(style);
  const size_t segments = closed ? count : count - 1;
  // A lone point, closed or not, gives a round dot with a solid pen and nothing with a dashed one.
  if (segments == 0 || (count == 1)) {
    if (dash.count == 0)
      stroke_run_spans_(points[0].x, points[0].y, points[0].x, points[0].y, h, off, true, bounds, out);
    return;
  }
  double pos = 0.0;  // distance along the path, for dashes
  for (size_t i = 0; i < segments; ++i) {
    const pixel_point_ a = points[i], b = points[(i + 1) % count];
    // Skip segments wholly outside the bounds (their pixels cannot reach them).
    const double reach = h + 1.0;
    if (std::max(a.x, b.x) + reach < bounds.left || std::min(a.x, b.x) - reach > bounds.right ||
        std::max(a.y, b.y) + reach < bounds.top || std::min(a.y, b.y) - reach > bounds.bottom) {
      // The skipped length still counts, so the dashes keep their phase whatever the bounds are.
      pos += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
      continue;
    }
    const double seg = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    if (dash.count == 0) {
      // The round caps of neighbouring segments overlap to form the joins, so spans in the list
      // may cover the same pixel more than once.
      stroke_run_spans_(a.x, a.y, b.x, b.y, h, off, true, bounds, out);
      continue;
    }
    // Dashes scaled by the width; each dash is a flat-ended run.
    const double scale = double(width);
    double t = 0.0;
    while (t < seg) {
      // Finds the pattern entry at this distance. With width 2 and the pattern 18, 6 the period is
      // 48; distance 40 lies in the gap from 36 to 48, so the run ends 8 further on, or at the
      // segment's end.
      double m = std::fmod(pos + t, dash.period * scale);
      int32_t k = 0;
      double start_k = 0.0;
      while (k < dash.count && m >= start_k + dash.lengths[k] * scale) start_k += dash.lengths[k++] * scale;
      if (k >= dash.count) k = dash.count - 1;
      const double run_end = std::min(seg, t + (start_k + dash.lengths[k] * scale - m));
      if (k % 2 == 0 && seg > 0.0) {
        const double f0 = t / seg, f1 = run_end / seg;
        stroke_run_spans_(a.x + (b.x - a.x) * f0, a.y + (b.y - a.y) * f0, a.x + (b.x - a.x) * f1,
                          a.y + (b.y - a.y) * f1, h, off, false, bounds, out);
      }
      // Stops the loop if rounding leaves a run too short to move t forward.
      if (run_end <= t) break;
      t = run_end;
    }
    // Carried into the next segment, so a dash can continue round a corner.
    pos += seg;
  }
}
