// The mouse on tool windows: a press activates the main window, raises MouseDown, starts a
// drag on the grip (or a floating window's title strip), presses the close box, gives text
// boxes the focus and opens drop-downs and end-button menus; moves drag, or light buttons,
// set tooltips and pointer shapes, select text and track the menu bar; a release raises
// ButtonClick or closes a floating window by its close box. Positions come from the screen
// cursor less the window's corner.
#include "platform/gdi/dc.h"
#include "platform/input/cursor.h"
#include "shell/focus_state.h"
#include "shell/shell_text.h"
#include "ui/controls/docktb/xdocktb.h"

namespace {

std::string norm_xdocktb_mouse(std::string_view s) { return upper_ascii_(trim_blanks_(s)); }

// A split button opens its menu from part 2 alone; a press on the rest of it is a plain click,
// raised on release.
bool opens_menu(int32_t type, int32_t part) {
  return type == dock_btn_title_ || type == dock_btn_fixed_ || type == dock_btn_dropdown_ ||
         (type == dock_btn_split_ && part == 2);
}

}  // namespace

// The handlers hold the window's index and look things up when they run, so they do not depend on
// w. The index is that of tool_, which need not equal the tool window's number; toolbar_of_window_
// translates.
void xdocktb_::wire_tool_window_(int32_t i) {
  if (i < 1 || size_t(i) >= tool_.size() || !tool_[size_t(i)]) return;
  window_& w = *tool_[size_t(i)];
  w.on_mouse = [this, i](const mouse_event_& m) { tool_mouse_(i, m); };
  w.on_key = [this, i](const ::key_event_& k) { tool_key_(i, k); };
  w.on_paint = [this, i] {
    // Paint events without a repaint due are dropped. The flag around the call tells the painting
    // that it runs inside the window's own paint event.
    if (size_t(i) >= paint_due_.size() || !paint_due_[size_t(i)]) return;
    in_window_paint_ = true;
    paint_toolbar_(i, -1, -1);
    in_window_paint_ = false;
  };
  if (tool_tips.size() <= size_t(i)) tool_tips.resize(size_t(i) + 1);
  // Forgetting the noted tip makes hover_step_ set it afresh on a new window.
  tool_tips[size_t(i)].clear();
}

void xdocktb_::tool_mouse_(int32_t i, const mouse_event_& m) {
  switch (m.type) {
    case mouse_type_::down: tool_mouse_down_(i, m); break;
    case mouse_type_::move: tool_mouse_move_(i, m); break;
    case mouse_type_::up: tool_mouse_up_(i, m); break;
    case mouse_type_::double_click: tool_double_click_(i); break;
    case mouse_type_::leave: tool_mouse_left_(i); break;
    default: break;
  }
}

// With no main window set, or nothing active, the answer is false and the mouse works as usual.
bool xdocktb_::another_window_active_() const {
  if (main_hwnd == 0) return false;
  const window_* a = active_window_();
  return a && a->handle_() != main_hwnd;
}

