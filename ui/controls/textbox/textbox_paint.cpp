// The text box's picture: every repaint clamps the view, scrolls the caret into sight in
// quarter-width steps, draws every line with the selection highlight (building the selection
// text that copy uses) and the frame, and places the caret. The box draws the same with or
// without a skin; only its frame colours come from the skin palette.
#include <algorithm>
#include <cmath>

#include "platform/input/caret.h"
#include "platform/services/screen.h"
#include "ui/controls/textbox/textbox.h"
#include "ui/skin/blitters.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

// Held to at least 1 because this value is the row step in every y computed here; with 0 each line
// would land on the same row.
int32_t xctextbox_::line_height_() const { return std::max(text_measurer_in_use_().metrics_(st_.font).height, 1); }

int32_t xctextbox_::width_of_(std::string_view s) const { return text_measurer_in_use_().width_(st_.font, s); }

void xctextbox_::text_last_visible_() {
  textbox_clamp_lines_(st_);
  const int32_t h = line_height_();
  for (int32_t i = 1; i <= st_.line_count; ++i)
    if (h * (i - st_.top_line) + 3 + h <= scale_height_) st_.last_visible = i;
}

void xctextbox_::text_paint_() {
  window_* w = win_();
  if (!w) return;
  xc_paint_scope_ p(*w);
  dc_& dc = p.dc();
  const int32_t W = p.width(), SH = p.height();
  // Both sizes are kept for text_last_visible_ and text_caret_from_point_, which therefore work
  // with the size of the latest paint.
  scale_width_ = W;
  scale_height_ = SH;

  textbox_clamp_lines_(st_);
  if (st_.multi_line != true_) st_.top_line = st_.last_visible = st_.caret_line = 1;
  st_.caret_col = std::max(st_.caret_col, 0);

  // Scroll the caret into view, a quarter of the width per round.
  const std::string caret_text = textbox_display_line_(st_, st_.caret_line);
  // The column is cut to the displayed line before it is measured, so a caret left over from a
  // longer line ends up at the end of this one.
  st_.caret_col = std::min(st_.caret_col, u8_length_(caret_text));
  const float cx = float(width_of_(u8_left_(caret_text, st_.caret_col)));
  const float full = float(width_of_(caret_text));
  // With W = 200 and cx = 260 the scroll goes 0, 50, 100 and stops, since 160 is within 196. The
  // round limit matters when the box is so narrow that the step is 0 or the caret can never fit:
  // the loop then ends instead of spinning.
  for (int round = 0; round < 101; ++round) {
    if (cx - st_.scroll < 0) {
      st_.scroll = std::max(st_.scroll - 0.25f * float(W), 0.0f);
      continue;
    }
    if (cx - st_.scroll <= float(W - 4)) break;
    st_.scroll = std::clamp(st_.scroll + 0.25f * float(W), 0.0f, std::max(full, 0.0f));
  }

  const textbox_range_ r = textbox_ordered_(st_);
  const int32_t h = line_height_();
  const uint32_t back = static_cast<uint32_t>(st_.back_color);
  dc.fill_rectangle_({0, 0, W, SH}, back);
  const font_ old_font = dc.select_font_(st_.font);
  const bk_mode_ old_mode = dc.set_bk_mode_(bk_mode_::transparent_);
  // Rebuilt from nothing on each paint, so it stays empty when the highlight is not drawn, as in a
  // disabled box.
  st_.sel_text.clear();

  const bool has_focus = focused_window_() == w;
  const bool enabled = st_.enabled == true_;
  // Text and highlight share this one rounded offset, so the two cannot drift apart by a pixel;
  // text_caret_from_point_ rounds the same way.
  const int32_t sx = static_cast<int32_t>(std::lround(st_.scroll));
  const float scroll = st_.scroll;
  const uint32_t text_colour = enabled ? static_cast<uint32_t>(st_.fore_color) : system_colour_(sys_colour_gray_text_);
  const int32_t space_w = width_of_(" ");
  for (int32_t i = 1; i <= st_.line_count; ++i) {
    const int32_t y = h * (i - st_.top_line) + 3;
    const std::string d = textbox_display_line_(st_, i);
    dc.set_text_colour_(text_colour);
    // Only the drawing is skipped for lines out of view. The loop still visits them, because
    // sel_text must hold the whole selection and not just its visible part.
    if (y + h > 0 && y < SH) dc.text_out_(3 - sx, y, d);
    // The highlight needs the focus or keyed_, an enabled box and a line within the selected
    // range. Lines rejected here add nothing to sel_text.
    if (!(has_focus || keyed_) || !enabled || i < r.sl || i > r.el) continue;

    const int32_t wd = width_of_(d);
    int32_t x1 = 0, x2 = 0;
    std::string part, appended;
    bool hit = true;
    // A line wholly inside the selection. An empty one gets a mark one space wide, so that its
    // selected line break can be seen.
    if (r.sl < i && i < r.el) {
      x1 = 3;
      x2 = wd != 0 ? wd + 3 : 3 + space_w;
      part = d;
      appended = d + "\r\n";
    } else if (i == r.sl && r.sl < r.el) {
      const int32_t ws = width_of_(u8_left_(d, r.sc));
      x1 = ws + 3;
      if (wd != ws) {
        x2 = wd + 3;
        part = u8_mid_(d, r.sc);
        appended = part + "\r\n";
      } else if (i != st_.caret_line) {
        // The selection starts at the very end of this line, so only its line break is taken, and
        // a mark one space wide stands for it.
        x2 = x1 + space_w;
        appended = "\r\n";
      } else {
        hit = false;
      }
    } else if (i == r.el && r.sl < r.el) {
      const int32_t we = width_of_(u8_left_(d, r.ec));
      // A selection that ends at column 0 of its last line takes nothing from that line; the break
      // before it was already added by the line above.
      hit = we != 0;
      x1 = 3;
      x2 = we + 3;
      part = appended = u8_left_(d, r.ec);
    } else if (i == r.sl && i == r.el) {
      const int32_t ws = width_of_(u8_left_(d, r.sc)), we = width_of_(u8_left_(d, r.ec));
      // A plain caret has equal start and end columns and stops here. For "hello" with columns 1
      // to 3, part is "el" and the mark starts 3 pixels after the width of "h".
      hit = r.sc < r.ec && we != ws;
      x1 = ws + 3;
      x2 = we + 3;
      part = appended = u8_mid_(d, r.sc, r.ec - r.sc);
    } else {
      hit = false;
    }
    if (!hit) continue;
    // The highlight covers the text drawn earlier in the normal colour, so the selected part has
    // to be drawn once more on top of it.
    dc.fill_rectangle_({x1 - sx, y, x2 - sx, y + h}, system_colour_(sys_colour_highlight_));
    if (!part.empty()) {
      dc.set_text_colour_(system_colour_(sys_colour_highlight_text_));
      dc.text_out_(x1 - sx, y, part);
    }
    st_.sel_text += appended;
  }
  st_.sel_length = u8_length_(st_.sel_text);
  dc.set_bk_mode_(old_mode);
  dc.select_font_(old_font);

  st_.caret_col = std::max(st_.caret_col, 0);
  if (st_.caret_line < st_.top_line) st_.caret_line = st_.top_line;
  if (has_focus)
    set_caret_pos_(static_cast<int32_t>(std::nearbyint(cx + 3 - scroll)), h * (st_.caret_line - st_.top_line) + 3);

  // The frame comes after the text, because scrolled text starts left of the margin and would
  // otherwise run over the border.
  if (st_.focused == true_ && enabled) {
    frame_rect_(dc, 0, 0, W - 1, SH - 1, static_cast<uint32_t>(skin_.palette.color_foc2_border));
    frame_rect_(dc, -1, -1, W - 1, SH - 1, static_cast<uint32_t>(skin_.palette.color_foc1_border));
  } else {
    frame_rect_(dc, 1, 1, W - 2, SH - 2, back);
    frame_rect_(dc, 0, 0, W - 1, SH - 1, static_cast<uint32_t>(skin_.palette.color_text_border));
  }
  text_last_visible_();
}

