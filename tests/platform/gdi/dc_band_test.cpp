// Drawing in bands: a context started on a band of another's rows paints exactly that
// context's pixels in those rows, for every primitive, pen and raster operation, so bands
// painted on several threads give the picture of one context.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <vector>

#include "platform/core/worker_pool.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/paint_threads.h"

namespace {

struct band_rng {
  uint32_t seed;
  uint32_t next() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  }
  int32_t in(int32_t lo, int32_t hi) { return lo + int32_t(next() % uint32_t(hi - lo + 1)); }
};

// Overlapping figures of every kind with pens of every style and width; the same calls for
// the same seed.
void draw_figures(dc_& dc) {
  band_rng r{2027u};
  const pen_style_ styles[] = {pen_style_::solid_,    pen_style_::dash_,         pen_style_::dot_,
                               pen_style_::dash_dot_, pen_style_::dash_dot_dot_, pen_style_::null_};
  std::vector<pixel_point_> pts;
  for (int32_t j = 0; j < 160; ++j) {
    dc.select_pen_(pen_{styles[r.next() % 6], r.next() % 4 == 0 ? r.in(2, 5) : 1, r.next() & 0xFFFFFF});
    dc.select_brush_(r.next() % 4 == 0 ? null_brush_ : brush_{brush_style_::solid_, r.next() & 0xFFFFFF});
    dc.set_fill_mode_(r.next() % 2 ? fill_mode_::alternate_ : fill_mode_::winding_);
    pts.clear();
    const pixel_point_ c{r.in(-20, 180), r.in(-20, 140)};
    const int32_t n = r.in(2, 12), reach = r.in(3, 90);
    for (int32_t k = 0; k < n; ++k) pts.push_back({c.x + r.in(-reach, reach), c.y + r.in(-reach, reach)});
    switch (r.in(0, 7)) {
      case 0: dc.polyline_(pts.data(), pts.size()); break;
      case 1: dc.polygon_(pts.data(), pts.size()); break;
      case 2: {
        const int32_t counts[2] = {int32_t(pts.size() / 2), int32_t(pts.size() - pts.size() / 2)};
        dc.poly_polygon_(pts.data(), counts, 2);
        break;
      }
      case 3: dc.rectangle_(pts[0].x, pts[0].y, pts[1].x, pts[1].y); break;
      case 4: dc.ellipse_(pts[0].x, pts[0].y, pts[1].x, pts[1].y); break;
      case 5:
        while (pts.size() < 4) pts.push_back(c);
        pts.resize(1 + (pts.size() - 1) / 3 * 3);
        dc.poly_bezier_(pts.data(), pts.size());
        break;
      case 6:
        dc.move_to_(pts[0].x, pts[0].y);
        dc.line_to_(pts[1].x, pts[1].y);
        dc.set_pixel_(c.x, c.y, r.next() & 0xFFFFFF);
        break;
      default: dc.invert_rectangle_({pts[0].x, pts[0].y, pts[1].x, pts[1].y}); break;
    }
  }
}

surface_ patterned() {
  surface_ s(160, 120);
  for (int32_t y = 0; y < s.height_(); ++y)
    for (int32_t x = 0; x < s.width_(); ++x) s.set_colour_(x, y, uint32_t(x * 5 + y * 97) & 0xFFFFFF);
  return s;
}

struct band_case {
  const char* name;
  rop_ rop;
  bool ellipse_clip;
  int32_t ox, oy;
};

}  // namespace

