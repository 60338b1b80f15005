// The frame's window procedure. Each framed window keeps its own handlers (the frame never
// shares one saved handler between windows), and a window the table does not know gets the
// platform's default handling rather than silence.
#include "ui/frame/frame_proc.h"

#include <map>
#include <set>

#include "platform/input/cursor.h"
#include "platform/services/dialogs.h"
#include "platform/services/screen.h"
#include "platform/window/event_loop.h"
#include "shell/language.h"
#include "ui/frame/frame_paint.h"
#include "ui/frame/frame_shadows.h"
#include "ui/frame/frame_skin.h"
#include "ui/frame/frame_table.h"
#include "ui/frame/glass_caption.h"
#include "ui/frame/quick_buttons.h"
#include "ui/skin/popup_background.h"

namespace {

// A window's own handlers, kept while the frame holds its place.
struct saved_handlers_ {
  // hook_frame_window_ fills this struct by position, so the order of the fields must match its
  // list. The first two have the same type, and swapping them would compile without a word.
  std::function<void(const mouse_event_&)> on_mouse;
  std::function<void(const mouse_event_&)> on_frame_mouse;
  std::function<void()> on_frame_paint;
  std::function<void(int32_t, int32_t)> on_resize;
  std::function<void()> on_move;
  std::function<void(bool)> on_activate;
  std::function<void()> on_destroy;
};

// The map is created on first use and never destroyed, so handlers that run while the program is
// shutting down still find it. The two maps below work the same way.
std::map<window_handle_, saved_handlers_>& saved() {
  static auto* all = new std::map<window_handle_, saved_handlers_>();
  return *all;
}

// Keyed by the form's handle and filled by set_form_wheel_controls_; route_mouse_wheel_ reads the
// entry of the active window.
std::map<window_handle_, std::vector<wheel_control_>>& wheel_controls() {
  static auto* all = new std::map<window_handle_, std::vector<wheel_control_>>();
  return *all;
}

// Windows whose band was just painted outside a paint event: the paint event that presents
// it need not paint again (and so keeps the hover look the cursor had).
std::set<window_handle_>& fresh_bands() {
  // paint_frame adds a window here and the next nc_paint takes it out again, so one mark spares
  // exactly one repaint.
  static auto* all = new std::set<window_handle_>();
  return *all;
}

// The frame's handlers, as named types so that unhooking can tell them from the owner's.
struct mouse_hook_ {
  // The hooks hold a handle and not a pointer. Each event looks the window up again, so a hook
  // that outlives its window finds nothing instead of touching freed memory.
  window_handle_ h;
  void operator()(const mouse_event_& m) const;
};
struct frame_mouse_hook_ {
  window_handle_ h;
  void operator()(const mouse_event_& m) const;
};
struct frame_paint_hook_ {
  window_handle_ h;
  void operator()() const { frame_window_proc_(h, frame_msg_::nc_paint, {}); }
};
struct resize_hook_ {
  window_handle_ h;
  void operator()(int32_t w, int32_t ht) const {
    frame_msg_args_ a;
    a.width = w;
    a.height = ht;
    // The size message goes first, so the owner's resize handler has run before pos_changed moves
    // the shadows. The second call looks the frame up afresh, in case that handler detached it.
    frame_window_proc_(h, frame_msg_::size, a);
    frame_window_proc_(h, frame_msg_::pos_changed, {});
  }
};
struct move_hook_ {
  window_handle_ h;
  void operator()() const {
    frame_window_proc_(h, frame_msg_::move, {});
    // Sent even when the move itself is held back from the owner, as happens for a maximized
    // classic window, so the shadows still follow.
    frame_window_proc_(h, frame_msg_::pos_changed, {});
  }
};
struct activate_hook_ {
  window_handle_ h;
  void operator()(bool on) const {
    frame_msg_args_ a;
    a.wparam = on ? 1 : 0;
    frame_window_proc_(h, frame_msg_::activate, a);
  }
};
struct destroy_hook_ {
  window_handle_ h;
  void operator()() const { frame_window_proc_(h, frame_msg_::destroy, {}); }
};

// Only the wheel goes through the frame procedure; other mouse events of the window's content go
// straight to the owner's saved handler.
void mouse_hook_::operator()(const mouse_event_& m) const {
  if (m.type == mouse_type_::wheel) {
    frame_msg_args_ a;
    a.mouse = m;
    frame_window_proc_(h, frame_msg_::mouse_wheel, a);
    return;
  }
  auto it = saved().find(h);
  if (it == saved().end() || !it->second.on_mouse) return;
  auto handler = it->second.on_mouse;  // the handler may unhook the window
  handler(m);
}

// Turns the events of the frame band into frame messages. Presses and releases of buttons other
// than left and right are dropped, and so is a double click that is not left.
void frame_mouse_hook_::operator()(const mouse_event_& m) const {
  frame_msg_args_ a;
  a.mouse = m;
  const bool left = m.button == button_left_, right = m.button == button_right_;
  switch (m.type) {
    case mouse_type_::move: frame_window_proc_(h, frame_msg_::nc_mouse_move, a); return;
    // The pointer has gone from the band: painted again, no quick-access button stays lit.
    case mouse_type_::leave: frame_window_proc_(h, frame_msg_::nc_mouse_move, a); return;
    case mouse_type_::wheel: frame_window_proc_(h, frame_msg_::mouse_wheel, a); return;
    case mouse_type_::down:
      if (left) frame_window_proc_(h, frame_msg_::nc_left_down, a);
      if (right) frame_window_proc_(h, frame_msg_::nc_right_down, a);
      return;
    case mouse_type_::up:
      if (left) frame_window_proc_(h, frame_msg_::nc_left_up, a);
      if (right) frame_window_proc_(h, frame_msg_::nc_right_up, a);
      return;
    case mouse_type_::double_click:
      if (left) frame_window_proc_(h, frame_msg_::nc_left_double, a);
      return;
    default: return;
  }
}

// The platform's own handling of a frame press: the caption moves the window, a border sizes
// it, the icon square does neither.
void default_frame_press(window_& w, const mouse_event_& m) {
  // A maximized window is neither moved nor sized by a press on its frame.
  if (w.state_() == show_state_::maximized) return;
  const int32_t n = find_frame_index_(w.handle_());
  if (n && cursor_on_icon_(n) == true_) return;
  const pixel_rect_ in = w.frame_insets_();
  const pixel_rect_ wr = w.window_rect_();
  const int32_t border = in.bottom;  // the frame's side and bottom width is also its top border
  // A bit set of the sides under the pointer: 1 left, 2 top, 4 right, 8 bottom. With borders of 8,
  // a press at (3, 5) gives 1 + 2 = 3, the top left corner. The event's position is relative to
  // the window, so it is compared with its width and height.
  int32_t edges = 0;
  if (m.x < in.left) edges |= 1;
  if (m.y < border) edges |= 2;
  if (m.x >= wr.width_() - in.right) edges |= 4;
  if (m.y >= wr.height_() - in.bottom) edges |= 8;
  if (edges)
    w.start_system_resize_(edges);
  else
    w.start_system_move_();
}

void perform_system_command(window_& w, int32_t command) {
  // The low four bits of a system command are used by the system itself and have to be masked off
  // before comparing: 0xF012 becomes 0xF010, the move command.
  switch (command & 0xFFF0) {
    case sc_minimize_: w.minimize_(); break;
    case sc_maximize_: w.maximize_(); break;
    case sc_restore_: w.restore_(); break;
    case sc_close_: w.close_(); break;
    case sc_move_: w.start_system_move_(); break;
    default: break;
  }
}

// "Pass on": the window's own handler for the message, else the default.
int32_t pass_on(window_handle_ hwnd, frame_msg_ msg, const frame_msg_args_& a) {
  saved_handlers_ own;
  if (auto it = saved().find(hwnd); it != saved().end()) own = it->second;  // a copy: handlers may unhook
  // The pointer is used only in branches where no owner handler has run before it. Once a handler
  // has run, the window may be gone, so new code after such a call must look it up again.
  window_* w = find_window_(hwnd);
  switch (msg) {
    case frame_msg_::destroy:
      if (own.on_destroy) own.on_destroy();
      break;
    case frame_msg_::move:
      if (own.on_move) own.on_move();
      break;
    case frame_msg_::size:
      if (own.on_resize) own.on_resize(a.width, a.height);
      break;
    case frame_msg_::activate:
      if (own.on_activate) own.on_activate(a.wparam != 0);
      break;
    case frame_msg_::nc_paint:
      if (own.on_frame_paint) own.on_frame_paint();
      break;
    case frame_msg_::nc_mouse_move:
    case frame_msg_::nc_left_up:
    case frame_msg_::nc_right_down:
    case frame_msg_::nc_right_up:
      if (own.on_frame_mouse) own.on_frame_mouse(a.mouse);
      break;
    case frame_msg_::nc_left_down:
      // An owner's handler replaces the default completely. Without one, a caption press starts a
      // move unless the window is maximized, and a press elsewhere on the frame is sorted into
      // sizing or moving by default_frame_press.
      if (own.on_frame_mouse)
        own.on_frame_mouse(a.mouse);
      else if (w && a.on_caption && w->state_() != show_state_::maximized)
        w->start_system_move_();
      else if (w && !a.on_caption)
        default_frame_press(*w, a.mouse);
      break;
    case frame_msg_::nc_left_double:
      // The default double click changes the state only for a window in the frame table that has a
      // maximize box.
      if (own.on_frame_mouse)
        own.on_frame_mouse(a.mouse);
      else if (w && find_frame_index_(hwnd) && frame_table_[find_frame_index_(hwnd)].has_max_box == true_)
        perform_system_command(*w, w->state_() == show_state_::maximized ? sc_restore_ : sc_maximize_);
      break;
    case frame_msg_::mouse_wheel:
      // Reached only for windows outside the frame table, since the wheel of a framed window is
      // sent to route_mouse_wheel_ instead.
      if (own.on_mouse) own.on_mouse(a.mouse);
      break;
    case frame_msg_::sys_command:
      if (w) perform_system_command(*w, a.wparam);
      break;
    default: break;
  }
  return 0;
}

// Paints window n's frame into its whole-window surface. Outside a paint event the window is
// then presented again.
void paint_frame(window_handle_ hwnd, bool in_paint_event) {
  const int32_t n = find_frame_index_(hwnd);
  if (!n) return;
  if (is_set_(composition_active_))
    paint_glass_frame_(n);
  else
    paint_classic_frame_(n);
  if (in_paint_event) return;
  if (window_* w = find_window_(hwnd)) {
    // The mark is set before the window is invalidated, so that the paint event this causes finds
    // it and presents the band as it is.
    fresh_bands().insert(hwnd);
    w->invalidate_();
  }
}

void caption_press(window_handle_ hwnd, const frame_msg_args_& a) {
  hide_open_dropdown_();
  // The index is looked up again after each callback or passed-on message below, because that code
  // may detach the frame or close the window, and the old index would then point at a wrong
  // record.
  int32_t n = find_frame_index_(hwnd);
  if (!n) return;
  draw_caption_quick_buttons_(n, nullptr, frame_table_[n].active, true_);
  const bool glass = is_set_(composition_active_);
  if (hovered_quick_button_ >= 1 && (glass || frame_table_[n].custom_caption == true_)) {
    call_frame_callback_(frame_table_[n].cb_caption_down);
    if (!(n = find_frame_index_(hwnd))) return;
    // Set before the repaint, which reads it for the pressed look, and kept until the release,
    // where caption_release needs it to accept a quick button click.
    frame_table_[n].pressed = true_;
    paint_frame(hwnd, false);
    // While hovered_quick_button_ stays 0, the release that follows does not count as a click on a
    // quick button, so cb_quick_button is not called on top of the menu.
    if (hovered_quick_button_ == 1) {
      // The first button stands for the window icon. The menu has taken the press, and the
      // button is up once it closes: a move started now would follow the pointer unasked, so
      // the press is not passed on.
      hovered_quick_button_ = 0;
      show_system_menu_(hwnd, true_);
    }
    return;
  }
  if (glass) {
    frame_table_[n].pressed = 0;
    call_frame_callback_(frame_table_[n].cb_caption_down);
    paint_frame(hwnd, false);
    if ((n = find_frame_index_(hwnd))) call_frame_callback_(frame_table_[n].cb_activate);
    pass_on(hwnd, frame_msg_::nc_left_down, a);
    return;
  }
  int32_t l, t, r, b;
  // Number 0 asks about the strip of all three buttons at once. Both 2 and 4 mean the pointer is
  // over it, so a pressed flag left from before does not change the answer.
  const flag16_ pressed = caption_button_state_(0, n, l, t, r, b) >= 2 ? true_ : false_;
  frame_table_[n].pressed = pressed;
  call_frame_callback_(frame_table_[n].cb_caption_down);
  paint_frame(hwnd, false);
  if ((n = find_frame_index_(hwnd))) call_frame_callback_(frame_table_[n].cb_activate);
  // A press on the buttons is kept from the default handling, which would start moving the window;
  // the button acts on release.
  if (pressed == 0) pass_on(hwnd, frame_msg_::nc_left_down, a);
  if (!(n = find_frame_index_(hwnd))) return;
  // Only a window without a custom caption has its menu on the icon; with one, the first quick
  // button opens it.
  if (frame_table_[n].custom_caption != true_ && cursor_on_icon_(n) == true_) show_system_menu_(hwnd, true_);
}

void caption_release(window_handle_ hwnd, const frame_msg_args_& a) {
  int32_t n = find_frame_index_(hwnd);
  if (!n) return;
  // Needs both a lit quick button and a press that the frame recorded, so a release that merely
  // ends over the button does nothing.
  if (hovered_quick_button_ >= 1 && frame_table_[n].pressed == true_) {
    call_frame_callback_(frame_table_[n].cb_quick_button);
  } else if (!is_set_(composition_active_)) {
    // A release over a button acts wherever the press began.
    int32_t l, t, r, b;
    if (caption_button_state_(1, n, l, t, r, b) >= 2)
      toggle_minimize_(hwnd);
    else if (caption_button_state_(2, n, l, t, r, b) >= 2)
      toggle_maximize_(hwnd);
    else if (caption_button_state_(3, n, l, t, r, b) >= 2)
      post_close_(hwnd);
  }
  if (!(n = find_frame_index_(hwnd))) return;
  // Cleared before the repaint, so a button still under the pointer goes from state 4 back to 2
  // and is drawn as hovered.
  frame_table_[n].pressed = 0;
  paint_frame(hwnd, false);
  pass_on(hwnd, frame_msg_::nc_left_up, a);
}

int32_t system_command(window_handle_ hwnd, int32_t n, const frame_msg_args_& a) {
  const frame_window_rec_& r = frame_table_[n];
  const int32_t cmd = a.wparam & 0xFFF0;
  // With a custom caption only the keyboard menu command without a character is swallowed.
  // Otherwise minimize and maximize are refused when the window lacks the matching box, which also
  // covers commands that did not come from the buttons.
  if (r.custom_caption == true_) {
    if (cmd == sc_keymenu_ && a.lparam == 0) return 0;
  } else {
    if (cmd == sc_minimize_ && r.has_min_box == 0) return 0;
    if (cmd == sc_maximize_ && r.has_max_box == 0) return 0;
  }
  return pass_on(hwnd, frame_msg_::sys_command, a);
}

}  // namespace

