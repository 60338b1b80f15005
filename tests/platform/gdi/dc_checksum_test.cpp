// Many primitives of every kind, pen and raster operation drawn over a patterned surface, checked
// pixel for pixel by checksums of pictures made before the line drawing was tuned for speed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gdi/dc.h"

namespace {

// Folds the four bytes of each pixel, lowest first and row by row, into a running 64-bit value by
// xor and then multiply. The multiply makes order count, so the same colours in other places give
// another sum. Unsigned arithmetic wraps, which keeps the result the same on every platform.
uint64_t surface_sum(const surface_& s) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < s.height_(); ++y)
    for (int32_t x = 0; x < s.width_(); ++x) {
      const uint32_t v = s.argb_(x, y);
      for (int k = 0; k < 4; ++k) {
        h ^= (v >> (8 * k)) & 0xFFu;
        h *= 1099511628211ull;
      }
    }
  return h;
}

// A fixed generator rather than one from the standard library's distributions, whose results
// differ between implementations. The expected sums depend on the exact numbers it gives.
struct rng {
  uint32_t seed;
  uint32_t next() {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after few steps, the lowest one simply alternating,
    // so they are dropped. What is left lies in 0 to 0xFFFFFF.
    return seed >> 8;
  }
  // Both ends are included: in(2, 4) is 2 plus a remainder of 0, 1 or 2. hi must not be below lo,
  // since hi = lo - 1 would divide by zero.
  int32_t in(int32_t lo, int32_t hi) { return lo + int32_t(next() % uint32_t(hi - lo + 1)); }
};

enum class clip_kind { surface, rect, ellipse };

struct dc_case {
  const char* name;
  rop_ rop;
  clip_kind clip;
  bk_mode_ bk;
  int32_t ox, oy;
  uint64_t sum;
};

// Lines from a few pixels to far off the surface, with repeated and crossing points.
pixel_point_ any_point(rng& r) {
  if (r.next() % 23 == 0) return {r.in(-200000, 200000), r.in(-200000, 200000)};
  return {r.in(-30, 190), r.in(-30, 150)};
}

// Each number taken from r shifts all that follow, so adding, dropping or moving a draw changes
// every later primitive and with it the expected sums.
void draw_everything(dc_& dc, rng& r) {
  // Solid stands three times among the eight entries, so three pens in eight are solid. The
  // remainder by 8 below must match this length.
  const pen_style_ styles[] = {pen_style_::solid_, pen_style_::solid_,    pen_style_::solid_,        pen_style_::dash_,
                               pen_style_::dot_,   pen_style_::dash_dot_, pen_style_::dash_dot_dot_, pen_style_::null_};
  std::vector<pixel_point_> pts;
  for (int32_t j = 0; j < 260; ++j) {
    const int32_t width = r.next() % 6 == 0 ? r.in(2, 4) : r.in(0, 1);
    dc.select_pen_(pen_{styles[r.next() % 8], width, r.next() & 0xFFFFFF});
    dc.select_brush_(r.next() % 3 == 0 ? null_brush_ : brush_{brush_style_::solid_, r.next() & 0xFFFFFF});
    dc.set_fill_mode_(r.next() % 2 ? fill_mode_::alternate_ : fill_mode_::winding_);
    const int32_t kind = r.in(0, 8);
    pts.clear();
    // Short runs of 2-3 pixel segments, as small circles and arcs are drawn, and longer paths.
    const bool small = r.next() % 2 == 0;
    const pixel_point_ c{r.in(-10, 170), r.in(-10, 130)};
    // At least one point, because the line and rectangle cases read pts[0] unasked.
    const int32_t n = r.in(1, 24);
    for (int32_t k = 0; k < n; ++k)
      pts.push_back(small ? pixel_point_{c.x + r.in(-6, 6), c.y + r.in(-6, 6)} : any_point(r));
    // clang-format off
    switch (kind) {
      case 0:
        dc.move_to_(pts[0].x, pts[0].y);
        for (size_t k = 1; k < pts.size(); ++k) dc.line_to_(pts[k].x, pts[k].y);
        break;
      case 1: dc.polyline_(pts.data(), pts.size()); break;
      case 2: {
        // The last part takes the remainder so that the counts add up to the points: 11 points
        // split into 3, 3 and 5, and a single point into 0, 0 and 1, which also sends empty parts.
        const int32_t counts[3] = {int32_t(pts.size() / 3), int32_t(pts.size() / 3),
                                   int32_t(pts.size() - 2 * (pts.size() / 3))};
        dc.poly_polyline_(pts.data(), counts, 3);
        break;
      }
      case 3: dc.polygon_(pts.data(), pts.size()); break;
      case 4: {
        const int32_t counts[2] = {int32_t(pts.size() / 2), int32_t(pts.size() - pts.size() / 2)};
        dc.poly_polygon_(pts.data(), counts, 2);
        break;
      }
      case 5: dc.rectangle_(pts[0].x, pts[0].y, c.x, c.y); break;
      case 6: dc.ellipse_(c.x - r.in(0, 40), c.y - r.in(0, 30), c.x + r.in(0, 40), c.y + r.in(0, 30)); break;
      case 7: {
        while (pts.size() < 4) pts.push_back(any_point(r));
        // A run of Bezier curves needs one starting point and three more for each curve, so the
        // count is cut to that form: 24 points become 1 + 21 = 22, and 4 stay 4.
        pts.resize(1 + (pts.size() - 1) / 3 * 3);
        dc.poly_bezier_(pts.data(), pts.size());
        break;
      }
      default: {
        // A small circle's outline as the painters send it: a closed run of short chords.
        const int32_t rad = r.in(1, 9);
        pts.clear();
        // The last angle is 6.2, just short of a full turn. Up to radius 6 rounding brings the
        // last point back onto the first; from 7 to 9 it ends one pixel above it.
        for (int32_t k = 0; k <= 31; ++k) {
          const double t = k * 0.2;
          pts.push_back({c.x + int32_t(std::lround(rad * std::cos(t))), c.y + int32_t(std::lround(rad * std::sin(t)))});
        }
        if (r.next() % 2) dc.polygon_(pts.data(), pts.size());
        else dc.polyline_(pts.data(), pts.size());
        break;
      }
    }
    // clang-format on
  }
}

}  // namespace

