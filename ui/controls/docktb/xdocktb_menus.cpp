// The drop-down window (a button's items or a tool window's end-button list) and the sub-menu
// window: opening, sizing and placing them, the cursor over their rows, picks, and the check
// marks of the menu items. Both windows are pop-ups owned by the main window, painted on their
// own surfaces over a shadow captured from the screen.
#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/input/cursor.h"
#include "platform/services/screen.h"
#include "shell/shell_text.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/skin/paint_text.h"
#include "ui/skin/popup_background.h"

namespace {

// Keys are compared after trimming and upper-casing, so " file_new " and "FILE_NEW" name the same
// item.
std::string norm_xdocktb_menus(std::string_view s) { return upper_ascii_(trim_blanks_(s)); }

// Rows count from 1, so row 1 is items[0]; a null list, a number below 1 (no row) or one past the
// end gives nullptr. The pointer goes into the vector itself, so adding or clearing items makes it
// stale.
const dock_menu_item_rec_* row_of(const std::vector<dock_menu_item_rec_>* items, int32_t n) {
  if (!items || n < 1 || size_t(n) > items->size()) return nullptr;
  return &(*items)[size_t(n - 1)];
}

}  // namespace

// ---- Windows.

window_& xdocktb_::menu_window_(int32_t which) {
  // 2 means the sub-menu, and every other value the drop-down. The window is made on first use and
  // made again when the old one no longer exists, so callers ask here each time instead of keeping
  // the reference.
  std::unique_ptr<window_>& m = which == 2 ? menu2_ : menu1_;
  if (!m || !m->exists_()) {
    window_options_ o;
    o.kind = window_kind_::popup;
    o.parent = main_window_();
    // A placeholder size: show_menu_window_ gives the window its measured size before it is shown.
    o.width = 10;
    o.height = 10;
    // another_window_active_ counts an active window other than the main one as foreign. A menu
    // that took the activation would make the tool windows ignore moves and releases, and turn a
    // press into a mere re-activation of the main window.
    o.takes_focus = false;
    o.in_taskbar = false;
    m = create_window_(o);
    // The handler keeps its own copy of which, as it runs long after this call has returned.
    m->on_mouse = [this, which](const mouse_event_& e) {
      if (e.type == mouse_type_::move) {
        if (which == 2)
          menu2_move_();
        else
          menu1_move_();
      } else if (e.type == mouse_type_::down || e.type == mouse_type_::double_click) {
        if (which == 2)
          menu2_down_(e.button);
        else
          menu1_down_(e.button);
      } else if (e.type == mouse_type_::leave && which == 1) {
        // Leaving the sub-menu does nothing here; leaving the drop-down is the case that drops a
        // hot row.
        drop_hot_menu_row_();
      }
    };
  }
  return *m;
}

// Looks without creating, unlike menu_window_, so asking whether a menu is up never makes a
// window.
bool xdocktb_::menu_shown_(int32_t which) const {
  const std::unique_ptr<window_>& m = which == 2 ? menu2_ : menu1_;
  return m && m->exists_() && m->visible_();
}

// Hides without touching menu_open, menu_tb or menu_slot. The pending events are run afterwards so
// that windows beneath can repaint before the screen is next captured. Other handlers may
// therefore run inside this call, and callers must expect state to have changed when it returns.
void xdocktb_::hide_menu_windows_() {
  if (menu1_) menu1_->hide_();
  if (menu2_) menu2_->hide_();
  do_events_();
}

// The state is cleared before the hiding, so handlers run by its event pump already see the menu
// as closed. endbtn_menu_tb is deliberately not part of this: tool_mouse_down_ sets it just before
// open_endbtn_menu_, which starts by calling this method.
void xdocktb_::clear_menu_state_() {
  menu_open = 0;
  menu_tb = 0;
  menu_slot = 0;
  hide_menu_windows_();
}

// Positive entries are buttons and negative ones the end-button lists, so -3 is the list of tool
// window 3. Entry 0 and numbers beyond either count give nullptr.
const std::vector<dock_menu_item_rec_>* xdocktb_::menu_items_(int32_t entry) const {
  if (entry == 0 || entry < -toolbar_count || entry > button_count) return nullptr;
  return &button_(entry).items;
}

