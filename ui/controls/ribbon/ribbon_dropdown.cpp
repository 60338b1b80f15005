// The ribbon's drop-down windows: opening (size, place, captured background, shape, shown on
// top), closing, and their input per mode. Picks close the window before the event is raised,
// so a host handler sees the ribbon closed.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/types.h"
#include "platform/gdi/font.h"
#include "platform/services/screen.h"
#include "platform/window/event_loop.h"
#include "ui/controls/ribbon/popup_capture.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/frame/frame_proc.h"
#include "ui/frame/frame_state.h"
#include "ui/frame/frame_table.h"
#include "ui/skin/paint_ribbon.h"
#include "ui/skin/popup_background.h"

namespace {

// Both ends count as inside: with left 100 and right 300, x = 300 still hits. Neighbouring windows
// can therefore both hold one point, and track_mouse_capture_ settles that by letting its later
// tests win.
bool holds(const window_& w, pixel_point_ c) {
  pixel_rect_ r = w.window_rect_();
  return c.x >= r.left && c.x <= r.right && c.y >= r.top && c.y <= r.bottom;
}

// strtol raises no error: text without leading digits, the empty text included, gives 0, which the
// callers pass on as "no cell".
int32_t to_long(const std::string& s) { return int32_t(std::strtol(s.c_str(), nullptr, 10)); }

}  // namespace

// ---- Common to the openers.

pixel_point_ xribbon_control_::bar_origin_in_host_() const {
  // The two client rectangles have to be in the same coordinate system; their difference turns a
  // place in the bar into one in the host, where the drop-downs live as children.
  pixel_rect_ b = bar_->client_rect_(), h = host_.client_rect_();
  return {b.left - h.left, b.top - h.top};
}

// Slot 1 goes with ex1_ and slot 2 with ex2_. The openers call this before the window is shown, so
// the capture holds what will lie beneath it and not the drop-down itself.
void xribbon_control_::capture_background_(int32_t slot, int32_t x, int32_t y, int32_t w, int32_t h) {
  capture_popup_over_(slot, host_, false, x, y, w, h);
}

// Makes nothing visible itself: it re-parents, places and shapes the window, and the opener then
// paints it and calls show_no_activate_ and raise_. The shape is set after the move, once the
// window has its final size.
void xribbon_control_::show_dropdown_(window_& w, int32_t x, int32_t y, int32_t width, int32_t height) {
  w.make_child_(host_, x, y);
  w.move_(x, y, width, height);
  set_window_shape_(w, true_, true_);
}

// Group 0 matches the rows of every group, so a plain button or a popup menu gets all rows of its
// owner. The index isn't checked; callers keep it within 1 to popup_count.
bool xribbon_control_::popup_row_(int32_t i, int32_t owner, int32_t group) const {
  const menu_item_rec_& it = r_.popup[i];
  return is_set_(it.visible) && it.owner_id == owner && (group == 0 || it.group_index == group);
}

// Measures with a copy of the ribbon's font, so the weight set here doesn't leak into later
// painting.
int32_t xribbon_control_::measure_text_(const std::string& text, bool bold) const {
  font_ f = r_.font();
  f.weight = bold ? 700 : 400;
  return text_measurer_in_use_().width_(f, text);
}

// ---- Closing.

void xribbon_control_::hide_winex_() {
  // Clears the press and mouse state of both windows, so the next opening doesn't start with a
  // button held. pressed_drop and pressed_cell keep their values. Calling it with nothing open
  // does no harm to the state: it just resets it again.
  r_.press.mouse_x = -1, r_.press.mouse_y = -1, r_.press.button_down = false_;
  r_.dropdown.ex1_mouse = {};
  r_.dropdown.ex2_mouse = {};
  popup_open_ = 0;
  r_.press.app_pressed = false_;
  r_.press.pressed_control = 0, r_.press.pressed_toolbar = 0, r_.press.pressed_corner = 0;
  // Capture is given back only when a drop-down holds it; a capture held by the bar or by a
  // foreign window is left alone.
  window_* cap = capture_window_();
  if (cap == ex1_.get() || cap == ex2_.get()) release_capture_();
  ex1_->hide_();
  ex2_->hide_();
  // list_auto_repeat_ watches this mode: closing the list from an event handled inside its loop
  // ends the loop.
  r_.dropdown.mode = dropdown_none_;
  free_popup_background_(0);
}

