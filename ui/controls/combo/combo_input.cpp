// The combo box's members, the opening and closing of its drop list, and its mouse, keys,
// wheel and focus. The list is a child surface of the field that becomes an owned top-level
// window under the field while open. combo_list_open_ follows the list: whoever hides it (the
// combo, or the shell collapsing the open drop-down on a frame press), the flag is cleared and
// the combo treats its list as closed.
#include <algorithm>

#include "platform/input/cursor.h"
#include "platform/input/key_codes.h"
#include "platform/window/event_loop.h"
#include "shell/ui_metrics.h"
#include "ui/controls/combo/combo.h"
#include "ui/frame/frame_state.h"

// Builds the field and its hidden list window, then turns window events into changes of st_,
// repaints and raised events. A press on the field and the Right and Down keys lead to open_list_,
// which sizes, places and shows the list; a row press, Escape or a loss of focus leads to
// hide_list_. Painting doubles as hit testing: paint_list_ works out hot_row and the scroll bar
// part from list_x and list_y, so the mouse code stores the pointer and paints before it reads
// them.
xccombobox_::xccombobox_(window_& host, int32_t x, int32_t y, int32_t width, int32_t height, combo_props_ props)
    : xc_control_(xc_kind_::combobox, host, x, y, width, height, true), saved_(props) {
  window_* w = win_();
  if (!w) return;
  window_options_ lo;
  lo.kind = window_kind_::child;
  lo.parent = w;
  lo.x = 0;
  lo.y = height;
  lo.width = width;
  // Provisional: open_list_ computes the real width and height at every opening, once the items
  // are known.
  lo.height = 100;
  lo.takes_focus = false;
  list_ = create_window_(lo);
  list_->hide_();
  list_->on_mouse = [this](const mouse_event_& m) { on_list_mouse_(m); };
  list_->takes_wheel = true;  // the list hands its turns to the shell's router itself
  // Keys that reach the list window take the same path as the field's, so either window may
  // receive them.
  list_->on_key = [this](const key_event_& k) { on_key_(k); };
  // The shell hides the open drop-down by collapsing it to nothing.
  list_->on_resize = [this](int32_t lw, int32_t lh) {
    if ((lw <= 0 || lh <= 0) && st_.list_open == true_) list_closed_();
  };

  // Some platforms activate the shown list; the list going inactive is then the focus loss.
  list_->on_activate = [this](bool active) {
    if (active || !list_visible_()) return;
    // The field taking the focus back from the list is no loss for the combo; in any other case
    // the list's deactivation runs the full focus-loss path, which hides the list.
    window_* f = win_();
    if (f && (f->has_focus_() || f == focused_window_())) return;
    on_focus_(false);
  };

  w->takes_wheel = true;
  wire_(xc_mouse_ | xc_keys_ | xc_focus_ | xc_resize_);
  // The saved properties, in their saved order.
  text(props.text);
  ForeColor(props.fore_color);
  Enabled(props.enabled);
}

void xccombobox_::on_resize_(int32_t fw, int32_t fh) {
  // Only a child list follows the field's size. Once it is a top-level window its position is in
  // screen terms, and open_list_ places it afresh.
  if (window_* l = list_window_(); l && l->kind_() == window_kind_::child) l->move_(0, fh, fw, l->client_height_());
  refresh_();
}

xccombobox_::~xccombobox_() {
  // Cleared only when this combo's own list is open, so destroying a closed combo leaves the flag
  // as it is.
  if (st_.list_open == true_) combo_list_open_ = false_;
  if (list_) {
    // The callbacks capture this, so they are dropped before the window is released; otherwise a
    // resize or activation during its teardown would run code on a combo already being destroyed.
    list_->on_mouse = nullptr;
    list_->on_key = nullptr;
    list_->on_resize = nullptr;
    list_->on_activate = nullptr;
    if (list_->exists_() && list_->has_capture_()) release_capture_();
    list_.reset();
  }
}

bool xccombobox_::list_visible_() const {
  const window_* l = list_window_();
  return l && l->visible_();
}

// ---- members ----

void xccombobox_::focus_() {
  window_* w = win_();
  st_.focused = to_flag_(w && focused_window_() == w);
  paint_field_(-1);
}