// text_x already includes the scroll, while y is relative to the view. A point below the last line
// but above the bottom margin matches no row and leaves the caret where it was.
void xctextbox_::text_caret_from_point_(int32_t text_x, int32_t y) {
  if (st_.enabled != true_) return;
  textbox_clamp_lines_(st_);
  const int32_t h = line_height_();
  const int32_t px = text_x - static_cast<int32_t>(std::lround(st_.scroll));
  if (y < 3) {
    st_.caret_line = st_.top_line;
    st_.caret_col = 0;
    return;
  }
  if (y > scale_height_ - 3) {
    st_.caret_line = st_.last_visible;
    st_.caret_col = u8_length_(textbox_display_line_(st_, st_.last_visible));
    return;
  }
  for (int32_t i = st_.top_line; i <= st_.line_count; ++i) {
    const int32_t top = h * (i - st_.top_line) + 3;
    if (y < top || y >= top + h) continue;
    const std::string d = textbox_display_line_(st_, i);
    const int32_t len = u8_length_(d);
    st_.caret_line = i;
    // The margins are tested in view coordinates, so a click at either edge goes to the start or
    // end of the whole line, even when that end is scrolled out of sight.
    if (px <= 3)
      st_.caret_col = 0;
    else if (px >= scale_width_ - 3)
      st_.caret_col = len;
    else {
      // Picks the character boundary nearest to the point. With boundaries at widths 0, 8 and 16
      // and text_x = 14, the distances are 11, 3 and 5, so the column is 1. On a tie the earlier
      // column wins, as only a smaller distance replaces the best.
      int32_t best = 9999;
      for (int32_t k = 0; k <= len; ++k) {
        const int32_t dist = std::abs(width_of_(u8_left_(d, k)) + 3 - text_x);
        if (dist < best) best = dist, st_.caret_col = k;
      }
    }
    return;
  }
}
