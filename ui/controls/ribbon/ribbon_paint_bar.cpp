// The bar painter: body, application button, help button, tabs, the active tab's toolbars and
// their controls, then the key-tip badges. It records the hot element as it goes and raises
// UserDraw for user-drawn controls. The whole bar is painted every time.
#include <cmath>

#include "platform/core/types.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/frame/frame_state.h"
#include "ui/frame/frame_table.h"
#include "ui/skin/blitters.h"
#include "ui/skin/paint_items.h"
#include "ui/skin/paint_ribbon.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// The left and top edges count and the right and bottom ones do not, so two rectangles that touch
// never both claim a pixel: with x = 10 and w = 24, x runs from 10 to 33.
bool inside_ribbon_paint_bar(int32_t x, int32_t y, const ribbon_rect_& r) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace

// Drawing runs from back to front, so later parts cover earlier ones. Mouse and hit positions
// exclude the frame's top offset, which is added just before something is drawn; a new element
// must keep to the same split or its hit area and picture part company.
void xribbon_control_::paint_bar_(bool force) {
  // While the bar is hidden the request is only noted. The force flag is merged with the one
  // already pending, so a later unforced call can't cancel an earlier forced one.
  if (!bar_->visible_()) {
    bar_due_ = true;
    bar_due_force_ = bar_due_force_ || force;
    bar_->invalidate_();
    return;
  }
  // force overrides just the check on ex1_. An open ex2_ or a cleared tben_ still ends the call,
  // and no pending paint is noted here.
  if ((ex1_->visible_() && !force) || ex2_->visible_() || !is_set_(r_.tben_())) return;
  const ui_metrics_rec_& m = r_.metrics();
  // The climb ends at the outermost window, the one compared with the active window and measured
  // for the caption band below.
  window_* top = bar_->parent_() ? bar_->parent_() : bar_.get();
  while (top->parent_()) top = top->parent_();
  if (is_set_(frames_hooked_))
    active_ = get_frame_record_(r_.pWindowID()).active;
  else
    active_ = to_flag_(active_window_() == top);
  const bool active = is_set_(active_);
  // This shifts everything drawn from here on; it is 0 when the frame takes no room at the top.
  const int32_t offset = r_.frame_top_offset_();

  surface_& surf = bar_->client_surface_();
  const int32_t W = surf.width_(), H = surf.height_();
  dc_ dc(surf);
  dc.set_bk_mode_(bk_mode_::transparent_);  // captions lie on the painted band
  dc.fill_rectangle_({0, 0, W, H}, 0);
  reset_text_dc_(dc);
  // Captions are drawn in the font the layout measured them with, or they overrun their places.
  dc.select_font_(r_.font());
  draw_ribbon_body_(bar_.get(), dc, 0, m.ribbon_top_row_h_, offset, active_);
  // The band ends exactly at offset, where the bar's own content begins: with offset 30 and a band
  // of 34 it runs from -4 to 30. It also reaches one pixel past the client area on either side.
  if (!is_set_(composition_active_) && offset >= 1) {
    const int32_t band = frame_caption_height_(top->handle_()) + frame_border_height_(top->handle_());
    draw_ribbon_band_(dc, -1, offset - band, top->client_width_() + 2, band, active_);
  }

  ribbon_hit_state_& hit = r_.hit;
  const ribbon_press_state_& p = r_.press;
  // The hot element is rebuilt from nothing on each paint. Tabs are tested before controls, so a
  // control under the mouse replaces a tab.
  hit.hot_kind = hot_none_, hit.hot_index = 0;
  // Pressed outranks hovered. The button is drawn even when there are no tabs.
  const int32_t app_state = is_set_(p.app_pressed) ? 4 : is_set_(p.app_hover) ? 2 : 1;
  draw_ribbon_menu_button_(dc, 0, offset, m.app_button_w_, m.ribbon_top_row_h_, "Menu", app_state);

  if (r_.tab_count >= 1) {
    // This has to run before the tabs and toolbars are read, because each layout rewrites their
    // left and right edges.
    r_.layout_bar_();
    const bool down = is_set_(p.button_down);
    if (is_set_(r_.helpicon_())) {
      const bool over = p.mouse_x >= hit.help_left && p.mouse_x <= hit.help_right && p.mouse_y >= hit.help_top &&
                        p.mouse_y <= hit.help_bottom;
      const bool pressed = is_set_(p.help_pressed);
      item_button_args_ a;
      a.x = hit.help_left, a.y = hit.help_top + offset, a.w = 24, a.h = 21;
      a.item_type = ribbon_plain_button_;
      // The pressed look needs all three: mouse over the button, mouse button down, and a press
      // held by the help button. Dragging off a held press drops from 2 to 1, not to 0.
      a.state = int16_t(over && down && pressed ? 2 : over || pressed ? 1 : 0);
      a.mouse_x = 0, a.mouse_y = 0;
      draw_item_button_(0, dc, a);
      draw_ribbon_glyph_(dc, (hit.help_left + hit.help_right) / 2, (hit.help_top + hit.help_bottom) / 2 + offset,
                         true_);
    }
    const double k = r_.tab_scale_();
    // While a control or toolbar holds the press, tabs don't light up as the mouse is dragged
    // across them.
    const bool nothing_pressed = p.pressed_control == 0 && p.pressed_toolbar == 0;
    for (int32_t i = 1; i <= r_.tab_count; ++i) {
      const ribbon_tab_rec_& t = r_.tabs[i];
      const bool is_active = i == r_.tab_id_();
      const bool hovered = p.hot_tab == i && nothing_pressed;
      // In an active window the current tab gets 4 with key tips shown, 3 when hovered and 2
      // otherwise; other tabs get 1 or 0. In an inactive window hovering changes nothing.
      uint8_t state = 0;
      if (active && is_active)
        state = is_set_(r_.key_tips.shown) ? 4 : hovered ? 3 : 2;
      else if (active)
        state = hovered ? 1 : 0;
      else
        state = is_active ? 2 : 0;
      // State 4 hides hovering, so the current tab isn't recorded as hot while key tips are shown.
      if (active && hovered && state != 4) hit.hot_kind = hot_tab_, hit.hot_index = i;
      dc.set_text_colour_(uint32_t(is_active ? skin_.palette.color_tab_text_act : skin_.palette.color_tab_text_std));
      draw_ribbon_tab_(bar_.get(), dc, t.left, cint32_(t.layout_width * k), m.ribbon_top_row_h_ + 2, state, t.text,
                       offset, active_);
    }

    // Groups start 4 pixels under the tab row and stop 4 above the bottom: with H = 120 and a row
    // of 24 and no offset, the height is 88 and the group spans 28 to 116.
    hit.body_height = H - (m.ribbon_top_row_h_ + 8);
    for (int32_t i = 1; i <= r_.toolbar_count; ++i) {
      const ribbon_toolbar_rec_& tb = r_.toolbars[i];
      if (!is_set_(tb.visible) || tb.tab_id != r_.tab_id_()) continue;
      const bool collapsed = tb.fit_state == toolbar_collapsed_;
      const int32_t w = tb.right - tb.left;
      const bool under =
          p.mouse_x >= tb.left && p.mouse_x <= tb.right && p.mouse_y >= m.ribbon_top_row_h_ + 4 && p.mouse_y < H - 4;
      // An expanded toolbar uses states 0 and 1, a collapsed one 2 to 4. Once a toolbar is
      // pressed, the mouse position no longer matters: with collapsed toolbar 2 pressed it gets 4,
      // and an expanded toolbar 3 under the mouse stays at 0.
      uint8_t state = 0;
      if (!active)
        state = collapsed ? 2 : 0;
      else if (p.pressed_toolbar != 0)
        state = p.pressed_toolbar == i ? (collapsed ? 4 : 1) : (collapsed ? 2 : 0);
      else if (under)
        state = collapsed ? (down ? 4 : 3) : 1;
      else
        state = collapsed ? 2 : 0;
      ribbon_group_args_ g;
      g.group_id = i;
      g.x = tb.left, g.y = m.ribbon_top_row_h_ + 4 + offset, g.w = w, g.h = hit.body_height;
      g.caption = tb.text;
      g.caption_h = m.group_caption_h_, g.launcher_margin = m.launcher_inset_;
      g.state = state;
      g.show_launcher = tb.corner_button;
      g.mouse_x = p.mouse_x, g.mouse_y = p.mouse_y, g.mouse_down = p.button_down;
      g.hot_control = p.pressed_control, g.hot_group = p.pressed_toolbar, g.pressed_group = p.pressed_corner;
      g.top_offset = offset;
      g.narrow_right = false_;
      draw_ribbon_group_(bar_.get(), dc, g);
      // A collapsed toolbar's controls have no place on the bar; paint_collapsed_toolbar_ draws
      // them in ex1_.
      if (collapsed) continue;

      // The whole control table is scanned for each toolbar, after its group is drawn, so that the
      // controls lie on top of the group.
      for (int32_t c = 1; c <= r_.control_count; ++c) {
        const ribbon_control_rec_& ctl = r_.controls[c];
        if (ctl.toolbar_id != i || ctl.type < 1) continue;
        ribbon_rect_ rc;
        if (!r_.control_rect_on_bar_(c, rc)) continue;
        const bool hover = inside_ribbon_paint_bar(p.mouse_x, p.mouse_y, rc);
        int16_t computed = int16_t(hover && down ? 2 : hover ? 1 : 0);
        // Unlike a tab, a control is recorded as hot even when the window is inactive.
        if (hover) hit.hot_kind = hot_control_, hit.hot_index = c;
        item_button_args_ a;
        a.x = rc.x, a.y = rc.y + offset, a.w = rc.w, a.h = rc.h;
        a.item_type = ctl.type;
        // For a user-drawn control the caption and icon are withheld, leaving just the button
        // itself. UserDraw is raised after it, so the host's drawing lands on top.
        const bool user = is_set_(ctl.user_draw);
        a.caption = user ? std::string_view{} : std::string_view(ctl.text);
        a.split_low_h = m.split_drop_h_, a.seg_w_b = m.group_button_w_, a.seg_w_c = m.group_combo_w_;
        a.icon = user ? 0 : ctl.icon;
        a.enabled = ctl.enabled, a.checked = ctl.checked, a.cells_off = ctl.cells_off;
        a.mouse_x = p.mouse_x, a.mouse_y = p.mouse_y + offset, a.seg_pressed = p.button_down;
        const bool pressed = p.pressed_control == c;
        // A pressed control shows 2 while the mouse is held over it and -1 once the mouse leaves
        // or the button is up. Any other control under a held button is drawn at rest, with the
        // mouse moved to -1, -1 so that no part of it lights.
        if (active) {
          if (pressed)
            a.state = int16_t(hover && down ? 2 : -1);
          else if (hover && down)
            a.state = 0, a.mouse_x = -1, a.mouse_y = -1, a.seg_pressed = false_;
          else
            a.state = computed;
        } else if (pressed && hover && down) {
          a.state = 2;
        } else {
          a.state = 0, a.mouse_x = -1, a.mouse_y = -1;
        }
        draw_item_button_(0, dc, a);
        if (user && r_.UserDraw) r_.UserDraw(&dc, ctl.key, ctl.text, rc.x, rc.y + offset, rc.w, rc.h, 0);
      }
    }
  }
  // Badges come last so that nothing covers them.
  if (is_set_(r_.key_tips.shown)) paint_key_tips_(dc);
  if (!in_bar_paint_) present_(*bar_);
}