// With texts 60 and 40 wide, a shortcut 30 wide on the second row, rows 20 high and min_width 10,
// the result is max(60 + 30, 10) + 80 = 170 wide and 40 + 4 = 44 high. An empty list still gives
// min_width + 80 by 14.
void xdocktb_::measure_menu_(const std::vector<dock_menu_item_rec_>& items, dc_& dc, int32_t min_width, int32_t& width,
                             int32_t& height) const {
  // Shortcuts stand right-aligned in a column of their own, so the longest text and the longest
  // shortcut of different rows must fit side by side.
  int32_t text_w = 0, shortcut_w = 0;
  height = 0;
  for (const dock_menu_item_rec_& it : items) {
    text_w = std::max(text_w, ui_text_size_(dc, it.text, false_));
    if (!it.shortcut.empty()) shortcut_w = std::max(shortcut_w, ui_text_size_(dc, it.shortcut, false_));
    height += std::abs(it.height);
  }
  width = std::max(text_w + shortcut_w, min_width) + 80;
  height = std::max(height, 10) + 4;
}

// Works from the screen cursor and the window's outer corner, not from an event's coordinates. A
// cursor at 510,320 over a window at 500,300 gives 10,20; a cursor left of or above the window
// gives negative values.
pixel_point_ xdocktb_::cursor_in_(const window_& w) const {
  const pixel_point_ c = cursor_pos_();
  const pixel_rect_ r = w.window_rect_();
  return {c.x - r.left, c.y - r.top};
}

// Captures the screen the window will cover (popup buffer 1 for the drop-down, 2 for the
// sub-menu), places the window over it and paints the capture as its background.
void xdocktb_::show_menu_window_(int32_t which, int32_t x, int32_t y, int32_t width, int32_t height) {
  window_& w = menu_window_(which);
  // The capture has to come before the window is shown over this area, or the menu would become
  // its own background. Callers hide the old window first and show this one after painting its
  // rows.
  capture_popup_background_(which, nullptr, x, y, width, height);
  // menu_window_ sets the parent just once, at creation; this catches up when the main window has
  // been set or changed since.
  if (window_* m = main_window_(); m && w.owner_() != m) w.set_owner_(m);
  w.move_(x, y, width, height);
  dc_ dc(w.client_surface_());
  blit_popup_background_(which, dc, 0, 0, width, height);
}

// Gives the slot's rectangle relative to the tool window. A hidden slot falls back to the nearest
// visible one before it, so with slot 4 hidden and 3 visible, 4 anchors at 3; a number past the
// end starts from the last slot. With no visible slot it returns false and leaves the outputs
// untouched.
bool xdocktb_::slot_anchor_(int32_t t, int32_t slot, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  if (!valid_toolbar_(t)) return false;
  const dock_toolbar_rec_& tb = toolbars[size_t(t)];
  // The slot coordinates read below come from the layout, so it is brought up to date first.
  layout_slots_(t, tb.dock);
  for (int32_t i = std::min(slot, tb.slot_count); i >= 1; --i) {
    const dock_button_slot_rec_& s = tb.slots[size_t(i)];
    if (!is_set_(s.visible)) continue;
    x1 = s.x;
    y1 = s.y;
    x2 = s.x + s.width;
    y2 = s.y + s.height;
    return true;
  }
  return false;
}

// ---- Opening.

