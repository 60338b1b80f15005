// The blitters against the flat test skin: every destination rectangle must hold exactly the
// colour of the part copied there, and nothing else may change.
#include "ui/skin/blitters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_skin.h"
#include "ui/skin/skin_atlas.h"

namespace {

// The three bytes differ, so the background itself also shows up a swap of red and blue.
constexpr uint32_t bg = 0x563412;

// An expected result: one part's colour over a destination rectangle in surface pixels. The size
// is that of the destination, so a stretched part has a w and h unlike those of its source
// rectangle.
struct placed {
  sprite_rect_rec_ part;
  int32_t x, y, w, h;
};

// The top left pixel stands for the whole part, which holds only because the test skin paints each
// part in one flat colour. The picture is read at call time, so a skin must be loaded whenever
// there are parts to look up.
uint32_t colour_of(const sprite_rect_rec_& r) { return skin_.picture.colour_(r.x, r.y); }

// Pixels that differ from the background painted with each part's colour in order.
int32_t mismatches(const surface_& got, const std::vector<placed>& parts, std::string& first) {
  // The expected image is built from scratch at the size of the result. Parts are painted in list
  // order and later ones cover earlier ones, so where parts overlap the order of the list is part
  // of the expectation.
  surface_ want(got.width_(), got.height_());
  want.fill_colour_(bg);
  for (const placed& p : parts)
    for (int32_t y = p.y; y < p.y + p.h; ++y)
      for (int32_t x = p.x; x < p.x + p.w; ++x) want.set_colour_(x, y, colour_of(p.part));
  // The whole surface is compared, not just the listed rectangles, which is how a write outside
  // the destination is caught.
  int32_t bad = 0;
  for (int32_t y = 0; y < got.height_(); ++y)
    for (int32_t x = 0; x < got.width_(); ++x)
      if (got.colour_(x, y) != want.colour_(x, y)) {
        // Only the first difference in row order is kept for the message. The string is left alone
        // when everything matches.
        if (bad++ == 0) first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
  return bad;
}

// One skin load serves the whole suite, while each test gets its own surface and device context.
class blitters : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(load_test_skin_()); }
  void SetUp() override {
    // A test that empties the global picture would spoil the ones after it, so the skin is loaded
    // again when the picture is gone.
    if (!skin_picture_loaded_()) {
      ASSERT_TRUE(load_test_skin_());
    }
    out.fill_colour_(bg);
  }
  // The surface must be declared before dc, which is built on it: members are constructed in this
  // order and destroyed in reverse.
  surface_ out{320, 100};
  dc_ dc{out};
};

