// Painters of button-like items and of rows of joined segment buttons.
#include "ui/skin/paint_items.h"

#include <string>

#include "shell/ui_metrics.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_util.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

using paint::rnd;

namespace {

void draw_in_paint_items_(dc_& dc, std::string_view text, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t format) {
  pixel_rect_ box{l, t, r, b};
  dc.draw_text_(text, box, format);
}

// Strips blanks alone, not tabs or line breaks. The npos test must come first: an empty or
// all-blank string has no start position, and substr would throw on it.
std::string trim_(std::string s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string spaces_for_underscores_(std::string s) {
  for (char& c : s)
    if (c == '_') c = ' ';
  return s;
}

// Frame member (1-based) of an item, 0 for none.
int frame_member_(const item_button_args_& a, bool large, bool& on_drop) {
  // Any nonzero value counts as checked here, whereas draw_item_button_ takes an item as enabled
  // only when the flag equals true_.
  const bool chk = a.checked != 0;
  on_drop = false;
  // clang-format off
  switch (a.item_type) {
    // Both types share these members. A pressed item gets member 2 whether or not it is checked,
    // and an unchecked item at rest gets 0, so it has no frame at all.
    case 1:
    case 2:
      switch (a.state) {
        case -1: return chk ? 3 : 1;
        case 0: return chk ? 3 : 0;
        case 1: return chk ? 4 : 1;
        case 2: return 2;
        default: return 0;
      }
    // A split button first finds which half the mouse is on, then picks the member that lights
    // that half. States -1 and 0 leave before the mouse is looked at.
    case 3: {
      if (a.state == -1) return chk ? 5 : 1;
      if (a.state == 0) return chk ? 5 : 0;
      if (a.state != 1 && a.state != 2) return 0;
      const sprite9_set_rec_* family = large ? skin_.sprites.item_split_large : skin_.sprites.item_split_small;
      // The arrow part's width is read from the member for the current state, before the half is
      // known. This index serves that measurement; the member to draw is chosen below.
      const int by_state = a.state == 1 ? (chk ? 7 : 1) : 3;
      // Large buttons split into upper and lower halves, small ones into left and right. With y 0,
      // h 66 and split_low_h 26, the drop half starts at mouse_y 40; with x 100, w 60 and an arrow
      // part 12 wide, it starts at mouse_x 148.
      on_drop = large ? a.mouse_y >= a.y + a.h - a.split_low_h
                      : a.mouse_x >= a.x + a.w - family[by_state].part[3].width;
      // A checked button under the mouse shows member 7 on either half, so the halves look
      // different on hover only while it is unchecked.
      if (a.state == 1) return on_drop ? (chk ? 7 : 2) : (chk ? 7 : 1);
      return on_drop ? (chk ? 5 : 4) : 3;
    }
    case 4:
      switch (a.state) {
        case -1: return 1;
        case 0: return 4;
        // The arrow zone lights up separately only in the small frame size; a field higher than 33
        // shows member 1 wherever the mouse is.
        case 1: return !large && a.mouse_x >= a.x + a.w - ui_metrics_.drop_zone_w_ ? 2 : 1;
        case 2: return 3;
        default: return 4;
      }
    default: return 0;
  }
  // clang-format on
}

}  // namespace

// The break is looked for before underscores are replaced, so an underscore keeps words on one
// line: "Paste_as New Link" gives "Paste as" and "New Link". A caption without a space returns
// early and keeps its underscores.
std::string large_item_caption_(std::string_view caption) {
  const size_t sp = caption.find(' ');
  if (sp == std::string_view::npos) return std::string(caption);
  // Line 1 runs to the space (1-based position p), line 2 from it.
  std::string one = trim_(spaces_for_underscores_(std::string(caption.substr(0, sp + 1))));
  // Starts at the space itself, which trim_ then removes. Later spaces stay inside this second
  // line.
  std::string two = trim_(spaces_for_underscores_(std::string(caption.substr(sp))));
  return one + "\r\n" + two;
}

// Paints from back to front: frame, arrow, icon, caption. The text colour is set on the dc and
// left there, so a caller that draws text afterwards must set its own.
void draw_item_button_(int32_t, dc_& hdc, const item_button_args_& a) {
  const bool on = a.enabled == true_;
  hdc.set_text_colour_(uint32_t(on ? skin_.palette.color_btn_text_act : skin_.palette.color_btn_text_dis));
  // The two limits differ by one on purpose of the layout: at a height of exactly 33 the item has
  // the small frame but the large caption arrangement.
  const bool large_frame = a.h > 33, large_caption = a.h >= 33;
  const int32_t type = a.item_type;
  // For this type the caption holds segment codes, so it must leave before the code below that
  // would draw it as text.
  if (type == 5) {
    draw_button_segments_(hdc, a.x, a.y, a.h, a.seg_w_b, a.seg_w_c, a.caption, a.icon, a.mouse_x, a.mouse_y,
                          a.seg_pressed, a.cells_off);
    return;
  }
  bool on_drop = false;
  const int member = frame_member_(a, large_frame, on_drop);
  // Normal (0) and highlighted (-1) items share the first arrow; hover and pressed use the second.
  const sprite_rect_rec_& arrow = skin_.sprites.drop_arrow[a.state >= 1 ? 2 : 1];
  if (type == 6)
    paint::part(hdc, skin_.sprites.item_separator, a.x, a.y, skin_.sprites.item_separator.width, a.h, true);
  if (member > 0) {
    const sprite9_set_rec_* family =
        type == 4   ? skin_.sprites.item_row
        : type == 3 ? (large_frame ? skin_.sprites.item_split_large : skin_.sprites.item_split_small)
                    : (large_frame ? skin_.sprites.item_large : skin_.sprites.item_small);
    const sprite9_set_rec_& s = family[member];
    // The corner parts fix the border sizes, and the middle row and column take what remains: with
    // w 60, L 4 and R 12 the middle is 44 wide. Parts are numbered 1 to 9, row by row.
    const int32_t L = s.part[1].width, R = s.part[3].width, T = s.part[1].height;
    // On a large split button the bottom row is as high as the caller's drop half, so the drawn
    // division falls where frame_member_ tests the mouse.
    const int32_t B = type == 3 && large_frame ? a.split_low_h : s.part[7].height;
    const int32_t xs[3] = {a.x, a.x + L, a.x + a.w - R}, ws[3] = {L, a.w - L - R, R};
    const int32_t ys[3] = {a.y, a.y + T, a.y + a.h - B}, hs[3] = {T, a.h - T - B, B};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) paint::part(hdc, s.part[1 + r * 3 + c], xs[c], ys[r], ws[c], hs[r], true);
  }
  if (type == 4)
    paint::part_at(hdc, skin_.sprites.drop_arrow[a.state >= 1 ? 2 : 1], a.x + a.w - 11, rnd(a.y + a.h / 2.0 - 3), true);

