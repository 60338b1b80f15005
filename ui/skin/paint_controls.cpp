// Painters of the simple controls: tabs, buttons, edit boxes, glyphs, progress and status bars.
#include "ui/skin/paint_controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/window/window.h"
#include "shell/colors.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/paint_util.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

using paint::rnd;

namespace {

// Measures the whole window, where client_size_ measures only its client area. Both fall back to
// the target surface when there is no window, so the painters built on them also work on a bare
// surface.
pixel_size_ window_size_(window_* hwnd, dc_& dc) {
  if (!hwnd) return {dc.target_().width_(), dc.target_().height_()};
  pixel_rect_ r = hwnd->window_rect_();
  return {int32_t(r.width_()), int32_t(r.height_())};
}

pixel_size_ client_size_(window_* hwnd, dc_& dc) {
  if (!hwnd) return {dc.target_().width_(), dc.target_().height_()};
  return {hwnd->client_width_(), hwnd->client_height_()};
}

// Takes edges, not a width and height: r and b are the right and bottom of the box.
void draw_in_(dc_& dc, std::string_view text, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t format) {
  pixel_rect_ box{l, t, r, b};
  dc.draw_text_(text, box, format);
}

// States 1, 2 and 4 map to faces 1, 2 and 3. Any other state gives null, on which the callers
// paint nothing.
const sprite9_set_rec_* button_face_(int32_t state) {
  switch (state) {
    case 1: return &skin_.sprites.button_face[1];
    case 2: return &skin_.sprites.button_face[2];
    case 4: return &skin_.sprites.button_face[3];
    default: return nullptr;
  }
}

void draw_glyph_(dc_& dc, const sprite_rect_rec_* family, int32_t x, int32_t y, int32_t state, flag16_ focus) {
  if (state < 0 || state > 5) return;
  // Members are counted from 1, so states 0 to 5 read members 1 to 6; the range check above keeps
  // the index there.
  const sprite_rect_rec_& g = family[state + 1];
  // Keyed, so that round option glyphs keep the form's colour around them.
  paint::part_at(dc, g, x, y, true);
  if (focus != true_) return;
  // These are the last pixels inside the glyph, not one past it: 13 wide at x 10 gives 22.
  const int32_t r = x + g.width - 1, b = y + g.height - 1;
  pen_ old = dc.select_pen_(pen_{pen_style_::solid_, 1, uint32_t(skin_.palette.color_foc1_border)});
  const pixel_point_ ring[] = {{x, y}, {r, y}, {r, b}, {x, b}, {x, y}};
  dc.polyline_(ring, 5);
  // The second colour goes over the left and top edges of the closed ring, leaving the first
  // colour on the right and bottom.
  dc.select_pen_(pen_{pen_style_::solid_, 1, uint32_t(skin_.palette.color_foc2_border)});
  const pixel_point_ corner[] = {{x, b}, {x, y}, {r, y}};
  dc.polyline_(corner, 3);
  dc.select_pen_(old);
}

}  // namespace

void draw_tab_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view caption, int32_t icon,
               int32_t state) {
  // Only hover and active tabs get a face, here members 2 and 3. A plain tab paints no background,
  // so the strip behind it shows through.
  if (state == 2 || state == 4) {
    blit_sprite9_(skin_.sprites.button_face[state == 2 ? 2 : 3], dc, x, y, w, h, 0, 0);
    dc.set_text_colour_(uint32_t(skin_.palette.color_btn_text_act));
  } else {
    dc.set_text_colour_(uint32_t(skin_.palette.color_tab_text_std));
  }
  if (icon < 1) {
    draw_in_(dc, caption, x, y, x + w, y + h, text_single_line_ | text_vcenter_ | text_center_);
    return;
  }
  // The caption is measured in the font now selected in dc, so the caller must select the tab font
  // before calling.
  const tab_icon_layout_ l = tab_icon_layout_of_(x, w, dc.text_extent_(caption).cx);
  draw_in_(dc, caption, l.caption_left, y, l.caption_right, y + h, text_single_line_ | text_vcenter_);
  // The vertical centre flag is set and the horizontal one is not: x is the icon's left edge, y
  // the tab's middle line.
  draw_icon_state_(dc, float(l.icon_left), float(y + h * 0.5), 16, icon, 0, true_, true_, -1, 0);
}