// Sets the field's text, which need not be in the list. An exact match also moves the selection
// and the hot row to that item; without a match the old list_index stays.
void xccombobox_::text(std::string_view value) {
  st_.text = std::string(value);
  paint_field_(-1);
  const int32_t i = combo_find_text_(st_, value);
  if (i >= 0) st_.list_index = st_.hot_row = i;
  saved_.text = st_.text;
}

void xccombobox_::Enabled(flag16_ value) {
  st_.enabled = value;
  if (window_* w = win_()) w->enable_(value != false_);
  // A disabled field is painted at rest (1) even with the pointer over it; only an enabled one
  // gets the hover state (2).
  paint_field_(st_.mouse_inside == true_ && value == true_ ? 2 : 1);
  saved_.enabled = value;
}

void xccombobox_::ForeColor(int32_t value) {
  st_.fore_color = value;
  paint_field_(-1);
  saved_.fore_color = value;
}

void xccombobox_::ListIndex(int32_t value) {
  // With three items m is 2, so 7 is clamped to 2 and -1 to 0. With no items the index becomes 0,
  // which combo_item_at_ still rejects when the field is painted.
  const int32_t m = st_.items.size() > 1 ? int32_t(st_.items.size()) - 1 : 0;
  st_.list_index = std::clamp(value, 0, m);
  if (!st_.items.empty()) text(st_.items[size_t(st_.list_index)].text.text);
  st_.hot_row = st_.list_index;
  paint_field_(-1);
}

namespace {
// Shared range check of the List getters. For an empty store the upper bound is 0, so id 0 passes
// the first test and combo_item_at_ turns it into -1; the getters then return an empty string or
// 0.
int32_t getter_index(const combo_state_& st, int32_t id) {
  if (id < 0 || id > std::max(int32_t(st.items.size()) - 1, 0)) return -1;
  return combo_item_at_(st, id);
}
}  // namespace

std::string xccombobox_::List(int32_t id, flag16_ t2) const {
  const int32_t i = getter_index(st_, id);
  if (i < 0) return {};
  return t2 == true_ ? st_.items[size_t(i)].extra : st_.items[size_t(i)].text.text;
}
int32_t xccombobox_::ListValue(int32_t id) const {
  const int32_t i = getter_index(st_, id);
  return i < 0 ? 0 : st_.items[size_t(i)].value;
}
std::string xccombobox_::ListStrValue(int32_t id) const {
  const int32_t i = getter_index(st_, id);
  return i < 0 ? std::string() : st_.items[size_t(i)].str_value;
}
std::string xccombobox_::ListStrExValue(int32_t id) const {
  const int32_t i = getter_index(st_, id);
  return i < 0 ? std::string() : st_.items[size_t(i)].extra;
}
std::string xccombobox_::ListStrExValue2(int32_t id) const {
  const int32_t i = getter_index(st_, id);
  return i < 0 ? std::string() : st_.items[size_t(i)].extra2;
}

void xccombobox_::Clear() {
  window_* l = list_window_();
  window_* w = win_();
  // A list that has been opened is a top-level window. It is hidden first, so that the open flags
  // are cleared, and then goes back under the field as a child, as the constructor made it.
  if (l && w && l->kind_() != window_kind_::child) {
    if (l->visible_()) hide_list_();
    l->make_child_(*w, 0, w->client_height_());
  }
  st_.items.clear();
  st_.list_index = -1;
  st_.has_colours = st_.needs_bar = false_;
  st_.top_row = 0;
}

void xccombobox_::show_combo_() {
  paint_field_(4);
  open_list_();
}

void xccombobox_::HideCombo() {
  st_.focused = false_;
  // The list goes before the repaint because paint_field_ draws the open look for as long as the
  // list is visible.
  hide_list_();
  paint_field_(-1);
}

// ---- the list's life ----

void xccombobox_::list_closed_() {
  // Harmless to repeat: hide_list_, the collapse callback and sync_list_flag_ can all arrive here
  // for the same closing, and only the first changes anything.
  if (st_.list_open != true_) return;
  st_.list_open = false_;
  combo_list_open_ = false_;
}

