// The icon list's members and mouse. A press in the scroll strip runs the scroll loop inside
// the press handler: a step at once, then nothing until 0.33 s after the press, then a step per
// pass of 1 ms while pending events (the moves and the release) run.
#include "shell/icons.h"
#include "shell/shell_text.h"
#include "ui/controls/iconlist/iconlist.h"

namespace {
// Keeps the list's state in st_ current from the host's calls and the mouse, and leaves geometry
// to memo_paint_, which lays out the rows and tells which scroll part is held. Handlers therefore
// store the pointer and press flag first and paint second. Row hits use the rectangles of the last
// layout, so a row just added cannot be hit until a repaint.
constexpr double repeat_delay_s = 0.33;
}

xcmemoitems_::xcmemoitems_(window_& host, int32_t x, int32_t y, int32_t width, int32_t height)
    : xc_control_(xc_kind_::other, host, x, y, width, height, true) {
  if (!wire_(xc_mouse_ | xc_focus_ | xc_resize_)) return;
  refresh_();
}

xcmemoitems_::~xcmemoitems_() = default;

void xcmemoitems_::on_focus_(bool got) {
  st_.focused = to_flag_(got);
  refresh_();
}

// The repaint resets the scrolling too: with no rows the layout finds range 0 and puts scroll_pos
// back to 0.
void xcmemoitems_::clear_() {
  st_.rows.clear();
  refresh_();
}

// Does not repaint, so a host can add many rows and call refresh_ once. Ids are not checked for
// duplicates; rows sharing the selected id are all drawn selected.
void xcmemoitems_::add_(std::string_view text, int32_t vid) {
  memo_item_rec_ r;
  r.text = memo_text_of_(text);
  r.id = vid;
  st_.rows.push_back(std::move(r));
}

void xcmemoitems_::seticon_(std::string_view iconfolder, std::string_view icon16file) {
  const std::string folder = with_separator_(trim_blanks_(iconfolder));
  const std::string file = replace_all_(trim_blanks_(icon16file), "\\", " ");
  icon_entry_rec_ e;
  // A picture that fails to load leaves the previous icon in use.
  if (!load_picture_file_(folder + file, e.small_picture)) return;
  st_.icon = append_icon_entry_(std::move(e));
}

void xcmemoitems_::memo_track_capture_(int32_t x, int32_t y) {
  window_* w = win_();
  if (!w) return;
  const bool was_captured = st_.captured == true_;
  if (!xc_capture_{*w, st_.captured}.hover_(x, y) && was_captured) {
    // -1 lies on no row, since memo_row_under_ refuses any x below 2.
    st_.mouse_x = st_.mouse_y = -1;
    st_.pressed = false_;
  }
}

void xcmemoitems_::on_mouse_(const mouse_event_& m) {
  window_* w = win_();
  if (!w) return;
  // clang-format off
  switch (m.type) {
    case mouse_type_::down:
      press_(m);
      break;
    case mouse_type_::double_click:
      if (st_.scroll_strip != true_) raise_(DblClick);
      break;
    case mouse_type_::move: {
      st_.mouse_x = m.x;
      st_.mouse_y = m.y;
      int32_t drag = st_.scroll_pos;
      memo_paint_(&drag);
      // Part 2 is the thumb; only its drag may move the list. The paint above still used the old
      // position, so the new one is applied, and clamped, by the next layout.
      if (st_.pressed_part == 2) st_.scroll_pos = drag;
      if (m.buttons == 0) memo_track_capture_(m.x, m.y);
      break;
    }
    case mouse_type_::up:
      // Clearing the press also ends the loop in press_, whose next paint finds no held part and
      // returns.
      st_.pressed = false_;
      st_.mouse_x = m.x;
      st_.mouse_y = m.y;
      if (st_.pressed_part > 0) st_.pressed_part = 0;
      memo_paint_(nullptr);
      break;
    default:
      break;
  }
  // clang-format on
}

void xcmemoitems_::press_(const mouse_event_& m) {
  window_* w = win_();
  st_.scroll_strip = false_;
  st_.pressed = true_;
  st_.mouse_x = m.x;
  st_.mouse_y = m.y;
  xc_capture_{*w, st_.captured}.press_();  // the release comes back here wherever it happens
  const int32_t width = w->client_width_();
  if (m.x >= width - memo_strip_width_) st_.scroll_strip = true_;
  for (const memo_item_rec_& r : st_.rows)
    if (r.top <= m.y && m.y < r.bottom && (st_.bar_shown != true_ || m.x < width - 17)) st_.selected = r.id;
  if (st_.scroll_strip != true_) return;

  const double t0 = control_seconds_();
  st_.pressed_part = memo_paint_(nullptr);
  // The thumb needs no loop: the move events that follow carry the drag.
  if (st_.pressed_part == 2) return;
  // Kept by value, because events run during the pause may destroy the window; once it is gone no
  // member may be touched.
  const window_handle_ self = w->handle_();
  for (bool first = true; st_.bar_shown == true_; first = false) {
    const int32_t part = memo_paint_(nullptr);
    const bool now = first || control_seconds_() - t0 > repeat_delay_s;
    int64_t step = 0;
    switch (part) {
      case 1: step = -1; break;
      case 3: step = 1; break;
      case 4: step = -int64_t(st_.page_size); break;
      case 5: step = st_.page_size; break;
      default: return;
    }
    if (now) {
      // Summed in 64 bits and then clamped: position 5 with a page step of -98 gives -93, stored
      // as 0.
      int64_t pos = int64_t(st_.scroll_pos) + step;
      if (pos < 0) pos = 0;
      if (pos > st_.scroll_range) pos = st_.scroll_range;
      st_.scroll_pos = static_cast<int32_t>(pos);
      memo_paint_(nullptr);
    }
    control_pause_(1);
    if (!find_window_(self)) return;  // a handler took the list away
  }
}
