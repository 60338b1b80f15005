// The tab strip's picture: the plain look without a skin; else the header band and the items,
// in tab style the active tab last so it lies over its neighbours.
#include "ui/controls/tabstrip/tabstrip.h"
#include "ui/skin/blitters.h"
#include "ui/skin/paint_controls.h"
#include "ui/skin/paint_ribbon.h"
#include "ui/skin/skin_file.h"
#include "ui/skin/skin_palette.h"

// Redraws the whole strip from st_ and changes nothing in it, so callers update the state first
// and call this last. Items are drawn at the edges stored when they were added, the same ones
// tab_at_ tests, which keeps the picture and the mouse in step.
void xctoolbar_::ref_() {
  window_* w = win_();
  if (!w) return;
  xc_paint_scope_ p(*w);
  dc_& dc = p.dc();
  const int32_t height = p.height();
  if (skin_.loaded != true_) {
    paint_placeholder_(dc, p.width(), height, {});
    return;
  }
  draw_header_band_(dc, 0, 0, p.width(), height, true_);
  const font_ font = ui_fixed_font_();
  const font_ old_font = dc.select_font_(font);
  dc.set_bk_mode_(bk_mode_::transparent_);
  auto item = [&](int32_t id) -> const tab_item_rec_& { return st_.items[size_t(id - 1)]; };
  if (st_.style == -1) {
    dc.set_text_colour_(static_cast<uint32_t>(skin_.palette.color_btn_text_act));
    auto tab = [&](int32_t id, int32_t state) {
      const tab_item_rec_& it = item(id);
      draw_tab_baseline_(dc, it.left, 0, it.right - it.left, height, state);
      pixel_rect_ r{it.left, 0, it.right, height};
      dc.draw_text_(it.text, r, text_single_line_ | text_center_ | text_vcenter_ | text_no_prefix_);
    };
    // Tabs use their own states: 1 plain and 2 hovered here, 3 active and 4 active under the
    // pointer below.
    for (int32_t id = 1; id <= st_.count; ++id)
      if (id != st_.active) tab(id, id == st_.hover ? 2 : 1);
    // The range test matters because active is 0 when no tab is chosen, and item(0) would index
    // before the array.
    if (st_.active >= 1 && st_.active <= st_.count) tab(st_.active, st_.active == st_.hover ? 4 : 3);
  } else {
    for (int32_t id = 1; id <= st_.count; ++id) {
      const tab_item_rec_& it = item(id);
      // A separator is 4 pixels wide, so its line starts one pixel in; it gets no hover or pressed
      // look.
      if (it.text == "-")
        draw_tab_separator_(dc, it.left + 1, 2, height - 4);
      else
        draw_tab_(dc, it.left, 0, it.right - it.left, height, it.text, it.icon, tab_button_state_(st_, id));
    }
  }
  // Puts back the font selected before painting; the earlier returns come before the font is
  // changed.
  dc.select_font_(old_font);
}