// A list hidden behind the combo's back (any way but the collapse the shell uses) is noticed
// at the combo's next event.
void xccombobox_::sync_list_flag_() {
  if (st_.list_open == true_ && !list_visible_()) list_closed_();
}

void xccombobox_::hide_list_() {
  if (window_* l = list_window_()) {
    if (l->has_capture_()) release_capture_();
    l->hide_();
  }
  list_closed_();
}

void xccombobox_::open_list_() {
  // life_ expires with the combo, so the weak pointer tells after raise_ whether a handler
  // destroyed it. Nothing of the object may be touched before that test.
  const std::weak_ptr<int> alive = life_;
  // Raised before anything is measured, so a handler can fill the list here and its items count in
  // last_index, scroll_max, the height and the width below.
  raise_(ComboShow);
  if (alive.expired()) return;
  window_* l = list_window_();
  window_* w = win_();
  if (!l || !w) return;
  st_.list_x = st_.list_y = 0;
  st_.list_pressed = false_;
  paint_list_();
  if (const auto& set = combo_shell_hooks_in_use_().set_open_dropdown) set(l->handle_());
  st_.over_list = false_;
  st_.scroll_min = 0;
  st_.last_index = int32_t(st_.items.size()) - 1;
  const pixel_rect_ field = w->window_rect_();
  const int32_t height = combo_list_height_(st_, ui_metrics_.list_row_h_);
  // The highest first row: 20 items with max_visible 8 give 12. With fewer items than max_visible
  // it is negative, so the code that scrolls tests needs_bar first.
  st_.scroll_max = int32_t(st_.items.size()) - st_.max_visible;
  // Converted only on the first opening after construction or Clear; later openings find it
  // top-level already and just move it.
  if (l->kind_() == window_kind_::child) l->make_top_level_(w, field.left, field.bottom);
  l->move_(field.left, field.bottom, list_width_(field.right - field.left), height);
  paint_field_(4);
  // Shown without activation so that the keys stay with the field, which takes the focus below if
  // it does not have it.
  l->show_no_activate_();
  combo_list_open_ = true_;
  st_.list_open = true_;
  l->raise_();
  paint_list_();
  w->update_();
  if (!w->has_focus_()) w->set_focus_();
}

// Moves the first shown row by delta, held at the bound it is moving towards: from row 10 with
// scroll_max 12, a step of 5 ends at 12. Callers repaint the list themselves.
void xccombobox_::step_list_(int32_t delta) {
  if (delta < 0)
    st_.top_row = std::max(st_.top_row + delta, st_.scroll_min);
  else
    st_.top_row = std::min(st_.top_row + delta, st_.scroll_max);
}

// ---- wheel ----

flag16_ xccombobox_::call_mscroll_(int16_t scroll_val) {
  sync_list_flag_();
  const window_* l = list_window_();
  if (!l) return false_;
  const pixel_rect_ r = l->window_rect_();
  const pixel_point_ at = cursor_pos_();
  // A turn with the pointer outside the list's rectangle is declined with false_ and raises
  // nothing. Inside it MouseScroll is raised even when the list cannot scroll, and the result is
  // true_ only if it did.
  if (at.x < r.left || at.x > r.right || at.y < r.top || at.y > r.bottom) return false_;
  flag16_ result = false_;
  if (scroll_val != 0 && list_visible_() && st_.needs_bar == true_) {
    step_list_(scroll_val > 0 ? 1 : -st_.page_step);
    paint_list_();
    do_events_();
    result = true_;
  }
  raise_(MouseScroll, scroll_val);
  return result;
}

// ---- mouse ----

