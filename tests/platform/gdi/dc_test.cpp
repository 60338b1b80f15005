/*
 * Checks a drawing context by painting on small surfaces in memory and reading the pixels back, as
 * sets of coordinates or as whole pictures. The expected pixels come from arithmetic in the test
 * or from a second route to the same picture, such as region operations or the exact line walk. A
 * context keeps its pen, brush, operation, clip, origin and current position between calls, so the
 * tests set what they depend on before they draw. Painting a pixel twice is invisible with the
 * copy operation, so tests for gaps and overlaps use the inverting one, where a second touch
 * undoes the first.
 */
#include "platform/gdi/dc.h"
#include "platform/gdi/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t white = rgb_(255, 255, 255);
// Also the colour a new surface reads as, so tests that skip filling the surface take black to
// mean not painted.
constexpr uint32_t black = rgb_(0, 0, 0);

using pixel_set = std::set<std::pair<int32_t, int32_t>>;

// Both surfaces must have the same size, as the loops follow the second one only. Whole argb_
// values are compared, so a change outside the colour part counts too.
pixel_set changed(const surface_& before, const surface_& after) {
  pixel_set out;
  for (int32_t y = 0; y < after.height_(); ++y)
    for (int32_t x = 0; x < after.width_(); ++x)
      if (before.argb_(x, y) != after.argb_(x, y)) out.insert({x, y});
  return out;
}

// Finds pixels by their final colour alone, so the background must not already hold that colour.
pixel_set with_colour(const surface_& s, uint32_t colour) {
  pixel_set out;
  for (int32_t y = 0; y < s.height_(); ++y)
    for (int32_t x = 0; x < s.width_(); ++x)
      if (s.colour_(x, y) == colour) out.insert({x, y});
  return out;
}

// A background where every pixel differs from its neighbours, so a lost or doubled touch shows.
void fill_noise(surface_& s) {
  // The start value is fixed, so two surfaces of equal size get the same noise. Tests that paint
  // one and compare it with the other rely on this.
  uint32_t v = 12345;
  for (int32_t y = 0; y < s.height_(); ++y)
    for (int32_t x = 0; x < s.width_(); ++x) {
      v = v * 1103515245u + 12345u;
      s.set_colour_(x, y, (v >> 8) & 0xFFFFFF);
    }
}

// Walks the size of a only; b must be of the same size.
bool same_pixels(const surface_& a, const surface_& b) {
  for (int32_t y = 0; y < a.height_(); ++y)
    for (int32_t x = 0; x < a.width_(); ++x)
      if (a.argb_(x, y) != b.argb_(x, y)) return false;
  return true;
}

}  // namespace

TEST(DcLines, InvertedCrossChangesItsArmsAndSecondDrawRestores) {
  surface_ s(100, 100);
  s.fill_colour_(white);
  // The copy must be taken before any drawing, as it is the picture that both comparisons below go
  // back to.
  const surface_ blank = s;
  dc_ dc(s);
  dc.set_rop_(rop_::invert_);
  dc.select_pen_({pen_style_::solid_, 1, black});
  auto cross = [&] {
    dc.move_to_(20, 50);
    dc.line_to_(80, 50);
    dc.move_to_(50, 20);
    dc.line_to_(50, 80);
  };
  cross();
  // Each arm covers 30 pixels each side of the centre with the end pixel left out; the
  // centre lies on both lines, so it is inverted twice.
  pixel_set expected;
  // The level arm gives x from 20 to 79. In the upright loop the erase succeeds only at i = 50,
  // which takes the centre out again, so 59 + 59 = 118 pixels remain.
  for (int32_t i = 20; i < 80; ++i) expected.insert({i, 50});
  for (int32_t i = 20; i < 80; ++i)
    if (!expected.erase({50, i})) expected.insert({50, i});
  EXPECT_EQ(changed(blank, s), expected);
  for (auto [x, y] : expected) EXPECT_EQ(s.colour_(x, y), black);
  cross();
  EXPECT_TRUE(same_pixels(blank, s));
}

// The cases cover level, upright, diagonal and sloping lines in both directions, and steps of a
// single pixel.
TEST(DcLines, LeaveOutTheEndPixelAndStayConnected) {
  struct line_case {
    int32_t x0, y0, x1, y1;
  };
  const line_case cases[] = {{10, 10, 30, 10}, {10, 10, 30, 17}, {10, 10, 17, 30}, {10, 10, 10, 30},
                             {30, 10, 10, 17}, {30, 30, 10, 10}, {10, 30, 30, 10}, {17, 30, 10, 10},
                             {20, 20, 21, 20}, {20, 20, 21, 21}, {5, 5, 35, 5}};
  for (const line_case& c : cases) {
    surface_ s(40, 40);
    dc_ dc(s);
    dc.select_pen_({pen_style_::solid_, 1, white});
    dc.move_to_(c.x0, c.y0);
    dc.line_to_(c.x1, c.y1);
    const pixel_set px = with_colour(s, white);
    // A connected line takes one pixel per step along its longer axis. With the end left out, (10,
    // 10) to (30, 17) has 20 pixels and not 21.
    const int32_t steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
    EXPECT_EQ(int32_t(px.size()), steps);
    EXPECT_TRUE(px.count({c.x0, c.y0}));
    EXPECT_FALSE(px.count({c.x1, c.y1}));
    // Every pixel lies within half a pixel of the true line, measured along the minor axis.
    for (auto [x, y] : px) {
      // The position is taken from the longer axis, which never has length zero here and on which
      // the error vanishes, so the sum below is the error on the other axis. For (10, 10) to (30,
      // 17) at x = 13, t is 0.15 and the true height 11.05, so only y = 11 passes. At x = 20 it is
      // 13.5, and either neighbour does.
      const double t = std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0) ? double(x - c.x0) / (c.x1 - c.x0)
                                                                      : double(y - c.y0) / (c.y1 - c.y0);
      const double ex = c.x0 + t * (c.x1 - c.x0), ey = c.y0 + t * (c.y1 - c.y0);
      EXPECT_LE(std::abs(x - ex) + std::abs(y - ey), 0.5 + 1e-9);
    }
    // The position moves to the end point although its pixel is not painted. The next line then
    // starts there and paints it, so joints in a chain are painted once.
    EXPECT_EQ(dc.current_position_(), (pixel_point_{c.x1, c.y1}));
  }
}

