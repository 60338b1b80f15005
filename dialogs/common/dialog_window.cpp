// Building and placing the dialogs' windows; focus and key chaining.
#include "dialogs/common/dialog_window.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/services/screen.h"
#include "shell/icons.h"
#include "shell/settings.h"
#include "ui/frame/frame_table.h"

namespace {

// Makes a dialog's window from a record, frames and sizes it, and keeps its corner in the
// settings. Windows work in pixels and the settings in twips, so the reader and the writer must
// use the same factor for each side. A caller makes the window, sets its own handlers and only
// then finishes it. The chain functions wrap the handler a window has at that moment, so every
// further call adds a layer.
constexpr const char* settings_app = "kalvinor.zaz";

// A factor that is not positive becomes 15 (1440 twips per inch at 96 dpi), so the divisions in
// read_dialog_position_ never meet zero.
int32_t tppx() { return twips_per_pixel_x_() > 0 ? twips_per_pixel_x_() : 15; }
int32_t tppy() { return twips_per_pixel_y_() > 0 ? twips_per_pixel_y_() : 15; }

// Resizes the window so that its client area is client_w x client_h, keeping its position.
void set_client_size_(window_& form, int32_t client_w, int32_t client_h) {
  const pixel_rect_ in = form.frame_insets_();
  const pixel_rect_ r = form.window_rect_();
  // The outer size is client plus insets: a client width of 400 with insets of 4 left and 4 right
  // moves the window to a width of 408.
  form.move_(r.left, r.top, client_w + in.left + in.right, client_h + in.top + in.bottom);
}

}  // namespace

std::unique_ptr<window_> make_dialog_window_(const dialog_window_rec_& r) {
  window_options_ o;
  o.kind = window_kind_::top_level;
  o.parent = r.owner;
  o.title = r.title;
  o.width = r.client_w;
  o.height = r.client_h;
  o.in_taskbar = r.in_taskbar;
  o.background = r.background;
  return create_window_(o);
}

int32_t finish_dialog_window_(window_& form, const dialog_window_rec_& r) {
  frame_style_ style;
  style.max_box = style.min_box = r.min_max_boxes;
  // The frame goes on before the sizing, because set_client_size_ adds the insets the window
  // reports at that moment.
  const int32_t n = attach_frame_(form, 0, 0, style, form_icon_());
  set_client_size_(form, r.client_w, r.client_h);
  return n;
}

pixel_point_ read_dialog_position_(const window_& form, const dialog_position_rec_& p) {
  const int32_t tx = tppx(), ty = p.top_vertical ? tppy() : tppx();
  double def_x = 0, def_y = 0;  // twips
  if (p.centre || (!p.owner && p.centre_without_owner)) {
    const pixel_rect_ r = form.window_rect_();
    // Whole pixels are halved before scaling: a 1920 pixel screen and a 601 pixel window give 960
    // - 300 = 660, which is 9900 twips at 15 per pixel.
    def_x = double(screen_width_px_() / 2 - (r.right - r.left) / 2) * tx;
    def_y = double(screen_height_px_() / 2 - (r.bottom - r.top) / 2) * ty;
  } else {
    const pixel_rect_ o = p.owner ? p.owner->window_rect_() : pixel_rect_{};
    // Both offsets use the horizontal factor, as the stored positions always have.
    def_x = double(o.left) * tx + 150.0 * tx;
    def_y = double(o.top) * ty + 165.0 * tx;
  }
  const auto stored = [&](const char* key, double fallback) {
    // NAN serves as the "nothing usable" mark, since isfinite then picks the default. The 1e8
    // limit also keeps the rounded pixel result within int32_t.
    const double v = value_number_(get_setting_(settings_app, p.section, key, value_::empty()), NAN);
    return std::isfinite(v) && std::fabs(v) <= 1e8 ? v : fallback;
  };
  return {int32_t(std::lround(stored("left", def_x) / tx)), int32_t(std::lround(stored("top", def_y) / ty))};
}

void write_dialog_position_(const window_& form, const dialog_position_rec_& p) {
  const pixel_rect_ r = form.window_rect_();
  const int32_t ty = p.top_vertical ? tppy() : tppx();
  // Widened to 64 bits before multiplying, so a far-off corner cannot overflow; a negative one,
  // left of the main screen, is stored as it is.
  save_setting_(settings_app, p.section, "left", std::to_string(int64_t(r.left) * tppx()));
  save_setting_(settings_app, p.section, "top", std::to_string(int64_t(r.top) * ty));
}

void chain_focus_(window_* w, std::function<void(bool got)> handler) {
  if (!w) return;
  // The earlier handler is copied into the new one; without the copy, the assignment below would
  // lose it.
  auto before = w->on_focus;
  w->on_focus = [before, handler](bool got) {
    if (before) before(got);
    if (handler) handler(got);
  };
}

void chain_key_(window_* w, std::function<bool(const key_event_& k)> handler) {
  if (!w) return;
  auto before = w->on_key;
  w->on_key = [before, handler](const key_event_& k) {
    // The handler chained last sees a key first, since it wraps those chained before it.
    if (handler && handler(k)) return;
    if (before) before(k);
  };
}