void xdocktb_::open_dropdown_(int32_t tbid, int32_t slot) {
  clear_menu_state_();
  window_& m1 = menu_window_(1);
  m1.client_surface_().fill_colour_(0xFFFFFF);
  window_* tw = tool_window_(tbid);
  if (!tw) return;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!slot_anchor_(tbid, slot, x1, y1, x2, y2)) {
    clear_menu_state_();
    return;
  }
  // The open state is set before the tool window is painted, so that the painting can show the
  // title as open.
  menu_open = true_;
  menu_tb = tbid;
  menu_slot = slot;
  menu_width = menu_height = 0;
  paint_toolbar_(tbid, -1, -1);
  const int32_t b = slot_button_id_(tbid, slot);
  if (!valid_button_(b)) return;  // stays open without a window
  const dock_button_rec_& btn = button_(b);
  dc_ dc(m1.client_surface_());
  measure_menu_(btn.items, dc, 10, menu_width, menu_height);
  // A width given with the button replaces the measured one; the height stays as measured.
  if (btn.cwidth >= 1) menu_width = btn.cwidth;
  const pixel_rect_ r = tw->window_rect_();
  // The usual place is directly under the slot, left edges aligned.
  int32_t x = r.left + x1, y = r.top + y2;
  // The menu opens away from the edge its tool window is docked to. For a bottom dock with the
  // window at 700, the slot at 4 and a menu 100 high, y is 700 + 4 - 100 + 1 = 605, so the menu
  // ends one pixel over the slot's top edge.
  switch (toolbars[size_t(tbid)].dock) {
    case dock_bottom_: y = r.top + y1 - menu_height + 1; break;
    case dock_left_: x = r.left + x2, y = r.top + y1; break;
    case dock_right_: x = r.left + x1 - menu_width + 1, y = r.top + y1; break;
    default: break;
  }
  // The window is 5 pixels larger each way than the size given to paint_dropdown_, which leaves
  // room beside the menu over the captured background.
  show_menu_window_(1, x, y, menu_width + 5, menu_height + 5);
  // A new context is taken because dc was made before the window got its final size.
  dc_ paint_dc(m1.client_surface_());
  paint_dropdown_(tbid, slot, m1, paint_dc, menu_width, menu_height, -1, -1);
  m1.show_no_activate_();
  m1.update_();
}

void xdocktb_::open_endbtn_menu_(int32_t t) {
  clear_menu_state_();
  window_& m1 = menu_window_(1);
  m1.client_surface_().fill_colour_(0xFFFFFF);
  window_* tw = tool_window_(t);
  if (!tw) return;
  const int32_t sw = screen_width_px_(), sh = screen_height_px_();
  const pixel_rect_ r = tw->window_rect_();
  menu_open = true_;
  // The negative number marks an end-button list. menu1_down_ tells the two kinds of menu apart by
  // it, and menu_items_ accepts it as the entry.
  menu_tb = -t;
  menu_slot = 0;
  menu_width = menu_height = 0;
  paint_toolbar_(t, -1, -1);
  // Each row stands for the slot that holds its button (the row's value), so rows show and
  // toggle the right slots even where a button already in the store got no row of its own.
  const dock_toolbar_rec_& tb = toolbars[size_t(t)];
  std::vector<dock_menu_item_rec_>& items = button_(-t).items;
  for (dock_menu_item_rec_& it : items) {
    // The marks are rebuilt from the slots at each opening, so a slot shown or hidden since the
    // last time is right again. A row whose button has no slot here stays unchecked.
    it.check = 0;
    for (int32_t i = 1; i <= tb.slot_count; ++i)
      if (tb.slots[size_t(i)].button_id == it.value) {
        it.check = tb.slots[size_t(i)].visible;
        break;
      }
  }
  dc_ dc(m1.client_surface_());
  measure_menu_(items, dc, 10, menu_width, menu_height);
  int32_t x = r.right - 12, y = r.bottom;
  switch (tb.dock) {
    case dock_bottom_: y = r.top - menu_height + 1; break;
    case dock_left_: x = r.right, y = r.bottom - 12; break;
    case dock_right_: x = r.left - menu_width + 1, y = r.bottom - 12; break;
    default: break;
  }
  // Past the screen's right edge the menu is turned to the left. With r.right 1915, width 150 and
  // a screen of 1920, x is 1903 and 1903 + 150 is too far, so x becomes 1903 - 150 + 12 = 1765 and
  // the menu ends at 1915, level with the tool window. The next line does the same for the bottom
  // edge.
  if (x + menu_width >= sw) x = x - menu_width + 12;
  if (y + menu_height >= sh) y = y - menu_height + 12;
  show_menu_window_(1, x, y, menu_width + 5, menu_height + 5);
  dc_ paint_dc(m1.client_surface_());
  paint_endbtn_menu_(-t, m1, paint_dc, menu_width, menu_height, -1, -1);
  m1.show_no_activate_();
  m1.update_();
}