// The 22 is the 16-pixel icon plus a gap of 6. With x 0, w 100 and a 40-pixel caption, the pair
// takes 62 pixels: the icon starts at 19 and the caption at 41, ending at 81, which leaves 19 on
// both sides. caption_right comes out as 103, beyond the caption's end; the text is drawn
// left-aligned, so its place depends on caption_left alone.
tab_icon_layout_ tab_icon_layout_of_(int32_t x, int32_t w, int32_t caption_width) {
  const int64_t t = std::abs(int64_t(caption_width));
  const int32_t left = rnd(w * 0.5 + x - (t + 22) * 0.5 + 22);
  // Summing in 64 bits and capping at INT32_MAX keeps extreme widths from overflowing the result.
  const int32_t right = int32_t(std::min<int64_t>(std::abs(int64_t(left)) + std::abs(t + 22), INT32_MAX));
  return {left, right, left - 22};
}

void draw_tab_separator_(dc_& dc, int32_t x, int32_t y, int32_t h) {
  paint::part(dc, skin_.sprites.tab_separator, x, y, skin_.sprites.tab_separator.width, h, true);
}

void draw_tab_baseline_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t state) {
  if (state < 1 || state > 4) return;
  const sprite9_set_rec_& first = skin_.sprites.tab_baseline[1];
  // The sizes come from set 1 even when set 2 is painted, so a tab keeps its geometry when its
  // state changes.
  const int32_t Lw = first.part[1].width, Rw = first.part[3].width, Ht = first.part[2].height;
  const int32_t W = rnd(w + Rw * 0.33);  // neighbouring tabs overlap
  // States 1 and 2 use set 1, states 3 and 4 set 2. Within a set, odd states take parts 1 to 3 and
  // even ones parts 4 to 6, so state 4 paints parts 4 to 6 of set 2.
  const sprite9_set_rec_& set = skin_.sprites.tab_baseline[state <= 2 ? 1 : 2];
  const int base = (state == 1 || state == 3) ? 1 : 4;
  const int32_t top = y + h - Ht;
  paint::part(dc, set.part[base], x, top, Lw, Ht, true);
  paint::part(dc, set.part[base + 2], x + W - Rw, top, Rw, Ht, true);
  // The middle piece takes the width left between the two fixed ends.
  paint::part(dc, set.part[base + 1], x + Lw, top, W - Lw - Rw, Ht, true);
}

void draw_button_skin_(window_* hwnd, dc_& dc, int32_t state) {
  const sprite9_set_rec_* face = button_face_(state);
  if (!face) return;
  pixel_size_ s = window_size_(hwnd, dc);
  blit_sprite9_(*face, dc, 0, 0, s.cx, s.cy, 0, 0);
}

void draw_button_skin_rect_(window_*, dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t state) {
  const sprite9_set_rec_* face = button_face_(state);
  if (face) blit_sprite9_(*face, dc, x, y, w, h, 0, true_);
}

// Places draw_edit_box_ over the whole window with frame and text on and no indent; the text
// colour stays at its default of -1.
void draw_edit_box_window_(window_* hwnd, dc_& dc, std::string_view text, flag16_ enabled, int32_t left_w,
                           int32_t swatch, int32_t icon, int32_t state) {
  pixel_size_ s = window_size_(hwnd, dc);
  draw_edit_box_(hwnd, dc, 0, 0, s.cx, s.cy, text, enabled, left_w, swatch, icon, state, 0, 0, 0);
}