  // Only the height is used, as the line height that places the icon and caption of the large
  // layout.
  const pixel_size_ text = hdc.text_extent_(a.caption);
  const int32_t ch = text.cy;
  const flag16_ look = on ? true_ : false_;
  const bool arrowed = type == 2 || type == 3;
  if (large_caption) {
    int32_t top;
    if (a.icon >= 1) {
      // The icon is moved up by one line height and the text gets room for two lines plus 2
      // pixels. With h 66 and ch 13 the icon's y is 20 below the top and the text starts at 38.
      draw_icon_state_(hdc, float(a.x + a.w / 2.0), float(a.y + a.h / 2.0 - ch), 32, a.icon, true_, true_, look, -1, 0);
      top = a.y + a.h - 2 * ch - 2;
    } else {
      top = rnd(a.y + a.h / 2.0);
    }
    bool two_lines = false;
    if (!a.caption.empty() && type != 4) {
      if (a.caption.find(' ') != std::string_view::npos) {
        two_lines = true;
        // Drawn without the single-line flag because this text contains a line break.
        draw_in_paint_items_(hdc, large_item_caption_(a.caption), a.x + 4, top, a.x + a.w - 4, a.y + a.h, text_center_);
      } else {
        // With an arrow, the caption stays at the top of its box, which leaves the bottom 10
        // pixels for the arrow.
        draw_in_paint_items_(hdc, a.caption, a.x + 4, top, a.x + a.w - 4, a.y + a.h,
                             arrowed ? text_center_ : text_center_ | text_vcenter_ | text_single_line_);
      }
    }
    // Below a single line the arrow is centred; with two lines it goes to the right corner, clear
    // of the second line.
    if (arrowed)
      paint::part_at(hdc, arrow, two_lines ? a.x + a.w - 10 : rnd(a.x + a.w / 2.0 - 3), a.y + a.h - 10, true);
    return;
  }
  int32_t left = a.x + 4, right = a.x + a.w - 4;
  if (a.icon >= 1) {
    draw_icon_state_(hdc, float(a.x + 4), float(a.y + a.h / 2.0), 16, a.icon, 0, true_, look, -1, 0);
    // The 16-pixel icon starts 4 pixels in and ends at 20, so the text begins 4 pixels after it.
    left = a.x + 24, right = a.x + a.w - 8;
  }
  if (!a.caption.empty()) {
    const int32_t min_w = ui_metrics_.item_caption_min_w_;
    // Captions are dropped, not squeezed, when the item is too narrow. An arrow costs 10 pixels
    // more: with min_w 30, arrowed items need a width of 42 and plain ones 32.
    if (arrowed && a.w - 2 >= min_w + 10) {
      draw_in_paint_items_(hdc, a.caption, left, a.y, right, a.y + a.h, text_vcenter_ | text_single_line_);
    } else if (type == 4 && a.w >= a.seg_w_c + 2) {
      // For this type seg_w_c serves as the width below which the caption is left out. The text
      // ends before the frame's right part, so it stays clear of the arrow.
      draw_in_paint_items_(hdc, a.caption, a.x + 4, a.y, a.x + a.w - skin_.sprites.item_row[4].part[6].width - 1,
                           a.y + a.h, text_vcenter_ | text_single_line_);
    } else if (type != 2 && type != 3 && type != 4 && a.w - 2 >= min_w) {
      draw_in_paint_items_(hdc, a.caption, left, a.y, right, a.y + a.h,
                           text_center_ | text_vcenter_ | text_single_line_);
    }
  }
  if (arrowed) paint::part_at(hdc, arrow, a.x + a.w - 10, rnd(a.y + a.h / 2.0 - 3), true);
}

