// The combo box's pictures: the closed field from the edit-box painter (with its swatch or icon
// and the focus frame), and the drop list's rows, scroll bar and border.
#include <algorithm>

#include "platform/services/screen.h"
#include "shell/colors.h"
#include "shell/ui_metrics.h"
#include "ui/controls/combo/combo.h"
#include "ui/skin/blitters.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_controls.h"
#include "ui/skin/paint_scroll.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/skin_file.h"
#include "ui/skin/skin_palette.h"

namespace {

// The field shows a single line, so each CR LF pair becomes one blank: "a\r\nb" gives "a b". A
// lone CR or LF is left in place.
std::string one_line(std::string s) {
  for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at)) s.replace(at, 2, " ");
  return s;
}

}  // namespace

font_ xccombobox_::field_font_() const { return has_field_font_ ? field_font_set_ : ui_fixed_font_(13); }

// Repaints the closed field. A state of -1 keeps the last one; others are stored even when there
// is no window to paint, so a later -1 repaints with them.
void xccombobox_::paint_field_(int32_t state) {
  if (state != -1) st_.field_state = state;
  window_* w = win_();
  if (!w) return;
  xc_paint_scope_ p(*w);
  dc_& dc = p.dc();
  const int32_t W = p.width(), H = p.height();
  if (skin_.loaded != true_) {
    const uint32_t face = uint32_t(placeholder_face_()), line = uint32_t(placeholder_outline_());
    dc.fill_rectangle_({0, 0, W, H}, face);
    frame_rect_(dc, 0, 0, W - 1, H - 1, line);
    frame_rect_(dc, 0, 0, W - 17, H - 1, line);
    const bk_mode_ old_mode = dc.set_bk_mode_(bk_mode_::transparent_);
    const uint32_t old_colour = dc.set_text_colour_(uint32_t(blend_colors_(int32_t(line), 0, 0.5f)));
    pixel_rect_ r{0, 0, W, H};
    dc.draw_text_("xccombobox_", r, text_left_ | text_vcenter_ | text_single_line_ | text_no_prefix_);
    dc.set_text_colour_(old_colour);
    dc.set_bk_mode_(old_mode);
    return;
  }
  // A visible list overrides the stored state with the open look, so callers that close the list
  // must hide it before they repaint.
  const int32_t skin_state = list_visible_() ? 4 : st_.field_state;
  const font_ old_font = dc.select_font_(field_font_());
  const std::string shown = one_line(st_.text);
  const int32_t sel = combo_item_at_(st_, st_.list_index);
  int32_t indent = 0, swatch = -1, icon = 0;
  if (st_.has_colours == true_ && st_.icon_mode == false_) {
    indent = H;
    // In colour mode one number carries three meanings: 0 and up is a swatch colour, -1 is
    // nothing, and below -1 is a negated icon number, so -5 draws icon 5. Outside it, 1 and up is
    // the icon number itself.
    const int32_t c = sel >= 0 ? st_.items[size_t(sel)].colour : -1;
    if (c >= 0)
      swatch = c;
    else if (sel >= 0 && c < -1)
      icon = -c;  // an item without colour shows the bare indent
  } else {
    const int32_t i = sel >= 0 ? st_.items[size_t(sel)].colour : 0;
    if (i >= 1) {
      indent = 20;
      icon = i;
    }
  }
  draw_edit_box_window_(w, dc, shown, st_.enabled, indent, swatch, icon, skin_state);
  // The focus frame is left out while the field has the pressed or open look.
  if (st_.focused == true_ && st_.enabled == true_ && skin_state != 4 && st_.border == true_) {
    focus_frame_(dc, W, H, uint32_t(skin_.palette.color_foc2_border), uint32_t(skin_.palette.color_foc1_border));
  }
  dc.select_font_(old_font);
}

// The rows' own margins, as paint_list_ lays them out: 2 before the row, the indent and 2 before
// the text, 4 after it, the extra text with 6 before it, the row's 4 or the scroll bar's 21.
int32_t xccombobox_::list_width_(int32_t field_width) {
  window_* lw = list_window_();
  if (!lw) return field_width;
  dc_ dc(lw->client_surface_());
  const font_ old_font = dc.select_font_(ui_fixed_font_(13));
  const bool indented = (st_.has_colours == true_ && st_.icon_mode == false_) || st_.icon_mode == true_;
  const int32_t indent = indented ? ui_metrics_.list_row_h_ : 0;
  int32_t widest = 0;
  for (const combo_item_rec_& it : st_.items) {
    if (it.hidden != false_) continue;
    // With an indent of 20 and a text 50 wide this is 20 + 2 + 50 + 4 + 1 = 77. Without extra text
    // the list then needs 81, or 98 with the scroll bar, and it is never narrower than the field.
    int32_t w = indent + 2 + dc.text_extent_(it.text.text).cx + 4 + 1;
    if (!it.extra.empty()) w += dc.text_extent_(it.extra).cx + 6;
    widest = std::max(widest, w);
  }
  dc.select_font_(old_font);
  return std::max(field_width, widest + (st_.needs_bar == true_ ? 21 : 4));
}