TEST_F(blitters, one_table_over_all_blitters) {
  // The corners are 3 by 3. At 10,5 with size 80 by 30 the middle is 80 - 6 = 74 wide and 24 high,
  // the right column starts at 10 + 80 - 3 = 87 and the bottom row at 5 + 30 - 3 = 32. In a 4 by 4
  // target the right and bottom corners move to 4 - 3 = 1 and overlap the first one, and the
  // stretched parts drop out.
  const sprite_rect_rec_* face = skin_.sprites.button_face[1].part;
  // The edges are 6 wide except the bottom, which is 30 high, so 70 - 6 - 30 = 34 remains for the
  // sides. Part 5 is missing from the list because the border blitter leaves the centre as it was.
  const sprite_rect_rec_* frame = skin_.sprites.app_menu_frame.part;
  // A fill of 60 draws the 2 pixel left cap and a middle of 60 - 2 - 2 = 56, without the right
  // cap. A fill of 999 is held to the width of 150: the middle becomes 146 and the right cap
  // appears at 4 + 150 - 2 = 152. A negative fill draws nothing.
  const sprite_rect_rec_* bar = skin_.sprites.progress[1].part;
  // Part 0 stretches over the 20 pixel header. Parts 3 to 11 form a nine-part box below it, whose
  // middle row is 60 - 20 - 5 - 4 = 31 high.
  const sprite_rect_rec_* body = skin_.sprites.ribbon_body[1].part;
  // Four rows of three parts, the third being the caption. A caption height of 0 gives 17, so the
  // body is 90 - 3 - 17 - 4 = 66 high; asking for 20 leaves 63. The last argument of -1 narrows
  // the right column from 3 to 2 and the middle grows from 54 to 55.
  const sprite_rect_rec_* group = skin_.sprites.ribbon_group[2].part;
  // The 4 pixel end caps are listed last because they lie over the outer ends of the two 100 pixel
  // side pieces. With -1 as the last argument only the middle column is drawn, across all 300
  // pixels.
  const sprite_rect_rec_* cap = skin_.sprites.caption_bar[1].part;
  // The span is 3 + 1 + 6 = 10 pixels wide, so one copy crosses a pixel of the key colour and
  // shows both the keyed and the opaque treatment of it.
  const sprite_rect_rec_ gap_span{face[1].x, face[1].y, 10, 3};  // part 1, the red gap, part 2
  // Each case pairs a call with the complete list of what it may change; an empty list means
  // nothing. Centring is covered too: a 14 pixel glyph in 40 by 30 lands at 13,8, and an 18 pixel
  // part in a width of 41 has its offset of 11.5 taken as 12.
  struct {
    const char* name;
    std::function<void(dc_&)> draw;
    std::vector<placed> parts;
    // clang-format off
  } cases[] = {
      {"nine parts", [&](dc_& d) { blit_sprite9_(skin_.sprites.button_face[1], d, 10, 5, 80, 30, 0, 0); },
       {{face[1], 10, 5, 3, 3}, {face[2], 13, 5, 74, 3}, {face[3], 87, 5, 3, 3},
        {face[4], 10, 8, 3, 24}, {face[5], 13, 8, 74, 24}, {face[6], 87, 8, 3, 24},
        {face[7], 10, 32, 3, 3}, {face[8], 13, 32, 74, 3}, {face[9], 87, 32, 3, 3}}},
      {"corners only", [&](dc_& d) { blit_sprite9_(skin_.sprites.button_face[1], d, 0, 0, 6, 6, 0, 0); },
       {{face[1], 0, 0, 3, 3}, {face[3], 3, 0, 3, 3}, {face[7], 0, 3, 3, 3}, {face[9], 3, 3, 3, 3}}},
      {"smaller than the corners", [&](dc_& d) { blit_sprite9_(skin_.sprites.button_face[1], d, 0, 0, 4, 4, 0, 0); },
       {{face[1], 0, 0, 3, 3}, {face[3], 1, 0, 3, 3}, {face[7], 0, 1, 3, 3}, {face[9], 1, 1, 3, 3}}},
      {"glyph only", [&](dc_& d) { blit_sprite9_(skin_.sprites.menu_row[2], d, 0, 0, 40, 30, -1, 0); },
       {{skin_.sprites.menu_row[2].part[0], 13, 8, 14, 14}}},
      {"no glyph set", [&](dc_& d) { blit_sprite9_(skin_.sprites.button_face[1], d, 0, 0, 40, 30, -1, 0); }, {}},
      {"border", [&](dc_& d) { blit_sprite9_border_(skin_.sprites.app_menu_frame, d, 5, 5, 120, 70); },
       {{frame[1], 5, 5, 6, 6}, {frame[2], 11, 5, 108, 6}, {frame[3], 119, 5, 6, 6},
        {frame[4], 5, 11, 6, 34}, {frame[6], 119, 11, 6, 34},
        {frame[7], 5, 45, 6, 30}, {frame[8], 11, 45, 108, 30}, {frame[9], 119, 45, 6, 30}}},
      {"fill below the width", [&](dc_& d) { blit_sprite9_fill_(skin_.sprites.progress[1], d, 4, 4, 150, 12, 60); },
       {{bar[1], 4, 4, 2, 1}, {bar[4], 4, 5, 2, 10}, {bar[7], 4, 15, 2, 1},
        {bar[2], 6, 4, 56, 1}, {bar[5], 6, 5, 56, 10}, {bar[8], 6, 15, 56, 1}}},
      {"fill to the width", [&](dc_& d) { blit_sprite9_fill_(skin_.sprites.progress[1], d, 4, 4, 150, 12, 999); },
       {{bar[1], 4, 4, 2, 1}, {bar[4], 4, 5, 2, 10}, {bar[7], 4, 15, 2, 1},
        {bar[2], 6, 4, 146, 1}, {bar[5], 6, 5, 146, 10}, {bar[8], 6, 15, 146, 1},
        {bar[3], 152, 4, 2, 1}, {bar[6], 152, 5, 2, 10}, {bar[9], 152, 15, 2, 1}}},
      {"fill of nothing", [&](dc_& d) { blit_sprite9_fill_(skin_.sprites.progress[1], d, 4, 4, 150, 12, -5); }, {}},
      {"centred part", [&](dc_& d) { blit_sprite_centered_(skin_.sprites.caption_glyph[4], d, 10, 10, 41, 30); },
       {{skin_.sprites.caption_glyph[4].part[5], 22, 16, 18, 18}}},
      {"header box", [&](dc_& d) { blit_header_box_(skin_.sprites.ribbon_body[1], d, 0, 0, 100, 60, 20); },
       {{body[0], 0, 0, 100, 20},
        {body[3], 0, 20, 3, 5}, {body[4], 3, 20, 94, 5}, {body[5], 97, 20, 3, 5},
        {body[6], 0, 25, 3, 31}, {body[7], 3, 25, 94, 31}, {body[8], 97, 25, 3, 31},
        {body[9], 0, 56, 3, 4}, {body[10], 3, 56, 94, 4}, {body[11], 97, 56, 3, 4}}},
      {"caption box", [&](dc_& d) { blit_caption_box_(skin_.sprites.ribbon_group[2], d, 10, 0, 60, 90, 0, 0); },
       {{group[0], 10, 0, 3, 3}, {group[3], 10, 3, 3, 66}, {group[6], 10, 69, 3, 17}, {group[9], 10, 86, 3, 4},
        {group[1], 13, 0, 54, 3}, {group[4], 13, 3, 54, 66}, {group[7], 13, 69, 54, 17}, {group[10], 13, 86, 54, 4},
        {group[2], 67, 0, 3, 3}, {group[5], 67, 3, 3, 66}, {group[8], 67, 69, 3, 17}, {group[11], 67, 86, 3, 4}}},
      {"caption box, narrow right", [&](dc_& d) { blit_caption_box_(skin_.sprites.ribbon_group[2], d, 10, 0, 60, 90, 20, -1); },
       {{group[0], 10, 0, 3, 3}, {group[3], 10, 3, 3, 63}, {group[6], 10, 66, 3, 20}, {group[9], 10, 86, 3, 4},
        {group[1], 13, 0, 55, 3}, {group[4], 13, 3, 55, 63}, {group[7], 13, 66, 55, 20}, {group[10], 13, 86, 55, 4},
        {group[2], 68, 0, 2, 3}, {group[5], 68, 3, 2, 63}, {group[8], 68, 66, 2, 20}, {group[11], 68, 86, 2, 4}}},
      {"bar", [&](dc_& d) { blit_bar5x3_(skin_.sprites.caption_bar[1], d, 0, 0, 300, 31, 100, 100, 0); },
       {{cap[1], 0, 0, 100, 4}, {cap[6], 0, 4, 100, 24}, {cap[11], 0, 28, 100, 3},
        {cap[3], 200, 0, 100, 4}, {cap[8], 200, 4, 100, 24}, {cap[13], 200, 28, 100, 3},
        {cap[2], 100, 0, 100, 4}, {cap[7], 100, 4, 100, 24}, {cap[12], 100, 28, 100, 3},
        {cap[0], 0, 0, 4, 4}, {cap[5], 0, 4, 4, 24}, {cap[10], 0, 28, 4, 3},
        {cap[4], 296, 0, 4, 4}, {cap[9], 296, 4, 4, 24}, {cap[14], 296, 28, 4, 3}}},
      {"bar, middle only", [&](dc_& d) { blit_bar5x3_(skin_.sprites.caption_bar[1], d, 0, 0, 300, 31, 100, 100, -1); },
       {{cap[2], 0, 0, 300, 4}, {cap[7], 0, 4, 300, 24}, {cap[12], 0, 28, 300, 3}}},
      {"keyed pixels keep the destination", [&](dc_& d) { blit_sprite_rect_(gap_span, d, 0, 0, 10, 3, true); },
       {{face[1], 0, 0, 3, 3}, {face[2], 4, 0, 6, 3}}},
      {"opaque copies keep the key", [&](dc_& d) { blit_sprite_rect_(gap_span, d, 0, 0, 10, 3, false); },
       {{face[1], 0, 0, 3, 3}, {sprite_rect_rec_{int16_t(face[1].x + 3), face[1].y, 1, 1}, 3, 0, 1, 3}, {face[2], 4, 0, 6, 3}}},
  };
  // clang-format on
  for (auto& c : cases) {
    // The cases share one surface, so the previous drawing has to be wiped first.
    out.fill_colour_(bg);
    c.draw(dc);
    std::string first;
    EXPECT_EQ(mismatches(out, c.parts, first), 0) << c.name << ", first at " << first;
  }
}