// ---- Openers.

void xribbon_control_::open_main_menu_() {
  // Waiting events run first, because one of them may itself open or close the window; the
  // visibility test must see the result. A second call with the menu open changes nothing and
  // raises no ShowEx.
  do_events_();
  if (ex1_->visible_()) return;
  if (r_.ShowEx) r_.ShowEx();
  r_.dropdown.mode = dropdown_main_menu_;
  clear_key_tips_();
  const ui_metrics_rec_& m = r_.metrics();
  pixel_point_ o = bar_origin_in_host_();
  const int32_t x = o.x, y = o.y + r_.frame_top_offset_() + m.ribbon_top_row_h_ + 1;
  int32_t content_h = 0;
  for (int32_t i = 1; i <= r_.mainmenu_count; ++i)
    if (is_set_(r_.mainmenu[i].visible)) content_h += r_.mainmenu[i].height;
  app_menu_insets_rec_ in;
  // Called with no target and no size just for the insets it leaves in `in`; the window's size
  // can't be worked out before they are known.
  draw_main_menu_frame_(0, nullptr, 0, 0, 0, 0, in, "", "", 0, 0);
  const int32_t w = 200 + in.left + in.right + 5, h = content_h + in.top + in.bottom + 5;
  capture_background_(1, x, y, w, h);
  show_dropdown_(*ex1_, x, y, w, h);
  popup_open_ = 0;
  // The size is stored before the first paint and after the move, so it is the size the window
  // really got.
  r_.dropdown.ex1_width = ex1_->client_width_(), r_.dropdown.ex1_height = ex1_->client_height_();
  paint_main_menu_();
  ex1_->show_no_activate_();
  ex1_->raise_();
}

// The mode isn't set here. ex1_mouse_ treats every mode but the main menu's as a collapsed
// toolbar, which also keeps the toolbar working while a popup or list opened from it is in ex2_.
void xribbon_control_::open_collapsed_toolbar_(int32_t toolbar_id) {
  if (r_.ShowEx) r_.ShowEx();
  ex1_->hide_();
  do_events_();
  const ui_metrics_rec_& m = r_.metrics();
  pixel_point_ o = bar_origin_in_host_();
  // Guards the table reads below; an id outside the table takes 0 for its left edge and width.
  const bool known = toolbar_id >= 1 && toolbar_id <= r_.toolbar_count;
  int32_t x = o.x + (known ? r_.toolbars[toolbar_id].left : 0);
  const int32_t y = o.y + r_.frame_top_offset_() + m.ribbon_base_h_ - 4;
  const int32_t w = (known ? r_.toolbars[toolbar_id].min_width : 0) + 5;
  const int32_t h = r_.hit.body_height + 1 + 5;
  // Moves the window left until its right edge fits: in a host 800 wide, x = 700 with w = 150
  // becomes 650.
  if (x + w > host_.client_width_()) x = host_.client_width_() - w;
  r_.dropdown.collapsed_toolbar = toolbar_id;
  // An id below 1 leaves the toolbar closed, but it is recorded first and ex1_ has already been
  // hidden.
  if (toolbar_id < 1) return;
  capture_background_(1, x, y, w, h);
  show_dropdown_(*ex1_, x, y, w, h);
  // The corner-button hit test reads the window's size.
  r_.dropdown.ex1_width = ex1_->client_width_(), r_.dropdown.ex1_height = ex1_->client_height_();
  paint_collapsed_toolbar_();
  popup_open_ = -1;
  ex1_->show_no_activate_();
  ex1_->raise_();
}