TEST(DcLines, ZeroLengthAndFarAwayLinesAreSafe) {
  surface_ s(50, 50);
  dc_ dc(s);
  dc.select_pen_({pen_style_::solid_, 1, white});
  dc.move_to_(10, 10);
  dc.line_to_(10, 10);
  EXPECT_TRUE(with_colour(s, white).empty());
  // A line from far outside to far outside crossing row 25 fills that row and nothing else.
  dc.move_to_(INT32_MIN, 25);
  // The distance between these ends is 2^32 - 1, more than 32 bits can hold with a sign, so the
  // steps and the clipping have to be worked out in a wider type.
  dc.line_to_(INT32_MAX, 25);
  const pixel_set row = with_colour(s, white);
  EXPECT_EQ(row.size(), 50u);
  for (auto [x, y] : row) EXPECT_EQ(y, 25);
  dc.move_to_(-2000000000, -2000000000);
  // The ends are 4000000000 apart on both axes, yet the line must still meet the exact diagonal,
  // with no drift to the pixel beside it.
  dc.line_to_(2000000000, 2000000000);
  EXPECT_EQ(s.colour_(40, 40), white);
  EXPECT_EQ(s.colour_(41, 40), black);
}

TEST(DcShapes, RectangleBorderOnOuterPixelsAndFillInside) {
  surface_ s(30, 30);
  dc_ dc(s);
  const uint32_t border = rgb_(10, 20, 30), inside = rgb_(200, 100, 50);
  dc.select_pen_({pen_style_::solid_, 1, border});
  dc.select_brush_({brush_style_::solid_, inside});
  dc.rectangle_(10, 10, 15, 14);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 30; ++x) {
      // The right and bottom sides given to the call are not part of the shape: 10 to 15 covers x
      // from 10 to 14, and 10 to 14 covers y from 10 to 13. That leaves 3 by 2 pixels for the
      // brush.
      const bool in = x >= 10 && x <= 14 && y >= 10 && y <= 13;
      const bool edge = in && (x == 10 || x == 14 || y == 10 || y == 13);
      EXPECT_EQ(s.colour_(x, y), edge ? border : in ? inside : black) << x << "," << y;
    }
}

// Without a pen only the fill decides which pixels belong to the shape, so its edge rule can be
// seen.
TEST(DcShapes, FillWithoutPenFollowsTheTopLeftRule) {
  surface_ s(30, 30);
  dc_ dc(s);
  dc.select_pen_(null_pen_);
  dc.select_brush_({brush_style_::solid_, white});
  const pixel_point_ square[] = {{5, 5}, {15, 5}, {15, 12}, {5, 12}};
  dc.polygon_(square, 4);
  pixel_set expected;
  // Pixels on the left and top edges belong to the shape, those on the right and bottom ones do
  // not, which gives 10 by 7 pixels.
  for (int32_t y = 5; y < 12; ++y)
    for (int32_t x = 5; x < 15; ++x) expected.insert({x, y});
  EXPECT_EQ(with_colour(s, white), expected);
  // Two squares sharing an edge cover it once between them: no gap, no overlap.
  surface_ t(30, 30);
  dc_ dt(t);
  dt.select_pen_(null_pen_);
  dt.select_brush_({brush_style_::solid_, white});
  // On a black surface a pixel inverted twice is black again, just like one never touched, so an
  // overlap and a gap both show as a hole in the white.
  dt.set_rop_(rop_::invert_);
  // The shared edge from (10, 2) to (13, 20) is slanted, and the two outlines run along it in
  // opposite directions, so the rule for which side owns a pixel must not depend on direction.
  const pixel_point_ left[] = {{2, 2}, {10, 2}, {13, 20}, {2, 20}};
  const pixel_point_ right[] = {{10, 2}, {25, 2}, {25, 20}, {13, 20}};
  dt.polygon_(left, 4);
  dt.polygon_(right, 4);
  pixel_set whole;
  for (int32_t y = 2; y < 20; ++y)
    for (int32_t x = 2; x < 25; ++x) whole.insert({x, y});
  EXPECT_EQ(with_colour(t, white), whole);
}