void draw_edit_box_(window_*, dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text_in,
                    flag16_ enabled, int32_t left_w, int32_t swatch, int32_t icon, int32_t state, flag16_ text_only,
                    int32_t extra_indent, flag16_ frame_off, int32_t text_colour) {
  const std::string text = paint::drop_tilde_before_l_stroke(text_in);
  // An enabled box whose state is outside 1 to 4 keeps these two, so frame and arrow point at a
  // set in either case and need no null check.
  static const sprite9_set_rec_ none{};
  static const sprite_rect_rec_ no_arrow{};
  const sprite9_set_rec_* frame = &none;
  const sprite_rect_rec_* arrow = &no_arrow;
  // The box is the skin's, so is its text: the system's text colours vanish on a dark skin.
  uint32_t colour = uint32_t(menu_row_text_colour_(true));
  // Being disabled overrides the state: the box takes the first frame and arrow whatever state was
  // passed.
  if (enabled != true_) {
    frame = &skin_.sprites.edit_box[1];
    arrow = &skin_.sprites.drop_arrow[1];
    colour = uint32_t(menu_row_text_colour_(false));
  } else if (state >= 1 && state <= 4) {
    // The frame has a look for each of the four states, the arrow only two: 1 for state 1 and 2
    // for the rest.
    frame = &skin_.sprites.edit_box[state];
    arrow = &skin_.sprites.drop_arrow[state == 1 ? 1 : 2];
  }
  const sprite9_set_rec_& f = *frame;
  const int32_t L = f.part[1].width, T = f.part[1].height, R = f.part[3].width, B = f.part[7].height;
  if (text_only != true_ && frame_off != true_) {
    // Each pair holds a start and an extent. The corners keep their own size and the middle takes
    // the remainder. Parts run row by row from 1, so row 2, column 0 is part 7, the bottom left.
    const int32_t cols[3][2] = {{x, L}, {x + L, w - L - R}, {x + w - R, R}};
    const int32_t rows[3][2] = {{y, T}, {y + T, h - T - B}, {y + h - B, B}};
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r)
        paint::part(dc, f.part[1 + r * 3 + c], cols[c][0], rows[r][0], cols[c][1], rows[r][1], false);
    // The arrow starts three pixels left of and above the middle of the right-hand column.
    paint::part_at(dc, *arrow, rnd(x + w - R * 0.5 - 3), rnd(h * 0.5 + y - 3), true);
  }
  // A colour of 0 is black and counts as given. A disabled box ignores the caller's colour and
  // keeps its disabled one.
  if (text_colour >= 0 && enabled == true_) colour = uint32_t(text_colour);
  dc.set_text_colour_(colour);
  // On the box itself: an opaque text background would lay a white band over a dark skin's box.
  const bk_mode_ old_mode = dc.set_bk_mode_(bk_mode_::transparent_);
  // The text stops R + 2 pixels before the right edge. R is taken from the frame set even when the
  // frame isn't painted, so the text sits in the same place in all modes.
  draw_left_text_(dc, text, {x + left_w + 4 + extra_indent, y + 2, x + w - R - 2, y + h - 2},
                  text_no_prefix_ | text_single_line_ | text_vcenter_);
  dc.set_bk_mode_(old_mode);
  if (text_only == true_ || left_w < 1) return;
  // The swatch wins when both swatch and icon are given; 0 is black, negative means none. With
  // left_w 24 and h 22 it measures 17 x 12.
  if (swatch >= 0) {
    // The outline mixes the skin's two border colours and then the swatch itself, so it changes
    // with the colour shown.
    const int32_t edge = blend_colors_(skin_.palette.color_popup_border, skin_.palette.color_text_border, 0.5f);
    fill_rect_(dc, x + 5, y + 5, left_w - 7, h - 10, swatch, blend_colors_(swatch, edge, 0.5f));
  } else if (icon >= 1) {
    // The icon is centred half the box's height from the left edge, so left_w decides only whether
    // it is drawn, not where.
    draw_icon_state_(dc, float(x + h * 0.5), float(y + h * 0.5), 16, icon, true_, true_, true_, -1, 0);
  }
}

void draw_check_glyph_(dc_& dc, int32_t x, int32_t y, int32_t state, flag16_ focus) {
  draw_glyph_(dc, skin_.sprites.check_glyph, x, y, state, focus);
}

