// The dialog window class several dialogs build on: frame, panel, button band, modal run.
#include "dialogs/common/dialog_form.h"

#include "dialogs/common/dialog_window.h"
#include "platform/window/event_loop.h"
#include "shell/colors.h"
#include "shell/icons.h"
#include "shell/language.h"
#include "shell/main_link.h"
#include "shell/settings.h"
#include "shell/ui_metrics.h"
#include "ui/frame/frame_table.h"
#include "ui/skin/form_colors.h"

namespace {

// The window a dialog without a stored position opens over: the main window, when made.
const window_* main_window_made() {
  // Null until the main link has been made and whenever the link has no window to give, so callers
  // test the result before using it.
  if (main_link_* m = main_link_if_made_()) return m->main_window_();
  return nullptr;
}

// These forms count both sides of a stored position in horizontal twips.
dialog_position_rec_ form_position(const std::string& section) {
  // Reading and writing a position by section both build their record here, so the two sides agree
  // on section, owner and units.
  return {.section = section, .owner = main_window_made(), .top_vertical = false};
}

}  // namespace

// With the main window's corner at (200, 100) the result is (350, 265); with no main window it is
// (150, 165).
pixel_point_ dialog_default_position_() {
  pixel_point_ p{0, 0};
  if (const window_* w = main_window_made()) {
    const pixel_rect_ r = w->window_rect_();
    p = {r.left, r.top};
  }
  return {p.x + 150, p.y + 165};
}

dialog_form_options_ owned_dialog_options_(window_* owner) {
  // Fields not set below keep the struct's defaults, so these dialogs are striped and store no
  // position after a modal run.
  dialog_form_options_ o;
  o.owner = owner;
  o.min_max_boxes = true;
  o.in_taskbar = owner == nullptr;
  o.background = uint32_t(skin_color_(sc_form_back_));
  o.panel = dialog_panel_::picture;
  o.close_box_closes = true;
  return o;
}

// The options are moved into options_ first, so the body reads only the member; the parameter is
// left moved-from. The window is made before the panel, which needs it as parent, and both exist
// before any handler that uses them is set.
dialog_form_::dialog_form_(const std::string& title_key, int32_t client_width, int32_t client_height,
                           dialog_form_options_ options)
    : options_(std::move(options)) {
  dialog_window_rec_ frame;
  frame.owner = options_.owner;
  frame.client_w = client_width;
  frame.client_h = client_height;
  frame.title = lang_text_(title_key);
  frame.in_taskbar = options_.in_taskbar;
  frame.background = options_.background;
  frame.min_max_boxes = options_.min_max_boxes;
  win_ = make_dialog_window_(frame);
  const uint32_t back = uint32_t(skin_color_(sc_form_back_));
  // Each branch makes form_, even for a hidden panel, because form(), relayout_ and apply_colors_
  // dereference it without a test.
  if (options_.panel == dialog_panel_::picture || options_.panel == dialog_panel_::hidden) {
    form_ = make_picture_box_(*win_, 0, 0, client_width, client_height, back);
    if (options_.panel == dialog_panel_::hidden) form_->hide_();
  } else {
    window_options_ p;
    p.kind = window_kind_::child;
    p.parent = win_.get();
    p.width = client_width;
    p.height = client_height;
    p.takes_focus = false;
    if (options_.panel == dialog_panel_::filled) p.background = back;
    form_ = create_window_(p);
  }
  win_->on_resize = [this](int32_t, int32_t) { relayout_(); };
  if (options_.striped)
    win_->on_paint = [this] { draw_dialog_decoration_(*win_, -1); };
  else
    win_->on_paint = [this] { win_->client_surface_().fill_colour_(uint32_t(skin_color_(sc_form_back_))); };
  // unload_ runs on_unload and hides the window before the returned flag decides whether the close
  // goes ahead.
  win_->on_close = [this] {
    unload_();
    return options_.close_box_closes;
  };
  win_->on_mouse = options_.on_mouse;
  win_->on_activate = options_.on_activate;
  // The frame chains the handlers above, so they are in place before it comes.
  frame_index_now_ = finish_dialog_window_(*win_, frame);
  apply_colors_();
}