TEST(DcShapes, RedPolygonReadsBackAsExactColourValue) {
  surface_ s(60, 60);
  dc_ dc(s);
  const uint32_t red = rgb_(255, 0, 0);
  // Red sits in the lowest byte. The checks below compare with the bare number 255, so they mean
  // nothing unless this holds.
  ASSERT_EQ(red, 255u);
  dc.select_pen_({pen_style_::solid_, 1, red});
  dc.select_brush_({brush_style_::solid_, red});
  const pixel_point_ poly[] = {{10, 5}, {50, 20}, {40, 55}, {5, 40}};
  dc.polygon_(poly, 4);
  // Each side leaves out its end pixel, but in a closed outline that corner is the start of the
  // next side, so all four corners are painted.
  for (const pixel_point_& p : poly) EXPECT_EQ(dc.get_pixel_(p.x, p.y), 255u);
  EXPECT_EQ(dc.get_pixel_(25, 30), 255u);
  // At x = 30 the true height of the edge is 12.5, half way between two rows, and the upper row is
  // expected to be painted.
  EXPECT_EQ(dc.get_pixel_(30, 12), 255u);  // on the first edge
  EXPECT_EQ(dc.get_pixel_(2, 2), 0u);
  // A read outside the surface gives a value of its own instead of black, so callers can tell it
  // from a real pixel.
  EXPECT_EQ(dc.get_pixel_(-1, 0), invalid_colour_);
}

TEST(DcShapes, FillModesDifferOnlyWhereTheOutlineWindsTwice) {
  // A five-pointed star: its centre is wound twice.
  const pixel_point_ star[] = {{50, 5}, {77, 90}, {5, 37}, {95, 37}, {23, 90}};
  surface_ alt(100, 100), wind(100, 100);
  // The pairs hold pointers because the elements of such a list are copies; the painting has to
  // land in the two surfaces declared above.
  for (auto [surface, mode] : {std::pair{&alt, fill_mode_::alternate_}, std::pair{&wind, fill_mode_::winding_}}) {
    dc_ dc(*surface);
    dc.select_pen_(null_pen_);
    dc.select_brush_({brush_style_::solid_, white});
    dc.set_fill_mode_(mode);
    dc.polygon_(star, 5);
  }
  EXPECT_EQ(alt.colour_(50, 50), black);
  EXPECT_EQ(wind.colour_(50, 50), white);
  // The upper arm is wound once, an odd number and not zero, so both modes fill it.
  EXPECT_EQ(alt.colour_(50, 20), white);
  EXPECT_EQ(wind.colour_(50, 20), white);
  // The subset check needs both ranges sorted, which a std::set gives. A pixel with an odd number
  // of windings never has zero of them, so whatever the alternate mode fills the winding mode
  // fills too.
  const pixel_set a = with_colour(alt, white), w = with_colour(wind, white);
  EXPECT_TRUE(std::includes(w.begin(), w.end(), a.begin(), a.end()));
}

TEST(DcShapes, EllipseStaysInsideItsBoxAndTouchesEachSide) {
  for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {10, 10}, {11, 6}, {40, 17}}) {
    surface_ s(60, 60);
    dc_ dc(s);
    dc.select_pen_({pen_style_::solid_, 1, white});
    dc.select_brush_({brush_style_::solid_, rgb_(0, 0, 255)});
    dc.ellipse_(5, 7, 5 + w, 7 + h);
    // The start values lie outside the surface on the wrong sides, so the first painted pixel
    // replaces all four, and an ellipse that paints nothing fails the checks.
    int32_t minx = 99, maxx = -1, miny = 99, maxy = -1;
    for (int32_t y = 0; y < 60; ++y)
      for (int32_t x = 0; x < 60; ++x)
        if (s.colour_(x, y) != black) {
          minx = std::min(minx, x);
          maxx = std::max(maxx, x);
          miny = std::min(miny, y);
          maxy = std::max(maxy, y);
        }
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    EXPECT_EQ(minx, 5);
    EXPECT_EQ(maxx, 5 + w - 1);
    EXPECT_EQ(miny, 7);
    EXPECT_EQ(maxy, 7 + h - 1);
    // With a side of 1 or 2 pixels there is no room to round the corner off, so a 2 by 3 ellipse
    // does paint (5, 7) while a 10 by 10 one does not.
    EXPECT_EQ(s.colour_(5, 7), w > 2 && h > 2 ? black : white);  // corners stay outside
  }
}