int32_t frame_window_proc_(window_handle_ hwnd, frame_msg_ msg, const frame_msg_args_& a) {
  int32_t n = find_frame_index_(hwnd);
  // Index 0 means that the table has no such window. Its owner's handlers, if saved, and the
  // defaults still run.
  if (n == 0) return pass_on(hwnd, msg, a);
  const bool glass = is_set_(composition_active_);
  // clang-format off
  switch (msg) {
    case frame_msg_::destroy:
      // The owner's handler is looked up in saved(), so it has to run before the detaching clears
      // up after the window.
      pass_on(hwnd, msg, a);
      detach_frame_(hwnd);
      wheel_controls().erase(hwnd);  // they go with the window
      return 0;
    case frame_msg_::move:
      // The owner of a maximized classic window is not told about moves.
      if (!glass && frame_maximized_(n)) return 0;
      return pass_on(hwnd, msg, a);
    case frame_msg_::size:
      // The band painted earlier was made for the old size, so the next paint event must paint it
      // again.
      fresh_bands().erase(hwnd);
      // The inset and the size state are brought up to date before the owner's resize handler
      // runs, so that handler sees the values for the new size.
      update_frame_inset_(n);
      update_size_state_(n);
      pass_on(hwnd, msg, a);
      // With composition the frame is repainted at once. The classic frame only gets its new shape
      // here and is painted by the next paint event, as its mark was dropped above.
      if (glass)
        paint_frame(hwnd, false);
      else if (window_* w = find_window_(hwnd))
        set_window_shape_(*w, 0, frame_skin_round_corners_());  // rounded top corners while restored
      return 0;
    case frame_msg_::pos_changed:
      if (!glass) move_frame_shadows_(n);
      return 0;
    case frame_msg_::activate:
      pass_on(hwnd, msg, a);
      if (!(n = find_frame_index_(hwnd))) return 0;
      // Stored before paint_frame, which takes the active or inactive look from this record. The
      // owner's handler above may have detached the frame, hence the new lookup.
      frame_table_[n].active = a.wparam != 0 ? true_ : false_;
      paint_frame(hwnd, false);
      if ((n = find_frame_index_(hwnd))) call_frame_callback_(frame_table_[n].cb_activate);
      if (!glass && (n = find_frame_index_(hwnd))) place_frame_shadows_(n);
      return 0;
    case frame_msg_::nc_paint:
      // The owner's frame paint handler is called only under composition; the classic frame covers
      // the band alone.
      if (glass) pass_on(hwnd, msg, a);
      // erase returns the number of entries removed, so this both tests the mark and uses it up.
      if (fresh_bands().erase(hwnd)) return 0;
      paint_frame(hwnd, true);
      return 0;
    case frame_msg_::nc_mouse_move:
      pass_on(hwnd, msg, a);
      // Each move over the band repaints it, because the buttons take their hover look from the
      // cursor position at the time of painting.
      paint_frame(hwnd, false);
      return 0;
    case frame_msg_::nc_left_down:
      caption_press(hwnd, a);
      return 0;
    case frame_msg_::nc_left_up:
      caption_release(hwnd, a);
      return 0;
    case frame_msg_::nc_left_double:
      draw_caption_quick_buttons_(n, nullptr, frame_table_[n].active, true_);
      if (glass) {
        // A double click on a quick button must not change the window's size, so both modes act
        // only when none is hovered. The classic frame toggles by itself and does not pass the
        // message on.
        if (hovered_quick_button_ == 0) pass_on(hwnd, msg, a);
      } else if (hovered_quick_button_ == 0 && frame_table_[n].has_max_box == true_) {
        toggle_maximize_(hwnd);
      }
      return 0;
    case frame_msg_::nc_right_up:
      // The 0 opens the menu at the cursor and not at the icon. The owner hears of the release
      // only after the menu call returns.
      show_system_menu_(hwnd, 0);
      return pass_on(hwnd, msg, a);
    case frame_msg_::sys_command:
      return system_command(hwnd, n, a);
    case frame_msg_::mouse_wheel:
      route_mouse_wheel_(hwnd, a.mouse);
      return 0;
    case frame_msg_::window_menu:
      if (glass) return pass_on(hwnd, msg, a);
      show_system_menu_(hwnd, 0);
      return 0;
    default:
      return pass_on(hwnd, msg, a);
  }
  // clang-format on
}