// Opens the popup or list of one control below its button. group_part picks the rows of one group
// member, 0 takes all of them. The control's record is fetched after ShowEx and do_events_, since
// handlers run there and may change the tables.
void xribbon_control_::open_button_dropdown_(int32_t toolbar_id, int32_t control_id, int32_t group_part) {
  if (r_.ShowEx) r_.ShowEx();
  clear_key_tips_();
  ex2_->hide_();
  do_events_();
  if (control_id < 1 || control_id > r_.control_count) return;
  const ui_metrics_rec_& m = r_.metrics();
  const ribbon_control_rec_& c = r_.controls[control_id];
  const int32_t state = toolbar_id >= 1 && toolbar_id <= r_.toolbar_count ? r_.toolbars[toolbar_id].fit_state : 0;
  // A toolbar in its standard fit uses the control's standard rectangle; every other state,
  // collapsed included, uses the small one.
  const ribbon_rect_& q = state == toolbar_standard_ ? c.std_rect : c.min_rect;
  pixel_point_ o = bar_origin_in_host_();
  int32_t x = 0, y = 0;
  if (state == toolbar_collapsed_) {
    // The button of a collapsed toolbar sits in ex1_, so the distance between the two windows is
    // added: ex1_ at 340, the bar at 300 and q.x = 10 give x = 52, relative to the bar like the
    // other branch.
    pixel_rect_ e = ex1_->window_rect_(), b = bar_->window_rect_();
    x = e.left - b.left + q.x + 2;
    y = e.top - b.top + q.y + 2 + q.h;
  } else {
    x = (toolbar_id >= 1 && toolbar_id <= r_.toolbar_count ? r_.toolbars[toolbar_id].left : 0) + q.x + 2;
    y = m.ribbon_top_row_h_ + 6 + q.y + q.h;
  }
  x += o.x, y += o.y;
  // list_down_ later reads pressed_drop as the combo whose text a pick changes, so it must name
  // this control before the list takes input.
  r_.press.pressed_drop = control_id;
  r_.press.pressed_cell = group_part;
  r_.dropdown.mode = c.type == ribbon_combo_ ? dropdown_list_ : dropdown_popup_;

  ribbon_dropdown_state_& d = r_.dropdown;
  // Everything from an earlier list is cleared, as the loop below counts up from zero.
  d.list_min = d.list_max = d.list_top = d.list_rows = 0;
  d.list_scroll_shown = false_;
  d.list_hot = -1;
  int32_t content_w = 0, content_h = 0;
  for (int32_t i = 1; i <= r_.popup_count; ++i) {
    if (!popup_row_(i, control_id, group_part)) continue;
    menu_item_rec_& it = r_.popup[i];
    ++d.list_max;
    int32_t w = it.height >= m.big_item_h_ ? m.big_menu_row_h_ : m.menu_row_h_;
    // A value list puts its values side by side, each as wide as the row is high: 6 values in a
    // row of height 20 add 120.
    if (it.value_list)
      w += int32_t(it.values.size()) * it.height;
    else {
      w += measure_text_(it.text, is_set_(it.bold));
      // The trimmed shortcut is written back to the record. A shortcut of blanks thus becomes
      // empty and adds neither its width nor the gap of 15.
      it.shortcut = trim_blanks_(it.shortcut);
      if (!it.shortcut.empty()) w += measure_text_(it.shortcut, is_set_(it.bold)) + 15;
    }
    content_w = std::max(content_w, w);
    // A popup grows with all its rows; a list stops at ten and turns on its scroll bar. With 14
    // rows of height 20, list_max counts 14, list_rows stays at 10 and the rows take 200.
    if (d.mode == dropdown_popup_) {
      content_h += it.height;
    } else if (d.list_rows < 10) {
      content_h += it.height;
      ++d.list_rows;
    } else {
      d.list_scroll_shown = true_;
    }
  }
  // The minimum keeps a drop-down without rows at a drawable height, and the next line makes it at
  // least as wide as its button.
  content_h = std::max(content_h + 4, 10);
  content_w = std::max(content_w + 15, q.w);
  d.list_page = d.list_rows;
  if (x + content_w > host_.client_width_()) x = host_.client_width_() - content_w;
  y += r_.frame_top_offset_();
  capture_background_(2, x, y, content_w + 5, content_h + 5);
  show_dropdown_(*ex2_, x, y, content_w + 5, content_h + 5);
  if (d.list_max >= 1) {
    // list_max changes meaning here. update_list_thumb_ needs it as the number of rows; afterwards
    // it is the highest top row. With 14 rows and 10 shown it becomes 5, so the last page shows
    // rows 5 to 14.
    const int32_t total = d.list_max;
    d.list_min = 1, d.list_top = 1;
    d.list_page = std::max(d.list_page, 1);
    d.list_thumb = 10;
    update_list_thumb_();
    d.list_max = total - d.list_rows + 1;
  }
  popup_open_ = -1;
  if (d.mode == dropdown_popup_)
    paint_popup_menu_();
  else {
    int32_t unused = 0;
    paint_drop_list_(unused);
  }
  ex2_->show_no_activate_();
  ex2_->raise_();
}