// Draws the list and reports what lies under the stored pointer: hot_row gets the row, the result
// is the scroll bar part (0 without a bar), and drag_value, if given, gets the first row the bar
// works out. It does not change top_row; the caller decides whether to take the value over.
int32_t xccombobox_::paint_list_(int32_t* drag_value) {
  window_* lw = list_window_();
  if (!lw) return 0;
  xc_paint_scope_ p(*lw);
  dc_& dc = p.dc();
  const int32_t W = p.width(), H = p.height();
  // The rows are written in the skin's menu text, so they lie on its menu colour.
  dc.fill_rectangle_({0, 0, W, H}, uint32_t(skin_.palette.color_popup_menu));
  const font_ old_font = dc.select_font_(ui_fixed_font_(13));
  // In a list 120 wide with a bar, rows cover x 2 to 100 and the bar starts at 102. list_width_
  // adds the same 21 or 4, so the two must change together.
  const int32_t row_w = st_.needs_bar == true_ ? W - 21 : W - 4;
  // Found anew by each paint, so a pointer that is on no row leaves -1, which the press code
  // relies on.
  if (!st_.items.empty()) st_.hot_row = -1;
  const bool colour_mode = st_.has_colours == true_ && st_.icon_mode == false_;
  int32_t y = 2;
  // last_index dates from the last opening, so items added while the list is open are not drawn
  // until it opens again. The test against the current size protects the access when items have
  // been removed since.
  for (int32_t i = std::max(st_.top_row, 0); i <= st_.last_index && i < int32_t(st_.items.size()); ++i) {
    const combo_item_rec_& it = st_.items[size_t(i)];
    if (it.hidden != false_) continue;
    if (y > H) break;
    const int32_t rh = ui_metrics_.list_row_h_;
    // No row is hot while a bar part is held, so dragging across the rows does not light them. The
    // upper edges are exclusive, so a pointer on the border between two rows belongs to the lower
    // one alone.
    const bool hot = st_.over_list == true_ && st_.pressed_part == 0 && 2 <= st_.list_x && st_.list_x < 2 + row_w &&
                     y <= st_.list_y && st_.list_y < y + rh;
    if (hot) st_.hot_row = i;
    const int32_t indent = colour_mode || st_.icon_mode == true_ ? rh : 0;
    draw_menu_item_(dc, 2, y, row_w, rh, it.text.text, indent, 0, to_flag_(hot), false_, true_, it.extra, false_,
                    false_, false_, true_);
    if (colour_mode) {
      const int32_t c = it.colour;
      // The same coding as in the field: a swatch from 0 up, nothing for -1, a negated icon number
      // below that.
      if (c >= 0) {
        const int32_t border = blend_colors_(
            c, blend_colors_(skin_.palette.color_popup_border, skin_.palette.color_text_border, 0.5f), 0.5f);
        fill_rect_(dc, 7, y + 5, rh - 10, rh - 10, c, border);
      } else if (c < -1) {
        draw_table_icon_(dc, 4.0f, float(y + 2), 16, -c, false_, false_, true_, 0, false_);
      }
    } else if (st_.icon_mode == true_) {
      draw_table_icon_(dc, 4.0f, float(y + 2), 16, it.colour, false_, false_, true_, 0, false_);
    }
    y += rh;
  }
  int32_t part = 0;
  if (st_.needs_bar == true_) {
    const int32_t bx = W - 18, by = 1, bw = 17, bh = H - 2;
    const bool outside = st_.list_x < bx || st_.list_x > bx + bw || st_.list_y < by || st_.list_y > by + bh;
    // Once a part is held the bar keeps getting the pointer even outside its rectangle, so a thumb
    // drag goes on when the mouse strays off it.
    const bool quiet = outside && st_.pressed_part == 0;
    int32_t value = 0, centre = 0;
    part = draw_skin_box_(true_, lw, dc, bx, by, bw, bh, st_.scroll_min, st_.scroll_max, st_.top_row, 10, st_.list_x,
                          st_.list_y, st_.list_pressed, to_flag_(!quiet), quiet ? 0 : st_.pressed_part, value, centre);
    if (drag_value) *drag_value = value;
  }
  // Drawn last, so the border lies over the rows and the bar.
  frame_rect_(dc, 0, 0, W - 1, H - 1, uint32_t(skin_color_(sc_border_)));
  dc.select_font_(old_font);
  return part;
}