void hook_frame_window_(window_& w) {
  const window_handle_ h = w.handle_();
  // Saves the owner's handlers before they are replaced. Do not hook a window twice without
  // unhooking it: the second call would save the frame's own hooks as the owner's, and pass_on
  // would then call back into the frame without end.
  saved()[h] = {w.on_mouse, w.on_frame_mouse, w.on_frame_paint, w.on_resize, w.on_move, w.on_activate, w.on_destroy};
  w.on_mouse = mouse_hook_{h};
  w.on_frame_mouse = frame_mouse_hook_{h};
  w.on_frame_paint = frame_paint_hook_{h};
  w.on_resize = resize_hook_{h};
  w.on_move = move_hook_{h};
  w.on_activate = activate_hook_{h};
  w.on_destroy = destroy_hook_{h};
}

void unhook_frame_window_(window_handle_ hwnd) {
  auto it = saved().find(hwnd);
  if (it == saved().end()) return;
  // The handlers are moved out before the entry is erased, as erasing destroys whatever is still
  // in it.
  saved_handlers_ own = std::move(it->second);
  saved().erase(it);
  fresh_bands().erase(hwnd);
  wheel_controls().erase(hwnd);
  window_* w = find_window_(hwnd);
  if (!w) return;  // destroyed: nothing to give back
  // Only the handlers the frame still holds go back; one the owner set since stays.
  auto give_back = [](auto& slot, auto& own_fn, const std::type_info& ours) {
    // Each hook is a type of its own, so the stored type shows who set the slot. A slot the owner
    // has emptied stays empty.
    if (slot && slot.target_type() == ours) slot = std::move(own_fn);
  };
  give_back(w->on_mouse, own.on_mouse, typeid(mouse_hook_));
  give_back(w->on_frame_mouse, own.on_frame_mouse, typeid(frame_mouse_hook_));
  give_back(w->on_frame_paint, own.on_frame_paint, typeid(frame_paint_hook_));
  give_back(w->on_resize, own.on_resize, typeid(resize_hook_));
  give_back(w->on_move, own.on_move, typeid(move_hook_));
  give_back(w->on_activate, own.on_activate, typeid(activate_hook_));
  give_back(w->on_destroy, own.on_destroy, typeid(destroy_hook_));
  w->set_frame_insets_(0, 0, 0, 0);
}

