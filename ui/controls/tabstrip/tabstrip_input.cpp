// The tab strip's members and mouse. Keys only pass through to the host.
#include "platform/gdi/font.h"
#include "ui/controls/tabstrip/tabstrip.h"
#include "ui/skin/blitters.h"

// Turns mouse events and member calls into changes of st_, then repaints through ref_. A press
// fixes the pressed item, moves keep the hovered item current, and a release compares the two
// before clearing both. Sizing goes through keep_height_, which holds the strip at its fixed
// height.
xctoolbar_::xctoolbar_(window_& host, int32_t x, int32_t y, int32_t width, int32_t height)
    : xc_control_(xc_kind_::other, host, x, y, width, height, false) {
  if (!wire_(xc_mouse_ | xc_keys_ | xc_resize_)) return;
  keep_height_();
}

xctoolbar_::~xctoolbar_() = default;

void xctoolbar_::keep_height_() {
  window_* w = win_();
  if (!w) return;
  const pixel_rect_ r = w->window_rect_();
  // This test ends the recursion: the move below resizes the strip, which calls keep_height_
  // again, and that call finds the height right and paints.
  if (r.height_() != tab_strip_height_) {
    pixel_point_ at{r.left, r.top};
    if (const window_* parent = w->parent_()) at = parent->screen_to_client_(at);
    w->move_(at.x, at.y, static_cast<int32_t>(r.width_()), tab_strip_height_);  // resizes again: repaints there
    return;
  }
  ref_();
}

void xctoolbar_::tabsstyle_(int16_t value) {
  st_.style = value;
  ref_();
}

void xctoolbar_::add_(std::string_view key, std::string_view text, int32_t ico) {
  const font_ font = ui_fixed_font_();
  // Nothing is repainted here, so a new item shows at the next ref_.
  tab_add_(st_, key, text, ico, [&](std::string_view t) { return text_measurer_in_use_().width_(font, t); });
}

void xctoolbar_::activetab_(std::string_view skey) {
  // An unknown key gives 0, which leaves no tab active.
  st_.active = tab_index_(st_, skey);
  ref_();
}

void xctoolbar_::clear_mpo_() {
  const bool was_set = st_.hover != 0 || st_.pressed != 0;
  st_.hover = st_.pressed = 0;
  if (was_set) ref_();
}

void xctoolbar_::on_mouse_(const mouse_event_& m) {
  window_* w = win_();
  if (!w) return;
  // clang-format off
  switch (m.type) {
    case mouse_type_::down:
    case mouse_type_::double_click:
      st_.button_down = true_;
      st_.mouse_x = m.x;
      st_.mouse_y = m.y;
      st_.pressed = tab_at_(st_, st_.mouse_x);
      if (st_.style == -1 && st_.pressed >= 1) {
        // Set before TabClick is raised, so a handler reading activetab_ gets the new tab.
        st_.active = st_.pressed;
        raise_(TabClick, tab_key_(st_, st_.active));
      }
      ref_();
      break;
    case mouse_type_::move:
      st_.mouse_x = m.x;
      st_.mouse_y = m.y;
      // Unlike the other controls, the strip takes the capture once, on the first move inside.
      if (const xc_capture_ cap{*w, st_.captured}; inside_client_(*w, m.x, m.y)) {
        if (st_.captured != true_) cap.press_();
      } else if (st_.captured == true_) {
        cap.let_go_();
        st_.mouse_x = st_.mouse_y = -1;
        st_.hover = st_.pressed = 0;
        st_.button_down = false_;
      }
      // After the pointer has left, mouse_x is -1 and no item holds it, since the first starts at
      // 0; hover therefore stays 0.
      st_.hover = tab_at_(st_, st_.mouse_x);
      ref_();
      break;
    case mouse_type_::up:
      st_.button_down = false_;
      // Pressing one item and releasing over another raises nothing; the test for 1 or more rules
      // out a press beside the items, where both ids can be 0.
      if (st_.pressed >= 1 && st_.pressed == st_.hover) raise_(ButtonClick, tab_key_(st_, st_.pressed));
      st_.pressed = st_.hover = 0;
      ref_();
      break;
    default:
      break;
  }
  // clang-format on
}
