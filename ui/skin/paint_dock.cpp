// Painters of the docking toolbars, their gripper, separators, frame and buttons.
#include "ui/skin/paint_dock.h"

#include "shell/colors.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_util.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

using paint::rnd;

namespace {

// Selects its pen for one stroke and puts the old one back, so the caller's pen survives.
void line_(dc_& dc, int32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  pen_ old = dc.select_pen_(pen_{pen_style_::solid_, 1, uint32_t(colour)});
  dc.move_to_(x1, y1);
  dc.line_to_(x2, y2);
  dc.select_pen_(old);
}

void pixel_(dc_& dc, int32_t x, int32_t y, int32_t colour) { dc.set_pixel_(x, y, uint32_t(colour)); }

// Rows of a three-row set laid over (x, y, w, h) with fixed corner sizes.
struct rows_ {
  // The top row keeps height ch and the bottom row bh; the middle takes the rest. Top 10, height
  // 24, ch 3 and bh 4 give rows at 10, 13 and 30 with heights 3, 17 and 4.
  int32_t y[3], h[3];
  rows_(int32_t top, int32_t height, int32_t ch, int32_t bh) {
    y[0] = top, h[0] = ch, y[1] = top + ch, h[1] = height - ch - bh, y[2] = top + height - bh, h[2] = bh;
  }
};

// Columns 1-3 of a 5 x 3 button set over a rectangle, keyed.
void button_body_(dc_& dc, const sprite15_set_rec_& s, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The corner sizes come from set 1 whichever set is painted, so a button's pieces stay in place
  // when its state changes. Part 12 is row 2, column 2: the bottom right corner of the body.
  const sprite15_set_rec_& m1 = skin_.sprites.dock_button[1];
  const int32_t cw = m1.part[0].width, ch = m1.part[0].height, bw = m1.part[12].width, bh = m1.part[12].height;
  const rows_ rows(y, h, ch, bh);
  const int32_t cx[3] = {x, x + cw, x + w - bw}, cwid[3] = {cw, w - cw - bw, bw};
  // The step of 5 passes over the last two columns of each row, which belong to arrow_part_.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) paint::part(dc, s.part[r * 5 + c], cx[c], rows.y[r], cwid[c], rows.h[r], true);
}

// Columns 4 and 5: the arrow part of a split button over the last arrow_w pixels.
void arrow_part_(dc_& dc, const sprite15_set_rec_& s, int32_t x, int32_t y, int32_t w, int32_t h, int32_t arrow_w) {
  // Uses the same row heights as button_body_, so both halves of a split button line up. Part 9
  // gives the width of the fixed right edge; the column before it stretches over what remains of
  // arrow_w.
  const sprite15_set_rec_& m1 = skin_.sprites.dock_button[1];
  const int32_t ch = m1.part[0].height, bh = m1.part[12].height, ew = m1.part[9].width;
  const rows_ rows(y, h, ch, bh);
  for (int r = 0; r < 3; ++r) {
    paint::part(dc, s.part[r * 5 + 3], x + w - arrow_w, rows.y[r], arrow_w - ew, rows.h[r], true);
    paint::part(dc, s.part[r * 5 + 4], x + w - ew, rows.y[r], ew, rows.h[r], true);
  }
}

// Three rows of 5, 3 and 1 pixels form the triangle, its middle row at ay and its tip one row
// below.
void arrow_down_(dc_& dc, int32_t ax, int32_t ay, int32_t c) {
  for (int32_t i = -2; i <= 2; ++i) pixel_(dc, ax + i, ay - 1, c);
  for (int32_t i = -1; i <= 1; ++i) pixel_(dc, ax + i, ay, c);
  pixel_(dc, ax, ay + 1, c);
}

// The same triangle turned on its side: columns of 5, 3 and 1 pixels with the tip one column right
// of ax.
void arrow_right_(dc_& dc, int32_t ax, int32_t ay, int32_t c) {
  for (int32_t i = -2; i <= 2; ++i) pixel_(dc, ax - 1, ay + i, c);
  for (int32_t i = -1; i <= 1; ++i) pixel_(dc, ax, ay + i, c);
  pixel_(dc, ax + 1, ay, c);
}

// Member of a whole (not split) button, 0 for none.
int whole_member_(int32_t state, flag16_ checked, flag16_ menu_bar) {
  // Hover and pressed come before the checked test, so a checked button looks like any other while
  // the mouse is on it.
  if (state == 2) return 1;
  if (state == 4) return menu_bar == true_ ? 5 : 3;
  if (state == 1 && checked == true_) return 4;
  // With no member the callers skip the body, and the toolbar behind shows through.
  return 0;
}

// Chooses a look for each half of a split button. hot is 1 when the main part is the active one
// and 2 when the arrow is; the other half gets a quieter look, which is 4 on a checked button and
// 2 otherwise. Hovering the main part of an unchecked button gives main 1 and arrow 2; pressing
// its arrow gives main 2 and arrow 3.
void split_members_(int32_t state, flag16_ checked, flag16_ menu_bar, int32_t hot, int& main, int& arrow) {
  const bool chk = checked == true_;
  // Zero means no body for that half, and stays for a resting button that isn't checked.
  main = arrow = 0;
  if (state == 2) {
    if (hot == 2)
      main = chk ? 4 : 2, arrow = 1;
    else if (hot == 1)
      main = 1, arrow = chk ? 4 : 2;
    else
      main = arrow = chk ? 1 : 2;
  } else if (state == 4) {
    // In a menu bar a pressed button uses member 5 for both halves, whichever is hot.
    if (menu_bar == true_)
      main = arrow = 5;
    else if (hot == 2)
      main = chk ? 4 : 2, arrow = 3;
    else if (hot == 1)
      main = 3, arrow = chk ? 4 : 2;
    else
      main = arrow = 3;
  } else if (state == 1 && chk) {
    main = arrow = 4;
  }
}

// Text at its reference point: turned text hangs to the left of the point.
void text_at_paint_dock_(dc_& dc, int32_t x, int32_t y, std::string_view text) { dc.text_out_(x, y, text); }

}  // namespace