void xdocktb_::open_submenu_(int32_t bid, int32_t item) {
  window_& m2 = menu_window_(2);
  // The old sub-menu has to be off the screen, and what it covered repainted, before the capture
  // for the new one.
  m2.hide_();
  do_events_();
  m2.client_surface_().fill_colour_(0xFFFFFF);
  // Checked after the event pump, since the events may have closed the drop-down this sub-menu
  // would hang from.
  if (!menu_shown_(1) || !valid_button_(bid) || item < 1) return;
  const dock_menu_item_rec_* row = row_of(&button_(bid).items, item);
  if (!row) return;
  dc_ dc(m2.client_surface_());
  measure_menu_(row->subs, dc, 50, submenu_width, submenu_height);
  const pixel_rect_ r = menu1_->window_rect_();
  const bool right = valid_toolbar_(menu_tb) && toolbars[size_t(menu_tb)].dock == dock_right_;
  // Both sides overlap the drop-down by 2 pixels. On the right, the drop-down's window is 5 wider
  // than its menu, so its menu ends at r.right - 5 and the sub-menu starts at r.right - 7.
  const int32_t x = right ? r.left - submenu_width + 2 : r.right - 7;
  // The first row has y = 2, so subtracting 2 puts the sub-menu's top level with the drop-down's
  // when it belongs to row 1.
  const int32_t y = r.top + row->y - 2;
  show_menu_window_(2, x, y, submenu_width + 5, submenu_height + 5);
  dc_ paint_dc(m2.client_surface_());
  paint_submenu_(bid, item, m2, paint_dc, submenu_width, submenu_height, -1, -1);
  m2.show_no_activate_();
  m2.update_();
}

// ---- The cursor over the menus.

void xdocktb_::menu1_move_() {
  if (!menu1_) return;
  menu_hot_shown = true_;
  const pixel_point_ c = cursor_in_(*menu1_);
  // Zero means a button's drop-down is up; end-button lists skip the sub-menu handling.
  if (endbtn_menu_tb == 0) {
    // The sub-menu follows the row the previous move highlighted.
    const int32_t bid = slot_button_id_(last_hit.toolbar, last_hit.slot);
    const dock_menu_item_rec_* row = valid_button_(bid) ? row_of(&button_(bid).items, menu_hot_item) : nullptr;
    if (!row || row->subs.empty()) {
      if (menu2_) menu2_->hide_();
      // Forgetting the owner lets the same row open its sub-menu again when the pointer comes back
      // to it.
      submenu_owner = {0, 0};
    } else if (submenu_owner != std::array<int32_t, 2>{bid, menu_hot_item}) {
      if (menu2_) menu2_->hide_();
      do_events_();
      open_submenu_(bid, menu_hot_item);
      // The button and row are remembered so that further moves over the same row do not hide and
      // reopen the sub-menu each time.
      submenu_owner = {bid, menu_hot_item};
    }
  }
  // Tested again because opening a sub-menu runs pending events.
  if (!menu1_) return;
  dc_ dc(menu1_->client_surface_());
  if (endbtn_menu_tb == 0)
    paint_dropdown_(last_hit.toolbar, last_hit.slot, *menu1_, dc, menu_width, menu_height, c.x, c.y);
  else
    paint_endbtn_menu_(menu_tb, *menu1_, dc, menu_width, menu_height, c.x, c.y);
  menu1_->update_();
}

void xdocktb_::menu2_move_() {
  if (!menu2_) return;
  const pixel_point_ c = cursor_in_(*menu2_);
  dc_ dc(menu2_->client_surface_());
  paint_submenu_(slot_button_id_(menu_tb, menu_slot), menu_hot_item, *menu2_, dc, submenu_width, submenu_height, c.x,
                 c.y);
  menu2_->update_();
}

// ---- Picks.

