// Frame shadows. A side is repainted only when the window's extent along it may have changed
// (the sum test), so a plain move only repositions the four windows.
#include "ui/frame/frame_shadows.h"

#include <map>
#include <memory>
#include <set>

#include "platform/services/screen.h"
#include "platform/window/activation.h"
#include "ui/frame/frame_skin.h"

namespace {

// The shadow windows by handle; the frame records keep the handles.
std::map<window_handle_, std::unique_ptr<window_>>& shadow_windows() {
  static auto* all = new std::map<window_handle_, std::unique_ptr<window_>>();
  return *all;
}

bool valid_index(int32_t n) { return n >= 1 && n <= frame_count_; }

window_handle_ shadow_of(const frame_window_rec_& r, int32_t side) {
  switch (side) {
    case 1: return r.shadow_left;
    case 2: return r.shadow_right;
    case 3: return r.shadow_top;
    case 4: return r.shadow_bottom;
    default: return 0;
  }
}

window_* shadow_window(window_handle_ h) {
  auto it = shadow_windows().find(h);
  return it == shadow_windows().end() || !it->second->exists_() ? nullptr : it->second.get();
}

void paint_side(int32_t n, const pixel_rect_& window, int32_t side) {
  const pixel_rect_ g = frame_shadow_rect_(window, frame_table_[n].shadow_size, side);
  paint_frame_shadow_(n, g.left, g.top, static_cast<int32_t>(g.width_()), static_cast<int32_t>(g.height_()), side);
}

}  // namespace

void check_shadow_support_() {
  shadow_support_ = to_flag_(layered_windows_supported_() && screen_bits_per_pixel_() > 15);
}

pixel_rect_ frame_shadow_rect_(const pixel_rect_& w, int32_t s, int32_t side) {
  switch (side) {
    case 1: return {w.left - s, w.top - s, w.left, w.bottom + s};
    case 2: return {w.right, w.top - s, w.right + s, w.bottom + s};
    case 3: return {w.left, w.top - s - 1, w.right, w.top};
    case 4: return {w.left, w.bottom, w.right, w.bottom + s + 1};
    default: return {};
  }
}

uint32_t shadow_pixel_(int32_t n, int32_t a) {
  if (!valid_index(n)) return 0;
  const uint32_t c = static_cast<uint32_t>(frame_table_[n].shadow_color);
  const double f = a / 255.0;
  const auto scaled = [f](uint32_t v) { return static_cast<uint32_t>(cint32_(v * f)) & 0xFFu; };
  return (static_cast<uint32_t>(a & 0xFF) << 24) | (scaled(red_of_(c)) << 16) | (scaled(green_of_(c)) << 8) |
         scaled(blue_of_(c));
}

surface_ frame_shadow_picture_(int32_t n, int32_t w, int32_t h, int32_t side) {
  surface_ pic(w, h, surface_kind_::alpha_);
  if (pic.empty_()) return pic;
  const int32_t s = valid_index(n) ? frame_table_[n].shadow_size : 0;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      int32_t alpha = 0;
      if (side == 1 || side == 2) {
        if (s <= 0) break;
        const int32_t r = h - 1 - y;  // rows counted from the bottom
        int32_t a = 255;
        if (r < s)
          a = r * 255 / s;
        else if (r >= h - s)
          a = (h - r) * 255 / s;
        const int32_t c = side == 2 ? x : s - 1 - x;  // distance from the window
        alpha = (s - c) * a / s;
      } else {
        const int32_t d = side == 4 ? y : h - 1 - y;
        alpha = 255 * (h - 1 - d) / h;
      }
      pic.set_argb_(x, y, shadow_pixel_(n, alpha));
    }
  }
  return pic;
}

namespace {
// The shadows hidden because a modal window stood over their window. Only these come back when
// it goes: a side hidden for another reason (a maximised window, one not yet placed) stays so.
std::set<window_handle_>& hidden_for_cover() {
  static auto* hidden = new std::set<window_handle_>();
  return *hidden;
}

// Hides window n's shadows while a modal window stands over it; shows again the sides it hid so
// when it is no more.
void follow_cover_(int32_t n) {
  const window_* w = frame_window_(n);
  if (!w || !w->visible_() || w->state_() != show_state_::normal) return;
  const bool covered = input_blocked_(*w);
  for (int32_t side = 1; side <= 4; ++side) {
    const window_handle_ h = shadow_of(frame_table_[n], side);
    window_* s = shadow_window(h);
    if (!s) continue;
    if (covered) {
      if (s->visible_()) hidden_for_cover().insert(h);
      s->hide_();
    } else if (hidden_for_cover().erase(h) > 0) {
      s->show_no_activate_();
    }
  }
}

// Any window's activation may be a modal window coming or going: every framed window's shadows
// are shown or hidden anew then.
void follow_modal_windows() {
  static bool listening = false;
  if (listening) return;
  listening = true;
  add_activation_listener_([] {
    if (!is_set_(shadow_support_)) return;
    for (int32_t n = 1; n <= frame_count_; ++n) follow_cover_(n);
  });
}
}  // namespace