void xdocktb_::tool_mouse_down_(int32_t i, const mouse_event_& m) {
  endbtn_menu_tb = 0;
  window_* main = main_window_();
  // This press just brings the main window back; it does not reach a button, so the user has to
  // press again.
  if (another_window_active_()) {
    if (main) main->activate_();
    return;
  }
  window_* w = size_t(i) < tool_.size() ? tool_[size_t(i)].get() : nullptr;
  if (!w) return;
  // Noted before the focus is taken away below, because a press in the same text box must later be
  // told from one in a new box.
  const bool box_focus = focus_state_code_ == focus_toolbar_box_;
  const int32_t noted_tb = box_focus ? focus_toolbar_ : 0, noted_item = box_focus ? focus_item_ : 0;
  focus_text_item_(0, 0, false_);
  if (MouseDown) MouseDown(int16_t(m.button), int16_t(m.shift), float(m.x), float(m.y));
  w->raise_();
  if (main) {
    main->activate_();
    // Owned windows stay above their owner; without a window manager nobody else sees to that.
    for (int32_t u = 1; u <= toolbar_count; ++u)
      if (window_* f = tool_window_(u); f && f != w && f->kind_() != window_kind_::child && f->visible_()) f->raise_();
    // Raised last, so that the pressed window ends up above the other floating ones.
    if (w->kind_() != window_kind_::child) w->raise_();
  }
  const pixel_point_ c = cursor_pos_();
  const pixel_rect_ r = w->window_rect_();
  // The window and cursor positions at the press are kept as the starting point for later moves;
  // hover_step_ also uses the cursor to tell a real drag from a still pointer.
  press_win_x = r.left;
  press_win_y = r.top;
  press_cursor_x = c.x;
  press_cursor_y = c.y;
  const int32_t cx = c.x - r.left, cy = c.y - r.top;
  w->set_capture_();  // moves keep coming here while the button is held, wherever the pointer goes
  const int32_t t = toolbar_of_window_(i);
  if (!valid_toolbar_(t)) {
    clear_menu_state_();
    return;
  }
  const dock_toolbar_rec_& tb = toolbars[size_t(t)];
  const int32_t ww = int32_t(r.width_()), wh = int32_t(r.height_());
  grip_down = false_;
  bool grip = false;
  // The grip is the first 12 pixels, 0 to 11, along the bar: at the left of a horizontal one, at
  // the top of a vertical one. A floating window is held by its top strip, 0 to 18.
  if (dock_is_horizontal_(tb.dock)) {
    grip = cx >= 0 && cx <= 11 && cy >= 0 && cy <= wh;
  } else if (dock_is_vertical_(tb.dock)) {
    grip = cy >= 0 && cy <= 11 && cx >= 0 && cx <= ww;
  } else {
    grip = cy >= 0 && cy <= 18 && cx >= 0 && cx <= ww;
    // The press is just noted here, and the hiding waits for the release. hover_step_ has set
    // close_hot_tb, so the pointer must have passed over the box first.
    if (close_hot_tb == t) {
      close_press_tb = t;
      grip_down = false_;
      button_down = true_;
      paint_toolbar_(t, cx, cy);
      return;
    }
  }
  if (grip) {
    grip_down = true_;
    // The area and row at the start of the drag.
    drag_area = tb.dock;
    drag_row = tb.row;
  } else {
    button_down = true_;
  }
  const dock_area_code_ a = dock_area_at_cursor_(t);
  if (dock_is_docked_(a)) place_in_dock_(0, a, t, 0, 0);
  // Other mouse buttons go no further: they open no menu and give no text box the focus.
  if (m.button != button_left_) return;

  // The press becomes all three hits at once, so a release without a move still finds pressed and
  // hovered slots equal and counts as a click.
  const dock_hit_rec_ hit = hit_test_toolbar_(t, cx, cy, true_);
  last_hit = press_hit = hover_hit = hit;
  if (hit.caret >= 1) {
    focus_sel_anchor_ = focus_caret_ = hit.caret;
  } else if (hit.toolbar == -t && hit.slot == -t) {
    // Set before the opening, which leaves it alone; from here on menu moves are handled as for an
    // end-button list.
    endbtn_menu_tb = t;
    open_endbtn_menu_(t);
  }
  if (is_set_(menu_open) && valid_toolbar_(menu_tb)) {
    const int32_t u = menu_tb;
    // menu_tb is kept on purpose: the test further down compares it with t to see whether this
    // press should close the menu that is still showing.
    menu_open = 0;
    menu_slot = 0;
    paint_toolbar_(u, -1, -1);
    paint_toolbar_(t, cx, cy);
  } else if (endbtn_menu_tb == 0) {
    paint_toolbar_(t, cx, cy);
  }
  const int32_t b = hit.slot >= 1 ? slot_button_id_(t, hit.slot) : 0;
  if (b == 0 && endbtn_menu_tb == 0) clear_menu_state_();
  if (!valid_button_(b)) return;
  const dock_button_rec_& btn = button_(b);
  if (opens_menu(btn.type, hit.part)) {
    // A press on a title while this tool window's menu is showing closes it, and the next press
    // opens it again.
    if (menu_shown_(1) && menu_tb == t)
      hide_menu_();
    else
      open_dropdown_(t, hit.slot);
  } else if (btn.type == dock_btn_textbox_) {
    menu_open = 0;
    menu_tb = menu_slot = 0;
    hide_menu_windows_();
    // In the box that already had the focus, the caret goes to the spot pressed; a different box
    // is entered as new.
    if (noted_tb == t && noted_item == hit.slot) {
      focus_text_item_(t, hit.slot, false_);
      if (hit.caret >= 1) focus_sel_anchor_ = focus_caret_ = hit.caret;
    } else {
      focus_text_item_(t, hit.slot, true_);
    }
    if (TextboxFocus) TextboxFocus(t, b, btn.key, w->handle_(), hit.x, hit.y, hit.width, hit.height);
  } else {
    clear_menu_state_();
  }
}

// Chooses between dragging, when the left button holds the grip, and hovering. Nothing happens
// while a foreign window is active.
void xdocktb_::tool_mouse_move_(int32_t i, const mouse_event_& m) {
  if (another_window_active_()) return;
  window_* w = size_t(i) < tool_.size() ? tool_[size_t(i)].get() : nullptr;
  if (!w) return;
  const int32_t t = toolbar_of_window_(i);
  if (!valid_toolbar_(t)) return;
  toolbars[size_t(t)].cursor_inside = true_;
  const bool left_held = (m.buttons & button_left_) != 0;
  if (left_held && is_set_(grip_down)) {
    drag_step_(t);
    return;
  }
  const pixel_point_ c = cursor_in_(*w);
  hover_step_(t, c.x, c.y, left_held);
}