// Opens the rows owned by pm_id_ at a place in the host's client area; unlike the button's
// drop-down, no bar origin is added. All groups are taken, and the height isn't limited to ten
// rows.
void xribbon_control_::show_popupmenu_(int32_t pm_id_, int32_t x_, int32_t y_) {
  if (r_.ShowEx) r_.ShowEx();
  clear_key_tips_();
  ex2_->hide_();
  do_events_();
  const ui_metrics_rec_& m = r_.metrics();
  r_.press.pressed_drop = pm_id_;
  r_.press.pressed_cell = 0;
  ribbon_dropdown_state_& d = r_.dropdown;
  d.mode = dropdown_popup_;
  d.list_min = d.list_max = d.list_top = d.list_rows = 0;
  d.list_scroll_shown = false_;
  d.list_hot = -1;
  int32_t w = 0, h = 0;
  for (int32_t i = 1; i <= r_.popup_count; ++i) {
    if (!popup_row_(i, pm_id_, 0)) continue;
    menu_item_rec_& it = r_.popup[i];
    int32_t rw = it.height >= m.big_item_h_ ? m.big_menu_row_h_ : m.menu_row_h_;
    if (it.value_list)
      rw += int32_t(it.values.size()) * it.height;
    else {
      rw += measure_text_(it.text, is_set_(it.bold));
      it.shortcut = trim_blanks_(it.shortcut);
      if (!it.shortcut.empty()) rw += measure_text_(it.shortcut, is_set_(it.bold)) + 15;
    }
    w = std::max(w, rw);
    h += it.height;
  }
  h = std::max(h + 4, 10);
  w += 15;
  const int32_t right = host_.client_width_(), bottom = host_.client_height_();
  int32_t x = x_, y = y_;
  // Keeps a margin of 4 to the host's edges. In a host 600 high, y = 500 with h = 150 would end at
  // 650, so y becomes 446. A menu taller than the host starts at 0 and runs over the bottom.
  if (x + w > right - 4) x = right - w - 4;
  if (y + h > bottom - 4) {
    y = bottom - h - 4;
    if (y < 0) y = 0;
  }
  y += r_.frame_top_offset_();
  capture_background_(2, x, y, w + 5, h + 5);
  show_dropdown_(*ex2_, x, y, w + 5, h + 5);
  popup_open_ = -1;
  paint_popup_menu_();
  ex2_->show_no_activate_();
  ex2_->raise_();
}

// Needs ex2_ at its final size and list_max still holding the row count. With 10 of 14 rows shown
// and a client height of 209, the thumb is 10 / 14 of 175, which is 125. A single row gives the
// ratio 0.
void xribbon_control_::update_list_thumb_() {
  ribbon_dropdown_state_& d = r_.dropdown;
  double ratio = 0;
  if (d.list_max - d.list_min >= 1)
    ratio = std::clamp(std::fabs(double(d.list_page)) / std::fabs(double(d.list_max - d.list_min + 1)), 0.0, 1.0);
  d.list_thumb = cint32_(ratio * (ex2_->client_height_() - 34));
  if (d.list_thumb < 7) d.list_thumb = 17;  // as the list has always drawn it
}

// ---- Capture: the ribbon's window under the cursor takes every move.

void xribbon_control_::track_mouse_capture_(int16_t mode) {
  // A mode of -1 gives the capture back; other values choose its owner anew from the cursor's
  // position.
  auto ours = [this](window_* w) { return w && (w == bar_.get() || w == ex1_.get() || w == ex2_.get()); };
  if (mode == -1) {
    if (ours(capture_window_())) release_capture_();
    return;
  }
  const ribbon_dropdown_state_& d = r_.dropdown;
  // While a scroll part is held, the capture stays where it is, so a thumb drag goes on when the
  // cursor slips off the list.
  const bool scroll_held = d.mode == dropdown_list_ && d.list_pressed_part >= 1 && is_set_(d.list_scroll_shown);
  pixel_point_ c = cursor_pos_();
  window_* target = nullptr;
  // The order is the stacking order: ex2_ lies over ex1_, and both may cover the bar, so the last
  // hit wins.
  if (holds(*bar_, c)) target = bar_.get();
  if (ex1_->visible_() && holds(*ex1_, c)) target = ex1_.get();
  if (ex2_->visible_() && holds(*ex2_, c)) target = ex2_.get();
  if (scroll_held) return;
  if (target) {
    if (capture_window_() != target) target->set_capture_();
  } else if (ours(capture_window_())) {
    release_capture_();
  }
}