// Every primitive of the table, drawn with the inverting operation, touches each of its pixels
// exactly once: the pixels it inverts are the pixels it paints with the copy operation, and a
// second drawing gives the surface back.
TEST(DcInvert, EveryPrimitiveTouchesEachPixelOnceAndUndoesItself) {
  const pixel_point_ zigzag[] = {{10, 10}, {90, 80}, {90, 10}, {10, 80}, {50, 5}};
  const pixel_point_ star[] = {{50, 5}, {77, 90}, {5, 37}, {95, 37}, {23, 90}};
  // Both rings run the same way round, so the inner square is wound twice: the alternate mode
  // leaves it empty and the winding mode fills it.
  const pixel_point_ rings[] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {30, 30}, {70, 30}, {70, 70}, {30, 70}};
  const int32_t ring_counts[] = {4, 4};
  // Two curves that share (90, 10): one starting point and two times three more.
  const pixel_point_ bez[] = {{10, 90}, {10, 0}, {90, 100}, {90, 10}, {60, 60}, {5, 50}, {40, 5}};
  struct prim {
    const char* name;
    pen_ pen;
    brush_ brush;
    fill_mode_ mode;
    // Called three times for each background mode, so it must give the same picture each time. The
    // line primitives therefore set their own starting position.
    std::function<void(dc_&)> draw;
  };
  const pen_ thin{pen_style_::solid_, 1, white};
  const brush_ solid{brush_style_::solid_, rgb_(0, 200, 0)};
  std::vector<prim> prims;
  for (int32_t k = 0; k < 16; ++k) {
    // Sixteen directions round the centre: level, upright, diagonal and the slopes of one half and
    // two. The arrays are static so that the stored functions can still read them after the loop
    // has ended.
    static const int32_t dx[] = {40, 40, 40, 20, 0, -20, -40, -40, -40, -40, -40, -20, 0, 20, 40, 40};
    static const int32_t dy[] = {0, 20, 40, 40, 40, 40, 40, 20, 0, -20, -40, -40, -40, -40, -40, -20};
    // k is captured by value because the function runs long after the loop variable is gone.
    prims.push_back({"line", thin, null_brush_, fill_mode_::alternate_, [k](dc_& dc) {
                       dc.move_to_(50, 50);
                       dc.line_to_(50 + dx[k], 50 + dy[k]);
                     }});
  }
  prims.push_back({"polyline", thin, null_brush_, fill_mode_::alternate_, [&](dc_& dc) { dc.polyline_(zigzag, 5); }});
  for (fill_mode_ m : {fill_mode_::alternate_, fill_mode_::winding_}) {
    // These capture by reference only the point arrays, which live until the test ends. The loop's
    // mode is copied into the entry instead, since it does not outlive the loop.
    prims.push_back({"star", thin, solid, m, [&](dc_& dc) { dc.polygon_(star, 5); }});
    prims.push_back({"rings", thin, solid, m, [&](dc_& dc) { dc.poly_polygon_(rings, ring_counts, 2); }});
  }
  prims.push_back({"rectangle", thin, solid, fill_mode_::alternate_, [](dc_& dc) { dc.rectangle_(20, 15, 70, 61); }});
  prims.push_back({"ellipse", thin, solid, fill_mode_::alternate_, [](dc_& dc) { dc.ellipse_(8, 12, 93, 71); }});
  prims.push_back({"beziers", thin, null_brush_, fill_mode_::alternate_, [&](dc_& dc) { dc.poly_bezier_(bez, 7); }});
  prims.push_back({"rings outline", thin, null_brush_, fill_mode_::alternate_,
                   [&](dc_& dc) { dc.poly_polyline_(rings, ring_counts, 2); }});
  // Segments of a wide pen overlap where they meet and where the path crosses itself, yet the
  // whole path must touch each pixel once. Painting segment by segment would invert the shared
  // pixels back.
  for (int32_t width : {2, 3, 6}) {
    const pen_ wide{pen_style_::solid_, width, white};
    prims.push_back(
        {"wide polyline", wide, null_brush_, fill_mode_::alternate_, [&](dc_& dc) { dc.polyline_(zigzag, 5); }});
    prims.push_back({"wide star", wide, solid, fill_mode_::winding_, [&](dc_& dc) { dc.polygon_(star, 5); }});
    prims.push_back({"wide ellipse", wide, solid, fill_mode_::alternate_, [](dc_& dc) { dc.ellipse_(8, 12, 93, 71); }});
    prims.push_back(
        {"wide dashed", {pen_style_::dash_dot_, width, white}, null_brush_, fill_mode_::alternate_, [&](dc_& dc) {
           dc.polyline_(zigzag, 5);
         }});
  }
  for (pen_style_ st : {pen_style_::dash_, pen_style_::dot_, pen_style_::dash_dot_, pen_style_::dash_dot_dot_}) {
    prims.push_back({"dashed polyline", {st, 1, white}, null_brush_, fill_mode_::alternate_, [&](dc_& dc) {
                       dc.polyline_(zigzag, 5);
                     }});
    prims.push_back(
        {"dashed ellipse", {st, 1, white}, solid, fill_mode_::alternate_, [](dc_& dc) { dc.ellipse_(8, 12, 93, 71); }});
  }
  for (const prim& p : prims) {
    SCOPED_TRACE(p.name);
    for (bk_mode_ bk : {bk_mode_::transparent_, bk_mode_::opaque_}) {
      surface_ copy(100, 100), inv(100, 100);
      fill_noise(copy);
      fill_noise(inv);
      // Taken after the noise and before the drawing, as the second drawing must lead back to
      // exactly this.
      const surface_ original = inv;
      // Copy pen over a background of one colour shows the painted set.
      copy.fill_colour_(black);
      const surface_ blank = copy;
      dc_ dcc(copy), dci(inv);
      for (dc_* dc : {&dcc, &dci}) {
        dc->select_pen_(p.pen);
        dc->select_brush_(p.brush);
        dc->set_fill_mode_(p.mode);
        dc->set_bk_mode_(bk);
        // Neither black nor the pen's white, so in opaque mode the painted gaps of a dashed pen
        // count as changed on the black surface.
        dc->set_bk_colour_(rgb_(1, 2, 3));
      }
      // Only the second context inverts; the first keeps the copy operation a new context starts
      // with, and its picture tells which pixels belong to the primitive.
      dci.set_rop_(rop_::invert_);
      p.draw(dcc);
      p.draw(dci);
      const pixel_set painted = changed(blank, copy);
      EXPECT_FALSE(painted.empty());
      // Inverting always changes a pixel, whatever the noise holds, so a pixel missing here was
      // touched an even number of times and an extra one lies outside the painted shape.
      EXPECT_EQ(changed(original, inv), painted);
      p.draw(dci);
      EXPECT_TRUE(same_pixels(original, inv));
    }
  }
}