void draw_button_segments_(dc_& hdc, int32_t x, int32_t y, int32_t h, int32_t seg_w_b, int32_t seg_w_c,
                           std::string_view codes, int32_t first_icon, int32_t mouse_x, int32_t mouse_y,
                           flag16_ pressed, uint32_t cells_off) {
  // All sizes come from member 1, whatever member a segment is drawn with, so edges don't move
  // when the state changes.
  const sprite21_set_rec_& m1 = skin_.sprites.segment[1];
  const int32_t Lw = m1.part[0].width, Rw = m1.part[4].width, Dw = m1.part[6].width;
  const int32_t Th = m1.part[0].height, Bh = m1.part[14].height;
  const int32_t w3 = m1.part[3].width, w5 = m1.part[5].width;
  // Each member is a grid of 7 columns by 3 rows; this paints column k, stretching the middle row
  // to fill the height between top and bottom.
  auto column = [&](int member, int k, int32_t left, int32_t width) {
    const sprite21_set_rec_& s = skin_.sprites.segment[member];
    paint::part(hdc, s.part[k], left, y, width, Th, true);
    paint::part(hdc, s.part[7 + k], left, y + Th, width, h - Th - Bh, true);
    paint::part(hdc, s.part[14 + k], left, y + h - Bh, width, Bh, true);
  };
  const bool down = pressed == true_;
  const size_t n = codes.size();
  int32_t pos = 0;
  // The icon number grows with each character, but pos only with a drawn segment: codes "bxc" from
  // icon 10 use icons 10 and 12, and the "c" directly follows the "b".
  for (size_t i = 1; i <= n; ++i) {
    const char ch = codes[i - 1];
    const int32_t x0 = x + pos, icon = first_icon + int32_t(i) - 1;
    // The bound keeps the shift below 32, beyond which it is undefined, so segments after the 32nd
    // always count as available. Segment 3 is bit 2, mask 4.
    const bool off = i <= 32 && ((cells_off >> (i - 1)) & 1u) != 0;
    const flag16_ look = off ? false_ : true_;
    if (ch == 'b' || ch == 'B') {
      const int32_t W = seg_w_b;
      const bool hovered = !off && x0 <= mouse_x && mouse_x < x0 + W && y <= mouse_y && mouse_y <= y + h;
      // Hover and press take precedence over the checked look, which returns when the mouse
      // leaves.
      const int A = hovered ? (down ? 5 : 3) : (ch == 'B' ? 4 : 1);
      // The first segment gets the outer left edge, later ones the inner joint; the right side is
      // chosen likewise by i == n.
      column(A, i == 1 ? 0 : 1, x0, Lw);
      column(A, 2, x0 + Lw, W - Lw - Rw);
      if (i == n)
        column(A, 4, x0 + W - Rw, Rw);
      else
        column(A, 3, x0 + W - w3, w3);
      draw_icon_state_(hdc, float(x0 + W / 2.0 - 8), float(y + h / 2.0 - 8), 16, icon, 0, 0, look, -1, 0);
      pos += W;
    } else if (ch == 'c' || ch == 'C') {
      const int32_t W = seg_w_c;
      const bool hovered = !off && x0 <= mouse_x && mouse_x < x0 + W && y <= mouse_y && mouse_y < y + h;
      const bool on_drop = hovered && mouse_x >= x0 + W - Dw;
      // A dresses the main part and B the arrow part. The half under the mouse gets 3, or 5 when
      // pressed; the other half gets a companion member, so the whole segment reacts.
      int A, B;
      if (on_drop)
        A = down ? 4 : 2, B = down ? 5 : 3;
      else if (hovered)
        A = down ? 5 : 3, B = 2;
      else
        A = B = ch == 'C' ? 4 : 1;
      column(A, i == 1 ? 0 : 1, x0, Lw);
      column(A, 2, x0 + Lw, W - Lw - Dw);
      if (i == n)
        column(B, 6, x0 + W - Dw, Dw);
      else
        column(B, 5, x0 + W - w5, w5);
      paint::part_at(hdc, skin_.sprites.drop_arrow[1], rnd(x0 + W - w5 / 2.0 - 3), rnd(y + h / 2.0 - 3), true);
      // Centred in the main part alone: with W 40 and Dw 12 the icon starts 6 pixels into the
      // segment.
      draw_icon_state_(hdc, float(x0 + (W - Dw) / 2.0 - 8), float(y + h / 2.0 - 8), 16, icon, 0, 0, look, -1, 0);
      pos += W;
    }
  }
}