// which is 0 for the strip of all three buttons, 1 for minimize, 2 for maximize and 3 for close.
// The result is 0 for a bad index or a missing window, 1 when the pointer is elsewhere, 2 when it
// hovers and 4 when it is over the button while the frame is pressed.
int32_t caption_button_state_(int32_t which, int32_t n, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  left = top = right = bottom = 0;
  if (n < 1 || n > frame_count_) return 0;
  const frame_window_rec_& r = frame_table_[n];
  const window_* w = find_window_(r.hwnd);
  if (!w) return 0;
  const pixel_rect_ wr = w->window_rect_();
  const int32_t W = static_cast<int32_t>(wr.width_());
  const int32_t bw = frame_border_width_(r.hwnd), bh = frame_border_height_(r.hwnd), b = frame_caption_height2_(r.hwnd);
  // A missing box keeps the zero rectangle, which no point can be inside, so its state is 1. The
  // other buttons keep their places and leave a gap.
  const bool empty = (which == 1 && r.has_min_box != true_) || (which == 2 && r.has_max_box != true_);
  if (!empty) {
    // Buttons are counted from the right edge. With W = 400, a border of 8 and b = 24, minimize
    // starts at 320, maximize at 344 and close at 368, ending at 392; the strip runs from 320 to
    // 392.
    left = W - bw - (which == 0 || which == 1 ? 3 : which == 2 ? 2 : 1) * b;
    right = which == 0 ? W - bw : left + b;
    top = bh;
    bottom = bh + b - 1;
  }
  const pixel_point_ c = cursor_pos_();
  const int32_t cx = c.x - wr.left, cy = c.y - wr.top;
  if (cx < left || cx >= right || cy < top || cy >= bottom) return 1;
  // pressed belongs to the whole frame and not to one button, so a held press dragged to the next
  // button makes that one look pressed.
  return r.pressed == true_ ? 4 : 2;
}

