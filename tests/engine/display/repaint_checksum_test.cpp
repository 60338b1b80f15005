// Whole repaints of a busy drawing of every kind, pens and fills, checked pixel for pixel by
// checksums of pictures the painters made before they were tuned for speed: a faster path that
// moves a single pixel, in any view, preview or mask, shows here.
#include <cstdio>
#include <string>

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

struct lcg {
  uint32_t seed;
  float next(float span) {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24) * span;
  }
  int32_t pick(int32_t n) { return int32_t(next(float(n))) % n; }
};

struct view_case {
  const char* name;
  float x, y, zoom;
  flag16_ fast;
  uint64_t sum;
};

}  // namespace

class repaint_checksum : public display_ {
 protected:
  // About 700 objects over a 600 x 400 area around the origin: every kind, the five line
  // styles, widths 1 to 4, filled and hollow, turned and unturned conics, turned block inserts.
  void build() {
    ASSERT_EQ(e->font_load_defaults_(std::string(ARVEX_BINARY_DIR) + "/bin"), 2);
    ASSERT_EQ(e->dimstyle_add_("standard"), 1);
    e->dimstyles_prop_(1, 23, value_::of(1));
    // A block of conics and lines, inserted turned, mirrored and scaled below.
    const int32_t m1 = e->add_arc_(0, 0, 12, 8, 20, 10, 250, color_by_block_);
    const int32_t m2 = e->add_circle_(20, 5, 6, color_by_block_, 0x40A0E0);
    const int32_t m3 = e->add_ellipse_(-15, 10, 10, 4, 65, color_by_block_);
    const int32_t m4 = e->add_line_(-20, -10, 25, 12, color_by_block_, 2);
    e->select_clear_();
    for (int32_t m : {m1, m2, m3, m4}) e->select_record_(m, true_);
    ASSERT_EQ(e->block_create_("b", 0, 0, false_), 1);
    e->select_clear_();

    lcg r{20261211u};
    for (int32_t i = 0; i < 700; ++i) {
      const float x = r.next(600) - 300, y = r.next(400) - 200, s = 2 + r.next(40);
      const int32_t colour = int32_t(r.seed & 0xFFFFFF);
      const int32_t fill = i % 3 == 0 ? int32_t((r.seed >> 5) & 0xFFFFFF) : color_none_;
      const int16_t style = int16_t(r.pick(5));
      const int16_t width = int16_t(1 + (i % 7 == 0 ? r.pick(4) : 0));
      const float rot = i % 4 == 0 ? 0.f : r.next(360);
      switch (i % 14) {
        case 0: e->add_line_(x, y, x + s, y - s * 0.4f, colour, style, width); break;
        case 1: e->add_circle_(x, y, s * 0.5f, colour, fill, style, width); break;
        case 2: e->add_arc_(x, y, s, s * 0.6f, rot, r.next(360), r.next(360), colour, fill, style, width); break;
        case 3: e->add_ellipse_(x, y, s, s * 0.3f, rot, colour, fill, style, width); break;
        case 4: e->add_rect_(x, y, x + s, y + s * 0.7f, colour, fill, style, width); break;
        case 5:
        case 6: {
          e->vertex_clear_();
          for (int k = 0; k < 6; ++k) e->vertex_add_(x + k * s * 0.3f, y + (k % 2 ? s : -s * 0.2f));
          if (i % 14 == 5) e->add_polyline_(colour, style, width);
          else e->add_polygon_(colour, fill, style, width);
          break;
        }
        case 7: {
          e->vertex_clear_();
          for (int k = 0; k < 4; ++k) e->vertex_add_(x + k * s * 0.5f, y + (k % 2 ? s : 0.f));
          e->add_curve_(i % 28 == 7 ? true_ : false_, colour, fill, style, width);
          break;
        }
        case 8: e->add_point_(x, y, 1, uint8_t(2 + r.pick(5)), colour); break;
        case 9:
          if (i % 28 == 9) {
            e->vertex_clear_();
            for (auto [dx, dy] : {std::pair{0.f, 0.f}, {s, 0.f}, {s, s}, {0.f, s * 0.8f}})
              e->vertex_add_(x + dx, y + dy);
            e->add_hatch_(1 + r.pick(3), 1, r.next(90), colour);
          } else {
            e->add_text_("Ab7", 1, x, y, 4 + r.next(10), 1, rot, colour);
          }
          break;
        case 10: e->add_block_(1, x, y, 0.5f + r.next(1), i % 28 == 10 ? -1.f : 0.8f, r.next(6.28f), colour); break;
        case 11: e->add_dimh_(1, x, y, x + s * 2, y, x, y + 8, 0, colour, 0, 1, 1, ""); break;
        case 12: e->add_circle_(x, y, r.next(3) + 0.5f, colour, fill); break;  // tiny circles
        default: e->add_arc_(x, y, r.next(4) + 1, r.next(4) + 1, 0, r.next(360), r.next(360), colour); break;
      }
    }
    e->select_clear_();
  }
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
    e->draw_preview_(s.kind, s.x1, s.y1, s.x2, s.y2, 0, 0, s.rad, s.rx, s.ry, s.a1, s.a2, 0, 0, 0, "", 0, false_,
                     0, 0, 0, false_);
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
