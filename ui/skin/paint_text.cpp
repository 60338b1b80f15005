// Text painters: an interface text line, its measure, and menu and list rows.
#include "ui/skin/paint_text.h"

#include <algorithm>
#include <string>

#include "shell/colors.h"
#include "shell/ui_metrics.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_util.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

using paint::rnd;

namespace {

// Byte offset of character k of a UTF-8 text (the end when it has fewer).
size_t char_offset_(std::string_view s, int32_t k) {
  // Each step takes one lead byte, then skips its continuation bytes (10xxxxxx). For "aŁb" and k =
  // 2 the offset moves to 1, then to 3. A k of 0 or less gives 0.
  size_t i = 0;
  for (int32_t n = 0; n < k && i < s.size(); ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// The search resumes behind the inserted text, so a replacement that itself contains from is not
// replaced again. from must not be empty: find would match at once every time and the loop would
// not end.
void replace_all_(std::string& s, std::string_view from, std::string_view to) {
  for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
}

// Left-aligned text goes through draw_left_text_ for its wider clip; right-aligned and centred
// text is drawn directly.
void draw_in_paint_text_(dc_& dc, std::string_view text, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t format) {
  pixel_rect_ box{l, t, r, b};
  if (format & (text_right_ | text_center_))
    dc.draw_text_(text, box, format);
  else
    draw_left_text_(dc, text, box, format);
}

}  // namespace

int32_t menu_row_text_colour_(bool enabled) {
  return enabled ? blend_colors_(skin_.palette.color_menu_text_std, skin_.palette.color_btn_text_act, 0.75f)
                 : skin_.palette.color_menu_text_dis;
}

// The whole text is written first, then the selected part is painted over it in the highlight
// colours. The measured widths of the prefix and of the selected part place both the highlight and
// the caret.
void draw_text_line_(dc_& hdc, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text, flag16_ vertical,
                     int32_t colour, int32_t sel_start, int32_t sel_end, flag16_ show_selection) {
  const bool vert = vertical == true_;
  // Must come before the measuring below, which uses the selected font. The scope puts the old
  // font back on either return.
  paint::ui_font_scope font(hdc, vert);
  // The two ends may come in either order, and negative ones count as 0: a start of 5 and an end
  // of 2 give lo 2 and hi 5.
  const int32_t lo = std::max(0, std::min(sel_start, sel_end)), hi = std::max(0, std::max(sel_start, sel_end));
  const size_t p0 = char_offset_(text, lo), p1 = char_offset_(text, hi);
  const std::string_view prefix = text.substr(0, p0), selected = text.substr(p0, p1 - p0);
  const int32_t wp = hdc.text_extent_(prefix).cx, ws = hdc.text_extent_(selected).cx;
  // The height of a fixed letter stands for the line height, so the line sits at the same place
  // whatever the text, even an empty one.
  const int32_t L = hdc.text_extent_("X").cy;

  // The caller's colour: a fixed system colour would vanish on a dark skin's faces.
  hdc.set_text_colour_(uint32_t(colour) & 0xFFFFFFu);
  const int32_t across = vert ? rnd(x + w / 2.0 - L / 2.0) : rnd(y + h / 2.0 - L / 2.0);
  // Turned text runs downwards with its glyph tops to the right, so its origin is the right side
  // of the line. With w = 20 and L = 12 the origin is x + 16, while the highlight starts at x + 4.
  if (vert)
    hdc.text_out_(rnd(x + w / 2.0 + L / 2.0), y, text);
  else
    hdc.text_out_(x, across, text);
  if (show_selection != true_) return;

  const int32_t hl = int32_t(paint::sys_colour(paint::highlight));
  if (vert) {
    fill_rect_(hdc, across, y + wp, L + 1, ws, hl, -1);
    hdc.set_text_colour_(paint::sys_colour(paint::highlight_text));
    hdc.text_out_(rnd(x + w / 2.0 + L / 2.0), y + wp, selected);
  } else {
    fill_rect_(hdc, x + wp, across, ws, L + 1, hl, -1);
    hdc.set_text_colour_(paint::sys_colour(paint::highlight_text));
    hdc.text_out_(x + wp, across, selected);
  }
  // Only equal ends get a caret. Leaving before the pen is selected means there is no pen to put
  // back on this path.
  if (lo != hi) return;
  // The caret: two one-pixel lines, each leaving out its last pixel.
  pen_ old = hdc.select_pen_(pen_{pen_style_::solid_, 1, 0x323232});
  const int32_t from = vert ? rnd(x + w / 2.0 - L / 2.0) : rnd(y + h / 2.0 - L / 2.0);
  const int32_t to = vert ? rnd(x + w / 2.0 + L / 2.0) : rnd(y + h / 2.0 + L / 2.0);
  for (int32_t d = 0; d < 2; ++d) {
    const int32_t at = (vert ? y : x) + wp + d;
    if (vert) {
      hdc.move_to_(from, at);
      hdc.line_to_(to, at);
    } else {
      hdc.move_to_(at, from);
      hdc.line_to_(at, to);
    }
  }
  hdc.select_pen_(old);
}

// text_no_clip_ leaves the clipping to the region set here, which reaches 2 px further left than
// the box. Without the save and restore the narrowed clip would stay in force for the caller's
// later drawing.
void draw_left_text_(dc_& hdc, std::string_view text, const pixel_rect_& box, uint32_t format) {
  hdc.save_();
  hdc.intersect_clip_rect_({box.left - 2, box.top, box.right, box.bottom});
  pixel_rect_ r = box;
  hdc.draw_text_(text, r, format | text_no_clip_);
  hdc.restore_();
}

int32_t ui_text_size_(dc_& hdc, std::string_view text, flag16_ want_height) {
  paint::ui_font_scope font(hdc);
  pixel_size_ s = hdc.text_extent_(text);
  return want_height == true_ ? s.cy : s.cx;
}

// No font is selected here: the text and the shortcut are measured and drawn in the font that the
// caller has selected in hdc.
void draw_menu_item_(dc_& hdc, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text_in, int32_t icon_col,
                     int32_t icon, flag16_ hover, flag16_ checked, flag16_ enabled, std::string_view shortcut,
                     flag16_ list_style, flag16_ large_icon, flag16_ submenu, flag16_ shortcut_flush) {
  std::string text = paint::drop_tilde_before_l_stroke(text_in);
  // Rows are drawn as a single line, so a line break in the text becomes a space.
  replace_all_(text, "\r\n", " ");
  const bool on = enabled == true_;
  if (hover == true_ && on) blit_sprite9_(skin_.sprites.menu_row[1], hdc, x, y, w, h, 0, true_);

  hdc.set_bk_mode_(bk_mode_::transparent_);
  const int32_t T = menu_row_text_colour_(true);
  const int32_t D = menu_row_text_colour_(false);
  const int32_t S = blend_colors_(T, D, 0.5f);
  const flag16_ look = on ? true_ : false_;

  // This style returns early, so checked, large_icon, submenu and shortcut_flush have no effect on
  // it. The icon is centred at x + 20 whatever icon_col is; only the text moves with icon_col.
  if (list_style == true_) {
    const int32_t l = x + icon_col + 4, r = x + w - 10;
    if (!text.empty()) {
      hdc.set_text_colour_(uint32_t(on ? T : D));
      draw_in_paint_text_(hdc, text, l, y, r, y + h, text_single_line_ | text_vcenter_);
    }
    if (!shortcut.empty()) {
      hdc.set_text_colour_(uint32_t(on ? S : D));
      draw_in_paint_text_(hdc, shortcut, l, y, r, y + h, text_single_line_ | text_vcenter_ | text_right_);
    }
    draw_icon_state_(hdc, float(x + 20), float(y + h / 2.0), 32, icon, true_, true_, look, -1, 0);
    return;
  }

  const int32_t l = x + icon_col + 2, r = x + w - 4;
  // The text gives up the shortcut's width plus a gap of 6. The max below keeps its box from
  // turning inside out on a narrow row.
  const int32_t sw = shortcut.empty() ? 0 : hdc.text_extent_(shortcut).cx + 6;
  if (!text.empty()) {
    hdc.set_text_colour_(uint32_t(on ? T : D));
    draw_in_paint_text_(hdc, text, l, y, std::max(l, r - sw), y + h,
                        text_single_line_ | text_vcenter_ | text_no_prefix_);
  }
  if (!shortcut.empty()) {
    hdc.set_text_colour_(uint32_t(on ? S : D));
    // Unless flush, the shortcut ends one row height further left.
    const int32_t sr = shortcut_flush == true_ ? r : r - ui_metrics_.menu_row_h_;
    draw_in_paint_text_(hdc, shortcut, l, y, sr, y + h,
                        text_single_line_ | text_vcenter_ | text_no_prefix_ | text_right_);
  }
  const uint8_t size = large_icon == true_ ? 32 : 16;
  const float cx = float(x + icon_col / 2.0), cy = float(y + h / 2.0);
  if (checked == true_) {
    // A square one pixel inside the row, as in 20 x 20 for h = 22. The icon goes on top of it;
    // with no icon the same sprite is drawn again with its last two flags exchanged.
    blit_sprite9_(skin_.sprites.menu_row[2], hdc, x + 1, y + 1, h - 2, h - 2, 0, true_);
    if (icon >= 1)
      draw_icon_state_(hdc, cx, cy, size, icon, true_, true_, look, -1, 0);
    else
      blit_sprite9_(skin_.sprites.menu_row[2], hdc, x + 1, y + 1, h - 2, h - 2, true_, 0);
  } else if (icon >= 1) {
    draw_icon_state_(hdc, cx, cy, size, icon, true_, true_, look, -1, 0);
  }
  if (submenu == true_) {
    // Pixel arrow in the row colour, also on a disabled row.
    const int32_t X = x + w - 10, c = rnd(y + h / 2.0);
    // Each column is two pixels shorter than the one before, 7, 5, 3 and 1, which gives a triangle
    // pointing right.
    for (int32_t col = 0; col < 4; ++col)
      for (int32_t row = -(3 - col); row <= 3 - col; ++row) hdc.set_pixel_(X + col, c + row, uint32_t(T));
  }
}
