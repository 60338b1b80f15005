/*
 * Checks the blits of dc_ by painting from one small surface to another, or within a single one,
 * and reading the pixels back. The usual path is to fill a surface with known colours, wrap it in
 * a dc_, set a clip or brush if the case needs one, blit, then compare against values worked out
 * in the test. Destination colours differ from the source's, so a pixel left alone can be told
 * from one painted. Raster codes, scaling, mirroring, clipping, colour keys and alpha are covered.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/dc.h"

namespace {

constexpr uint32_t red = rgb_(255, 0, 0);
constexpr uint32_t green = rgb_(0, 255, 0);
constexpr uint32_t blue = rgb_(0, 0, 255);

// An 8 x 8 sprite: a one-pixel red frame (the transparent key) around a blue inside.
surface_ framed_sprite() {
  surface_ s(8, 8);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) s.set_colour_(x, y, (x == 0 || y == 0 || x == 7 || y == 7) ? red : blue);
  return s;
}

}  // namespace

TEST(Blit, TransparentStretchLeavesKeyedPixelsUntouched) {
  const surface_ sprite = framed_sprite();
  struct size_case {
    int32_t w, h;
  };
  // The sizes cover equal, enlarged, shrunk, mixed and mirrored stretches.
  for (const size_case c : {size_case{8, 8}, {20, 20}, {5, 5}, {13, 7}, {6, 30}, {-12, 12}}) {
    surface_ s(40, 40);
    s.fill_colour_(green);
    dc_ dc(s);
    ASSERT_TRUE(dc.transparent_blit_(10, 5, c.w, c.h, sprite, 0, 0, 8, 8, red));
    // A negative width extends left from x = 10: -12 covers columns -2 to 9, so the first two fall
    // off the surface and are never looked at.
    const int32_t x0 = c.w < 0 ? 10 + c.w : 10, w = std::abs(c.w);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    int32_t blues = 0;
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) {
        const uint32_t v = s.colour_(x, y);
        // No red may show, and no mixed colour either: a stretch that averaged neighbours would
        // blend the key into the blue.
        ASSERT_TRUE(v == green || v == blue) << x << "," << y;
        const bool inside = x >= x0 && x < x0 + w && y >= 5 && y < 5 + c.h;
        // Only the outermost pixels are sure to come from the frame at all these sizes. Enlarged
        // to 20, the frame is more than one pixel thick, so pixels further in may be green or
        // blue.
        const bool ring = inside && (x == x0 || y == 5 || x == x0 + w - 1 || y == 5 + c.h - 1);
        if (!inside || ring) {
          EXPECT_EQ(v, green) << x << "," << y;  // the frame's place stays as it was
        }
        blues += v == blue;
      }
    // Without this, a blit that painted nothing would pass the checks above.
    EXPECT_GT(blues, 0);
  }
}

TEST(Blit, RasterCodesCombineSourceDestinationAndBrush) {
  // Against 0x55, the bytes 0x0F, 0xF0 and 0x33 each hold all four pairings of a source bit with a
  // destination bit, so a wrong source and destination operation shows.
  const uint32_t S = rgb_(0x0F, 0xF0, 0x33), D = rgb_(0x55, 0x55, 0x55), P = rgb_(0xFF, 0x00, 0x80);
  struct op_case {
    blit_op_ op;
    uint32_t expected;
  };
  // clang-format off
  const op_case cases[] = {
      {blit_op_::copy_, S},          {blit_op_::not_copy_, ~S},          {blit_op_::paint_, S | D},
      {blit_op_::and_, S & D},       {blit_op_::invert_, S ^ D},         {blit_op_::erase_, S & ~D},
      {blit_op_::not_erase_, ~(S | D)}, {blit_op_::merge_paint_, ~S | D}, {blit_op_::merge_copy_, S & P},
      {blit_op_::pattern_copy_, P},  {blit_op_::pattern_invert_, P ^ D}, {blit_op_::dest_invert_, ~D},
      {blit_op_::black_, 0},         {blit_op_::white_, 0xFFFFFF}};
  // clang-format on
  surface_ src(4, 4);
  src.fill_colour_(S);
  for (const op_case& c : cases) {
    surface_ dst(6, 6);
    dst.fill_colour_(D);
    dc_ dc(dst);
    dc.select_brush_({brush_style_::solid_, P});
    EXPECT_TRUE(dc.blit_(1, 1, 4, 4, &src, 0, 0, c.op));
    // The mask drops the top byte, which ~ sets in the expected value but a colour read back does
    // not carry.
    EXPECT_EQ(dst.colour_(2, 2), c.expected & 0xFFFFFF) << int(c.op);
    EXPECT_EQ(dst.colour_(0, 0), D);
    EXPECT_EQ(dst.colour_(5, 5), D);
  }
}

TEST(Blit, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
  surface_ s(10, 1);
  for (int32_t x = 0; x < 10; ++x) s.set_colour_(x, 0, rgb_(uint8_t(x), 0, 0));
  dc_ dc(s);
  // Columns 0-7 move onto 2-9. A plain left-to-right copy would overwrite column 2 before reading
  // it for column 4, giving 0 there instead of 2.
  dc.blit_(2, 0, 8, 1, &s, 0, 0, blit_op_::copy_);
  for (int32_t x = 2; x < 10; ++x) EXPECT_EQ(s.colour_(x, 0), rgb_(uint8_t(x - 2), 0, 0));
}

TEST(Blit, SourceOutsideItsSurfaceIsNeverRead) {
  surface_ src(4, 4);
  src.fill_colour_(blue);
  surface_ dst(10, 10);
  dst.fill_colour_(green);
  dc_ dc(dst);
  // Starting at source -2, destination column x reads source x - 2, so only 2 to 5 have a source
  // pixel and the rest stay green.
  dc.blit_(0, 0, 10, 10, &src, -2, -2, blit_op_::copy_);
  EXPECT_EQ(dst.colour_(0, 0), green);
  EXPECT_EQ(dst.colour_(2, 2), blue);
  EXPECT_EQ(dst.colour_(5, 5), blue);
  EXPECT_EQ(dst.colour_(6, 6), green);
  EXPECT_FALSE(dc.blit_(0, 0, 5, 5, nullptr, 0, 0, blit_op_::copy_));
  EXPECT_FALSE(dc.stretch_blit_(0, 0, 0, 5, &src, 0, 0, 4, 4, blit_op_::copy_));
  // Only has to return: its result is not checked, and the destination is refilled afterwards.
  dc.stretch_blit_(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, &src, INT32_MIN, 0, INT32_MAX, 4, blit_op_::copy_);
  // Extreme sizes map without overflow: the visible pixels sit in the middle of the source.
  dst.fill_colour_(green);
  // Red sits just beside the column expected below, so landing one too low would show.
  src.set_colour_(1, 0, red);
  // Destination column 0 is 2^30 pixels into a width of 2^31 - 1, so the nearest source column is
  // (2 * 2^30 + 1) * 4 / (2 * (2^31 - 1)) = 2, which is blue. That product does not fit in 32
  // bits.
  EXPECT_TRUE(dc.stretch_blit_(-(1 << 30), 0, INT32_MAX, 1, &src, 0, 0, 4, 1, blit_op_::copy_));
  EXPECT_EQ(dst.colour_(0, 0), blue);
  EXPECT_EQ(dst.colour_(0, 1), green);
}

TEST(Blit, StretchPicksNearestPixelsAndMirrors) {
  surface_ src(2, 1);
  src.set_colour_(0, 0, red);
  src.set_colour_(1, 0, blue);
  surface_ dst(6, 1);
  dc_ dc(dst);
  dc.stretch_blit_(0, 0, 6, 1, &src, 0, 0, 2, 1, blit_op_::copy_);
  for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(dst.colour_(x, 0), x < 3 ? red : blue);
  dc.stretch_blit_(6, 0, -6, 1, &src, 0, 0, 2, 1, blit_op_::copy_);
  for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(dst.colour_(x, 0), x < 3 ? blue : red);
}

// Under a clip that starts inside the stretched rectangle, every visible column still shows the
// source column its place maps to (nearest, from the rectangle's own start), mirrored or not, and
// an unstretched copy keeps its offset.
TEST(Blit, StretchUnderAClipKeepsEachColumnsSource) {
  struct stretch_case {
    int32_t src_w, dst_w;  // dst_w negative: mirrored
  };
  for (const stretch_case c : {stretch_case{7, 13}, {13, 7}, {7, -13}, {9, 9}, {9, -9}}) {
    SCOPED_TRACE(std::to_string(c.src_w) + " to " + std::to_string(c.dst_w));
    surface_ src(c.src_w, 2);
    for (int32_t x = 0; x < c.src_w; ++x) {
      // Red encodes the source column (at most 120, so it fits a byte); green and blue tell the
      // two rows apart.
      src.set_colour_(x, 0, rgb_(uint8_t(10 * x), 1, 2));
      src.set_colour_(x, 1, rgb_(uint8_t(10 * x), 3, 4));
    }
    surface_ dst(20, 2);
    dst.fill_colour_(green);
    dc_ dc(dst);
    dc.intersect_clip_rect_({5, 0, 20, 2});
    // The rectangle starts three columns before the clip, so a mapping that counted from the
    // clip's edge would be caught.
    const int32_t w = std::abs(c.dst_w), left = 2;
    ASSERT_TRUE(
        dc.stretch_blit_(c.dst_w < 0 ? left + w : left, 0, c.dst_w, 2, &src, 0, 0, c.src_w, 2, blit_op_::copy_));
    for (int32_t x = 0; x < 20; ++x) {
      const int32_t j = x - left;
      if (x < 5 || j < 0 || j >= w) {
        EXPECT_EQ(dst.colour_(x, 1), green) << x;
        continue;
      }
      // Takes the source column under the middle of destination column j. For 7 to 13 at j = 3
      // this is 7 * 7 / 26 = 1, or 6 - 1 = 5 when mirrored; with equal widths it is j itself.
      int32_t k = (2 * j + 1) * c.src_w / (2 * w);
      if (c.dst_w < 0) k = c.src_w - 1 - k;
      EXPECT_EQ(dst.colour_(x, 0), rgb_(uint8_t(10 * k), 1, 2)) << x;
      EXPECT_EQ(dst.colour_(x, 1), rgb_(uint8_t(10 * k), 3, 4)) << x;
    }
  }
}

TEST(Blit, AlphaBlendUsesConstantAndPremultipliedAlpha) {
  surface_ src(3, 1, surface_kind_::alpha_);
  src.set_argb_(0, 0, 0x00000000u);  // transparent
  src.set_argb_(1, 0, 0xFFFF0000u);  // opaque red
  src.set_argb_(2, 0, 0x80800000u);  // half-transparent red, premultiplied
  struct blend_case {
    uint8_t constant;
    bool per_pixel;
    uint32_t expect[3];
  };
  // The constant scales the pixel's own alpha: 128 on the half-transparent red leaves about 64 of
  // red over 191 of blue. Without per-pixel alpha, a constant of 255 copies the stored colours, so
  // the transparent pixel comes out black.
  const blend_case cases[] = {
      {255, true, {rgb_(0, 0, 255), rgb_(255, 0, 0), rgb_(128, 0, 127)}},
      {128, true, {rgb_(0, 0, 255), rgb_(128, 0, 127), rgb_(64, 0, 191)}},
      {0, true, {rgb_(0, 0, 255), rgb_(0, 0, 255), rgb_(0, 0, 255)}},
      {255, false, {rgb_(0, 0, 0), rgb_(255, 0, 0), rgb_(128, 0, 0)}},
  };
  for (const blend_case& c : cases) {
    surface_ dst(3, 1);
    dst.fill_colour_(blue);
    dc_ dc(dst);
    dc.alpha_blit_(0, 0, 3, 1, src, 0, 0, 3, 1, c.constant, c.per_pixel);
    for (int32_t x = 0; x < 3; ++x)
      EXPECT_EQ(dst.colour_(x, 0), c.expect[x]) << int(c.constant) << " " << c.per_pixel << " @" << x;
  }
}

TEST(Blit, ClipLimitsBlits) {
  surface_ src(10, 10);
  src.fill_colour_(blue);
  surface_ dst(10, 10);
  dc_ dc(dst);
  dc.intersect_clip_rect_({2, 3, 5, 7});
  dc.blit_(0, 0, 10, 10, &src, 0, 0, blit_op_::copy_);
  int32_t painted = 0;
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) painted += dst.colour_(x, y) == blue;
  // The clip's right and bottom edges are exclusive: columns 2-4 and rows 3-6.
  EXPECT_EQ(painted, 3 * 4);
  EXPECT_EQ(dst.colour_(2, 3), blue);
  EXPECT_EQ(dst.colour_(5, 3), 0u);
}