void draw_option_glyph_(dc_& dc, int32_t x, int32_t y, int32_t state, flag16_ focus) {
  draw_glyph_(dc, skin_.sprites.option_glyph, x, y, state, focus);
}

void draw_progress_bar_(window_* hwnd, dc_& dc, int32_t value) {
  const sprite9_set_rec_& fill = skin_.sprites.progress[1];
  // The middle is revealed, not stretched, so the bar is never wider than the fill set.
  const int32_t full = fill.part[4].width + fill.part[5].width + fill.part[6].width;
  const int32_t W = std::min(client_size_(hwnd, dc).cx, full);
  const int32_t H = fill.part[2].height + fill.part[5].height + fill.part[8].height;
  // The empty track goes down first at full width, then the fill is revealed over it: a value of
  // 50 in a 200-pixel bar shows 100 pixels.
  blit_sprite9_fill_(skin_.sprites.progress[2], dc, 0, 0, W, H, W);
  blit_sprite9_fill_(fill, dc, 0, 0, W, H, rnd(value / 100.0 * W));
}

// Paints and tests the mouse in one pass, so the hit areas match what is drawn. The caller passes
// the captured part in a and gets the part under a pressed mouse back as the result, in the same
// numbering. The function keeps no state between calls.
int32_t draw_status_bar_(window_* hwnd, dc_& dc, const status_bar_args_& a, int32_t& new_zoom, int32_t& zoom_left) {
  // Only a thumb drag changes this, so the caller gets the current zoom back in all other cases.
  new_zoom = a.zoom_value;
  int32_t result = 0;
  const pixel_size_ cs = client_size_(hwnd, dc);
  const int32_t W = cs.cx, H = cs.cy;
  const bool slider = a.zoom_slider == true_, grip = a.no_grip != true_;
  // Width of the area on the right: 30 at the least, 20 more for the grip and 150 more for the
  // slider.
  const int32_t Z = grip ? (slider ? 200 : 50) : (slider ? 180 : 30);
  const sprite_rect_rec_* sb = skin_.sprites.status_bar;

  // The order matters: the background spans the whole bar, then the left end, the right area and
  // its dividing edge are laid over it.
  paint::part(dc, sb[2], 0, 0, W, H, false);
  paint::part(dc, sb[1], 0, 0, sb[1].width, H, false);
  paint::part(dc, sb[4], W - Z, 0, Z, H, false);
  paint::part(dc, sb[3], W - Z, 0, sb[3].width, H, false);
  int32_t G = 2;
  if (grip) {
    const int32_t g = sb[5].width;
    paint::part(dc, sb[5], W - g, 0, g, H, false);
    // Only x is tested, so the grip answers at any height of the bar.
    if (a.mouse_x >= W - g) result = -1;
    G = g;
  }
  int32_t text_left = 2;
  if (a.progress >= 0) {
    const sprite9_set_rec_& fill = skin_.sprites.progress[1];
    const int32_t Hp = fill.part[2].height + fill.part[5].height + fill.part[8].height;
    const int32_t py = rnd(H * 0.5 - Hp * 0.5);
    blit_sprite9_fill_(skin_.sprites.progress[2], dc, 4, py, 120, Hp, 120);
    // The bar is 120 pixels wide from x 4, so a progress of 50 fills 60 pixels. The message then
    // starts at 130, six pixels after the bar's end.
    blit_sprite9_fill_(fill, dc, 4, py, 120, Hp, rnd(a.progress / 100.0 * 120));
    text_left = 130;
  }
  // The texts lie on the bar's own painting: an opaque text cell would box them in white.
  dc.set_bk_mode_(bk_mode_::transparent_);
  dc.set_text_colour_(uint32_t(skin_.palette.color_stbar_text_std));
  // The message stays in its field: it never runs under the buttons beside it.
  const int32_t text_right = a.text_right >= 0 ? std::min(a.text_right, W - Z - 2) : W - Z - 2;
  draw_in_(dc, a.text, text_left, 2, text_right, H - 2, text_single_line_ | text_vcenter_);

  if (slider) {
    const sprite_rect_rec_* zs = skin_.sprites.status_zoom;
    const int32_t wm = zs[2].width, wp = zs[3].width, hs = zs[1].height, wt = zs[10].width;
    const int32_t mx = a.mouse_x, my = a.mouse_y, C = a.captured;
    const bool D = a.mouse_down == true_;
    // cm and cp are the centres of the two slider buttons. With W 600 and a 16-pixel grip, cm is
    // 460 and cp 574; the zoom text takes the 55 pixels from 400.
    const int32_t cm = W - Z + 60, cp = W - G - 10, ty = rnd(H * 0.5 - hs * 0.5);
    // The track runs from centre to centre and must be painted before the buttons, which cover its
    // ends.
    paint::part(dc, zs[1], cm, ty, std::abs(cp - cm), hs, true);

    // c is the button's centre and own its capture number. While another part is captured the
    // button ignores the mouse, so dragging the thumb across it neither lights nor presses it. The
    // vertical test uses the button's width as its height.
    auto button = [&](int32_t c, int32_t bw, int own, int normal, int hover, int pressed) {
      const bool over = c - bw * 0.5 <= mx && mx <= c + bw * 0.5 && ty <= my && my <= ty + bw;
      int member = normal;
      if (over && (C == 0 || C == own)) {
        member = D ? pressed : hover;
        if (D) result = own;
      }
      paint::part_at(dc, zs[member], rnd(c - bw * 0.5), ty, true);
    };
    button(cm, wm, 1, 2, 5, 8);
    button(cp, wp, 2, 3, 6, 9);

    // Limits for the thumb's centre: half a button plus half a thumb in from each button's centre,
    // so the thumb doesn't slide over the buttons.
    const int32_t tl = rnd(cm + wm * 0.5 + wt * 0.5 + 1), tr = rnd(cp - wp * 0.5 - wt * 0.5);
    int32_t tx;
    if (C == 3) {
      // A captured thumb follows the mouse's x, held between the limits; its height no longer
      // matters.
      tx = mx < tl ? tl : (mx > tr ? tr : mx);
      // A bar too narrow for any travel would divide by zero or less; the zoom then stays as it
      // was.
      if (tr > tl) {
        const float s = float(double(tx - tl) / double(tr - tl));
        // With limits 470 and 570, a mouse at 495 and a zoom range of 50 to 250, s is 0.25 and the
        // zoom becomes 100.
        new_zoom = rnd(a.zoom_min + double(s) * (double(a.zoom_max) - a.zoom_min));
      }
    } else if (a.zoom_max == a.zoom_min) {
      tx = tl;
    } else {
      tx = rnd(tl + (double(a.zoom_value) - a.zoom_min) / (double(a.zoom_max) - a.zoom_min) * (tr - tl));
    }
    const bool over = tx - wt * 0.5 <= mx && mx <= tx + wt * 0.5 && ty <= my && my <= ty + wp;
    // A captured thumb stays lit even when the pointer has left it.
    const bool hot = (over && (C == 0 || C == 3)) || C == 3;
    int member = 4;
    if (hot) {
      member = D ? 10 : 7;
      if (D) result = 3;
    }
    paint::part_at(dc, zs[member], rnd(tx - zs[member].width * 0.5), ty, true);
    draw_in_(dc, a.zoom_text, W - Z, 0, W - Z + 55, H, text_single_line_ | text_vcenter_ | text_center_);
  }
  // Set with or without the slider, so the caller can lay things out up to this edge in both
  // cases.
  zoom_left = W - Z;
  return result;
}

int32_t draw_status_separator_(dc_& dc, int32_t x, int32_t y, int32_t, int32_t h) {
  paint::part(dc, skin_.sprites.status_bar[3], x, y, skin_.sprites.status_bar[3].width, h, false);
  return 0;
}

int32_t draw_status_background_(dc_& dc, int32_t x, int32_t y, int32_t w, int32_t h) {
  paint::part(dc, skin_.sprites.status_bar[2], x, y, w, h, false);
  return 0;
}