TEST_F(blitters, alpha_atlas_parts) {
  const sprite_rect_rec_* sep = skin_.sprites.menu_bar_separator.part;
  graphics_ g(out);
  blit_sprite9_gdip_(skin_.sprites.menu_bar_separator, g, 20, 10, 9, 40);
  // These parts come from the alpha atlas, so the expected colour cannot be taken from colour_of,
  // which reads the keyed picture.
  auto alpha_colour = [](const sprite_rect_rec_& r) { return skin_.atlas.pixels_().colour_(r.x, r.y); };
  // One point inside each of the nine parts. The target covers x 20 to 28 and y 10 to 49, so 24,30
  // falls in the centre part.
  const struct {
    int part, x, y;
  } probes[] = {{1, 20, 10}, {2, 23, 11}, {3, 27, 10}, {4, 21, 30}, {5, 24, 30},
                {6, 28, 40}, {7, 20, 48}, {8, 24, 49}, {9, 28, 49}};
  for (const auto& p : probes) EXPECT_EQ(out.colour_(p.x, p.y), alpha_colour(sep[p.part])) << p.part;
  // The first pixels beyond the left, right and bottom edges.
  EXPECT_EQ(out.colour_(19, 10), bg);
  EXPECT_EQ(out.colour_(29, 30), bg);
  EXPECT_EQ(out.colour_(24, 50), bg);
}