TEST(dc_band, BandsPaintThePixelsOfOneContext) {
  // clang-format off
  const band_case cases[] = {
      {"copy", rop_::copy_pen_, false, 0, 0},
      {"xor", rop_::xor_pen_, false, 0, 0},
      {"not", rop_::invert_, true, 7, -3},
      {"not copy", rop_::not_copy_pen_, false, 0, 0},
      {"merge", rop_::merge_pen_, true, 0, 0},
      {"mask not", rop_::mask_not_pen_, false, -4, 9},
  };
  // clang-format on
  auto set_up = [](dc_& dc, const band_case& c) {
    dc.set_rop_(c.rop);
    dc.set_bk_mode_(bk_mode_::opaque_);
    dc.set_bk_colour_(0x3060C0);
    dc.set_origin_(c.ox, c.oy);
    if (c.ellipse_clip) dc.set_clip_(region_::ellipse_(pixel_rect_{5, 3, 150, 110}));
  };
  for (const band_case& c : cases) {
    surface_ whole = patterned();
    dc_ one(whole);
    set_up(one, c);
    draw_figures(one);
    for (const int32_t bands : {2, 5, 13, 120}) {
      surface_ split = patterned();
      dc_ host(split);
      set_up(host, c);
      std::vector<dc_> painters(size_t(bands), dc_{split});
      parallel_for_(bands, [&](int32_t b) {
        dc_& dc = painters[size_t(b)];
        dc.start_band_(host, split.height_() * b / bands, split.height_() * (b + 1) / bands);
        draw_figures(dc);
      });
      int64_t differ = 0;
      for (int32_t y = 0; y < split.height_(); ++y)
        for (int32_t x = 0; x < split.width_(); ++x) differ += whole.argb_(x, y) != split.argb_(x, y);
      EXPECT_EQ(differ, 0) << c.name << ", " << bands << " bands";
    }
  }
}

// The painting threads follow the cores the process may run on: a process held to one core
// paints on one thread, whatever the machine has.
TEST(dc_band, PaintingThreadsFollowTheProcessAffinity) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  const int32_t allowed = CPU_COUNT(&before);
  EXPECT_GE(pool_threads_(), 1);
  EXPECT_LE(pool_threads_(), std::min(allowed, 8));
  int32_t first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int32_t held = pool_threads_(), held_repaint = paint_threads_(large_repaint_objects_);
  ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(held, 1);
  EXPECT_EQ(held_repaint, 1);
  // Two cores may be one where another program keeps the other busy.
  if (allowed >= 3)
    EXPECT_EQ(paint_threads_(large_repaint_objects_), std::min(allowed, 8));
  else
    EXPECT_GE(paint_threads_(large_repaint_objects_), 1);
}

// A large repaint paints on every core the process may run on, however loaded the machine,
// but on one thread where a free core runs it as fast as the bands (two cores, one kept busy).
// A small one, and a job whose threads cost more (the open, the save), take only the cores
// others leave free.
TEST(dc_band, RepaintThreadsUnderLoadReadings) {
  struct row {
    const char* what;
    core_readings_ r;
    int32_t large, small;
  };
  // clang-format off
  const row rows[] = {
      {"quiet, 8 cores",                        {8, 8, 0, 8.0},    8, 8},
      {"load 7 on 8 cores",                     {8, 8, 7, 1.2},    8, 1},
      {"load 11 on 8 cores",                    {8, 8, 11, 0.0},   8, 1},
      {"load 4 on 8 cores",                     {8, 8, 4, 4.5},    8, 4},
      {"held to two cores, a busy loop on one", {2, 8, 3, 1.0},    1, 1},
      {"two cores, one kept busy",              {2, 2, 1, 1.0},    1, 1},
      {"two cores, quiet",                      {2, 2, 0, 2.0},    2, 2},
      {"three cores, two kept busy",            {3, 3, 2, 1.0},    3, 1},
      {"held to two cores, both busy",          {2, 8, 9, 0.0},    2, 1},
      {"held to one core",                      {1, 8, 0, 1.0},    1, 1},
      {"64 cores, half busy",                   {64, 64, 32, 32},  8, 8},
      {"affinity unknown, 4 online",            {0, 4, -1, -1},    4, 4},
      {"nothing known",                         {0, 0, -1, -1},    1, 1},
  };
  // clang-format on
  for (const row& c : rows) {
    EXPECT_EQ(paint_threads_for_(c.r, large_repaint_objects_), c.large) << c.what;
    EXPECT_EQ(paint_threads_for_(c.r, 1000000), c.large) << c.what;
    EXPECT_EQ(paint_threads_for_(c.r, large_repaint_objects_ - 1), c.small) << c.what;
    EXPECT_EQ(pool_threads_for_(c.r), c.small) << c.what;
  }
}