// ---- Drop-down input.

void xribbon_control_::attach_dropdown_handlers_() {
  ex1_->on_mouse = [this](const mouse_event_& e) { ex1_mouse_(e); };
  ex2_->on_mouse = [this](const mouse_event_& e) { ex2_mouse_(e); };
  ex1_->on_key = [this](const key_event_& e) { raise_key_(e); };
  ex2_->on_key = [this](const key_event_& e) { raise_key_(e); };
  ex1_->on_focus = [this](bool got) { dropdown_focus_(true, got); };
  ex2_->on_focus = [this](bool got) { dropdown_focus_(false, got); };
  // A resize while hidden is skipped, since the openers size the window first and then paint it
  // themselves.
  ex1_->on_resize = [this](int32_t, int32_t) {
    if (ex1_->visible_() && r_.dropdown.mode == dropdown_none_) paint_collapsed_toolbar_();
  };
  ex2_->on_resize = [this](int32_t, int32_t) {
    if (!ex2_->visible_()) return;
    int32_t unused = 0;
    if (r_.dropdown.mode == dropdown_popup_) paint_popup_menu_();
    if (r_.dropdown.mode == dropdown_list_) paint_drop_list_(unused);
  };
}

void xribbon_control_::dropdown_focus_(bool ex1, bool got) {
  (ex1 ? r_.dropdown.ex1_focused : r_.dropdown.ex2_focused) = to_flag_(got);
  if (got) return;
  check_focus_later_();
  paint_bar_(true);
}

// The focus leaves one window before it reaches the next; the check waits until the new
// owner has taken it, so that moving between the bar and its windows keeps them open.
void xribbon_control_::check_focus_later_() {
  // The task holds its own share of the flag, so it can test it even if the control is gone by
  // then. The flag must be tested first, as the other conditions read members.
  std::shared_ptr<bool> alive = alive_;
  post_task_([this, alive] {
    if (!*alive || is_set_(r_.any_part_focused_()) || !winex_visible_()) return;
    hide_winex_();
    paint_bar_(true);
  });
}

void xribbon_control_::ex1_mouse_(const mouse_event_& e) {
  ribbon_dropdown_state_& d = r_.dropdown;
  const bool menu = d.mode == dropdown_main_menu_;
  switch (e.type) {
    case mouse_type_::move:
      d.ex1_mouse.x = e.x, d.ex1_mouse.y = e.y;
      // Under capture the coordinates can be negative or beyond the client area, so being inside
      // has to be computed.
      d.inside_ex1 = to_flag_(e.x >= 0 && e.x < ex1_->client_width_() && e.y >= 0 && e.y < ex1_->client_height_());
      if (menu)
        paint_main_menu_();
      else
        paint_collapsed_toolbar_();
      track_mouse_capture_(0);
      break;
    case mouse_type_::down:
    case mouse_type_::double_click:
      d.ex1_mouse.x = e.x, d.ex1_mouse.y = e.y, d.ex1_mouse.down = true_;
      if (menu)
        main_menu_down_();
      else
        collapsed_down_(e.x, e.y);
      break;
    case mouse_type_::up:
      // A main menu pick is done on the press, so its release is ignored. If the press opened a
      // popup or list, the mode is no longer none and the release leaves the toolbar open.
      if (!menu && d.mode == dropdown_none_) collapsed_up_(e.x, e.y);
      break;
    default: break;
  }
}