dialog_form_::~dialog_form_() {
  // The owner's controls are gone by now: nothing may lay them out or call back.
  on_layout = nullptr;
  // Cleared before destroy_, so a close or resize raised while the window goes finds no callback
  // and no button handles to use.
  on_unload = nullptr;
  buttons_.clear();
  left_buttons_.clear();
  if (win_ && win_->exists_()) {
    // The frame is detached while the handle is still valid, so this comes before destroy_.
    detach_frame_(win_->handle_());
    win_->destroy_();
  }
}

void dialog_form_::set_buttons_(std::vector<window_handle_> buttons, const dialog_layout_rec_& layout) {
  // relayout_ reads entries 0 to 3 without checking the size, so the list is brought to exactly
  // four: two buttons gain two zero handles, and a fifth would be dropped.
  buttons_ = std::move(buttons);
  buttons_.resize(4, 0);
  layout_ = layout;
  relayout_();
}

void dialog_form_::set_left_buttons_(std::vector<window_handle_> buttons) {
  left_buttons_ = std::move(buttons);
  left_buttons_.resize(4, 0);
  relayout_();
}

void dialog_form_::apply_colors_(const std::vector<window_*>& more_panels) {
  std::vector<window_*> panels{form_.get()};
  panels.insert(panels.end(), more_panels.begin(), more_panels.end());
  apply_form_colors_(*win_, skin_color_(sc_form_back_), skin_color_(sc_form_text_), skin_color_(sc_form_accent_),
                     panels);
}

void dialog_form_::place_from_settings_(const std::string& section) { place_stored_(form_position(section)); }

void dialog_form_::place_over_owner_() {
  const pixel_point_ d = dialog_default_position_();
  const pixel_rect_ r = win_->window_rect_();
  win_->move_(d.x, d.y, r.right - r.left, r.bottom - r.top);
}

void dialog_form_::save_position_(const std::string& section) { write_dialog_position_(*win_, form_position(section)); }

void dialog_form_::place_stored_(const dialog_position_rec_& p) {
  const pixel_point_ at = read_dialog_position_(*win_, p);
  const pixel_rect_ r = win_->window_rect_();
  win_->move_(at.x, at.y, r.right - r.left, r.bottom - r.top);
}

// The panel is laid out first, then both button groups, then on_layout, so a dialog's own layout
// sees the common one finished and can override it.
void dialog_form_::relayout_() {
  if (!exists_()) return;
  layout_dialog_client_(win_->handle_(), form_->handle_(), layout_.below_top, layout_.short_band, layout_.keep_width);
  if (!buttons_.empty())
    layout_dialog_buttons_(win_->handle_(), buttons_[0], buttons_[1], buttons_[2], buttons_[3], layout_.align,
                           layout_.short_band);
  if (!left_buttons_.empty())
    layout_dialog_buttons_(win_->handle_(), left_buttons_[0], left_buttons_[1], left_buttons_[2], left_buttons_[3], 0,
                           layout_.short_band);
  if (on_layout) on_layout();
  win_->invalidate_();
}

void dialog_form_::run_modal_(window_* owner, std::function<void()> queued) {
  if (!exists_()) return;
  relayout_();
  // Posted before show_modal_, which does not return until the modal run ends; the event loop
  // inside it picks the task up.
  if (queued) post_task_(std::move(queued));
  win_->show_modal_(owner ? owner : options_.owner);
  if (options_.saved_position && exists_()) write_dialog_position_(*win_, *options_.saved_position);
}

void dialog_form_::unload_() {
  // The flag stops a second pass when on_unload itself leads back here.
  if (unloading_ || !exists_()) return;
  unloading_ = true;
  if (on_unload) on_unload();
  // The window is hidden, not destroyed, so run_modal_ can still read its position afterwards.
  win_->hide_();
  unloading_ = false;
}

namespace {
// Shared by painting and measuring, so measured widths match the painted labels.
const font_ form_label_font_{"Tahoma", 13};
}

void begin_form_labels_(dc_& dc, window_& form) {
  dc.fill_rectangle_({0, 0, form.client_width_(), form.client_height_()}, uint32_t(skin_color_(sc_form_back_)));
  dc.set_bk_mode_(bk_mode_::transparent_);
  dc.set_text_colour_(uint32_t(skin_color_(sc_form_text_)));
  dc.select_font_(form_label_font_);
}

int32_t form_label_width_(std::string_view text) {
  // The one-pixel surface only gives the dc something to select the font on; nothing is drawn.
  surface_ probe(1, 1);
  dc_ dc(probe);
  dc.select_font_(form_label_font_);
  return dc.text_extent_(text).cx;
}