TEST(dc_checksum, EveryPenAndOperationPaintsTheSamePixels) {
  // clang-format off
  const dc_case cases[] = {
      {"copy", rop_::copy_pen_, clip_kind::surface, bk_mode_::opaque_, 0, 0, 7241653939783908259ull},
      {"copy, transparent gaps, moved origin", rop_::copy_pen_, clip_kind::surface, bk_mode_::transparent_, 13, -7, 16626454493587551870ull},
      {"copy in a rectangle clip", rop_::copy_pen_, clip_kind::rect, bk_mode_::opaque_, 0, 0, 7935457141009609819ull},
      {"copy in an ellipse clip", rop_::copy_pen_, clip_kind::ellipse, bk_mode_::transparent_, 0, 0, 16658336194867003760ull},
      {"invert", rop_::invert_, clip_kind::surface, bk_mode_::opaque_, 0, 0, 15080551646081109649ull},
      {"invert in an ellipse clip", rop_::invert_, clip_kind::ellipse, bk_mode_::opaque_, -5, 4, 2674545925020261216ull},
      {"xor", rop_::xor_pen_, clip_kind::rect, bk_mode_::transparent_, 0, 0, 16311537745779358608ull},
      {"merge", rop_::merge_pen_, clip_kind::surface, bk_mode_::opaque_, 0, 0, 4090222860278585738ull},
      {"not copy", rop_::not_copy_pen_, clip_kind::ellipse, bk_mode_::opaque_, 0, 0, 14539038196934535988ull},
  };
  // clang-format on
  for (const dc_case& c : cases) {
    surface_ s(160, 120);
    // Neighbouring pixels differ, so an operation that mixes the pen with the destination gets
    // varied input and a shifted pixel changes the sum.
    for (int32_t y = 0; y < s.height_(); ++y)
      for (int32_t x = 0; x < s.width_(); ++x) s.set_colour_(x, y, uint32_t(x * 7 + y * 131) & 0xFFFFFF);
    dc_ dc(s);
    dc.set_rop_(c.rop);
    dc.set_bk_mode_(c.bk);
    dc.set_bk_colour_(0x3060C0);
    dc.set_origin_(c.ox, c.oy);
    if (c.clip == clip_kind::rect) dc.set_clip_(region_(pixel_rect_{17, 11, 131, 97}));
    if (c.clip == clip_kind::ellipse) dc.set_clip_(region_::ellipse_(pixel_rect_{5, 3, 150, 110}));
    // Seeded anew for each case, so the cases differ only in operation, clip, background mode and
    // origin.
    rng r{7u};
    draw_everything(dc, r);
    EXPECT_EQ(surface_sum(s), c.sum) << c.name;
  }
}