void xccombobox_::on_mouse_(const mouse_event_& m) {
  window_* w = win_();
  if (!w) return;
  sync_list_flag_();
  const int32_t W = w->client_width_(), H = w->client_height_();
  const bool inside = m.x >= 0 && m.x <= W && m.y >= 0 && m.y <= H;
  // clang-format off
  switch (m.type) {
    case mouse_type_::move: {
      st_.mouse_inside = to_flag_(inside);
      // Field states as used here: 1 at rest, 2 hovered, 3 over the 16 pixel drop button at the
      // right edge, 4 pressed or open. In a field 100 wide, x from 84 on counts as the button.
      if (!inside) paint_field_(1);
      else if (st_.left_pressed == true_) paint_field_(4);
      else paint_field_(m.x >= W - 16 ? 3 : 2);
      raise_(MouseMove, int16_t(m.buttons), int16_t(m.shift & 7), float(m.x), float(m.y));
      if (!win_()) return;
      const bool was = st_.captured == true_;
      if (!track_hover_capture_(*w, m.x, m.y, st_.captured) && was) {
        // When the hover capture ends, the list's stored pointer is moved off the window and its
        // press dropped, so the next paint_list_ finds no row under it.
        st_.list_x = st_.list_y = -1;
        st_.list_pressed = false_;
      }
      break;
    }
    case mouse_type_::down:
      if (m.button != button_left_) break;
      st_.dbl_click = st_.focused = st_.left_pressed = st_.mouse_pressed = true_;
      paint_field_(4);
      // The press toggles the list. Click is raised only on the way to opening, and its handler
      // may destroy the combo, hence the test before open_list_.
      if (!list_visible_()) {
        const std::weak_ptr<int> alive = life_;
        raise_(Click);
        if (!alive.expired()) open_list_();
      } else {
        hide_list_();
      }
      break;
    case mouse_type_::double_click:
      if (st_.dbl_click == true_) {
        paint_field_(-1);
        raise_(DblClick);
      }
      break;
    case mouse_type_::up:
      if (m.button != button_left_) break;
      st_.dbl_click = false_;
      st_.mouse_inside = to_flag_(inside);
      paint_field_(inside ? (m.x >= W - 16 ? 3 : 2) : 1);
      if (inside && st_.focused == true_ && st_.left_pressed == true_) {
        st_.left_pressed = st_.mouse_pressed = false_;
        raise_(Click);
        return;
      }
      st_.left_pressed = st_.mouse_pressed = false_;
      break;
    case mouse_type_::wheel:
      if (const auto& route = combo_shell_hooks_in_use_().route_mouse_wheel) {
        if (window_* host = host_()) route(host->handle_(), m);
      }
      break;
    default:
      break;
  }
  // clang-format on
}

void xccombobox_::on_list_mouse_(const mouse_event_& m) {
  window_* l = list_window_();
  if (!l) return;
  const std::weak_ptr<int> alive = life_;
  // clang-format off
  switch (m.type) {
    case mouse_type_::move: {
      st_.over_list = true_;
      st_.list_x = m.x;
      st_.list_y = m.y;
      // Starts as the current row because paint_list_ writes it only when there is a bar. The bar
      // turns the pointer into a row during the first paint; while the thumb (part 2) is held that
      // row is taken over and the list painted again.
      int32_t drag = st_.top_row;
      paint_list_(&drag);
      if (st_.pressed_part == 2) {
        st_.top_row = drag;
        paint_list_();
      }
      break;
    }
    case mouse_type_::down:
    case mouse_type_::double_click: {
      // The row is the one under the press, hovered or not.
      st_.over_list = true_;
      st_.list_x = m.x;
      st_.list_y = m.y;
      st_.list_pressed = true_;
      st_.press_time = control_seconds_();
      l->set_capture_();
      // This paint finds out what was pressed: it returns the bar part and sets hot_row from the
      // position just stored.
      st_.pressed_part = paint_list_();
      const int32_t part = st_.pressed_part;
      if (part == 2) break;
      // Reached for a bar part other than the thumb, or for a press on no row. Neither chooses an
      // item, and the list stays open.
      if (part != 0 || st_.hot_row < 0) {
        // The held button: one step at once, then none until 0.33 s after the press, then one a pass.
        for (bool first = true; st_.needs_bar == true_ && list_visible_(); first = false) {
          const int32_t under = paint_list_();
          // The part is looked up again on each pass, so the stepping ends when the pointer leaves
          // the buttons and track or the list is hidden. Parts 1 and 3 step one row up and down, 4
          // and 5 a page up and down.
          if (under < 1 || under == 2 || under > 5) break;
          if (first || control_seconds_() - st_.press_time > 0.33) {
            step_list_(under == 1 ? -1 : under == 3 ? 1 : under == 4 ? -st_.page_step : st_.page_step);
            paint_list_();
          }
          control_pause_(1);
          if (alive.expired()) return;
        }
        break;
      }
      const int32_t row = st_.hot_row;
      // The choice is stored before ItemClick, so a handler that reads the index or text gets the
      // new item. The list is still showing at that moment and is hidden afterwards, if the combo
      // survives the handler.
      st_.list_index = row;
      st_.text = st_.items[size_t(row)].text.text;
      raise_(ItemClick, row);
      if (alive.expired()) return;
      hide_list_();
      break;
    }
    case mouse_type_::up:
      if (st_.pressed_part > 0) st_.pressed_part = 0;
      st_.list_pressed = false_;
      if (l->has_capture_()) release_capture_();
      paint_field_(1);
      paint_list_();
      break;
    case mouse_type_::wheel:
      if (const auto& route = combo_shell_hooks_in_use_().route_mouse_wheel) {
        if (window_* host = host_()) route(host->handle_(), m);
      } else if (combo_list_open_ == true_) {
        // A negative turn becomes 1, which moves towards the last row.
        call_mscroll_(m.wheel < 0 ? 1 : -1);
      }
      break;
    default:
      break;
  }
  // clang-format on
}