TEST(DcRaster, SixteenOperationsCombinePenAndDestination) {
  // Green pairs 0x33 with 0x55 and blue 0xAA with 0x0F, so each of the two bytes meets all four
  // combinations of a pen bit and a destination bit. No two of the sixteen operations can then
  // give the same result.
  const uint32_t d = rgb_(0x0F, 0x33, 0xAA), p = rgb_(0xF0, 0x55, 0x0F);
  struct rop_case {
    rop_ rop;
    uint32_t expected;
  };
  // clang-format off
  const rop_case cases[] = {
      {rop_::black_, 0},           {rop_::not_merge_pen_, ~(d | p)}, {rop_::mask_not_pen_, d & ~p},
      {rop_::not_copy_pen_, ~p},   {rop_::mask_pen_not_, p & ~d},    {rop_::invert_, ~d},
      {rop_::xor_pen_, d ^ p},     {rop_::not_mask_pen_, ~(d & p)},  {rop_::mask_pen_, d & p},
      {rop_::not_xor_pen_, ~(d ^ p)}, {rop_::nop_, d},               {rop_::merge_not_pen_, d | ~p},
      {rop_::copy_pen_, p},        {rop_::merge_pen_not_, p | ~d},   {rop_::merge_pen_, d | p},
      {rop_::white_, 0xFFFFFF}};
  // clang-format on
  for (const rop_case& c : cases) {
    surface_ s(4, 4);
    s.fill_colour_(d);
    dc_ dc(s);
    dc.set_rop_(c.rop);
    dc.select_pen_({pen_style_::solid_, 1, p});
    dc.move_to_(0, 1);
    dc.line_to_(3, 1);
    // The complement in the expected values also sets the eight bits above the colour, so they are
    // masked off first.
    EXPECT_EQ(s.colour_(1, 1), c.expected & 0xFFFFFF) << int(c.rop);
    EXPECT_EQ(s.colour_(1, 2), d);
  }
}

TEST(DcRaster, DashedPenFollowsAFixedPatternAcrossSegments) {
  surface_ s(120, 10);
  dc_ dc(s);
  dc.select_pen_({pen_style_::dash_, 1, white});
  // Gaps are left as they were, so the loop below can tell a dash from a gap by white alone.
  dc.set_bk_mode_(bk_mode_::transparent_);
  // The middle point tests that the pattern runs on through a joint. x = 66 has remainder 18 and
  // must be a gap; a pattern restarted at 50 would be only 16 pixels in and paint it white.
  const pixel_point_ path[] = {{0, 2}, {50, 2}, {100, 2}};
  dc.polyline_(path, 3);
  // Dashes of 18 pixels and gaps of 6, counted along the whole polyline.
  for (int32_t x = 0; x < 100; ++x) EXPECT_EQ(s.colour_(x, 2) == white, x % 24 < 18) << x;
  dc.set_bk_mode_(bk_mode_::opaque_);
  dc.set_bk_colour_(rgb_(9, 9, 9));
  // A new line starts the pattern afresh, so x = 17 is the last pixel of its first dash and x = 20
  // lies in the gap, now painted in the background colour.
  dc.move_to_(0, 5);
  dc.line_to_(30, 5);
  EXPECT_EQ(s.colour_(20, 5), rgb_(9, 9, 9));
  EXPECT_EQ(s.colour_(17, 5), white);
}

TEST(DcClip, DrawingStaysInsideTheClipAndRestoreBringsItBack) {
  surface_ s(50, 50);
  dc_ dc(s);
  dc.select_pen_(null_pen_);
  dc.select_brush_({brush_style_::solid_, white});
  const int32_t level = dc.save_();
  const pixel_point_ tri[] = {{25, 2}, {48, 45}, {2, 45}};
  const region_ shape = region_::polygon_(tri, 3, fill_mode_::alternate_);
  dc.set_clip_(shape);
  dc.exclude_clip_rect_({20, 20, 30, 30});
  // Far larger than the surface on every side, so the clip alone decides the painted shape.
  dc.rectangle_(-100, -100, 200, 200);
  // The same shape built by subtracting regions, without the context. The end of a span is left
  // out, hence the strict comparison in the loop.
  const region_ expected = shape.subtract_(region_({20, 20, 30, 30}));
  pixel_set want;
  for (const pixel_span_& sp : expected.spans_())
    for (int32_t x = sp.x0; x < sp.x1; ++x) want.insert({x, sp.y});
  EXPECT_EQ(with_colour(s, white), want);
  EXPECT_EQ(dc.get_pixel_(25, 25), invalid_colour_);  // reads respect the clip too
  // Restoring a level also uses it up, so the second call with the same number is refused.
  EXPECT_TRUE(dc.restore_(level));
  EXPECT_FALSE(dc.restore_(level));
  EXPECT_EQ(dc.get_pixel_(25, 25), black);  // readable again; the hole was never painted
  // A logical clip rectangle follows the origin.
  dc.set_origin_(10, 10);
  dc.intersect_clip_rect_({0, 0, 5, 5});
  // With the origin at (10, 10) this covers device pixels 0 to 49 on both axes, so again only the
  // clip limits it.
  dc.fill_rectangle_({-10, -10, 40, 40}, rgb_(1, 1, 1));
  EXPECT_EQ(dc.clip_().bounds_(), (pixel_rect_{10, 10, 15, 15}));
  EXPECT_EQ(s.colour_(10, 10), rgb_(1, 1, 1));
  // Both pixels lie outside the clip, whose right and bottom sides are left out. A fill reaching
  // one pixel too far would change the first and not the second.
  EXPECT_EQ(s.colour_(15, 15), s.colour_(16, 16));
}

