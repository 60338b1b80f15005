// Whole repaints of a busy drawing of every kind, pens and fills, checked pixel for pixel by
// checksums of pictures the painters made before they were tuned for speed: a faster path that
// moves a single pixel, in any view, preview or mask, shows here.
#include <cstdio>
#include <string>

#include "busy_drawing.h"
#include "display_fixture.h"

namespace {

// FNV-1a over the picture's size and every pixel's colour.
uint64_t picture_sum(const surface_& s) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint32_t v) {
    for (int k = 0; k < 4; ++k) {
      h ^= (v >> (8 * k)) & 0xFFu;
      h *= 1099511628211ull;
    }
  };
  mix(uint32_t(s.width_()));
  mix(uint32_t(s.height_()));
  for (int32_t y = 0; y < s.height_(); ++y)
    for (int32_t x = 0; x < s.width_(); ++x) mix(s.colour_(x, y));
  return h;
}

struct view_case {
  const char* name;
  float x, y, zoom;
  flag16_ fast;
  uint64_t sum;
};

}  // namespace

class repaint_checksum : public display_ {
 protected:
  void build() { build_busy_drawing(*e); }
};

TEST_F(repaint_checksum, EveryViewPaintsTheSamePixels) {
  build();
  resize(320, 200);
  const view_case cases[] = {
      {"whole drawing", 0, 0, 0.5f, false_, 8345775026424705800ull},
      {"actual size", 0, 0, 1.f, false_, 13453141045161246366ull},
      {"zoomed in off centre", -120, 60, 4.f, false_, 11338182085900184653ull},
      {"far out", 0, 0, 0.12f, false_, 2687475700523726965ull},
      {"fast repaint", 30, -20, 1.5f, true_, 11014186168888172007ull},
  };
  for (const view_case& c : cases) {
    view(c.x, c.y, c.zoom);
    paint(c.fast);
    EXPECT_EQ(picture_sum(*surface), c.sum) << c.name;
  }
}

TEST_F(repaint_checksum, InvertedPreviewsAndMasksPaintTheSamePixels) {
  build();
  resize(320, 200);
  view(0, 0, 1.f);
  paint();
  e->dinit_(dc.get());
  // Each step draws over the last one's pixels (previews erase the last band first).
  struct step {
    const char* name;
    int32_t kind;
    float x1, y1, x2, y2, rad, rx, ry, a1, a2;
    uint64_t sum;
  };
  const step steps[] = {
      {"line band", 1, -100, -50, 90, 70, 0, 0, 0, 0, 0, 6791433803079816346ull},
      {"rectangle band", 5, -60, -40, 70, 55, 0, 0, 0, 0, 0, 14421376558879431150ull},
      {"circle band", 7, 10, 5, 0, 0, 47, 0, 0, 0, 0, 6822672316764278131ull},
      {"arc band", 6, -30, 10, 0, 0, 40, 0, 0, 30, 250, 14599534743554698699ull},
      {"ellipse band", 8, 25, -15, 0, 0, 0, 80, 30, 0, 0, 2421122575904582683ull},
  };
  for (const step& s : steps) {
    e->draw_preview_(s.kind, s.x1, s.y1, s.x2, s.y2, 0, 0, s.rad, s.rx, s.ry, s.a1, s.a2, 0, 0, 0, "", 0, false_, 0, 0,
                     0, false_);
    EXPECT_EQ(picture_sum(*surface), s.sum) << s.name;
  }
  e->draw_preview_(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0, false_, 0, 0, 0, false_);
  // The whole drawing selected and shown turned, then moved: the inverted outlines of every kind.
  e->select_all_();
  struct mask {
    const char* name;
    int32_t type;
    float mx, my, rot;
    uint64_t sum;
  };
  const mask masks[] = {
      {"turned mask", mask_rotate_, 0, 0, 33, 9018190508646786958ull},
      {"moved mask", mask_move_, 17, -9, 0, 2348866772364562354ull},
  };
  for (const mask& m : masks) {
    e->display_mask_(m.type, m.mx, m.my, m.rot, 5, -5, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(picture_sum(*surface), m.sum) << m.name;
  }
}