// ---- keys and focus ----

void xccombobox_::on_key_(const key_event_& k) {
  sync_list_flag_();
  const std::weak_ptr<int> alive = life_;
  if (k.type == key_type_::up) {
    // Space acts like the button: pressed on key down, clicked on key up. It is ignored while the
    // mouse holds the field, and a focus loss in between clears left_pressed, so the release then
    // raises no Click.
    if (k.key_code == key_space_ && st_.mouse_pressed != true_) {
      paint_field_(st_.mouse_inside == true_ ? 2 : 1);
      const bool click = st_.left_pressed == true_;
      st_.space_down = st_.left_pressed = false_;
      if (click) raise_(Click);
    }
    return;
  }
  if (k.type != key_type_::down) return;
  const bool scrollable = list_visible_() && st_.needs_bar == true_;
  switch (k.key_code) {
    case key_return_: raise_(Click); break;
    case key_escape_: HideCombo(); break;
    case key_space_:
      if (st_.mouse_pressed != true_) {
        st_.space_down = st_.left_pressed = true_;
        paint_field_(4);
      }
      break;
    case key_prior_:
    case key_next_:
    case key_end_:
    case key_home_:
    case key_up_:
    case key_down_:
      if (!scrollable) break;
      if (k.key_code == key_prior_)
        step_list_(-st_.page_step);
      else if (k.key_code == key_next_)
        step_list_(st_.page_step);
      else if (k.key_code == key_end_)
        st_.top_row = st_.scroll_max;
      else if (k.key_code == key_home_)
        st_.top_row = st_.scroll_min;
      else
        step_list_(k.key_code == key_up_ ? -1 : 1);
      paint_list_();
      do_events_();
      break;
    default: break;
  }
  // The Click handler or the events run by do_events_ may have destroyed the combo.
  if (alive.expired()) return;
  // Down gets here after scrolling as well, so with a list already open it runs open_list_ again,
  // ComboShow included. KeyDown follows last, once the list is up.
  if (k.key_code == key_right_ || k.key_code == key_down_) {
    open_list_();
    if (alive.expired()) return;
    paint_list_();
  }
  raise_(KeyDown, int16_t(k.key_code), int16_t(k.shift & 7));
}

void xccombobox_::on_focus_(bool got) {
  if (got) {
    st_.focused = true_;
    paint_field_(st_.mouse_inside == true_ ? 2 : -1);
    focus_loop_(host_());
    return;
  }
  // Showing the list may deactivate the host on some platforms while the focus stays put, or
  // activate the list itself: neither is the focus leaving the combo.
  if (window_* l = list_window_(); l && l->visible_()) {
    const window_* f = focused_window_();
    if (f == l || f == win_() || active_window_() == l) return;
  }
  hide_list_();
  st_.focused = st_.left_pressed = st_.space_down = false_;
  if (st_.enabled != true_)
    paint_field_(-1);
  else
    paint_field_(st_.mouse_inside == true_ ? 2 : 1);
}
