// A contact sheet of the painters in their states. On the flat test skin every part is one
// colour, so the sheet must equal, pixel for pixel, a sheet filled rectangle by rectangle with
// the colours of the parts each painter is meant to use where it is meant to put them. The same
// sheet is painted with the program's skins and saved beside the build for review.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/services/picture_file.h"
#include "shell/ui_metrics.h"
#include "support/test_skin.h"
#include "ui/skin/paint_controls.h"
#include "ui/skin/paint_dock.h"
#include "ui/skin/paint_items.h"
#include "ui/skin/paint_ribbon.h"
#include "ui/skin/paint_scroll.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/paint_util.h"
#include "ui/skin/skin_atlas.h"
#include "ui/skin/skin_palette.h"

namespace {

// Runs skin painters into small slots of a 760 x 560 sheet and checks the result against
// rectangles filled with colours sampled from the expected sprite parts. cells() lays out the
// slots and returns pairs of closures, one calling the painter and one building the expected
// picture with helpers such as put and nine. The first test compares each pair on two sheets of
// its own; paint_sheet then draws the paint halves together for a PNG. Both halves read the shared
// skin_, so the right skin must be loaded when the closures run.
constexpr uint32_t paper = 0x123456;
constexpr int32_t painter_sheet_w = 760, painter_sheet_h = 560;

// One pixel stands for the whole part, which holds only for a skin whose parts are each one flat
// colour; the sheets from the real skins are therefore not compared this way.
uint32_t part_colour(const sprite_rect_rec_& r) { return skin_.picture.colour_(r.x, r.y); }

// One cell: what the painter draws, and what the expected sheet gets there.
struct cell {
  std::string name;
  std::function<void(dc_&)> paint;
  std::function<void(dc_&)> expect;
};

// The rectangle is given by its edges, with right and bottom as x + w and y + h. A width or height
// below 1 draws nothing, so a middle piece squeezed out by its corners (W - L - R of 0 or less) is
// left out.
void put(dc_& e, int32_t x, int32_t y, int32_t w, int32_t h, const sprite_rect_rec_& part) {
  if (w >= 1 && h >= 1) e.fill_rectangle_({x, y, x + w, y + h}, part_colour(part));
}

// Nine parts with the left, right, top and bottom sizes given.
void nine(dc_& e, const sprite9_set_rec_& s, int32_t x, int32_t y, int32_t W, int32_t H, int32_t L, int32_t R,
          int32_t T, int32_t B) {
  // Corners keep their size and the middle takes the rest: with W = 70 and L = R = 3 the columns
  // start at x, x + 3 and x + 67 and are 3, 64 and 3 wide.
  const int32_t xs[3] = {x, x + L, x + W - R}, ws[3] = {L, W - L - R, R};
  const int32_t ys[3] = {y, y + T, y + H - B}, hs[3] = {T, H - T - B, B};
  // Parts count from 1, row by row: the bottom middle (r = 2, c = 1) is part 8. Part 0 is not
  // drawn here; the checked menu row uses it as a glyph.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) put(e, xs[c], ys[r], ws[c], hs[r], s.part[1 + r * 3 + c]);
}
void nine(dc_& e, const sprite9_set_rec_& s, int32_t x, int32_t y, int32_t W, int32_t H) {
  nine(e, s, x, y, W, H, s.part[1].width, s.part[9].width, s.part[1].height, s.part[9].height);
}
// Differs from the shorter nine only in where the right and bottom sizes come from: part 3 and
// part 7 instead of part 9. The choice shows once those parts differ in size, so it has to match
// the painter under test.
void nine_framed(dc_& e, const sprite9_set_rec_& s, int32_t x, int32_t y, int32_t W, int32_t H) {
  nine(e, s, x, y, W, H, s.part[1].width, s.part[3].width, s.part[1].height, s.part[7].height);
}
// Columns 1-3 of a docking button set; corner sizes from member 1.
void dock_body(dc_& e, const sprite15_set_rec_& s, int32_t x, int32_t y, int32_t W, int32_t H) {
  // The borders come from member 1 even when another member supplies the colours, so all members
  // split at the same places. These sets count from 0 with five parts to a row, which makes part
  // 12 the third row's third column (2 * 5 + 2).
  const sprite15_set_rec_& m1 = skin_.sprites.dock_button[1];
  const int32_t L = m1.part[0].width, T = m1.part[0].height, R = m1.part[12].width, B = m1.part[12].height;
  const int32_t xs[3] = {x, x + L, x + W - R}, ws[3] = {L, W - L - R, R};
  const int32_t ys[3] = {y, y + T, y + H - B}, hs[3] = {T, H - T - B, B};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) put(e, xs[c], ys[r], ws[c], hs[r], s.part[r * 5 + c]);
}

