// The date field's members, mouse, keys and focus, and the month page's opening and mouse.
// The page is a child surface of the field that becomes an owned top-level window while open.
#include "platform/input/key_codes.h"
#include "ui/controls/calendar/calendar.h"

#include <ctime>

namespace {

// The static lives inside the function, so it is built on first use and can be set during another
// file's static initialisation.
std::function<void(window_handle_)>& registrar() {
  static std::function<void(window_handle_)> r;
  return r;
}

// Today in local time as a whole serial, with no time of day.
double today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return date_serial_(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

}  // namespace

// The one callback is shared by all calendars; open_page_ hands it the page's handle each time it
// runs, so it must accept repeats.
void set_dropdown_registrar_(std::function<void(window_handle_)> r) { registrar() = std::move(r); }

// Without a host window the constructor stops early, and page_ stays empty. Otherwise the page is
// made hidden with its handlers set before the field is wired and first painted.
xccalendar_::xccalendar_(window_& host, int32_t x, int32_t y, int32_t width, int32_t height, calendar_props_ props)
    : xc_control_(xc_kind_::calendar, host, x, y, width, height, true), saved_(props) {
  window_* w = win_();
  if (!w) return;
  window_options_ po;
  po.kind = window_kind_::child;
  po.parent = w;
  po.x = 0;
  po.y = height;
  po.width = width;
  po.height = 100;
  // The field keeps the keyboard focus while the page is up, so keys and focus loss arrive there.
  po.takes_focus = false;
  page_ = create_window_(po);
  page_->hide_();
  page_->on_mouse = [this](const mouse_event_& m) { on_page_mouse_(m); };
  page_->on_key = [this](const key_event_& k) { on_key_(k); };
  // Some platforms activate the shown page; the page going inactive is then the focus loss.
  page_->on_activate = [this](bool active) {
    // Only an open page going inactive counts; hiding it for other reasons must not run the focus
    // loss again.
    if (active || !page_open_()) return;
    window_* f = win_();
    // If the field still has the focus, the control has not lost it.
    if (f && (f->has_focus_() || f == focused_window_())) return;
    on_focus_(false);
  };

  // Saved properties come in through the setters, in their saved order.
  st_.current_date = props.current_date < 0 ? today() : props.current_date;
  st_.enabled = props.enabled;
  w->enable_(props.enabled != false_);
  st_.fore_color = props.fore_color;
  st_.focus_rect = props.focus_rect;
  saved_.current_date = st_.current_date;

  wire_(xc_mouse_ | xc_keys_ | xc_focus_ | xc_resize_);
  paint_field_(1);
}

void xccalendar_::on_resize_(int32_t fw, int32_t fh) {
  // An open page is skipped because open_page_ places it from the field's screen rectangle, not in
  // the field's coordinates.
  if (window_* p = page_window_(); p && !page_open_()) p->move_(0, fh, fw, p->client_height_());
}

xccalendar_::~xccalendar_() {
  // The handlers capture this, so they are cleared before the page is destroyed; otherwise an
  // event during its teardown would call into a half-destroyed control.
  if (page_) {
    page_->on_mouse = nullptr;
    page_->on_key = nullptr;
    page_->on_activate = nullptr;
    if (page_->exists_() && page_->has_capture_()) release_capture_();
    page_.reset();
  }
}

bool xccalendar_::page_open_() const {
  const window_* p = page_window_();
  return p && p->visible_();
}

// Takes the flag from the window that really has the focus, so it also corrects a stale one.
void xccalendar_::focus_() {
  window_* w = win_();
  st_.focused = to_flag_(w && focused_window_() == w);
  paint_field_(-1);
}

// The date is stored as given, without a range check; one outside the calendar's years shows as an
// empty field. An open page keeps its shown month.
void xccalendar_::CurrentDate(double value) {
  st_.current_date = value;
  saved_.current_date = value;
  paint_field_(-1);
}

void xccalendar_::Enabled(flag16_ value) {
  st_.enabled = value;
  saved_.enabled = value;
  if (window_* w = win_()) w->enable_(value != false_);
  // Face 2 is for a pointer over an enabled field; every other case goes back to the normal face
  // 1.
  paint_field_(st_.hovered == true_ && value != 0 ? 2 : 1);
}

void xccalendar_::ForeColor(int32_t value) {
  st_.fore_color = value;
  saved_.fore_color = value;
  paint_field_(-1);
}

void xccalendar_::FocusRect(flag16_ value) {
  st_.focus_rect = value;
  saved_.focus_rect = value;
  if (st_.focused == true_) paint_field_(-1);
}

// Clears only the focus flag, so the frame goes while the window keeps the keyboard focus.
void xccalendar_::HideCalendar() {
  st_.focused = false_;
  hide_page_();
  paint_field_(-1);
}

// The mouse capture is dropped before hiding, so the hidden page cannot hold on to it. The page
// then goes back under the field as a child.
void xccalendar_::hide_page_() {
  window_* p = page_window_();
  window_* w = win_();
  if (!p || !w) return;
  if (p->has_capture_()) release_capture_();
  p->hide_();
  if (p->kind_() != window_kind_::child) p->make_child_(*w, 0, w->client_height_());
}

// Flag 0 opens the page at the current date's month. Any other flag lays it out and places it
// again without changing the shown month or whether it is visible.
void xccalendar_::open_page_(flag16_ flag) {
  window_* p = page_window_();
  window_* w = win_();
  if (!p || !w) return;
  // The cells start at (5, 5), so a pointer at (0, 0) lights none of them.
  st_.page_mouse_x = st_.page_mouse_y = 0;
  st_.page_pressed = false_;
  if (flag == 0) st_.shown_month = st_.current_date;
  // Painting fills st_.page, whose needed width and height size the window below; moving first
  // would use the previous month's size.
  paint_page_();
  if (auto& r = registrar()) r(p->handle_());
  const pixel_rect_ field = w->window_rect_();
  if (p->kind_() == window_kind_::child) p->make_top_level_(w, field.left, field.bottom);
  p->move_(field.left, field.bottom, st_.page.needed_width, st_.page.needed_height);
  if (flag != 0) return;
  p->show_no_activate_();
  p->raise_();
  // The first painting was made at the old size, so the page is drawn again at its new one.
  paint_page_();
  if (!w->has_focus_()) w->set_focus_();
}

// Past the first or last year the month stays and a beep sounds. Callers lay out and repaint the
// page themselves.
void xccalendar_::step_month_(int32_t n) {
  if (!calendar_step_month_(st_.shown_month, n)) control_beep_();
}

void xccalendar_::on_mouse_(const mouse_event_& m) {
  window_* w = win_();
  if (!w) return;
  const int32_t width = w->client_width_();
  const bool inside = inside_client_(*w, m.x, m.y);
  // clang-format off
  switch (m.type) {
    case mouse_type_::move: {
      st_.hovered = to_flag_(inside);
      if (!inside) paint_field_(1);
      else if (st_.armed == true_) paint_field_(4);
      else paint_field_(m.x < width - 16 ? 2 : 3);
      raise_(MouseMove, int16_t(m.buttons), int16_t(m.shift), float(m.x), float(m.y));
      // Kept aside because the tracking call updates st_.captured.
      const bool was = st_.captured == true_;
      if (!track_hover_capture_(*w, m.x, m.y, st_.captured) && was) {
        // No cell covers -1, so the page's highlight is gone at its next painting.
        st_.page_mouse_x = st_.page_mouse_y = -1;
        st_.page_pressed = false_;
      }
      break;
    }
    case mouse_type_::down:
      if (m.button != button_left_) break;
      // button_held keeps Space from arming or clicking while the mouse button is down.
      st_.focused = st_.armed = st_.button_held = true_;
      paint_field_(4);
      // A press on the field toggles the page.
      if (!page_open_()) open_page_(0);
      else {
        hide_page_();
        paint_field_(4);
      }
      break;
    case mouse_type_::double_click:
      if (st_.button_held == true_) {
        paint_field_(-1);
        raise_(DblClick);
      }
      break;
    case mouse_type_::up:
      if (m.button != button_left_) break;
      st_.hovered = to_flag_(inside);
      paint_field_(inside ? (m.x >= width - 16 ? 3 : 2) : 1);
      // Click needs a press that began on the field and a release inside it, so armed is cleared
      // only after this test.
      if (inside && st_.focused == true_ && st_.armed == true_) raise_(Click);
      st_.armed = st_.button_held = false_;
      break;
    default:
      break;
  }
  // clang-format on
}

void xccalendar_::on_page_mouse_(const mouse_event_& m) {
  // clang-format off
  switch (m.type) {
    case mouse_type_::down:
    case mouse_type_::double_click:
      if (m.button != button_left_) break;
      st_.page_mouse_x = m.x;
      st_.page_mouse_y = m.y;
      st_.page_pressed = true_;
      // The capture brings the release back here even when it happens outside the page.
      if (window_* p = page_window_()) p->set_capture_();
      paint_page_();
      break;
    case mouse_type_::move:
      st_.page_mouse_x = m.x;
      st_.page_mouse_y = m.y;
      paint_page_();
      break;
    case mouse_type_::up: {
      if (window_* p = page_window_(); p && p->has_capture_()) release_capture_();
      st_.page_mouse_x = m.x;
      st_.page_mouse_y = m.y;
      // paint_page_ reports a cell only while page_pressed is set, so it must run before the flag
      // is cleared below.
      const int32_t cell = paint_page_();
      if (cell >= 1) {
        const civil_date_ c = civil_of_(st_.shown_month);
        // The day is joined to the shown month, which the arrows may have moved; any time of day
        // in the old date is dropped.
        st_.current_date = date_serial_(c.year, c.month, cell);
        saved_.current_date = st_.current_date;
        // The page is hidden and the field repainted before ItemClick, so the host's handler finds
        // the new date in place.
        hide_page_();
        paint_field_(1);
        raise_(ItemClick, cell);
      } else if (cell == -2) {
        step_month_(-1);
      } else if (cell == -1) {
        step_month_(1);
      }
      st_.page_pressed = false_;
      // The new month may need another number of rows, so the page is resized; after a day was
      // picked it stays hidden.
      open_page_(-1);
      paint_page_();
      break;
    }
    default:
      break;
  }
  // clang-format on
}

void xccalendar_::on_key_(const key_event_& k) {
  if (k.type == key_type_::up) {
    // With the mouse button held, the mouse release decides about Click instead.
    if (k.key_code == key_space_ && st_.button_held != true_) {
      paint_field_(st_.hovered == true_ ? 2 : 1);
      // Losing the focus clears armed, so a Space released afterwards raises nothing.
      if (st_.armed == true_) raise_(Click);
      st_.space_down = st_.armed = false_;
    }
    return;
  }
  if (k.type != key_type_::down) return;
  switch (k.key_code) {
    case key_return_: raise_(Click); break;
    case key_escape_: HideCalendar(); break;
    case key_space_:
      if (st_.button_held != true_) {
        st_.space_down = st_.armed = true_;
        paint_field_(4);
      }
      break;
    case key_left_: step_month_(-1); break;
    case key_right_: step_month_(1); break;
    // Up goes a year ahead and Down a year back, the largest step calendar_step_month_ accepts.
    case key_up_: step_month_(12); break;
    case key_down_: step_month_(-12); break;
    default: break;
  }
  // Keys also move the month of a closed page, but opening with flag 0 starts again from the
  // current date.
  open_page_(-1);
  paint_page_();
}

void xccalendar_::on_focus_(bool got) {
  if (got) {
    st_.focused = true_;
    paint_field_(st_.hovered == true_ ? 2 : -1);
    focus_loop_(host_());
    return;
  }
  // The platform activating the shown page takes the focus from the field without it leaving
  // the control: the page stays open.
  if (window_* p = page_window_(); p && p->visible_()) {
    const window_* f = focused_window_();
    if (f == p || f == win_() || active_window_() == p) return;
  }
  hide_page_();
  // Dropping armed and space_down here cancels a Space press that is still down.
  st_.focused = st_.armed = st_.space_down = false_;
  paint_field_(st_.enabled != true_ ? -1 : st_.hovered == true_ ? 2 : 1);
}