void xdocktb_::menu1_down_(int32_t button) {
  // Two kinds of menu end here. A button's drop-down raises MenuItemClick, or opens a sub-menu
  // when the row has one; an end-button list instead shows or hides the slot that its row stands
  // for.
  if (button != button_left_ || !menu1_) return;
  if (valid_toolbar_(menu_tb)) toolbars[size_t(menu_tb)].cursor_inside = true_;
  const pixel_point_ c = cursor_in_(*menu1_);
  if (valid_toolbar_(menu_tb) && menu_slot >= 1) {
    const int32_t bid = slot_button_id_(menu_tb, menu_slot);
    const dock_menu_item_rec_* row = valid_button_(bid) ? row_of(&button_(bid).items, menu_hot_item) : nullptr;
    // The event reports the hit relative to the row: a cursor at 30,50 on a row at 2,42 gives
    // 28,8. Without a row the window position is passed.
    const int32_t mx = row ? c.x - row->x : c.x, my = row ? c.y - row->y : c.y;
    // A row with sub-items is not a pick itself: the press opens its sub-menu if that is not
    // already up, and no event is raised.
    if (row && !row->subs.empty()) {
      if (!menu_shown_(2)) open_submenu_(bid, menu_hot_item);
      return;
    }
    // Copied now, because the hiding and repainting below may change the hot key before the event
    // is raised.
    const std::string key = menu_hot_key;
    if (row && is_set_(row->customdraw) && is_set_(row->customtext)) {
      // Owner-drawn rows (colour swatches) report where they were hit and keep the menu open.
      if (!key.empty() && MenuItemClick) MenuItemClick(menu_tb, menu_slot, bid, key, mx, my);
      if (!menu1_) return;
      // The cursor is read again, since it may have moved while the event's handler ran.
      const pixel_point_ now = cursor_in_(*menu1_);
      dc_ dc(menu1_->client_surface_());
      paint_dropdown_(menu_tb, menu_slot, *menu1_, dc, menu_width, menu_height, now.x, now.y);
      menu1_->update_();
      return;
    }
    // The menus go and the tool windows are repainted before the event, so a dialog opened by the
    // handler does not appear with the menu still up.
    menu1_->hide_();
    if (menu2_) menu2_->hide_();
    refresh(0);
    // Kept aside because the handler may change menu_tb before the closing step needs it.
    const int32_t owner = menu_tb;
    if (!key.empty() && MenuItemClick) MenuItemClick(menu_tb, menu_slot, bid, key, mx, my);
    menu_hot_shown = true_;
    close_picked_menu_(owner);
    return;
  }
  if (menu_tb >= -dock_toolbar_limit_ && menu_tb <= -1) {
    const int32_t t = -menu_tb;
    menu1_->hide_();
    if (menu2_) menu2_->hide_();
    // The row's value is the button id that add_button_ stored with it, so the slot is found by
    // its button and not by the row's position.
    const dock_menu_item_rec_* row = row_of(menu_items_(menu_tb), menu_hot_item);
    if (!menu_hot_key.empty() && row && valid_toolbar_(t)) {
      const dock_toolbar_rec_& tb = toolbars[size_t(t)];
      for (int32_t i = 1; i <= tb.slot_count; ++i)
        if (tb.slots[size_t(i)].button_id == row->value) {
          // Switches the visibility of the first slot holding that button, then stops.
          btn_visible_(t, i, to_flag_(!is_set_(btn_visible_(t, i))));
          break;
        }
    }
    menu_hot_shown = true_;
    menu_open = 0;
    menu_tb = menu_slot = 0;
    // Left set, it would make menu1_move_ treat the next drop-down as an end-button list.
    endbtn_menu_tb = 0;
    refresh(0);
  }
}

void xdocktb_::menu2_down_(int32_t button) {
  if (button != button_left_) return;
  if (valid_toolbar_(menu_tb)) toolbars[size_t(menu_tb)].cursor_inside = true_;
  // With no owning row there is nothing to pick from, and both menus stay as they are.
  if (menu_hot_item < 1) return;
  if (menu1_) menu1_->hide_();
  if (menu2_) menu2_->hide_();
  refresh(0);
  const std::string key = submenu_hot_key;
  const int32_t owner = menu_tb;
  // Sub-menu picks carry no hit position, so both coordinates are 0. An empty key closes the menus
  // without an event.
  if (!key.empty() && MenuItemClick) MenuItemClick(menu_tb, menu_slot, slot_button_id_(menu_tb, menu_slot), key, 0, 0);
  menu_hot_shown = true_;
  close_picked_menu_(owner);
}