pixel_point_ system_menu_position_(const pixel_rect_& desktop, const pixel_rect_& window, int32_t border_w,
                                   int32_t border_h, int32_t caption_h, int32_t items, int32_t menu_h, bool at_icon,
                                   pixel_point_ cursor) {
  if (!at_icon) return cursor;
  pixel_point_ p;
  // Keeps 220 pixels free for the menu. On a desktop 1920 wide, a window at 1800 would need 2020,
  // so the menu goes to 1700.
  p.x = desktop.right < window.left + 220 ? desktop.right - 220 : window.left + border_w;
  const int32_t m = static_cast<int16_t>(items * menu_h);
  // Four items of 20 need 80 pixels. With a desktop 1080 high and a window at 1030 that would
  // reach 1110, so the menu moves up to 1080 - 80 + 1 = 1001; otherwise it opens just below the
  // caption.
  p.y = desktop.bottom < window.top + m ? desktop.bottom - m + 1 : window.top + caption_h + border_h + 1;
  return p;
}

void show_system_menu_(window_handle_ hwnd, flag16_ at_icon) {
  window_* w = find_window_(hwnd);
  if (!w) return;
  const int32_t n = find_frame_index_(hwnd);
  const frame_window_rec_ r = get_frame_record_(n);
  const show_state_ state = w->state_();
  // A window outside the frame table has no flags to ask, so both commands are offered, subject to
  // its state.
  const bool min_box = n ? r.has_min_box == true_ : true, max_box = n ? r.has_max_box == true_ : true;
  const std::vector<menu_item_> items = {
      {lang_text_("frame.sysmenu.restore"), state != show_state_::normal},
      {lang_text_("frame.sysmenu.minimize"), min_box && state != show_state_::minimized},
      {lang_text_("frame.sysmenu.maximize"), max_box && state != show_state_::maximized},
      {lang_text_("frame.sysmenu.close"), true}};
  const pixel_rect_ desktop{0, 0, screen_width_px_(), screen_height_px_()};
  const pixel_point_ p = system_menu_position_(
      desktop, w->window_rect_(), frame_border_width_(hwnd), frame_border_height_(hwnd), frame_caption_height_(hwnd),
      static_cast<int32_t>(items.size()), menu_bar_height_(), at_icon != 0, cursor_pos_());
  // The order must match the items above, since the pick is used as an index that starts at 1. A
  // result outside 1 to 4 posts nothing.
  static constexpr int32_t commands[] = {sc_restore_, sc_minimize_, sc_maximize_, sc_close_};
  const int32_t pick = context_menu_(w, p.x, p.y, items);
  if (pick >= 1 && pick <= 4) post_system_command_(hwnd, commands[pick - 1]);
}

