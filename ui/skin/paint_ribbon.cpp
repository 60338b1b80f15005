// Painters of the ribbon's frame parts, tabs, bands, groups and application menu.
#include "ui/skin/paint_ribbon.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/window/window.h"
#include "shell/colors.h"
#include "shell/ui_metrics.h"
#include "ui/skin/paint_util.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

using paint::rnd;

namespace {

void draw_in_paint_ribbon_(dc_& dc, std::string_view text, int32_t l, int32_t t, int32_t r, int32_t b,
                           uint32_t format) {
  pixel_rect_ box{l, t, r, b};
  dc.draw_text_(text, box, format);
}

constexpr uint32_t centred_line_ = text_center_ | text_vcenter_ | text_single_line_;

// Works on a copy, since the caption is a view of the caller's text.
std::string tab_caption_(std::string_view caption) {
  std::string s(caption);
  if (skin_.palette.uppercase_tabs == true_) s = paint::upper(s);
  return s;
}

// Returns a view into the same text without copying, so it is valid only as long as the caller's
// string. An all-blank caption becomes empty.
std::string_view trim_spaces_(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

void draw_ribbon_menu_button_(dc_& hdc, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view caption,
                              int32_t state) {
  // Moves the button one pixel right and down. The width shrinks to keep the right edge in place,
  // while the height stays, so the bottom edge moves down too.
  x += 1, y += 1, w -= 1;
  // State 4 maps to member 3. States not listed give 0, which draws the caption without a button
  // face.
  const int m = state == 1 ? 1 : state == 2 ? 2 : state == 4 ? 3 : 0;
  if (m > 0) blit_sprite9_(skin_.sprites.app_button[m], hdc, x, y, w, h, 0, 0);
  hdc.set_text_colour_(uint32_t(skin_.palette.color_start_menu));
  draw_in_paint_ribbon_(hdc, tab_caption_(caption), x, y, x + w, y + h, centred_line_);
}

// Does not set a text colour: the caption takes the one the dc holds, so the caller must choose it
// first.
void draw_ribbon_tab_(window_*, dc_& hdc, int32_t x, int32_t w, int32_t h, uint8_t state, std::string_view caption,
                      int32_t y, flag16_ first_style) {
  // The first style uses members 1 to 4 and the other 5 to 8; state 2 is thus member 2 or 6.
  if (state >= 1 && state <= 4)
    blit_sprite9_(skin_.sprites.ribbon_tab[(first_style == true_ ? 0 : 4) + state], hdc, x, y, w, h, 0, 0);
  // Summed in 64 bits so that y + h cannot overflow, then capped to fit the rectangle.
  const int64_t bottom = std::abs(int64_t(y) + h);
  draw_in_paint_ribbon_(hdc, tab_caption_(caption), x + 8, y + 2, x + w - 8,
                        int32_t(std::min<int64_t>(bottom, INT32_MAX)), centred_line_);
}

// Without a window the size comes from the dc's target surface, so the same code can paint off
// screen.
void draw_ribbon_body_(window_* hwnd, dc_& hdc, int32_t, int32_t header_h, int32_t top, flag16_ first_style) {
  const int32_t cw = hwnd ? hwnd->client_width_() : hdc.target_().width_();
  const int32_t ch = hwnd ? hwnd->client_height_() : hdc.target_().height_();
  blit_header_box_(skin_.sprites.ribbon_body[first_style == true_ ? 1 : 2], hdc, 0, top, cw, ch - top, header_h);
}

void draw_ribbon_band_(dc_& hdc, int32_t x, int32_t y, int32_t w, int32_t h, flag16_ first_style) {
  paint::part(hdc, skin_.sprites.ribbon_body[first_style == true_ ? 1 : 2].part[0], x, y, w, h, false);
}

void draw_header_band_(dc_& hdc, int32_t x, int32_t y, int32_t w, int32_t h, flag16_ first_band) {
  paint::part(hdc, skin_.sprites.ribbon_body[1].part[first_band == true_ ? 1 : 7], x, y, w, h, false);
}

void draw_ribbon_group_(window_*, dc_& hdc, const ribbon_group_args_& a) {
  // The state indexes the frame sprites as state + 1, members 1 to 5; a higher value must draw
  // nothing rather than read past them.
  if (a.state > 4) return;
  const std::string_view caption = trim_spaces_(a.caption);
  // Height of the caption band: the caption plus the frame's bottom edge. With caption_h 17 and an
  // edge of 3, the text box starts 20 pixels above the bottom.
  const int32_t B = a.caption_h + skin_.sprites.ribbon_group[1].part[9].height;
  blit_caption_box_(skin_.sprites.ribbon_group[a.state + 1], hdc, a.x, a.y, a.w, a.h - a.top_offset, a.caption_h,
                    a.narrow_right);
  // States 0 and 1 have their caption in the band at the bottom. In the others it is centred over
  // the whole height, in the button text colour and without a launcher.
  const bool band = a.state <= 1;
  hdc.set_text_colour_(uint32_t(band ? skin_.palette.color_toolbar_text : skin_.palette.color_btn_text_std));
  int32_t l = a.x + 4, r = a.x + a.w - 4, t = band ? a.y + a.h - B : a.y, b = a.y + a.h;
  if (band && a.show_launcher == true_) {
    const int32_t lw = skin_.sprites.launcher[1].width, lh = skin_.sprites.launcher[1].height;
    // The launcher keeps 2 pixels from the right edge and 1 from the bottom, plus the margin on
    // both sides.
    const int32_t lx = a.x + a.w - (lw + 2) - a.launcher_margin;
    const int32_t ly = a.y + a.h - (lh + 1) - a.launcher_margin - a.top_offset;
    const bool on = lx <= a.mouse_x && a.mouse_x <= lx + lw && ly - a.top_offset <= a.mouse_y &&
                    a.mouse_y <= ly + lh - a.top_offset;
    int member = 1;
    if (on) {
      // The pressed look needs the mouse button down over the launcher and a press that began in
      // this same group; sliding in from another group's launcher does not trigger it.
      if (a.mouse_down == true_ && a.hot_control == 0 && a.pressed_group == a.group_id)
        member = 3;
      else if ((a.pressed_group == 0 || a.pressed_group == a.group_id) &&
               (a.hot_group == a.group_id || a.hot_group == 0) && a.hot_control == 0)
        member = 2;
    } else if (a.pressed_group == a.group_id) {
      // A press that began here but has left the launcher keeps the hover look. Group ids must be
      // nonzero: 0 means none in pressed_group, and a group with id 0 would match it here.
      member = 2;
    }
    paint::part_at(hdc, skin_.sprites.launcher[member], lx, ly, true);
    // Narrows the caption box by the launcher's width, so the text is centred in the remaining
    // space, half that width further left.
    r -= lw;
  }
  // Text moves up by top_offset because the frame above was drawn that much shorter.
  draw_in_paint_ribbon_(hdc, caption, l, t - a.top_offset, r, b - a.top_offset, centred_line_);
}

// Takes the launcher size from member 1, as draw_ribbon_group_ does for placing and hit testing,
// so layout and painting agree. The skin must be loaded first and the values fetched again after
// it changes.
void get_ribbon_metrics_(int32_t& launcher_w, int32_t& launcher_h, int32_t& split_drop_w, int32_t& split_drop_h) {
  launcher_w = skin_.sprites.launcher[1].width;
  launcher_h = skin_.sprites.launcher[1].height;
  split_drop_w = skin_.sprites.item_split_small[1].part[3].width;
  split_drop_h = skin_.sprites.item_split_large[1].part[7].height;
}

void draw_key_tip_(dc_& hdc, int32_t cx, int32_t cy, std::string_view text) {
  const int32_t min_w = ui_metrics_.key_tip_min_w_;
  // The height equals the minimum width, so short tips are square and longer ones grow sideways
  // only. With a minimum of 16 and text 20 wide the tip is 28 wide, and at cx 100 it starts at 86.
  const int32_t width = std::max(hdc.text_extent_(text).cx + 8, min_w), height = min_w;
  const int32_t left = rnd(cx - width / 2.0), top = rnd(cy - height / 2.0);
  blit_sprite9_(skin_.sprites.key_tip, hdc, left, top, width, height, 0, 0);
  draw_in_paint_ribbon_(hdc, text, left, top, left + width, top + height, centred_line_);
}

// Serves both layout and painting: the insets are filled on each call, and the two buttons are
// drawn only with a dc and a nonzero size.
void draw_main_menu_frame_(int32_t, dc_* hdc, int32_t x, int32_t y, int32_t w, int32_t h, app_menu_insets_rec_& in,
                           std::string_view caption_1, std::string_view caption_2, int32_t hover, int32_t) {
  const sprite9_set_rec_& frame = skin_.sprites.app_menu_frame;
  const sprite9_set_rec_& b1 = skin_.sprites.app_menu_button[1];
  if (hdc) {
    // The menu's rows are written in the skin's menu text: they stand on its menu colour.
    hdc->fill_rectangle_({x, y, x + w, y + h}, uint32_t(skin_.palette.color_popup_menu));
    // Must follow the fill, which covers the whole rectangle and would hide the border.
    blit_sprite9_border_(frame, *hdc, x, y, w, h);
  }
  in.left = frame.part[4].width;
  in.right = frame.part[6].width;
  in.top = frame.part[2].height;
  in.bottom = frame.part[8].height;
  in.button_min_w = b1.part[4].width + b1.part[5].width + b1.part[6].width;
  in.button_h = b1.part[2].height + b1.part[5].height + b1.part[8].height;
  // Comes after the insets so that a measuring call with a null dc still gets them.
  if (!hdc || std::abs(w) < 1 || std::abs(h) < 1) return;
  // Each button is as wide as its caption plus 8 pixels on either side.
  const int32_t bw1 = hdc->text_extent_(caption_1).cx + 16, bw2 = hdc->text_extent_(caption_2).cx + 16;
  const int32_t bh = in.button_h;
  // Laid out from the right edge, so the second button is placed first and the first one stands 4
  // pixels before it. With w 300, a right inset of 5 and widths 80 and 60, x2 is 236 and x1 is
  // 152.
  const int32_t x2 = w - in.right - bw2 + 1, y2 = h - bh - 4, x1 = x2 - bw1 - 4;
  blit_sprite9_(b1, *hdc, x1, y2, bw1, bh, 0, true_);
  blit_sprite9_(b1, *hdc, x2, y2, bw2, bh, 0, true_);
  // The highlighted face is painted over the normal one, and the captions come last because either
  // face would cover them.
  if (hover == 1) blit_sprite9_(skin_.sprites.app_menu_button[2], *hdc, x1, y2, bw1, bh, 0, true_);
  if (hover == 2) blit_sprite9_(skin_.sprites.app_menu_button[2], *hdc, x2, y2, bw2, bh, 0, true_);
  draw_in_paint_ribbon_(*hdc, caption_1, x1, y2, x1 + bw1, y2 + bh, centred_line_);
  draw_in_paint_ribbon_(*hdc, caption_2, x2, y2, x2 + bw2, y2 + bh, centred_line_);
}

void draw_separator_line_(window_* hwnd, dc_& hdc, int32_t x1, int32_t y, int32_t x2) {
  // Intersecting can only narrow a clip, so the old one is dropped first. The caller's own clip is
  // not restored at the end; a caller that relies on one must set it again.
  hdc.clear_clip_();
  hdc.intersect_clip_rect_({x1, y, x2, y + 1});
  const sprite_rect_rec_& s = skin_.sprites.separator_line;
  // Whole sprites are laid side by side, and the clip cuts off what runs past x2 or below the
  // one-pixel row.
  for (int32_t k = 0; k < 3; ++k) paint::part_at(hdc, s, x1 + k * s.width, y, false);
  hdc.clear_clip_();
  if (hwnd) hdc.intersect_clip_rect_({0, 0, hwnd->client_width_(), hwnd->client_height_()});
}

void draw_ribbon_glyph_(dc_& hdc, int32_t x, int32_t y, flag16_ centred) {
  const sprite_rect_rec_& g = skin_.sprites.ribbon_glyph;
  // When centred, x and y name the glyph's middle, otherwise its top left corner: a glyph 10 wide
  // at x 50 starts at 45.
  if (centred == true_) x = rnd(x - g.width / 2.0), y = rnd(y - g.height / 2.0);
  paint::part_at(hdc, g, x, y, true);
}