void xribbon_control_::main_menu_down_() {
  const int32_t hot = r_.dropdown.main_hot;
  if (hot == 0) return;  // a separator, the frame or an empty area: the menu stays open
  r_.press.app_pressed = false_;
  hide_winex_();
  paint_bar_(false);
  frame_caption_hover_();
  track_mouse_capture_(-1);
  // Positive values are rows of the menu; -1 and -2 are its two buttons, raised as 1 and 2.
  if (hot >= 1 && hot <= r_.mainmenu_count) {
    if (r_.MainMenuClick) r_.MainMenuClick(r_.mainmenu[hot].key);
  } else if (hot == -1 || hot == -2) {
    if (r_.MainButtonClick) r_.MainButtonClick(int16_t(-hot));
  }
}

void xribbon_control_::collapsed_down_(int32_t x, int32_t y) {
  ribbon_press_state_& p = r_.press;
  // A press on the toolbar first closes whatever it had opened in ex2_.
  r_.dropdown.mode = dropdown_none_;
  ex2_->hide_();
  std::string key;
  flag16_ arrow = false_;
  int32_t cell = 0;
  // control_at_ and toolbar_at_ also leave results in r_.hit, so drop_control and corner_toolbar
  // are read after the call that sets them.
  p.pressed_control = r_.control_at_(x, y, true, key, cell, arrow);
  p.pressed_drop = r_.hit.drop_control;
  p.pressed_toolbar = r_.toolbar_at_(x, y, true);
  p.pressed_corner = r_.hit.corner_toolbar;
  p.pressed_cell = cell;
  paint_collapsed_toolbar_();
  if (p.pressed_control < 1 || p.pressed_drop < 1) return;
  // A group member opens its rows when its arrow was hit; cell 0 is a control without members and
  // opens all its rows.
  if (cell > 0 && is_set_(arrow))
    open_button_dropdown_(p.pressed_toolbar, p.pressed_control, cell);
  else if (cell == 0)
    open_button_dropdown_(p.pressed_toolbar, p.pressed_control, 0);
}

void xribbon_control_::collapsed_up_(int32_t x, int32_t y) {
  ribbon_press_state_& p = r_.press;
  r_.dropdown.ex1_mouse.x = x, r_.dropdown.ex1_mouse.y = y;
  std::string key;
  flag16_ arrow = false_;
  int32_t cell = 0;
  int32_t c = r_.control_at_(x, y, true, key, cell, arrow);
  std::function<void()> event;
  // A click counts if press and release hit the same control. Both may have hit none, and then the
  // toolbar's corner button is compared in the same way.
  if (c == p.pressed_control) {
    if (c < 1) {
      r_.toolbar_at_(x, y, true);
      int32_t corner = r_.hit.corner_toolbar;
      if (corner >= 1 && corner == p.pressed_corner) {
        clear_key_tips_();
        track_mouse_capture_(-1);
        // The key is copied into the event, so a handler that changes the toolbar table can't pull
        // it away.
        std::string k = r_.toolbars[corner].key;
        event = [this, k] {
          if (r_.ToolbarExBtnClick) r_.ToolbarExBtnClick(k);
        };
      }
    } else {
      p.pressed_drop = r_.hit.drop_control;
      if (p.pressed_drop == 0) {
        clear_key_tips_();
        track_mouse_capture_(-1);
        event = [this, key, cell] {
          if (r_.ButtonClick) r_.ButtonClick(key, int16_t(cell));
        };
      }
    }
  }
  // The event comes first, as it always has; the window closes after it.
  if (event) event();
  p.pressed_control = 0, p.pressed_toolbar = 0, p.pressed_corner = 0;
  hide_winex_();
  paint_bar_(true);
}

