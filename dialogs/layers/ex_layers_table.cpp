// The layer table: rows read afresh from the engine at every paint, the cell under the last mouse
// position recorded for the click that follows, the grid and the header painted last.
#include <algorithm>
#include <cmath>

#include "dialogs/common/list_scroll.h"
#include "dialogs/layers/ex_layers.h"
#include "engine/zaz_class.h"
#include "platform/gdi/font.h"
#include "platform/window/controls.h"
#include "shell/colors.h"
#include "shell/language.h"
#include "ui/skin/blitters.h"
#include "ui/skin/icon_painter.h"
#include "ui/skin/paint_items.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Left edges e0..e8 of the columns: 2 plus the widths before.
int32_t edge_(size_t k) {
  int32_t e = 2;
  // The loop includes column k itself, so edge_(k) is where column k ends and the next begins:
  // edge_(2) is 46 and edge_(3) is 246.
  for (size_t i = 0; i <= k; ++i) e += layer_col_width_[i];
  return e;
}

void text_in_(dc_& dc, const std::string& text, int32_t l, int32_t t, int32_t r, int32_t b, uint32_t colour,
              uint32_t align) {
  pixel_rect_ rc{l, t, r, b};
  dc.set_text_colour_(colour);
  // text_no_prefix_ keeps an ampersand in a layer name as a plain character.
  dc.draw_text_(text, rc, align | text_vcenter_ | text_single_line_ | text_no_prefix_);
}

void sample_line_(dc_& dc, int32_t x, int32_t y, pen_style_ style, int32_t width) {
  pen_ pen;
  pen.style = style;
  pen.width = width;
  pen.colour = 0;
  const pen_ old = dc.select_pen_(pen);
  dc.move_to_(x, y);
  dc.line_to_(x + 62, y);
  // The former pen goes back, so later drawing is not done with the sample's pen.
  dc.select_pen_(old);
}

}  // namespace