// Black blended by a quarter with the skin's background colour; the arrow and custom buttons share
// it so their triangles match.
int32_t dock_arrow_color_() { return blend_colors_(0, skin_.palette.color_background, 0.25f); }

// Paints the band, its edge lines and the end button that takes the last E pixels, at the right
// or, when vertical, at the bottom. S is the end button's state, 2 hover and 4 pressed; it changes
// only that button and the pixels joining it to the band.
void draw_dock_toolbar_body_(dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H, int32_t E, flag16_ vertical, int32_t,
                             int32_t, int32_t S) {
  const skin_palette_rec_& p = skin_.palette;
  // C1 and C2 follow the end button's state, since they colour the pixels where the band meets it.
  const int32_t C1 = S == 2 ? p.color_tbexline1o : S == 4 ? p.color_tbexline1p : p.color_tbexline1;
  const int32_t C2 = S == 2 ? p.color_tbexline2o : S == 4 ? p.color_tbexline2p : p.color_tbexline2;
  // M ignores the state: it softens a corner at the far end of the band from the button.
  const int32_t M = blend_colors_(p.color_tbexline2, p.color_tbexline1, 0.5f);
  const bool round = p.round_corners == true_;
  const sprite_rect_rec_* end = skin_.sprites.dock_end_button;
  if (vertical != true_) {
    paint::part(dc, skin_.sprites.dock_band_body[1], x, y, W, H, false);
    if (round) {
      // With round corners these lines come before the end button, which then covers their last
      // stretch. With square corners they are drawn after it and run its full length.
      line_(dc, p.color_tbexline2, x, y + H - 1, x + W, y + H - 1);
      line_(dc, p.color_dockbg_act, x, y, x, y + H);
    }
    // Members 1 to 3 are the lying end button in its plain, hover and pressed looks and 4 is its
    // glyph; the vertical branch uses 6 to 8 and 9 in the same way.
    paint::part(dc, end[S == 2 ? 2 : S == 4 ? 3 : 1], x + W - E, y, E, H, false);
    const sprite_rect_rec_& g = end[4];
    // The glyph is centred across the button's width and ends five pixels above the band's bottom.
    auto glyph = [&] { paint::part_at(dc, g, rnd(x + W - E * 0.5 - g.width * 0.5), y + H - g.height - 5, true); };
    if (round) {
      // Corner pixels in the dock's background colour make the corners look cut off. The left pair
      // lies at x + 1 because the line above has already given column x that colour.
      for (auto [px, py] : {std::pair{x + 1, y}, {x + W - 1, y}, {x + 1, y + H - 1}, {x + W - 1, y + H - 1}})
        pixel_(dc, px, py, p.color_dockbg_act);
      pixel_(dc, x + 1, y + H - 2, M);
      // These pixels just before the end button carry its colours into the band and round off the
      // joint.
      pixel_(dc, x + W - E - 1, y, C1);
      pixel_(dc, x + W - E - 1, y + H - 2, C2);
      pixel_(dc, x + W - E - 1, y + H - 1, C2);
      pixel_(dc, x + W - E - 2, y + H - 1, C2);
      glyph();
    } else {
      glyph();
      line_(dc, p.color_tbexline2, x, y + H - 1, x + W, y + H - 1);
      line_(dc, p.color_tbexline2, x + W - 1, y, x + W - 1, y + H);
      line_(dc, p.color_dockbg_act, x, y, x, y + H);
    }
    return;
  }
  // From here on x and y swap roles: the same steps run down the band, with the end button at the
  // bottom.
  paint::part(dc, skin_.sprites.dock_band_body[2], x, y, W, H, false);
  if (round) {
    line_(dc, p.color_tbexline2, x + W - 1, y, x + W - 1, y + H);
    line_(dc, p.color_dockbg_act, x, y, x + W, y);
  }
  paint::part(dc, end[S == 2 ? 7 : S == 4 ? 8 : 6], x, y + H - E, W, E, false);
  const sprite_rect_rec_& g = end[9];
  auto glyph = [&] { paint::part_at(dc, g, x + W - g.width - 5, rnd(y + H - E * 0.5 - g.height * 0.5), true); };
  if (round) {
    // The upper pair lies at y + 1 because row y already has the dock's background colour from the
    // line above.
    for (auto [px, py] : {std::pair{x, y + 1}, {x, y + H - 1}, {x + W - 1, y + 1}, {x + W - 1, y + H - 1}})
      pixel_(dc, px, py, p.color_dockbg_act);
    pixel_(dc, x + W - 2, y + 1, M);
    pixel_(dc, x, y + H - E - 1, C1);
    pixel_(dc, x + W - 2, y + H - E - 1, C2);
    pixel_(dc, x + W - 1, y + H - E - 1, C2);
    pixel_(dc, x + W - 1, y + H - E - 2, C2);
    glyph();
  } else {
    glyph();
    line_(dc, p.color_tbexline2, x + W - 1, y, x + W - 1, y + H);
    line_(dc, p.color_tbexline2, x, y + H - 1, x + W, y + H - 1);
    line_(dc, p.color_dockbg_act, x, y, x + W, y);
  }
}

