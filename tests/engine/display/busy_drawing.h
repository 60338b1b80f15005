// A busy drawing of every kind for whole-repaint checks: about 700 objects over a 600 x 400
// area around the origin, the five line styles, widths 1 to 4, filled and hollow, turned and
// unturned conics, hatches, texts, dimensions and turned block inserts.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/zaz_class.h"

// A small generator with a fixed start, so a drawing comes out the same on each run. Callers also
// read seed directly for colours.
struct busy_lcg {
  uint32_t seed;
  // Steps the seed, wrapping at 32 bits, and scales its top 24 bits, which a float holds exactly,
  // to 0 up to but not including span.
  float next(float span) {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24) * span;
  }
  int32_t pick(int32_t n) { return int32_t(next(float(n))) % n; }
};

// Expects an engine without dimension styles or blocks, as both must get number 1. A failed ASSERT
// leaves only this function; the caller goes on with whatever was built.
inline void build_busy_drawing(zaz_class_& engine) {
  zaz_class_* e = &engine;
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

  busy_lcg r{20261211u};
  for (int32_t i = 0; i < 700; ++i) {
    const float x = r.next(600) - 300, y = r.next(400) - 200, s = 2 + r.next(40);
    // Colours reuse the seed's bits without a new draw. An added or removed draw changes every
    // object after it.
    const int32_t colour = int32_t(r.seed & 0xFFFFFF);
    const int32_t fill = i % 3 == 0 ? int32_t((r.seed >> 5) & 0xFFFFFF) : color_none_;
    const int16_t style = int16_t(r.pick(5));
    // Only lines and curves get wider than 1: i divisible by 7 means i % 14 is 0 or 7.
    const int16_t width = int16_t(1 + (i % 7 == 0 ? r.pick(4) : 0));
    // Of the kinds that use rot, only arcs meet the unturned case, every second one (16, 44);
    // ellipses and texts have odd i.
    const float rot = i % 4 == 0 ? 0.f : r.next(360);
    // clang-format off
    switch (i % 14) {
      case 0: e->add_line_(x, y, x + s, y - s * 0.4f, colour, style, width); break;
      case 1: e->add_circle_(x, y, s * 0.5f, colour, fill, style, width); break;
      case 2: e->add_arc_(x, y, s, s * 0.6f, rot, r.next(360), r.next(360), colour, fill, style, width); break;
      case 3: e->add_ellipse_(x, y, s, s * 0.3f, rot, colour, fill, style, width); break;
      case 4: e->add_rect_(x, y, x + s, y + s * 0.7f, colour, fill, style, width); break;
      case 5:
      case 6: {
        e->vertex_clear_();
        // A zigzag: with s = 10 the points lie at (0, -2), (3, 10), (6, -2) and so on from (x, y).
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
      // The turn goes up to 6.28, a full circle in radians, where the conics take up to 360. Every
      // second insert is mirrored by its scale of -1.
      case 10: e->add_block_(1, x, y, 0.5f + r.next(1), i % 28 == 10 ? -1.f : 0.8f, r.next(6.28f), colour); break;
      case 11: e->add_dimh_(1, x, y, x + s * 2, y, x, y + 8, 0, colour, 0, 1, 1, ""); break;
      case 12: e->add_circle_(x, y, r.next(3) + 0.5f, colour, fill); break;  // tiny circles
      default: e->add_arc_(x, y, r.next(4) + 1, r.next(4) + 1, 0, r.next(360), r.next(360), colour); break;
    }
    // clang-format on
  }
  e->select_clear_();
}