// The order of the blocks fixes where each cell lands, so a new cell moves those behind it. Only
// the width is checked when wrapping; painter_sheet_h has to leave room for the last row.
std::vector<cell> cells() {
  std::vector<cell> v;
  int32_t x = 4, y = 4, row_h = 0;
  // Places cells left to right, wrapping at the sheet's edge.
  auto slot = [&](int32_t w, int32_t h) {
    // The old row height is added before it is cleared. For example, the second tab would start at
    // x = 692 and need 692 + 70 + 4 = 766 of 760 pixels, so it goes to x = 4, y = 4 + 24 + 6 = 34.
    if (x + w + 4 > painter_sheet_w) x = 4, y += row_h + 6, row_h = 0;
    pixel_point_ p{x, y};
    x += w + 6;
    row_h = std::max(row_h, h);
    return p;
  };
  for (int32_t state : {1, 2, 4}) {
    auto p = slot(70, 24);
    const sprite9_set_rec_& s = skin_.sprites.button_face[state == 1 ? 1 : state == 2 ? 2 : 3];
    v.push_back({"button " + std::to_string(state),
                 [=](dc_& d) { draw_button_skin_rect_(nullptr, d, p.x, p.y, 70, 24, state); },
                 [=, &s](dc_& e) { nine(e, s, p.x, p.y, 70, 24); }});
  }
  for (int32_t state : {1, 2, 3, 4}) {
    auto p = slot(90, 22);
    v.push_back({"edit box " + std::to_string(state),
                 [=](dc_& d) { draw_edit_box_(nullptr, d, p.x, p.y, 90, 22, "", true_, 0, -1, 0, state, 0, 0, 0); },
                 [=](dc_& e) {
                   const sprite9_set_rec_& s = skin_.sprites.edit_box[state];
                   nine_framed(e, s, p.x, p.y, 90, 22);
                   const sprite_rect_rec_& a = skin_.sprites.drop_arrow[state == 1 ? 1 : 2];
                   put(e, paint::rnd(p.x + 90 - s.part[3].width * 0.5 - 3), paint::rnd(22 * 0.5 + p.y - 3), a.width,
                       a.height, a);
                 }});
  }
  for (int32_t state : {2, 4}) {
    auto p = slot(70, 24);
    v.push_back({"tab " + std::to_string(state), [=](dc_& d) { draw_tab_(d, p.x, p.y, 70, 24, "", 0, state); },
                 [=](dc_& e) { nine(e, skin_.sprites.button_face[state == 2 ? 2 : 3], p.x, p.y, 70, 24); }});
  }
  for (int32_t state : {1, 2, 3, 4}) {
    auto p = slot(70, 30);
    v.push_back({"baseline tab " + std::to_string(state),
                 [=](dc_& d) { draw_tab_baseline_(d, p.x, p.y, 60, 30, state); },
                 [=](dc_& e) {
                   const sprite9_set_rec_& f = skin_.sprites.tab_baseline[1];
                   const sprite9_set_rec_& s = skin_.sprites.tab_baseline[state <= 2 ? 1 : 2];
                   // The state is split in two: 1 and 2 use set 1, 3 and 4 use set 2, and within a
                   // set odd states take parts 1 to 3 and even ones parts 4 to 6. Sizes come from
                   // the top row of set 1 in either case.
                   const int b = state % 2 ? 1 : 4;
                   const int32_t L = f.part[1].width, R = f.part[3].width, H = f.part[2].height;
                   const int32_t W = paint::rnd(60 + R * 0.33), top = p.y + 30 - H;
                   put(e, p.x, top, L, H, s.part[b]);
                   put(e, p.x + W - R, top, R, H, s.part[b + 2]);
                   put(e, p.x + L, top, W - L - R, H, s.part[b + 1]);
                 }});
  }
  for (int32_t state = 0; state <= 5; ++state) {
    auto p = slot(13, 13);
    v.push_back({"check " + std::to_string(state), [=](dc_& d) { draw_check_glyph_(d, p.x, p.y, state, 0); },
                 [=](dc_& e) { put(e, p.x, p.y, 13, 13, skin_.sprites.check_glyph[state + 1]); }});
    auto q = slot(13, 13);
    v.push_back({"option " + std::to_string(state), [=](dc_& d) { draw_option_glyph_(d, q.x, q.y, state, 0); },
                 [=](dc_& e) { put(e, q.x, q.y, 13, 13, skin_.sprites.option_glyph[state + 1]); }});
  }
  struct dock_case {
    int32_t state;
    flag16_ checked, menu;
    int member;
  };
  // The flags decide along with the state: state 4 alone gives member 3, but with the menu flag it
  // gives member 5, and the checked flag turns state 1 into member 4.
  for (dock_case c : {dock_case{2, 0, 0, 1}, {4, 0, 0, 3}, {1, true_, 0, 4}, {4, 0, true_, 5}}) {
    auto p = slot(30, 28);
    v.push_back(
        {"dock button " + std::to_string(c.member),
         [=](dc_& d) { draw_dock_button_(d, p.x, p.y, 30, 28, 0, "", c.state, c.checked, c.menu, -1, -1, 0, 0); },
         [=](dc_& e) { dock_body(e, skin_.sprites.dock_button[c.member], p.x, p.y, 30, 28); }});
  }
  for (flag16_ vertical : {flag16_(0), true_}) {
    for (int32_t state : {1, 2, 4}) {
      const int32_t W = vertical ? 26 : 60, H = vertical ? 60 : 26;
      auto p = slot(W, H);
      v.push_back({"custom button " + std::to_string(state),
                   [=](dc_& d) { draw_dock_custom_button_(d, p.x, p.y, W, H, "", state, vertical); },
                   [=](dc_& e) {
                     // Members 1 to 3 are the horizontal faces and 4 to 6 the vertical ones: a
                     // vertical button in state 4 gives 3 + 3 = 6. Border sizes still come from
                     // the first member of the direction.
                     const int m = (vertical ? 3 : 0) + (state == 4 ? 3 : state == 2 ? 2 : 1);
                     const sprite9_set_rec_& first = skin_.sprites.dock_custom_button[vertical ? 4 : 1];
                     const int32_t x0 = p.x + 2, y0 = p.y + 2, w = W - 4, h = H - 4;
                     nine(e, skin_.sprites.dock_custom_button[m], x0, y0, w, h, first.part[1].width,
                          first.part[9].width, first.part[1].height, first.part[9].height);
                     const uint32_t ac = uint32_t(dock_arrow_color_());
                     const int32_t ax =
                         vertical ? paint::rnd(x0 + w / 2.0) : paint::rnd(x0 + w - first.part[9].width / 2.0);
                     const int32_t ay =
                         vertical ? paint::rnd(y0 + h - first.part[9].height / 2.0) : paint::rnd(y0 + h / 2.0);
                     // Draws the arrow as rows of 5, 3 and 1 pixels around its centre, since i may
                     // be at most 2 - k away from it. On a horizontal button the rows stack
                     // downwards and the tip points down; on a vertical one they become columns
                     // and it points right.
                     for (int32_t i = -2; i <= 2; ++i) {
                       for (int32_t k = 0; k < 3; ++k) {
                         if (std::abs(i) > 2 - k) continue;
                         if (vertical)
                           e.set_pixel_(ax - 1 + k, ay + i, ac);
                         else
                           e.set_pixel_(ax + i, ay - 1 + k, ac);
                       }
                     }
                   }});
    }
  }
  for (int m = 1; m <= 8; ++m) {
    auto p = slot(60, 24);
    v.push_back({"ribbon tab " + std::to_string(m),
                 [=](dc_& d) {
                   draw_ribbon_tab_(nullptr, d, p.x, 60, 24, uint8_t((m - 1) % 4 + 1), "", p.y, m <= 4 ? true_ : 0);
                 },
                 [=](dc_& e) { nine(e, skin_.sprites.ribbon_tab[m], p.x, p.y, 60, 24); }});
  }
  for (int32_t state : {1, 2, 4}) {
    auto p = slot(56, 25);
    v.push_back({"application button " + std::to_string(state),
                 [=](dc_& d) { draw_ribbon_menu_button_(d, p.x, p.y, 55, 24, "", state); },
                 [=](dc_& e) {
                   nine(e, skin_.sprites.app_button[state == 1 ? 1 : state == 2 ? 2 : 3], p.x + 1, p.y + 1, 54, 24);
                 }});
  }
  {
    auto p = slot(20, 20);
    v.push_back({"key tip", [=](dc_& d) { draw_key_tip_(d, p.x + 9, p.y + 9, ""); },
                 [=](dc_& e) {
                   const int32_t m = ui_metrics_.key_tip_min_w_;
                   nine(e, skin_.sprites.key_tip, paint::rnd(p.x + 9 - m / 2.0), paint::rnd(p.y + 9 - m / 2.0), m, m);
                 }});
  }
  {
    auto p = slot(150, 25);
    v.push_back({"menu row hover",
                 [=](dc_& d) { draw_menu_item_(d, p.x, p.y, 150, 25, "", 25, 0, true_, 0, true_, "", 0, 0, 0, 0); },
                 [=](dc_& e) { nine(e, skin_.sprites.menu_row[1], p.x, p.y, 150, 25); }});
    auto q = slot(150, 25);
    v.push_back({"menu row checked",
                 [=](dc_& d) { draw_menu_item_(d, q.x, q.y, 150, 25, "", 25, 0, 0, true_, true_, "", 0, 0, 0, 0); },
                 [=](dc_& e) {
                   const sprite9_set_rec_& s = skin_.sprites.menu_row[2];
                   // A check mark alone does not fill the row: only a 23 x 23 square one pixel
                   // inside the left end is drawn, and the glyph is centred at 1 + 11.5 from the
                   // row's corner.
                   nine(e, s, q.x + 1, q.y + 1, 23, 23);
                   const sprite_rect_rec_& g = s.part[0];
                   put(e, paint::rnd(q.x + 1 + 11.5 - g.width * 0.5), paint::rnd(q.y + 1 + 11.5 - g.height * 0.5),
                       g.width, g.height, g);
                 }});
  }
  struct item_case {
    int32_t type;
    int16_t state;
    flag16_ checked;
    const sprite9_set_rec_* set;
  };
  // The set follows from type, state and check flag together. The two large cases pass the same
  // type and state as the first two small ones, so it is the 50 x 66 size that must lead the
  // painter to the large set.
  for (item_case c : {item_case{1, 1, 0, &skin_.sprites.item_small[1]},
                      {1, 2, 0, &skin_.sprites.item_small[2]},
                      {1, 0, true_, &skin_.sprites.item_small[3]},
                      {1, 1, true_, &skin_.sprites.item_small[4]},
                      {4, 0, 0, &skin_.sprites.item_row[4]},
                      {4, 2, 0, &skin_.sprites.item_row[3]},
                      {1, 1, 0, &skin_.sprites.item_large[1]},
                      {1, 2, 0, &skin_.sprites.item_large[2]}}) {
    const bool large = c.set == &skin_.sprites.item_large[1] || c.set == &skin_.sprites.item_large[2];
    const int32_t W = large ? 50 : 80, H = large ? 66 : 22;
    auto p = slot(W, H);
    v.push_back({"item " + std::to_string(c.type) + "/" + std::to_string(c.state),
                 [=](dc_& d) {
                   item_button_args_ a;
                   a.x = p.x, a.y = p.y, a.w = W, a.h = H, a.item_type = c.type, a.state = c.state,
                   a.checked = c.checked;
                   draw_item_button_(0, d, a);
                 },
                 [=](dc_& e) {
                   nine_framed(e, *c.set, p.x, p.y, W, H);
                   if (c.type == 4) {
                     const sprite_rect_rec_& a = skin_.sprites.drop_arrow[c.state >= 1 ? 2 : 1];
                     put(e, p.x + W - 11, paint::rnd(p.y + H / 2.0 - 3), a.width, a.height, a);
                   }
                 }});
  }
  {
    auto p = slot(22 * 2 + 34, 22);
    v.push_back({"segments bBc", [=](dc_& d) { draw_button_segments_(d, p.x, p.y, 22, 22, 34, "bBc", 0, -1, -1, 0); },
                 [=](dc_& e) {
                   const sprite21_set_rec_& m1 = skin_.sprites.segment[1];
                   const int32_t Lw = m1.part[0].width, Rw = m1.part[4].width, Dw = m1.part[6].width;
                   const int32_t Th = m1.part[0].height, Bh = m1.part[14].height, w3 = m1.part[3].width;
                   // Paints one column of a segment from top to bottom. The set has three rows of
                   // seven parts, so column k uses k, 7 + k and 14 + k, with the middle row taking
                   // what is left of the 22 pixels.
                   auto col = [&](int member, int k, int32_t left, int32_t width) {
                     const sprite21_set_rec_& s = skin_.sprites.segment[member];
                     put(e, left, p.y, width, Th, s.part[k]);
                     put(e, left, p.y + Th, width, 22 - Th - Bh, s.part[7 + k]);
                     put(e, left, p.y + 22 - Bh, width, Bh, s.part[14 + k]);
                   };
                   // Each letter of bBc is one segment: the capital uses member 4, the first
                   // starts with part 0 and the later ones with part 1, and the last is 34 wide
                   // and closes with part 6. Part 3 is painted after the middle, so it wins where
                   // the two overlap.
                   col(1, 0, p.x, Lw), col(1, 2, p.x + Lw, 22 - Lw - Rw), col(1, 3, p.x + 22 - w3, w3);
                   col(4, 1, p.x + 22, Lw), col(4, 2, p.x + 22 + Lw, 22 - Lw - Rw), col(4, 3, p.x + 44 - w3, w3);
                   col(1, 1, p.x + 44, Lw), col(1, 2, p.x + 44 + Lw, 34 - Lw - Dw), col(1, 6, p.x + 44 + 34 - Dw, Dw);
                   const sprite_rect_rec_& a = skin_.sprites.drop_arrow[1];
                   put(e, paint::rnd(p.x + 44 + 34 - m1.part[5].width / 2.0 - 3), paint::rnd(p.y + 11.0 - 3), a.width,
                       a.height, a);
                 }});
  }
  {
    auto p = slot(40, 40);
    v.push_back({"separators and strips",
                 [=](dc_& d) {
                   // Small painters share one slot at fixed offsets. The expectation below lists
                   // them in the same order, so any overlap would come out the same in both.
                   draw_dock_separator_v_(d, p.x, p.y, 2, 19);
                   draw_dock_separator_h_(d, p.x + 5, p.y, 19, 2);
                   draw_tab_separator_(d, p.x + 30, p.y, 20);
                   draw_status_separator_(d, p.x + 35, p.y, 0, 22);
                   draw_status_background_(d, p.x + 5, p.y + 5, 20, 10);
                   draw_ribbon_band_(d, p.x, p.y + 25, 30, 3, true_);
                   draw_header_band_(d, p.x, p.y + 30, 30, 3, true_);
                   draw_header_band_(d, p.x, p.y + 35, 30, 3, 0);
                   draw_ribbon_glyph_(d, p.x + 30, p.y + 25, 0);
                 },
                 [=](dc_& e) {
                   put(e, p.x, p.y, 2, 19, skin_.sprites.dock_separator[1]);
                   put(e, p.x + 5, p.y, 19, 2, skin_.sprites.dock_separator[2]);
                   put(e, p.x + 30, p.y, skin_.sprites.tab_separator.width, 20, skin_.sprites.tab_separator);
                   put(e, p.x + 35, p.y, skin_.sprites.status_bar[3].width, 22, skin_.sprites.status_bar[3]);
                   put(e, p.x + 5, p.y + 5, 20, 10, skin_.sprites.status_bar[2]);
                   put(e, p.x, p.y + 25, 30, 3, skin_.sprites.ribbon_body[1].part[0]);
                   put(e, p.x, p.y + 30, 30, 3, skin_.sprites.ribbon_body[1].part[1]);
                   put(e, p.x, p.y + 35, 30, 3, skin_.sprites.ribbon_body[1].part[7]);
                   put(e, p.x + 30, p.y + 25, skin_.sprites.ribbon_glyph.width, skin_.sprites.ribbon_glyph.height,
                       skin_.sprites.ribbon_glyph);
                 }});
  }

  for (uint8_t state = 0; state <= 4; ++state) {
    auto p = slot(60, 70);
    v.push_back({"ribbon group " + std::to_string(state),
                 [=](dc_& d) {
                   ribbon_group_args_ a;
                   a.x = p.x, a.y = p.y, a.w = 60, a.h = 70, a.caption_h = 13, a.state = state;
                   draw_ribbon_group_(nullptr, d, a);
                 },
                 [=](dc_& e) {
                   const sprite12_set_rec_& s = skin_.sprites.ribbon_group[state + 1];
                   const int32_t Lc = s.part[0].width, Rc = s.part[2].width, Tc = s.part[0].height,
                                 Bc = s.part[9].height, K = 13;
                   const int32_t xs[3] = {p.x, p.x + Lc, p.x + 60 - Rc}, ws[3] = {Lc, 60 - Lc - Rc, Rc};
                   // Four rows instead of three: a caption row of K = 13 sits between body and
                   // bottom edge. With Tc = Bc = 3 the heights are 3, 51, 13 and 3, which add up
                   // to 70.
                   const int32_t ys[4] = {p.y, p.y + Tc, p.y + 70 - K - Bc, p.y + 70 - Bc},
                                 hs[4] = {Tc, 70 - Tc - K - Bc, K, Bc};
                   for (int c = 0; c < 3; ++c)
                     for (int r = 0; r < 4; ++r) put(e, xs[c], ys[r], ws[c], hs[r], s.part[r * 3 + c]);
                 }});
  }
  for (flag16_ vertical : {flag16_(0), true_}) {
    const int32_t W = vertical ? 31 : 90, H = vertical ? 90 : 31;
    auto p = slot(W, H);
    v.push_back({std::string("dock band ") + (vertical ? "vertical" : "horizontal"),
                 [=](dc_& d) {
                   // Square corners let the band be described by plain rectangles. The flag lives
                   // in the shared palette, so it is switched on again for the painters that
                   // follow.
                   skin_.palette.round_corners = 0;
                   draw_dock_toolbar_body_(d, p.x, p.y, W, H, 12, vertical, 0, 0, 1);
                   skin_.palette.round_corners = true_;
                 },
                 [=](dc_& e) {
                   const uint32_t line2 = uint32_t(skin_.palette.color_tbexline2),
                                  bg = uint32_t(skin_.palette.color_dockbg_act);
                   auto fill = [&](int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c) {
                     e.fill_rectangle_({x, y, x + w, y + h}, c);
                   };
                   if (!vertical) {
                     put(e, p.x, p.y, W, H, skin_.sprites.dock_band_body[1]);
                     put(e, p.x + W - 12, p.y, 12, H, skin_.sprites.dock_end_button[1]);
                     const sprite_rect_rec_& g = skin_.sprites.dock_end_button[4];
                     put(e, paint::rnd(p.x + W - 6 - g.width * 0.5), p.y + H - g.height - 5, g.width, g.height, g);
                     fill(p.x, p.y + H - 1, W, 1, line2);
                     fill(p.x + W - 1, p.y, 1, H, line2);
                     // The lines go over the body and the end button, so they come last; the left
                     // column is drawn after the bottom line and takes the corner pixel they
                     // share.
                     fill(p.x, p.y, 1, H, bg);
                   } else {
                     put(e, p.x, p.y, W, H, skin_.sprites.dock_band_body[2]);
                     put(e, p.x, p.y + H - 12, W, 12, skin_.sprites.dock_end_button[6]);
                     const sprite_rect_rec_& g = skin_.sprites.dock_end_button[9];
                     put(e, p.x + W - g.width - 5, paint::rnd(p.y + H - 6 - g.height * 0.5), g.width, g.height, g);
                     fill(p.x + W - 1, p.y, 1, H, line2);
                     fill(p.x, p.y + H - 1, W, 1, line2);
                     fill(p.x, p.y, W, 1, bg);
                   }
                 }});
  }
  {
    auto p = slot(90, 50);
    v.push_back({"floating frame",
                 [=](dc_& d) { draw_float_toolbar_frame_(d, p.x, p.y, 90, 50, "", 0, 0, true_, 0, 14, 2, 1, 16); },
                 [=](dc_& e) {
                   const skin_palette_rec_& c = skin_.palette;
                   auto fill = [&](int32_t x, int32_t y, int32_t w, int32_t h, int32_t col) {
                     e.fill_rectangle_({x, y, x + w, y + h}, uint32_t(col));
                   };
                   // Each fill leaves a rim of the one before: 2 pixels of border, then 1 pixel of
                   // the distance colour around title and body. Counted from p.y, the title fills
                   // rows 3 to 18 and the body rows 20 to 46, so rows 19 and 47 keep the distance
                   // colour.
                   fill(p.x, p.y, 90, 50, c.color_tbborder);
                   fill(p.x + 2, p.y + 2, 86, 46, c.color_tbbdist);
                   fill(p.x + 3, p.y + 3, 84, 16, c.color_tbbgtitle);
                   put(e, p.x + 3, p.y + 2 + 2 + 16, 84, 50 - 4 - 3 - 16, skin_.sprites.dock_band_body[1]);
                   const sprite_rect_rec_& g = skin_.sprites.float_close[1];
                   // Measured from the frame's corner, the close button starts at x = 90 - 2 - 14
                   // - 1 - 1 = 72 and y = 4; with a size of 14 its glyph is centred at (79, 11).
                   const int32_t bx = paint::rnd(p.x + 90 - 2 - 14 - 1 - 1), by = paint::rnd(1 + p.y + 2 + 1);
                   put(e, paint::rnd(bx + 7 - g.width * 0.5), paint::rnd(by + 7 - g.height * 0.5), g.width, g.height,
                       g);
                 }});
  }
  {
    auto p = slot(200, 14);
    v.push_back({"progress bar",
                 [=](dc_& d) {
                   // The progress painter takes no position, so the origin is moved to the slot
                   // instead. It must go back to 0, 0 because paint_sheet uses one dc for all
                   // cells.
                   d.set_origin_(p.x, p.y);
                   draw_progress_bar_(nullptr, d, 37);
                   d.set_origin_(0, 0);
                 },
                 [=](dc_& e) {
                   const sprite9_set_rec_& t = skin_.sprites.progress[2];
                   const sprite9_set_rec_& f = skin_.sprites.progress[1];
                   const int32_t W = f.part[4].width + f.part[5].width + f.part[6].width;
                   const int32_t H = f.part[2].height + f.part[5].height + f.part[8].height;
                   nine(e, t, p.x, p.y, W, H);
                   // The fill is 37 per cent of the width, 74 for a bar of 200. Only the left and
                   // middle columns are laid over the track; no right end is expected, so the
                   // coloured part stops R pixels short of fill.
                   const int32_t fill = paint::rnd(0.37 * W), L = f.part[1].width, R = f.part[9].width;
                   const int32_t T = f.part[1].height, B = f.part[9].height;
                   put(e, p.x, p.y, L, T, f.part[1]);
                   put(e, p.x, p.y + T, L, H - T - B, f.part[4]);
                   put(e, p.x, p.y + H - B, L, B, f.part[7]);
                   put(e, p.x + L, p.y, fill - L - R, T, f.part[2]);
                   put(e, p.x + L, p.y + T, fill - L - R, H - T - B, f.part[5]);
                   put(e, p.x + L, p.y + H - B, fill - L - R, B, f.part[8]);
                 }});
  }
  for (bool vertical : {false, true}) {
    const int32_t W = vertical ? 17 : 120, H = vertical ? 120 : 17;
    auto p = slot(W, H);
    v.push_back({std::string("quiet scroll bar ") + (vertical ? "vertical" : "horizontal"),
                 [=](dc_& d) {
                   int32_t nv = 0, centre = 0;
                   if (vertical)
                     draw_skin_box_(0, nullptr, d, p.x, p.y, W, H, 0, 0, 0, 0, -1, -1, 0, 0, 0, nv, centre);
                   else
                     draw_skin_box_scroll_(0, nullptr, d, p.x, p.y, W, H, 0, 0, 0, 0, -1, -1, 0, 0, 0, nv, centre);
                 },
                 [=](dc_& e) {
                   const box_sprite_set_rec_& s = (vertical ? skin_.sprites.box_b : skin_.sprites.box_a)[4];
                   // The bar is described once by length and thickness: a0 and n run along it, c0
                   // and k across it. The at helper below swaps the two pairs for the vertical
                   // bar, so one list of parts serves both.
                   const int32_t a0 = vertical ? p.y : p.x, n = vertical ? H : W, c0 = vertical ? p.x : p.y, k = 17;
                   auto len = [&](const sprite_rect_rec_& r) { return vertical ? r.height : r.width; };
                   auto thick = [&](const sprite_rect_rec_& r) { return vertical ? r.width : r.height; };
                   auto at = [&](const sprite_rect_rec_& r, int32_t along, int32_t across, int32_t l, int32_t t) {
                     if (vertical)
                       put(e, across, along, t, l, r);
                     else
                       put(e, along, across, l, t, r);
                   };
                   const int32_t half = paint::rnd(k * 0.5);
                   // Layers go from back to front: two halves, the lines on both outer edges, the
                   // centre line, then the end glyphs over them.
                   at(s.r_(6, 2), a0, c0, n, half);
                   at(s.r_(6, 4), a0, paint::rnd(c0 + k * 0.5), n, half);
                   at(s.r_(6, 1), a0, c0, n, thick(s.r_(6, 1)));
                   at(s.r_(6, 5), a0, c0 + k - thick(s.r_(6, 5)), n, thick(s.r_(6, 5)));
                   at(s.r_(6, 3), a0, paint::rnd(c0 + k * 0.5 - thick(s.r_(6, 3)) * 0.5), n, thick(s.r_(6, 3)));
                   const sprite_rect_rec_& g1 = s.r_(1, 3);
                   at(g1, a0, paint::rnd(c0 + k * 0.5 - thick(g1) * 0.5), len(g1), thick(g1));
                   const sprite_rect_rec_& g7 = s.r_(7, 3);
                   at(g7, a0 + n - len(g7), paint::rnd(c0 + k * 0.5 - thick(g7) * 0.5), len(g7), thick(g7));
                 }});
  }

  return v;
}