void draw_dock_gripper_(dc_& dc, int32_t x, int32_t y, flag16_ lying, flag16_ first_off, flag16_ second) {
  // second counts only when first_off is set; otherwise the first pair is used.
  const int v = first_off != true_ ? 1 : second == true_ ? 2 : 3;
  const gripper_pair_rec_& first = skin_.sprites.dock_gripper[1];
  if (lying == true_) {
    // Sizes come from the first pair for all variants, so the gripper doesn't move when the
    // variant changes. The lying one is centred on x and starts at y; the upright one is centred
    // on y and starts at x.
    const sprite_rect_rec_& s1 = first.lying;
    paint::part(dc, skin_.sprites.dock_gripper[v].lying, rnd(x - s1.width * 0.5), y, s1.width, s1.height, true);
  } else {
    const sprite_rect_rec_& s1 = first.upright;
    paint::part(dc, skin_.sprites.dock_gripper[v].upright, x, rnd(y - s1.height * 0.5), s1.width, s1.height, true);
  }
}

void draw_dock_separator_v_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h) {
  paint::part(dc, skin_.sprites.dock_separator[1], x, y, w, h, false);
}

void draw_dock_separator_h_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h) {
  paint::part(dc, skin_.sprites.dock_separator[2], x, y, w, h, false);
}