void xribbon_control_::ex2_mouse_(const mouse_event_& e) {
  ribbon_dropdown_state_& d = r_.dropdown;
  int32_t new_top = 0;
  switch (e.type) {
    case mouse_type_::move:
      d.ex2_mouse.x = e.x, d.ex2_mouse.y = e.y;
      track_mouse_capture_(0);
      if (d.mode == dropdown_popup_) paint_popup_menu_();
      if (d.mode == dropdown_list_) {
        paint_drop_list_(new_top);
        // The first paint reports where the dragged thumb points, the second shows it. With tops
        // from 1 to 5, a drag to 9 stops at 5. The inner max keeps the upper bound from falling
        // below the lower, which std::clamp requires.
        if (d.list_pressed_part == 2 && new_top != d.list_top) {
          d.list_top = std::clamp(new_top, d.list_min, std::max(d.list_min, d.list_max));
          paint_drop_list_(new_top);
        }
      }
      break;
    case mouse_type_::down:
    case mouse_type_::double_click:
      d.ex2_mouse.x = e.x, d.ex2_mouse.y = e.y, d.ex2_mouse.down = true_;
      d.list_press_time = float(clock());
      if (d.mode == dropdown_popup_) popup_down_();
      if (d.mode == dropdown_list_) list_down_(e.x, e.y);
      break;
    case mouse_type_::up:
      d.ex2_mouse.down = false_;
      // Cleared before track_mouse_capture_, which would otherwise take the scroll part as still
      // held and keep the capture.
      d.list_pressed_part = 0;
      track_mouse_capture_(0);
      if (d.mode == dropdown_popup_) paint_popup_menu_();
      if (d.mode == dropdown_list_) paint_drop_list_(new_top);
      break;
    default: break;
  }
}

void xribbon_control_::popup_down_() {
  // Key and cell are copied before closing, so neither the closing nor the handler can change what
  // is reported.
  const std::string key = r_.dropdown.hot_popup_key;
  const int32_t cell = to_long(r_.dropdown.hot_cell);
  track_mouse_capture_(-1);
  hide_winex_();
  if (r_.PopupMenuClick) r_.PopupMenuClick(key, cell);
  paint_bar_(false);
}

void xribbon_control_::list_down_(int32_t x, int32_t y) {
  ribbon_dropdown_state_& d = r_.dropdown;
  int32_t new_top = 0;
  d.list_pressed_part = 0;
  // The paint doubles as the hit test: it returns the scroll part and updates list_hot. Part 2 is
  // the thumb, which then follows the moves in ex2_mouse_.
  d.list_pressed_part = paint_drop_list_(new_top);
  const int32_t part = d.list_pressed_part;
  if (part == 2) return;
  if ((part == 1 || part == 3 || part == 4 || part == 5) && is_set_(d.list_scroll_shown)) {
    list_auto_repeat_();
    return;
  }
  // list_hot is an index into the whole popup table, not a position within the visible list.
  const int32_t row = d.list_hot;
  if (row < 1 || row > r_.popup_count) return;
  const int32_t owner = r_.press.pressed_drop;
  if (owner < 1 || owner > r_.control_count) return;
  const std::string key = r_.popup[row].key;
  // The combo gets its new text before the event, so a handler reading the control finds the
  // picked value.
  r_.controls[owner].text = r_.popup[row].text;
  // A user-drawn combo (the layer list) keeps its list open after a pick.
  if (!is_set_(r_.controls[owner].user_draw)) hide_winex_();
  if (r_.ListItemClick) r_.ListItemClick(key, 0, x, y);
}

// One step at once, then none until the delay has passed, then one per turn until the
// release or until the cursor leaves the part. The delay runs on the monotonic clock.
void xribbon_control_::list_auto_repeat_() {
  ribbon_dropdown_state_& d = r_.dropdown;
  std::shared_ptr<bool> alive = alive_;
  const double pressed_at = clock();
  for (bool first = true;; first = false) {
    const bool due = first || clock() - pressed_at > 0.33;
    int32_t new_top = 0;
    // The part is asked for again each turn, so sliding off it or releasing the button ends the
    // loop.
    const int32_t part = paint_drop_list_(new_top);
    if (part != 1 && part != 3 && part != 4 && part != 5) break;
    if (due) {
      int32_t top = d.list_top;
      // Parts 1 and 3 step one row, 4 and 5 a page. From top 1 with a page of 10 and a highest top
      // of 5, part 5 asks for 11 and gets 5.
      top += part == 1 ? -1 : part == 3 ? 1 : part == 4 ? -d.list_page : d.list_page;
      d.list_top = std::clamp(top, d.list_min, std::max(d.list_min, d.list_max));
      paint_drop_list_(new_top);
    }
    sleep_ms_(1);
    // The release arrives through this call, but so may anything else: the list can close or the
    // control be destroyed. The flag is therefore tested before the mode, which is a member.
    do_events_();
    if (!*alive || d.mode != dropdown_list_) return;
  }
}
