// The icon list's picture: white background, rows drawn like menu rows (the selected one on the
// checked face), the skinned scroll bar while the rows overflow, and the frame. It paints from
// the skin whether or not one is loaded.
#include <algorithm>

#include "shell/colors.h"
#include "shell/shell_text.h"
#include "shell/ui_metrics.h"
#include "ui/controls/iconlist/iconlist.h"
#include "ui/skin/blitters.h"
#include "ui/skin/paint_items.h"
#include "ui/skin/paint_scroll.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {}  // namespace

// Draws the list and, in the same pass, does its layout and its scroll hit test. The rows are
// placed from st_.scroll_pos, then drawn, then the bar, and the frame goes on last. The result is
// the part draw_skin_box_ reports, or 0 without a window or a bar; press_ steers its scrolling by
// it, so a paint is also how the mouse code learns what is held.
int32_t xcmemoitems_::memo_paint_(int32_t* drag_pos) {
  window_* w = win_();
  if (!w) return 0;
  xc_paint_scope_ p(*w);
  dc_& dc = p.dc();
  const int32_t W = p.width(), H = p.height();
  // The rows are written in the skin's menu text, so the list takes the skin's menu colour.
  const uint32_t background = uint32_t(skin_.palette.color_popup_menu);
  dc.fill_rectangle_({0, 0, W, H}, background);
  // Must be read before memo_layout_, which overwrites bar_shown.
  const bool bar_before = st_.bar_shown == true_;
  memo_layout_(st_, H, ui_metrics_.list_row_h_);
  const int32_t under = memo_row_under_(st_, W, bar_before);

  const font_ font = ui_fixed_font_();
  const font_ old_font = dc.select_font_(font);
  for (size_t i = 0; i < st_.rows.size(); ++i) {
    const memo_item_rec_& r = st_.rows[i];
    const std::string text = trim_blanks_(remove_nuls_(r.text));
    // The face is as wide as the text, not the list, plus 32 pixels when the list has an icon.
    const int32_t width = text_measurer_in_use_().width_(font, text) + (st_.icon > 0 ? 32 : 0);
    // Compared by id and not by index, so the selection follows its row through a sort.
    const bool selected = r.id == st_.selected;
    if (selected) {
      item_button_args_ a;
      a.x = 2;
      a.y = r.top;
      a.w = width;
      a.h = r.height;
      a.item_type = 1;
      a.state = 1;
      a.checked = true_;
      draw_item_button_(0, dc, a);
    }
    // The hover look is withheld from the selected row, whose checked face has just been drawn
    // beneath.
    draw_menu_item_(dc, 2, r.top, width, r.height, text, ui_metrics_.menu_row_h_, st_.icon,
                    to_flag_(!selected && int32_t(i) == under), false_, true_, "", false_, false_, false_, false_);
  }

  int32_t part = 0;
  if (st_.bar_shown == true_) {
    const int32_t bx = W - 19, by = 2, bh = H - 4;
    // Both ends count: in a client 200 wide the bar takes x from 181 to 198.
    const bool on_bar = bx <= st_.mouse_x && st_.mouse_x <= bx + 17 && 2 <= st_.mouse_y && st_.mouse_y <= 2 + bh;
    // A held part keeps the bar hot when the pointer slips off it, so a thumb drag goes on outside
    // the strip.
    const bool hot = on_bar || st_.pressed_part > 0;
    // Starts from the caller's position during a move; without drag_pos the value draw_skin_box_
    // leaves here is dropped.
    int32_t value = drag_pos ? *drag_pos : st_.scroll_pos, centre = 0;
    part =
        draw_skin_box_(true_, w, dc, bx, by, 17, bh, 0, st_.scroll_range, st_.scroll_pos, st_.thumb_length, st_.mouse_x,
                       st_.mouse_y, st_.pressed, to_flag_(hot), hot ? st_.pressed_part : 0, value, centre);
    if (drag_pos) *drag_pos = value;
  }

  const int32_t base = skin_color_(sc_form_back_);
  if (st_.focused == true_) {
    const int32_t f1 = skin_.palette.color_foc1_border, f2 = skin_.palette.color_foc2_border;
    frame_rect_(dc, 0, 0, W - 1, H - 1, static_cast<uint32_t>(f1));
    frame_rect_(dc, 0, 0, W + 1, H + 1, static_cast<uint32_t>(f2));
    if (skin_.palette.round_corners == true_) {
      // Corner pixels are mixed half and half with the form colour behind the list, which makes
      // the square frame look rounded.
      dc.set_pixel_(0, 0, static_cast<uint32_t>(blend_colors_(f2, base, 0.5f)));
      const uint32_t c1 = static_cast<uint32_t>(blend_colors_(f1, base, 0.5f));
      dc.set_pixel_(W - 1, 0, c1);
      dc.set_pixel_(W - 1, H - 1, c1);
      dc.set_pixel_(0, H - 1, c1);
    }
  } else {
    frame_rect_(dc, 1, 1, W - 2, H - 2, background);
    const int32_t t = skin_.palette.color_text_border;
    frame_rect_(dc, 0, 0, W - 1, H - 1, static_cast<uint32_t>(t));
    if (skin_.palette.round_corners == true_) {
      const uint32_t c = static_cast<uint32_t>(blend_colors_(t, base, 0.5f));
      for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}}) dc.set_pixel_(x, y, c);
    }
  }
  // The old font goes back in before p, which owns the drawing context, ends its scope.
  dc.select_font_(old_font);
  return part;
}