TEST_F(blitters, nothing_without_a_picture) {
  // The sprite tables stay filled, so the calls below pass real rectangles and only the picture is
  // absent. The change outlives this test; SetUp of the next one repairs it.
  skin_.picture = surface_();
  blit_sprite9_(skin_.sprites.button_face[1], dc, 0, 0, 80, 30, 0, 0);
  blit_sprite9_border_(skin_.sprites.app_menu_frame, dc, 0, 0, 120, 70);
  blit_sprite9_fill_(skin_.sprites.progress[1], dc, 0, 0, 150, 12, 150);
  blit_sprite_centered_(skin_.sprites.caption_glyph[4], dc, 0, 0, 40, 30);
  blit_header_box_(skin_.sprites.ribbon_body[1], dc, 0, 0, 100, 60, 20);
  blit_caption_box_(skin_.sprites.ribbon_group[2], dc, 0, 0, 60, 90, 0, 0);
  blit_bar5x3_(skin_.sprites.caption_bar[1], dc, 0, 0, 300, 31, 100, 100, 0);
  graphics_ g(out);
  blit_sprite9_gdip_(skin_.sprites.menu_bar_separator, g, 0, 0, 9, 40);
  std::string first;
  // With no parts expected, nothing is looked up in the empty picture.
  EXPECT_EQ(mismatches(out, {}, first), 0) << first;
}