surface_ paint_sheet(const std::vector<cell>& all) {
  surface_ s(painter_sheet_w, painter_sheet_h);
  s.fill_colour_(paper);
  // One dc serves all cells, so whatever state a painter leaves behind reaches the next one; the
  // separate comparison gives each cell a new dc instead.
  dc_ d(s);
  d.set_bk_mode_(bk_mode_::transparent_);
  for (const cell& c : all) c.paint(d);
  return s;
}

TEST(painter_sheet, test_skin_matches_the_family_table) {
  // A failed ASSERT leaves the test at once, so the skin is loaded before the measurer is swapped;
  // the later checks are EXPECTs and let the test reach the line that puts the old one back.
  ASSERT_TRUE(load_test_skin_());
  auto old = set_text_measurer_(std::make_shared<fixed_text_measurer_>(7));
  const std::vector<cell> all = cells();
  // Each cell against its own expectation, so a failure names the painter.
  for (const cell& c : all) {
    // Full-size sheets are made for each cell, so a painter that marks pixels outside its slot is
    // caught as well.
    surface_ got(painter_sheet_w, painter_sheet_h), want(painter_sheet_w, painter_sheet_h);
    got.fill_colour_(paper), want.fill_colour_(paper);
    dc_ g(got), w(want);
    g.set_bk_mode_(bk_mode_::transparent_);
    c.paint(g);
    c.expect(w);
    int32_t wrong = 0, fx = -1, fy = -1;
    // The count goes up only for a differing pixel, so fx and fy keep the first one in reading
    // order while counting goes on.
    for (int32_t y = 0; y < painter_sheet_h; ++y)
      for (int32_t x = 0; x < painter_sheet_w; ++x)
        if (got.colour_(x, y) != want.colour_(x, y) && wrong++ == 0) fx = x, fy = y;
    // The message is built only on failure, so no colour is read at (-1, -1) when all pixels
    // agree. The position also tells cells with the same name apart, such as the items of type 1
    // and state 1.
    EXPECT_EQ(wrong, 0) << c.name << ": first at (" << fx << ", " << fy << "), " << std::hex << got.colour_(fx, fy)
                        << " for " << want.colour_(fx, fy);
  }
  surface_ sheet = paint_sheet(all);
  picture_image_rec_ img;
  img.width = painter_sheet_w, img.height = painter_sheet_h;
  img.argb.assign(sheet.pixels_(), sheet.pixels_() + size_t(painter_sheet_w) * painter_sheet_h);
  save_png_file_(std::string(ARVEX_BINARY_DIR) + "/painters_contact_sheet_test.png", img);
  set_text_measurer_(old);
}

// The real skins: the same sheet for review; every cell leaves marks on the paper.
TEST(painter_sheet, real_skins_paint_every_cell) {
  for (const char* name : {"silver.skin", "black.skin", "blue.skin"}) {
    load_skin_file_(real_skin_path_(name));
    ASSERT_EQ(skin_.loaded, -1) << name;
    const std::vector<cell> all = cells();
    surface_ sheet = paint_sheet(all);
    picture_image_rec_ img;
    img.width = painter_sheet_w, img.height = painter_sheet_h;
    img.argb.assign(sheet.pixels_(), sheet.pixels_() + size_t(painter_sheet_w) * painter_sheet_h);
    EXPECT_TRUE(save_png_file_(std::string(ARVEX_BINARY_DIR) + "/painters_contact_sheet_" + name + ".png", img));
  }
  // Puts the flat skin back, since skin_ is shared with tests that run afterwards.
  ASSERT_TRUE(load_test_skin_());
}

}  // namespace