// After a pick's event the menu is closed. The event may have run a dialog, during which the
// menu's tool window was painted with its title still open; it is painted closed again, and
// loses the hot look too unless the pointer is back on it.
void xdocktb_::close_picked_menu_(int32_t owner) {
  menu_open = 0;
  menu_tb = menu_slot = 0;
  // The pick was a press on the menu: no press on a tool window is going on, whatever release
  // of the title's press the window manager's activation changes kept from it.
  press_hit.toolbar = press_hit.slot = press_hit.part = 0;
  button_down = false_;
  // An owner of 0 or below has no title to repaint.
  if (!valid_toolbar_(owner)) return;
  if (window_* w = tool_window_(owner)) {
    const pixel_point_ c = cursor_in_(*w);
    const pixel_rect_ r = w->window_rect_();
    // The right and bottom edges lie outside: in a window 200 wide, x = 199 is still in and 200 is
    // out.
    if (c.x < 0 || c.y < 0 || c.x >= int32_t(r.width_()) || c.y >= int32_t(r.height_())) {
      drop_hot_toolbar_(owner);
      if (hover_hit.toolbar == owner) hover_hit.toolbar = hover_hit.slot = hover_hit.part = 0;
    }
    paint_toolbar_(owner, -1, -1);
  }
}

// ---- Check marks.

flag16_ xdocktb_::menu_check_(const std::string& menukey_) const {
  // Reads the first match in button order, each item before its sub-items, and gives 0 for an
  // unknown key. End-button lists have negative entries and are not searched.
  const std::string k = norm_xdocktb_menus(menukey_);
  for (int32_t b = 1; b <= button_count; ++b)
    for (const dock_menu_item_rec_& it : button_(b).items) {
      if (norm_xdocktb_menus(it.key) == k) return it.check;
      for (const dock_menu_item_rec_& sub : it.subs)
        if (norm_xdocktb_menus(sub.key) == k) return sub.check;
    }
  return 0;
}

// Unlike the reading form it does not stop at the first match, so a key used in several menus is
// marked in every one of them. Nothing is repainted here.
void xdocktb_::menu_check_(const std::string& menukey_, flag16_ val_) {
  const std::string k = norm_xdocktb_menus(menukey_);
  for (int32_t b = 1; b <= button_count; ++b)
    for (dock_menu_item_rec_& it : button_(b).items) {
      if (norm_xdocktb_menus(it.key) == k) it.check = val_;
      for (dock_menu_item_rec_& sub : it.subs)
        if (norm_xdocktb_menus(sub.key) == k) sub.check = val_;
    }
}

// The store holds the opposite flag, disabled, so the answer is inverted. An unknown key gives 0
// and thus reads as not enabled.
flag16_ xdocktb_::menu_enabled_(const std::string& menukey_) const {
  const std::string k = norm_xdocktb_menus(menukey_);
  for (int32_t b = 1; b <= button_count; ++b)
    for (const dock_menu_item_rec_& it : button_(b).items) {
      if (norm_xdocktb_menus(it.key) == k) return to_flag_(!is_set_(it.disabled));
      for (const dock_menu_item_rec_& sub : it.subs)
        if (norm_xdocktb_menus(sub.key) == k) return to_flag_(!is_set_(sub.disabled));
    }
  return 0;
}

void xdocktb_::menu_enabled_(const std::string& menukey_, flag16_ val_) {
  const std::string k = norm_xdocktb_menus(menukey_);
  // Inverted once, since the rows store disabled: enabling writes false.
  const flag16_ off = to_flag_(!is_set_(val_));
  for (int32_t b = 1; b <= button_count; ++b)
    for (dock_menu_item_rec_& it : button_(b).items) {
      if (norm_xdocktb_menus(it.key) == k) it.disabled = off;
      for (dock_menu_item_rec_& sub : it.subs)
        if (norm_xdocktb_menus(sub.key) == k) sub.disabled = off;
    }
}

// Clears the buttons' own marks as well as those of their items and sub-items. The end-button
// lists are left out; open_endbtn_menu_ sets their marks anew whenever one opens.
void xdocktb_::unckeck_all_() {
  for (int32_t b = 1; b <= button_count; ++b) {
    dock_button_rec_& btn = button_(b);
    btn.check = 0;
    for (dock_menu_item_rec_& it : btn.items) {
      it.check = 0;
      for (dock_menu_item_rec_& sub : it.subs) sub.check = 0;
    }
  }
}