void draw_float_toolbar_frame_(dc_& dc, int32_t x, int32_t y, int32_t W, int32_t H, std::string_view caption,
                               flag16_ menu_bar, int32_t, flag16_ close_visible, uint8_t close_state, int32_t s,
                               int32_t e, int32_t f, int32_t g) {
  const skin_palette_rec_& p = skin_.palette;
  // The fills go from the outside in, each leaving a rim of the one before: e pixels of border,
  // then f pixels of spacing around a title g pixels high.
  fill_rect_(dc, x, y, W, H, p.color_tbborder, -1);
  fill_rect_(dc, x + e, y + e, W - 2 * e, H - 2 * e, p.color_tbbdist, -1);
  fill_rect_(dc, x + e + f, y + e + f, W - 2 * e - 2 * f, g, p.color_tbbgtitle, -1);
  // What is left below the title, with f between them. For x and y 0, W 200, H 100, e 1, f 2 and g
  // 16, the body starts at (3, 21) and measures 194 x 76, ending e + f pixels before the bottom.
  const int32_t bx0 = x + e + f, by0 = y + e + 2 * f + g, bw = W - 2 * e - 2 * f, bh = H - 2 * e - 3 * f - g;
  if (menu_bar != true_)
    paint::part(dc, skin_.sprites.dock_band_body[1], bx0, by0, bw, bh, false);
  else
    fill_rect_(dc, bx0, by0, bw, bh, p.color_dockbg_act, -1);
  {
    paint::ui_font_scope font(dc);
    dc.set_text_colour_(uint32_t(p.color_tbtxtitle));
    pixel_rect_ box{x + e + f + 3, y + e + f, x + W - e - f, y + e + f + g};
    dc.draw_text_(caption, box, text_single_line_ | text_vcenter_);
  }
  if (close_visible != true_) return;
  // d is the height the title has to spare around the square close button of side s. Half of it
  // goes above the button and half to its right: g 16 and s 12 put it two pixels below the title's
  // top.
  const int32_t d = std::abs(g - s);
  const int32_t bx = rnd(x + W - e - s - d * 0.5 - f), by = rnd(d * 0.5 + y + e + f);
  const sprite_rect_rec_* glyph = &skin_.sprites.float_close[1];
  if (close_state >= 1) {
    // Borrows only the body of a dock button: frame_only ends that call before text or icon. Close
    // state 1 becomes hover and higher ones pressed; state 0 shows the glyph alone.
    draw_dock_button_(dc, bx, by, s, s, 0, "", close_state == 1 ? 2 : 4, 0, 0, -1, -1, 0, true_);
    glyph = &skin_.sprites.float_close[2];
  }
  paint::part_at(dc, *glyph, rnd(bx + s * 0.5 - glyph->width * 0.5), rnd(by + s * 0.5 - glyph->height * 0.5), true);
}

void draw_dock_button_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t icon, std::string_view text,
                       int32_t state, flag16_ checked, flag16_ menu_bar, int32_t icon_x, int32_t icon_y,
                       flag16_ vertical, flag16_ frame_only) {
  // The body has to go first, as the icon and text are drawn on top of it.
  if (int m = whole_member_(state, checked, menu_bar)) button_body_(dc, skin_.sprites.dock_button[m], x, y, w, h);
  if (frame_only == true_) return;
  const bool vert = vertical == true_;
  paint::ui_font_scope font(dc, vert);
  const pixel_size_ t = dc.text_extent_(text);
  const int32_t cx = t.cx, cy = t.cy;
  const skin_palette_rec_& p = skin_.palette;
  // Menu bar buttons show text alone, so an icon number passed with this flag is ignored.
  if (menu_bar == true_) {
    dc.set_text_colour_(uint32_t(state >= 2 || checked == true_ ? p.color_tbtxtover : p.color_tbtxtmenu));
    // Turned text runs downwards, so its length cx is centred along the height. It hangs to the
    // left of its point, so half its line height cy is added to x rather than taken off.
    if (vert)
      text_at_paint_dock_(dc, rnd(x + w / 2.0 + cy / 2.0), rnd(y + h / 2.0 - cx / 2.0), text);
    else
      text_at_paint_dock_(dc, rnd(x + w / 2.0 - cx / 2.0), rnd(y + h / 2.0 - cy / 2.0), text);
    return;
  }
  dc.set_text_colour_(uint32_t(p.color_tbtxtctrl));
  // A negative coordinate asks for the button's middle on that axis. The icon is drawn centred on
  // the point, so given coordinates are centres too.
  if (icon_x <= -1) icon_x = rnd(x + w / 2.0);
  if (icon_y <= -1) icon_y = rnd(y + h / 2.0);
  if (icon >= 1) draw_table_icon_(dc, float(icon_x), float(icon_y), 16, icon, true_, true_, true_, -1, 0);
  // Text beside an icon starts a fixed 26 pixels in along the button; without an icon it is
  // centred.
  if (vert)
    text_at_paint_dock_(dc, rnd(x + w / 2.0 + cy / 2.0), icon >= 1 ? y + 26 : rnd(y + h / 2.0 - cx / 2.0), text);
  else
    text_at_paint_dock_(dc, icon >= 1 ? x + 26 : rnd(x + w / 2.0 - cx / 2.0), rnd(y + h / 2.0 - cy / 2.0), text);
}