void create_frame_shadows_(window_& form, frame_window_rec_& r) {
  follow_modal_windows();
  window_handle_* slots[] = {&r.shadow_left, &r.shadow_right, &r.shadow_top, &r.shadow_bottom};
  for (window_handle_* slot : slots) {
    window_options_ o;
    o.kind = window_kind_::popup;
    o.parent = &form;
    o.x = o.y = o.width = o.height = 0;
    o.takes_focus = false;
    o.in_taskbar = false;
    std::unique_ptr<window_> w = create_window_(o);
    w->set_click_through_(true);
    w->set_per_pixel_alpha_(true);
    *slot = w->handle_();
    shadow_windows()[w->handle_()] = std::move(w);
  }
}

void destroy_frame_shadows_(frame_window_rec_& r) {
  for (window_handle_* slot : {&r.shadow_left, &r.shadow_right, &r.shadow_top, &r.shadow_bottom}) {
    hidden_for_cover().erase(*slot);
    auto it = shadow_windows().find(*slot);
    if (it != shadow_windows().end()) {
      std::unique_ptr<window_> w = std::move(it->second);
      shadow_windows().erase(it);
      w->destroy_();
    }
    *slot = 0;
  }
}

// The shadows stand above every window of the desktop, so a window with a modal window over it
// (a dialog opened from it, a question) shows none: its edge would run across that window.
bool covered_by_modal(int32_t n) {
  const window_* w = frame_window_(n);
  return w && input_blocked_(*w);
}

void show_frame_shadows_(int32_t n, flag16_ show) {
  if (!valid_index(n)) return;
  // Asked to show while a modal window covers it: they come back when that window goes.
  const bool wait_for_cover = show == true_ && covered_by_modal(n);
  for (int32_t side = 1; side <= 4; ++side) {
    const window_handle_ h = shadow_of(frame_table_[n], side);
    window_* w = shadow_window(h);
    if (!w) continue;
    if (show == true_ && !wait_for_cover) {
      w->show_no_activate_();
      continue;
    }
    if (wait_for_cover)
      hidden_for_cover().insert(h);
    else
      hidden_for_cover().erase(h);  // hidden for its own reason, not to come back with the cover
    w->hide_();
  }
}

void place_frame_shadows_(int32_t n) {
  if (!is_set_(shadow_support_) || !valid_index(n)) return;
  window_* win = frame_window_(n);
  if (!win || !win->visible_()) return;
  follow_cover_(n);
  frame_window_rec_& r = frame_table_[n];
  r.shadow_color = frame_skin_shadow_colour_(r.active == true_);
  const pixel_rect_ wr = win->window_rect_();
  for (int32_t side = 1; side <= 4; ++side)
    if (shadow_window(shadow_of(r, side))) paint_side(n, wr, side);
}

void move_frame_shadows_(int32_t n) {
  if (!is_set_(shadow_support_)) return;
  window_* win = frame_window_(n);
  if (!win) {
    last_moved_frame_ = {};
    return;
  }
  const pixel_rect_ wr = win->window_rect_();
  const show_state_ state = win->state_();
  if (state != show_state_::normal) {
    show_frame_shadows_(n, 0);
  } else {
    const frame_window_rec_& r = frame_table_[n];
    if (wr.left + wr.right != last_moved_frame_.sum_x) {
      paint_side(n, wr, 3);
      paint_side(n, wr, 4);
    }
    if (wr.top + wr.bottom != last_moved_frame_.sum_y) {
      paint_side(n, wr, 1);
      paint_side(n, wr, 2);
    }
    for (int32_t side = 1; side <= 4; ++side) {
      window_* w = shadow_window(shadow_of(r, side));
      if (!w) continue;
      const pixel_rect_ g = frame_shadow_rect_(wr, r.shadow_size, side);
      w->move_(g.left, g.top, static_cast<int32_t>(g.width_()), static_cast<int32_t>(g.height_()));
    }
    show_frame_shadows_(n, true_);
  }
  last_moved_frame_ = {win->handle_(), wr.left, wr.top, wr.left + wr.right, wr.top + wr.bottom};
}

void paint_frame_shadow_(int32_t n, int32_t x, int32_t y, int32_t w, int32_t h, int32_t side) {
  if (!is_set_(shadow_support_) || !valid_index(n)) return;
  window_* target = shadow_window(shadow_of(frame_table_[n], side));
  if (!target) return;
  target->update_layered_(frame_shadow_picture_(n, w, h, side), x, y, frame_table_[n].shadow_alpha);
}