TEST_F(blitters, fill_rect_border_on_the_outermost_pixels) {
  fill_rect_(dc, 3, 4, 6, 5, 0x00FF00, 0x0000AA);
  // The rectangle covers x 3 to 8 and y 4 to 8; the scan goes two pixels further on each side to
  // catch a border drawn outside it.
  for (int32_t y = 2; y < 11; ++y)
    for (int32_t x = 1; x < 11; ++x) {
      const bool inside = x >= 3 && x <= 8 && y >= 4 && y <= 8;
      const bool border = inside && (x == 3 || x == 8 || y == 4 || y == 8);
      EXPECT_EQ(out.colour_(x, y), border ? 0x0000AAu : inside ? 0x00FF00u : bg) << x << "," << y;
    }
  // A border colour of -1 means no border, so the fill reaches the corner pixels.
  fill_rect_(dc, 20, 4, 6, 5, 0x00FF00, -1);
  EXPECT_EQ(out.colour_(20, 4), 0x00FF00u);
  EXPECT_EQ(out.colour_(25, 8), 0x00FF00u);
  EXPECT_EQ(out.colour_(26, 8), bg);
  EXPECT_EQ(dc.current_pen_(), pen_{});  // the caller's pen and brush come back
  EXPECT_EQ(dc.current_brush_(), (brush_{brush_style_::solid_, 0xFFFFFF}));
}

TEST(skin_fonts, face_field_keeps_its_terminator) {
  log_font_rec_ lf;
  // Filling the field first ensures that a terminator found later was written by the call and was
  // not there by chance.
  std::fill(std::begin(lf.face_name), std::end(lf.face_name), 'x');
  set_logfont_face_("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", lf.face_name);  // 40 characters
  // 31 characters remain, 26 capitals and 5 small letters, and the 32nd byte holds the terminator.
  EXPECT_EQ(std::string(lf.face_name), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
  EXPECT_EQ(sizeof lf.face_name, 32u);
  set_logfont_face_("Tahoma", lf.face_name);
  EXPECT_EQ(std::string(lf.face_name), "Tahoma");
  EXPECT_EQ(lf.face_name[31], '\0');
}

TEST(skin_fonts, interface_font_follows_the_resolution) {
  const struct {
    float twips;
    int32_t height;
  } cases[] = {{15, 13}, {12, 16}, {10, 20}};
  // The heights agree with 195 divided by the twips per pixel and rounded: 195 / 12 = 16.25 gives
  // 16 and 195 / 10 = 19.5 gives 20.
  for (const auto& c : cases) {
    const log_font_rec_ lf = ui_logfont_(c.twips);
    EXPECT_EQ(lf.height, c.height);
    EXPECT_EQ(lf.char_set, 1);
    EXPECT_EQ(std::string(lf.face_name), "Tahoma");
    EXPECT_EQ(lf.weight, 0);
  }
  EXPECT_EQ(ui_font_(900).escapement, 900);
}

TEST(skin_fonts, text_colour_stays_and_resets_to_black) {
  surface_ s(60, 20);
  dc_ d(s);
  font_ f;
  f.height = 11;
  d.select_font_(f);
  // The colour stays selected after the call, so a later text drawn without its own colour would
  // inherit it.
  draw_text_color_(d, "Ab", 0, 0, 60, 20, 0x00AA00, text_single_line_);
  EXPECT_EQ(d.text_colour_(), 0x00AA00u);
  // Only the colour goes back; the selected font must survive.
  reset_text_dc_(d);
  EXPECT_EQ(d.text_colour_(), 0u);
  EXPECT_EQ(d.current_font_(), f);
}

TEST(skin_states, glyph_state_from_the_control) {
  // A false first argument wins over the other three. With the first two true, the third alone
  // gives 4, the fourth alone 3 and neither 1.
  EXPECT_EQ(glyph_state_(false, true, true, true), 5);
  EXPECT_EQ(glyph_state_(true, true, true, false), 4);
  EXPECT_EQ(glyph_state_(true, true, false, true), 3);
  EXPECT_EQ(glyph_state_(true, true, false, false), 1);
  EXPECT_EQ(glyph_state_(true, false, true, true), 2);
  EXPECT_EQ(glyph_state_(true, false, false, false), 0);
}

}  // namespace