void xribbon_control_::paint_key_tips_(dc_& dc) {
  if (r_.dropdown.mode == dropdown_main_menu_) return;
  const ui_metrics_rec_& m = r_.metrics();
  const ribbon_key_tip_state_& kt = r_.key_tips;
  if (kt.level == 1) {
    draw_key_tip_if_match_(dc, 35, 20, r_.main_alt_key());
    for (int32_t i = 1; i <= r_.tab_count; ++i) {
      const ribbon_tab_rec_& t = r_.tabs[i];
      draw_key_tip_if_match_(dc, t.left + cint32_(t.layout_width / 2.0), m.ribbon_top_row_h_, t.alt_key);
    }
    return;
  }
  // Level 2 puts badges on the current tab's controls, and none while waiting_group is set.
  if (kt.level != 2 || kt.waiting_group != 0) return;
  // The walk adds 2 pixels per toolbar that the bar's layout does not: the badges drift.
  int32_t X = 4;
  for (int32_t i = 1; i <= r_.toolbar_count; ++i) {
    const ribbon_toolbar_rec_& tb = r_.toolbars[i];
    if (!is_set_(tb.visible) || tb.tab_id != r_.tab_id_()) continue;
    // A collapsed toolbar gets no badges, but its width is still added to X below so that the
    // toolbars after it keep their places.
    if (tb.fit_state != toolbar_collapsed_) {
      for (int32_t c = 1; c <= r_.control_count; ++c) {
        const ribbon_control_rec_& ctl = r_.controls[c];
        if (ctl.toolbar_id != i || ctl.type == ribbon_group_ || ctl.type == ribbon_separator_) continue;
        const ribbon_rect_& q = tb.fit_state == toolbar_minimal_ ? ctl.min_rect : ctl.std_rect;
        const double cy = q.y + q.h / 2.0;
        int32_t bx = 0, by = 0;
        // Tall controls get the badge at their lower edge. Small ones are sorted by their centre
        // into three rows of 22 pixels, with the badge at the top edge, middle or bottom edge. For
        // y = 22 and h = 22 the centre is 33, the middle row, and the badge lies 39 below the tab
        // row.
        if (q.h >= m.large_button_h_ / 2.0)
          bx = cint32_(q.x + q.w / 2.0 + X), by = m.ribbon_top_row_h_ + 6 + q.y + q.h;
        else if (cy >= 0 && cy < 22)
          bx = q.x + 16 + X, by = m.ribbon_top_row_h_ + 6 + q.y;
        else if (cy >= 22 && cy < 44)
          bx = q.x + 16 + X, by = cint32_(m.ribbon_top_row_h_ + 6 + q.y + q.h / 2.0);
        else if (cy >= 44 && cy < 66)
          bx = q.x + 16 + X, by = m.ribbon_top_row_h_ + 6 + q.y + q.h;
        else
          bx = cint32_(q.x + q.w / 2.0 + X), by = cint32_(m.ribbon_top_row_h_ + 14 + q.y + q.h / 2.0);
        draw_key_tip_if_match_(dc, bx, by, ctl.alt_key);
      }
    }
    X += r_.toolbar_width_(i) + 2;
  }
}

void xribbon_control_::draw_key_tip_if_match_(dc_& dc, int32_t x, int32_t y, const std::string& text) {
  const std::string& typed = r_.key_tips.typed;
  // A badge stays while its text begins with what has been typed, ignoring case: "f" keeps "FA"
  // and drops "A". Text shorter than the typed part fails the comparison, so it drops out too.
  if (!typed.empty() && upper_ascii_(text.substr(0, typed.size())) != upper_ascii_(typed)) return;
  draw_key_tip_(dc, x, y, text);
}