void xdocktb_::hover_step_(int32_t t, int32_t cx, int32_t cy, bool left_held) {
  window_* w = tool_window_(t);
  if (!w) return;
  // The close box lights only while no button press is in progress.
  if (on_close_box_(t, cx, cy) && (press_hit.toolbar < 1 || press_hit.slot < 1)) {
    hover_hit.toolbar = hover_hit.slot = hover_hit.part = 0;
    close_hot_tb = t;
    grip_down = false_;
    paint_toolbar_(t, cx, cy);
    return;
  }
  close_hot_tb = 0;
  hover_hit = hit_test_toolbar_(t, cx, cy, true_);
  const int32_t b = hover_hit.slot >= 1 ? slot_button_id_(t, hover_hit.slot) : 0;
  // Tips are kept by window index, as in wire_tool_window_, not by tool window number.
  const int32_t index = toolbars[size_t(t)].window;
  if (tool_tips.size() <= size_t(index)) tool_tips.resize(size_t(index) + 1);
  const std::string tip = valid_button_(b) ? button_(b).tip : std::string();
  // The window is told just when the tip changes, not at every move.
  if (tool_tips[size_t(index)] != tip) {
    tool_tips[size_t(index)] = tip;
    if (size_t(index) < tool_.size() && tool_[size_t(index)]) tool_[size_t(index)]->set_tooltip_(tip);
  }

  cursor_shape_ shape = cursor_shape_::arrow;
  if (valid_button_(b) && button_(b).type == dock_btn_textbox_) {
    const dock_hit_rec_& h = hover_hit;
    if (cx >= h.x && cx <= h.x + h.width && cy >= h.y && cy <= h.y + h.height) shape = cursor_shape_::ibeam;
    const pixel_point_ c = cursor_pos_();
    // Moving the caret while the anchor stays is what selects text. Requiring the cursor to have
    // left the press point keeps a plain click from changing the selection.
    if (left_held && h.caret >= 0 && (c.x != press_cursor_x || c.y != press_cursor_y)) focus_caret_ = h.caret;
  }

  if (is_set_(menu_open)) {
    // With a menu open, passing to another slot of the same tool window moves the menu along. The
    // comparison with the previous hit keeps it from reopening on each move within one slot.
    if (hover_hit.toolbar == last_hit.toolbar &&
        (hover_hit.toolbar != prev_hover_hit.toolbar || hover_hit.slot != prev_hover_hit.slot)) {
      if (valid_button_(b)) {
        const int32_t type = button_(b).type;
        if (type == dock_btn_title_ || type == dock_btn_fixed_ || type == dock_btn_dropdown_ ||
            type == dock_btn_split_) {
          open_dropdown_(t, hover_hit.slot);
        } else {
          // Passing a plain button closes the drop-down but keeps the tracking on.
          hide_menu_windows_();
          menu_open = true_;
          menu_tb = t;
          menu_slot = hover_hit.slot;
        }
      }
      // menu1_move_ takes the drop-down's button from last_hit, so this has to follow the slot
      // whose menu is open.
      last_hit = hover_hit;
    }
    prev_hover_hit = hover_hit;
  }
  paint_toolbar_(t, cx, cy);
  w->set_cursor_(shape);
}

// The pointer has gone from the tool window (the platform says so): its hot look goes with it.
void xdocktb_::tool_mouse_left_(int32_t i) { drop_hot_toolbar_(toolbar_of_window_(i)); }

void xdocktb_::tool_mouse_up_(int32_t i, const mouse_event_&) {
  if (another_window_active_()) return;
  window_* w = size_t(i) < tool_.size() ? tool_[size_t(i)].get() : nullptr;
  // Ends the capture taken at the press; without it moves would go on arriving here.
  if (w && w->has_capture_()) release_capture_();
  const int32_t t = toolbar_of_window_(i);
  const pixel_point_ c = w ? cursor_in_(*w) : pixel_point_{};
  // A click needs press and release on the same slot; sliding off before letting go cancels it.
  if (valid_toolbar_(t) && press_hit.slot >= 1 && press_hit.toolbar == hover_hit.toolbar &&
      press_hit.slot == hover_hit.slot) {
    const int32_t b = slot_button_id_(t, press_hit.slot);
    if (valid_button_(b)) {
      const dock_button_rec_& btn = button_(b);
      // These types have already acted at the press, by opening a menu or taking the focus, so the
      // release raises no ButtonClick for them.
      const bool silent = btn.type == dock_btn_fixed_ || btn.type == dock_btn_dropdown_ ||
                          btn.type == dock_btn_textbox_ || (btn.type == dock_btn_split_ && press_hit.part == 2);
      if (!silent && ButtonClick) ButtonClick(t, b, norm_xdocktb_mouse(btn.key), norm_xdocktb_mouse(btn.key2));
    }
  }
  // Cleared after the click test, so the close box can light again: hover_step_ refuses that
  // during a press.
  press_hit.toolbar = press_hit.slot = press_hit.part = 0;
  hover_hit = valid_toolbar_(t) ? hit_test_toolbar_(t, c.x, c.y, false_) : dock_hit_rec_{};
  if (close_press_tb == 0) {
    close_hot_tb = 0;
    paint_toolbar_(t, c.x, c.y);
  } else if (valid_toolbar_(t)) {
    // The window is hidden and the others repainted before ToolbarHide, so the handler finds the
    // change already made.
    if (window_* tw = tool_window_(t)) tw->hide_();
    close_press_tb = close_hot_tb = 0;
    refresh(0);
    if (ToolbarHide) ToolbarHide(t);
  }
  grip_down = false_;
  button_down = false_;
}