// A rectangle fill is the fill of that rectangle's region: over the surface's edges, with an
// origin, corners given in either order, empty, in a rectangular clip and in one that is not.
TEST(DcFill, RectangleFillsWhatItsRegionFills) {
  struct fill_case {
    const char* name;
    pixel_rect_ r;
    pixel_point_ origin;
    std::vector<pixel_rect_> clip;  // device rectangles; none: the whole surface
  };
  const std::vector<fill_case> cases = {
      {"inside", {3, 4, 20, 9}, {0, 0}, {}},
      {"over every edge", {-5, -6, 60, 50}, {0, 0}, {}},
      {"corners reversed", {20, 9, 3, 4}, {0, 0}, {}},
      {"empty", {7, 7, 7, 30}, {0, 0}, {}},
      {"far outside", {100, 100, 200, 200}, {0, 0}, {}},
      {"with an origin", {-2, -2, 10, 10}, {5, 6}, {}},
      {"rectangular clip", {0, 0, 40, 30}, {0, 0}, {{10, 5, 25, 20}}},
      {"clip of two rectangles", {0, 0, 40, 30}, {2, 1}, {{1, 1, 9, 9}, {12, 3, 30, 25}}},
      {"clip beside the rectangle", {0, 0, 5, 5}, {0, 0}, {{10, 10, 20, 20}}},
  };
  for (const fill_case& c : cases) {
    surface_ got(32, 24), want(32, 24);
    got.fill_colour_(0x102030);
    want.fill_colour_(0x102030);
    dc_ dc(got), ref(want);
    for (dc_* d : {&dc, &ref}) d->set_origin_(c.origin.x, c.origin.y);
    if (!c.clip.empty()) {
      // Built as a union, so one entry gives a rectangular clip and two separate ones give a clip
      // that is no rectangle.
      region_ clip;
      for (const pixel_rect_& r : c.clip) clip = clip.unite_(region_(r));
      dc.set_clip_(clip);
      ref.set_clip_(clip);
    }
    dc.fill_rectangle_(c.r, 0xA0B0C0);
    // The region route works in device pixels, so the origin is added by hand and the corners are
    // put in order: {20, 9, 3, 4} becomes {3, 4, 20, 9}, and {-2, -2, 10, 10} with origin (5, 6)
    // becomes {3, 4, 15, 16}.
    const pixel_rect_ n{std::min(c.r.left, c.r.right) + c.origin.x, std::min(c.r.top, c.r.bottom) + c.origin.y,
                        std::max(c.r.left, c.r.right) + c.origin.x, std::max(c.r.top, c.r.bottom) + c.origin.y};
    ref.fill_region_(region_(n).intersect_(ref.clip_()), 0xA0B0C0);
    // Counted so that a broken case reports once and not for each of its 768 pixels.
    int32_t differ = 0;
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 32; ++x) differ += got.colour_(x, y) != want.colour_(x, y);
    EXPECT_EQ(differ, 0) << c.name;
  }
}

TEST(DcState, SelectReturnsThePreviousObject) {
  surface_ s(4, 4);
  dc_ dc(s);
  const pen_ a{pen_style_::dot_, 1, 7}, b{pen_style_::solid_, 3, 9};
  dc.select_pen_(a);
  EXPECT_EQ(dc.select_pen_(b), a);
  EXPECT_EQ(dc.current_pen_(), b);
  const brush_ br{brush_style_::solid_, 5};
  dc.select_brush_(br);
  EXPECT_EQ(dc.select_brush_(null_brush_), br);
  EXPECT_EQ(dc.set_rop_(rop_::invert_), rop_::copy_pen_);
  // A refused code leaves the operation alone and returns the one in force, which is why both
  // calls give the same answer.
  EXPECT_EQ(dc.set_rop_(rop_(0)), rop_::invert_);  // unknown codes are refused
  EXPECT_EQ(dc.set_rop_(rop_(17)), rop_::invert_);
  EXPECT_EQ(dc.current_rop_(), rop_::invert_);
  // A new context starts at (0, 0), and moving returns the position it leaves.
  EXPECT_EQ(dc.move_to_(3, 4), (pixel_point_{0, 0}));
}