void post_system_command_(window_handle_ hwnd, int32_t command) {
  // The command runs later from the event loop, so closing a window does not destroy it in the
  // middle of its own mouse handler. Only the handle is captured: if the window has gone by then,
  // the command finds nothing to act on.
  post_task_([hwnd, command] {
    frame_msg_args_ a;
    a.wparam = command;
    frame_window_proc_(hwnd, frame_msg_::sys_command, a);
  });
}

void toggle_minimize_(window_handle_ hwnd) {
  const window_* w = find_window_(hwnd);
  // The state is read now and not when the command runs, so two quick calls may post the same
  // command twice. The maximize toggle works the same way.
  post_system_command_(hwnd, w && w->state_() == show_state_::minimized ? sc_restore_ : sc_minimize_);
}

void toggle_maximize_(window_handle_ hwnd) {
  const window_* w = find_window_(hwnd);
  post_system_command_(hwnd, w && w->state_() == show_state_::maximized ? sc_restore_ : sc_maximize_);
}

void post_close_(window_handle_ hwnd) { post_system_command_(hwnd, sc_close_); }

// Replaces the form's whole list; nothing is merged with the earlier one.
void set_form_wheel_controls_(window_handle_ form, std::vector<wheel_control_> controls) {
  wheel_controls()[form] = std::move(controls);
}

// The wheel goes to the controls of the active window, not of the window that received the event,
// which is why the handle is unused.
void route_mouse_wheel_(window_handle_ /*hwnd*/, const mouse_event_& m) {
  // Reset before any early return, so a result from an earlier turn of the wheel cannot pass for
  // this one.
  wheel_handled_ = 0;
  const window_* active = active_window_();
  if (!active) return;
  auto it = wheel_controls().find(active->handle_());
  if (it == wheel_controls().end()) return;
  const std::vector<wheel_control_> controls = it->second;  // a control may change the list
  const int16_t step = m.wheel < 0 ? 1 : -1;
  for (const wheel_control_& c : controls) {
    // The first control that reports the turn as handled ends it for the rest, so the order of the
    // list sets the priority.
    if (wheel_handled_ != 0 || !c.call_mscroll) continue;
    const bool open = combo_list_open_ != 0;
    // While a combo list is open only combo boxes get the wheel; while none is open only the other
    // kinds do. This keeps the form from scrolling behind an open list.
    if (c.kind == wheel_control_kind_::combo_box ? open : !open) wheel_handled_ = c.call_mscroll(step);
  }
}