void draw_dock_arrow_button_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t icon, std::string_view text,
                             int32_t state, flag16_ checked, flag16_ menu_bar, int32_t icon_x, int32_t icon_y,
                             flag16_ vertical, int32_t arrow_w, int32_t hot_part, flag16_ split) {
  // A button that isn't split wears one body under both text and arrow; a split one gets a
  // separate look for each half.
  if (split != true_) {
    if (int m = whole_member_(state, checked, menu_bar)) button_body_(dc, skin_.sprites.dock_button[m], x, y, w, h);
  } else {
    int main = 0, arrow = 0;
    split_members_(state, checked, menu_bar, hot_part, main, arrow);
    // The main body stops arrow_w short of the right edge, where the arrow part takes over, so the
    // halves meet without overlapping.
    if (main) button_body_(dc, skin_.sprites.dock_button[main], x, y, w - arrow_w, h);
    if (arrow) arrow_part_(dc, skin_.sprites.dock_button[arrow], x, y, w, h, arrow_w);
  }
  // Drawn in every state, split or not, in the middle of the last arrow_w pixels: w 40 and arrow_w
  // 12 put it 33 pixels in.
  arrow_down_(dc, rnd(x + w - 1 - arrow_w / 2.0), rnd(y + h / 2.0), dock_arrow_color_());

  const bool vert = vertical == true_;
  paint::ui_font_scope font(dc, vert);
  const pixel_size_ t = dc.text_extent_(text);
  const int32_t cx = t.cx, cy = t.cy;
  dc.set_text_colour_(uint32_t(skin_.palette.color_tbtxtctrl));
  if (icon_x <= -1) icon_x = rnd(x + w / 2.0);
  if (icon_y <= -1) icon_y = rnd(y + h / 2.0);
  if (icon >= 1) draw_table_icon_(dc, float(icon_x), float(icon_y), 16, icon, true_, true_, true_, -1, 0);
  // Half the width without the arrow column, so that centred text keeps clear of the triangle.
  const double mid = (w - arrow_w) / 2.0;
  if (vert)
    text_at_paint_dock_(dc, rnd(x + mid + cy / 2.0), icon >= 1 ? y + 29 : rnd(y + h / 2.0 - cx / 2.0), text);
  else
    text_at_paint_dock_(dc, icon >= 1 ? x + 29 : rnd(x + mid - cx / 2.0), rnd(y + h / 2.0 - cy / 2.0), text);
}

void draw_dock_custom_button_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view, int32_t state,
                              flag16_ vertical) {
  const int32_t colour = dock_arrow_color_();
  const bool vert = vertical == true_;
  // Set 1 or 4, the first of its direction, gives the corner sizes for all states of that
  // direction.
  const sprite9_set_rec_& first = skin_.sprites.dock_custom_button[vert ? 4 : 1];
  const int32_t cw = first.part[1].width, ch = first.part[1].height, bw = first.part[9].width,
                bh = first.part[9].height;
  // Shrinks the button by two pixels on each side, so a height of 24 becomes 20. All positions
  // below use the shrunken rectangle.
  x += 2, y += 2, w -= 4, h -= 4;
  // Sets 1 to 3 are the lying button at rest, hovered and pressed, and 4 to 6 the vertical one;
  // vertical hover is 3 + 2 = 5.
  const int m = (vert ? 3 : 0) + (state == 4 ? 3 : state == 2 ? 2 : 1);
  const sprite9_set_rec_& s = skin_.sprites.dock_custom_button[m];
  const rows_ rows(y, h, ch, bh);
  const int32_t cx[3] = {x, x + cw, x + w - bw}, cwid[3] = {cw, w - cw - bw, bw};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) paint::part(dc, s.part[1 + r * 3 + c], cx[c], rows.y[r], cwid[c], rows.h[r], false);
  // The triangle sits in the end piece: near the bottom and pointing right on a vertical bar, near
  // the right edge and pointing down on a lying one.
  if (vert)
    arrow_right_(dc, rnd(x + w / 2.0), rnd(y + h - bh / 2.0), colour);
  else
    arrow_down_(dc, rnd(x + w - bw / 2.0), rnd(y + h / 2.0), colour);
}