// The calls on the first surface have no expectations; the test passes if they return. They cover
// a null array, too few points, a negative count, a rectangle without width and an ellipse whose
// width does not fit in 32 bits.
TEST(DcState, SurvivesPointlessInput) {
  surface_ s(10, 10);
  dc_ dc(s);
  const pixel_point_ pts[] = {{1, 1}, {5, 5}};
  const int32_t bad_counts[] = {-5};
  dc.polygon_(nullptr, 3);
  dc.polygon_(pts, 1);
  dc.poly_polygon_(pts, bad_counts, 1);
  dc.poly_polyline_(pts, bad_counts, 1);
  dc.poly_bezier_(pts, 2);
  dc.rectangle_(5, 5, 5, 9);
  dc.ellipse_(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  // A surface without pixels: drawing on it must do nothing, and reads and writes of single pixels
  // must report the invalid colour.
  surface_ empty;
  dc_ de(empty);
  de.rectangle_(0, 0, 5, 5);
  de.move_to_(0, 0);
  de.line_to_(5, 5);
  EXPECT_EQ(de.get_pixel_(0, 0), invalid_colour_);
  EXPECT_EQ(de.set_pixel_(0, 0, white), invalid_colour_);
}

TEST(DcState, FollowsItsSurfaceThroughResizes) {
  surface_ s(10, 10);
  dc_ dc(s);
  dc.select_pen_({pen_style_::solid_, 1, white});
  dc.select_brush_({brush_style_::solid_, white});
  // The context was made for the larger surface. It must go by the size the surface has when it
  // draws, or the calls below would write past the 5 by 5 pixels left.
  s.resize_(5, 5);
  dc.move_to_(0, 0);
  dc.line_to_(10, 10);
  dc.rectangle_(0, 0, 10, 10);
  dc.fill_rectangle_({0, 0, 10, 10}, white);
  EXPECT_EQ(with_colour(s, white).size(), 25u);
  s.resize_(20, 20);
  dc.rectangle_(0, 0, 20, 20);
  // Growing matters as well: a clip still cut to the earlier 5 by 5 size would leave most of the
  // 400 pixels unpainted.
  EXPECT_EQ(with_colour(s, white).size(), 400u);
  // A clip the program set stays, cut to the surface.
  dc.intersect_clip_rect_({0, 0, 15, 15});
  s.resize_(8, 8);
  dc.fill_rectangle_({0, 0, 20, 20}, white);
  EXPECT_EQ(with_colour(s, white).size(), 64u);
}

TEST(DcShapes, WidePensAreExactlyTheirWidthAcross) {
  for (int32_t width = 2; width <= 7; ++width) {
    for (bool vertical : {false, true}) {
      surface_ s(60, 60);
      dc_ dc(s);
      dc.select_pen_({pen_style_::solid_, width, white});
      dc.move_to_(vertical ? 30 : 10, vertical ? 10 : 30);
      dc.line_to_(vertical ? 30 : 50, vertical ? 50 : 30);
      int32_t across = 0;
      // Counts through the middle of the line, 20 pixels from either end, so the round ends play
      // no part.
      for (int32_t k = 0; k < 60; ++k) across += s.colour_(vertical ? k : 30, vertical ? 30 : k) == white;
      EXPECT_EQ(across, width) << width << (vertical ? " vertical" : " horizontal");
      // Round ends reach half the width beyond the end points, no further.
      int32_t along = 0;
      for (int32_t k = 0; k < 60; ++k) along += s.colour_(vertical ? 30 : k, vertical ? k : 30) == white;
      // The line is 40 long and each end adds about half the width, so width 2 must give 41 to 43
      // pixels and width 7 must give 46 to 48. The slack of one either way allows for rounding.
      EXPECT_GE(along, 40 + width - 1);
      EXPECT_LE(along, 40 + width + 1);
    }
  }
}

// Thin solid lines are walked by pointer with the exact rule's integer step: every slope in
// every direction, level and upright runs, from points inside the surface and reaching past
// each of its edges, give the pixels walk_line_ visits, one colour per segment so a pixel
// taken by the wrong segment shows too.
TEST(DcLines, QuickWalkSetsThePixelsOfTheExactRule) {
  constexpr int32_t w = 61, h = 47;
  // The middle, two corners, points close to the other two, points on the top and left edges, and
  // two points outside the surface.
  const pixel_point_ starts[] = {{30, 23}, {0, 0}, {60, 46}, {2, 44}, {58, 1}, {30, 0}, {0, 23}, {-5, 20}, {64, 50}};
  for (const pixel_point_ a : starts) {
    surface_ quick(w, h), exact(w, h);
    fill_noise(quick);
    fill_noise(exact);
    dc_ dc(quick);
    // Counts up for every end point, 61 times 61 of them for each start, so no two segments from
    // one start share a colour.
    uint32_t colour = 1;
    for (int32_t dy = -30; dy <= 30; ++dy)
      for (int32_t dx = -30; dx <= 30; ++dx, ++colour) {
        const pixel_point_ b{a.x + dx, a.y + dy};
        dc.select_pen_({pen_style_::solid_, 1, colour});
        dc.move_to_(a.x, a.y);
        dc.line_to_(b.x, b.y);
        // The reference writes straight to the surface, without the context, and is cut to the
        // surface by the rectangle passed in. The third value handed to the callback is not needed
        // here.
        walk_line_(a.x, a.y, b.x, b.y, pixel_rect_{0, 0, w, h},
                   [&](int32_t x, int32_t y, int64_t) { exact.set_colour_(x, y, colour); });
      }
    EXPECT_TRUE(same_pixels(quick, exact)) << "from (" << a.x << ", " << a.y << ")";
  }
}

// Paths, open and closed, hollow and filled, thin and wide, solid and dashed, and rectangles,
// on the whole surface, in a clip rectangle, a clip of two rectangles, a band and under another raster
// operation: the quick walk paints what the exact walk paints.
TEST(DcLines, QuickWalkPaintsWhatTheExactWalkPaints) {
  constexpr int32_t w = 90, h = 70;
  struct setting {
    const char* what;
    // Applied alike to both contexts before they draw, so a difference in the pictures can only
    // come from the walk.
    std::function<void(dc_&)> set;
  };
  const setting settings[] = {
      {"the whole surface", [](dc_&) {}},
      {"a clip rectangle",
       [](dc_& dc) {
         dc.intersect_clip_rect_({10, 8, 70, 55});
       }},
      {"a clip of two rectangles",
       [](dc_& dc) {
         dc.exclude_clip_rect_({30, 20, 50, 40});
       }},
      {"a band", [](dc_& dc) { dc.start_band_(dc_(dc.target_()), 21, 38); }},
      {"an origin", [](dc_& dc) { dc.set_origin_(-7, 5); }},
      {"merged with the destination", [](dc_& dc) { dc.set_rop_(rop_::merge_pen_); }},
  };
  const pen_ pens[] = {{pen_style_::solid_, 1, rgb_(200, 10, 10)},
                       {pen_style_::solid_, 3, rgb_(10, 200, 10)},
                       {pen_style_::dash_, 1, rgb_(10, 10, 200)},
                       {pen_style_::dot_, 2, rgb_(90, 90, 10)}};
  auto draw = [&](dc_& dc) {
    // The generator starts over on each call of draw, so both contexts receive exactly the same
    // shapes.
    uint32_t v = 99;
    auto next = [&v](int32_t lo, int32_t hi) {
      v = v * 1664525u + 1013904223u;
      return lo + int32_t((v >> 8) % uint32_t(hi - lo + 1));
    };
    for (int32_t i = 0; i < 160; ++i) {
      dc.select_pen_(pens[i % 4]);
      dc.select_brush_(i % 3 == 0 ? brush_{brush_style_::solid_, uint32_t(i * 4099)} : null_brush_);
      pixel_point_ pts[7];
      // The initialisers run one after another, so the three numbers are taken in a fixed order.
      // Centres may lie up to 15 pixels outside the surface, which sends many paths across its
      // edges.
      const int32_t n = next(2, 7), cx = next(-15, w + 15), cy = next(-15, h + 15);
      for (int32_t k = 0; k < n; ++k) pts[k] = {cx + next(-14, 14), cy + next(-14, 14)};
      if (i % 5 == 0) {
        // Rectangles, some no wider or taller than a line, and the same as four points given
        // level side first or upright side first, either way round.
        const int32_t x1 = cx + next(-14, 14), y1 = cy + next(-3, 14);
        // x1 may equal or lie left of cx and y1 may lie up to 3 above cy, so empty, thin and
        // reversed rectangles all turn up.
        dc.rectangle_(cx, cy, x1, y1);
        const pixel_point_ level[4] = {{cx, cy}, {x1, cy}, {x1, y1}, {cx, y1}};
        const pixel_point_ upright[4] = {{x1, y1}, {x1, cy}, {cx, cy}, {cx, y1}};
        dc.polygon_(i % 2 ? level : upright, 4);
        continue;
      }
      if (i % 2)
        dc.polygon_(pts, size_t(n));
      else
        dc.polyline_(pts, size_t(n));
    }
    // Outlines of short steps, as small circles give, with points repeated among them (the
    // last one of an open path too).
    for (int32_t i = 0; i < 80; ++i) {
      dc.select_pen_(pens[i % 4]);
      dc.select_brush_(i % 3 == 0 ? brush_{brush_style_::solid_, uint32_t(i * 977)} : null_brush_);
      pixel_point_ pts[12];
      pts[0] = {next(-6, w + 6), next(-6, h + 6)};
      // Each step is at most 4 pixels on either axis and may be zero on both, which repeats the
      // point.
      for (int32_t k = 1; k < 12; ++k) pts[k] = {pts[k - 1].x + next(-4, 4), pts[k - 1].y + next(-4, 4)};
      if (i % 4 == 1) pts[11] = pts[10];
      if (i % 2)
        dc.polygon_(pts, 12);
      else
        dc.polyline_(pts, 12);
    }
  };
  for (const setting& s : settings) {
    surface_ quick(w, h), exact(w, h);
    fill_noise(quick);
    fill_noise(exact);
    dc_ q(quick), x(exact);
    s.set(q);
    s.set(x);
    // Must come before the drawing. Without it both contexts would take the same route and the
    // comparison would prove nothing.
    x.set_exact_walk_(true);
    draw(q);
    draw(x);
    EXPECT_TRUE(same_pixels(quick, exact)) << s.what;
  }
}