// Paints the table and, in the same pass, finds the row and cell under the stored mouse position.
// The click code has no hit test of its own, so a changed mouse position or scroll offset counts
// only after this has run. It also stores the name box's rectangle and refits the scroll range.
void ex_layers_::paint_layer_table_() {
  if (!layers_) return;
  // Returning here also leaves popup_layer_ and the hot cell untouched, so the menu's answer still
  // reaches the layer it was opened for.
  if (xpopup_ && xpopup_->winex_visible_()) return;  // the table keeps its picture meanwhile
  window_& win = *layers_;
  dc_ dc(win.client_surface_());
  const int32_t vw = win.client_width_(), vh = win.client_height_(), R = row_h_;
  const uint32_t back = uint32_t(skin_.palette.color_popup_menu);
  dc.fill_rectangle_({0, 0, vw, vh}, back);
  dc.select_font_(standard_control_font_());
  dc.set_bk_mode_(bk_mode_::transparent_);
  // Cleared on each paint, so a pointer over no row leaves no cell to act on. popup_layer_ is
  // deliberately not cleared with them.
  hot_row_ = 0;
  hot_cell_ = 0;
  const auto& w = layer_col_width_;
  const int32_t swatch_border_mix =
      blend_colors_(skin_.palette.color_popup_border, skin_.palette.color_text_border, 0.5f);
  const int32_t count = eng_.layers_count_(), active = eng_.layer_active_();
  for (int32_t i = 1; i <= count; ++i) {
    // y is the row's place in the whole list, t its place in the window. With 23-pixel rows, row 3
    // has y 71, and at scroll 46 its t is 25.
    const int32_t y = R + 2 + (i - 1) * R, t = y - scroll_top_;
    // Rows starting above or below the window are skipped, and so can be neither hot nor active on
    // screen. A row partly under the header is painted and covered later.
    if (t < 0 || t > vh) continue;
    const int16_t l = int16_t(i);
    const std::string title = eng_.layer_title_(l);
    const int32_t dcol = eng_.layer_atr_dcolor_(l), fcol = eng_.layer_atr_fcolor_(l);
    const int32_t style = eng_.layer_atr_style_(l), width = eng_.layer_atr_width_(l);
    // The lower end is excluded, so neighbouring rows never both claim the pointer.
    if (mouse_y_ >= y && mouse_y_ < y + R) {
      popup_layer_ = i;
      hot_row_bottom_ = t + R;
      hot_row_ = i;
      hot_cell_ = layer_cell_at_(mouse_x_, i);
      // Codes from -3 down are the four popup columns, and they alone get a highlight.
      if (hot_cell_ <= layer_cell_dcolor_) {
        // The code gives both indexes: for -3 the left edge is edge_(3) = 246, so x is 248, and
        // the width is that of column 4, 90 - 3 = 87.
        const int32_t x = edge_(size_t(-hot_cell_)) + 2;  // the column's left edge + 2
        if (is_set_(mouse_pressed_)) {
          item_button_args_ a;
          a.x = x, a.y = t, a.w = w[size_t(1 - hot_cell_)] - 3, a.h = R;
          a.item_type = 1;
          a.state = 0;
          a.checked = true_;
          draw_item_button_(0, dc, a);
        } else {
          draw_menu_item_(dc, x, t, w[size_t(1 - hot_cell_)] - 3, R, "", 0, 0, true_, false_, true_, "", false_, false_,
                          false_, false_);
        }
      }
    }
    if (i == active) {
      item_button_args_ a;
      a.x = w[1] + w[2] + 4, a.y = t, a.w = w[3] - 3, a.h = R;
      a.item_type = 1;
      a.state = 0;
      a.checked = true_;
      draw_item_button_(0, dc, a);
      // The name box fits inside the active row's highlight. For 23-pixel rows it is 49 from the
      // left, 194 wide and 20 high. It follows scrolling only through this paint.
      edit_rect_[0] = w[1] + w[2] + 5, edit_rect_[1] = t + 2, edit_rect_[2] = w[3] - 6, edit_rect_[3] = R - 3;
    }
    dc.select_font_(standard_control_font_());
    dc.set_bk_mode_(bk_mode_::transparent_);
    const bool vis = is_set_(eng_.layer_atr_vis_(l)), edt = is_set_(eng_.layer_atr_edt_(l));
    // Half the column less 7 roughly centres the 16-pixel icon: x is 4 here and 26 for the
    // editable mark.
    draw_table_icon_(dc, float(w[0] + w[1] / 2 - 7), float(t + 3), 16, host_.icon_layer_visible[vis ? 1 : 0], false_,
                     false_, true_, -1, false_);
    draw_table_icon_(dc, float(w[0] + w[1] + w[2] / 2 - 7), float(t + 3), 16, host_.icon_layer_enabled[edt ? 1 : 0],
                     false_, false_, true_, -1, false_);
    const std::string head = std::to_string(i) + " - ";
    const int32_t name_l = w[1] + w[2] + 8;
    if (!title.empty()) {
      text_in_(dc, head + title, name_l, t, w[1] + w[2] + w[3], t + R, uint32_t(skin_color_(sc_list_text_)),
               text_left_);
    } else {
      // An unnamed layer shows its number in the normal colour, then a substitute caption in the
      // border colour, placed after the measured width of the number.
      dc.set_text_colour_(uint32_t(skin_color_(sc_list_text_)));
      dc.text_out_(name_l, t + 4, head);
      dc.set_text_colour_(uint32_t(skin_color_(sc_border_)));
      dc.text_out_(name_l + dc.text_extent_(head).cx, t + 4, lang_text_("common.layer.noname"));
    }
    const int32_t e3 = edge_(3), e4 = edge_(4), e5 = edge_(5), e6 = edge_(6), e7 = edge_(7);
    if (dcol < 0)
      draw_table_icon_(dc, float(e3 + 3), float(t + 3), 16, host_.icon_auto, false_, false_, true_, -1, false_);
    else
      fill_rect_(dc, e3 + 5, t + 5, 13, 13, dcol, blend_colors_(dcol, swatch_border_mix, 0.5f));
    // Both negative values get an icon instead of a swatch: -1 the automatic one, any other the
    // one for no fill.
    if (fcol < 0)
      draw_table_icon_(dc, float(e4 + 3), float(t + 3), 16, fcol == -1 ? host_.icon_auto : host_.icon_none, false_,
                       false_, true_, -1, false_);
    else
      fill_rect_(dc, e4 + 5, t + 5, 13, 13, fcol, blend_colors_(fcol, swatch_border_mix, 0.5f));
    if (style >= 0) {
      // Styles past 4 are drawn solid. Three one-pixel lines, one under another, give a sample
      // three pixels thick that keeps its dash pattern.
      const pen_style_ ps = style <= 4 ? pen_style_(style) : pen_style_::solid_;
      for (int32_t k = 9; k <= 11; ++k) sample_line_(dc, e5 + 21, t + k, ps, 1);
    }
    // Width 0 still draws a one-pixel line, though the number beside it reads 0.
    if (width >= 0) sample_line_(dc, e6 + 21, t + 10, pen_style_::solid_, std::max(width, 1));
    const uint32_t tc = uint32_t(skin_color_(sc_list_text_));
    text_in_(dc, color_name_(dcol, true_), e3 + 24, t, e4 - 2, t + R, tc, text_left_);
    text_in_(dc, color_name_(fcol, true_), e4 + 24, t, e5 - 2, t + R, tc, text_left_);
    // Styles are shown counted from 1, so stored style 0 reads "1"; the width is shown as stored.
    text_in_(dc, std::to_string(style + 1), e5 + 6, t, e6 - 2, t + R, tc, text_left_);
    text_in_(dc, std::to_string(width), e6 + 6, t, e7 - 2, t + R, tc, text_left_);
  }
  // Grid, then the header over the rows.
  const int32_t y_end = R + 2 + count * R;
  const int32_t c1 = blend_colors_(skin_color_(sc_panel_back_), skin_.palette.color_popup_menu, 0.5f);
  const int32_t c2 = blend_colors_(skin_color_(sc_panel_back_), skin_.palette.color_popup_menu, 0.25f);
  const int32_t c3 = blend_colors_(skin_color_(sc_panel_back_), skin_color_(sc_window_back_), 0.25f);
  auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
    pen_ p;
    p.colour = uint32_t(colour);
    const pen_ old = dc.select_pen_(p);
    dc.move_to_(x1, y1);
    dc.line_to_(x2, y2);
    dc.select_pen_(old);
  };
  // Starts at edge 2, so no line divides the two icon columns. Edges 7 and 8 coincide because the
  // last width is 0.
  for (size_t j = 2; j <= 8; ++j) line(edge_(j), -scroll_top_, edge_(j), -scroll_top_ + y_end, c1);
  line(2, y_end - scroll_top_, vw, y_end - scroll_top_, c1);
  // Filled after the rows, so that it hides whatever has scrolled up beneath it. The header itself
  // ignores the scroll offset.
  dc.fill_rectangle_({0, 0, vw, R}, uint32_t(c2));
  line(0, R, vw, R, c3);
  for (size_t j = 2; j <= 8; ++j) line(edge_(j), 0, edge_(j), R, c3);
  const char* heads[5] = {"attributes.layer", "attributes.dcolor", "attributes.fcolor", "attributes.style",
                          "attributes.width"};
  // Heading k spans edge k + 2 to edge k + 3, which puts the first over the names, 46 to 246. The
  // icon columns have no heading.
  for (size_t k = 0; k < 5; ++k)
    text_in_(dc, lang_text_(heads[k]), edge_(k + 2) + 4, 0, edge_(k + 3) - 2, R, uint32_t(skin_color_(sc_list_text_)),
             text_center_);
  // Scroll range.
  if (vsc_) fit_list_scroll_(*vsc_, y_end, vh, scroll_top_, R);
  win.invalidate_();
}
