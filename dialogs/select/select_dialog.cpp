// The selection filter's window: criteria, the painted value list and the three select buttons.
#include "dialogs/select/select_dialog.h"

#include "dialogs/common/dialog_keys.h"
#include "dialogs/common/dialog_window.h"
#include "engine/zaz_class.h"
#include "shell/colors.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "shell/ui_metrics.h"
#include "ui/frame/frame_proc.h"

namespace {

// Position i belongs to criterion i + 1. The check boxes, labels, value lists and chosen rows use
// the same order, and selection_click_ passes its arrays on in it, so a change here has to be made
// for all of them.
constexpr const char* label_keys[select_criteria_] = {"window.selection.dcolor", "window.selection.fcolor",
                                                      "window.selection.lstyle", "window.selection.lwidth",
                                                      "window.selection.layer",  "window.selection.type"};
constexpr int32_t list_width = 275;
constexpr int32_t scroll_width = 17;

}  // namespace

// Builds the controls, connects them, then places the window. A click on a check box or label
// makes its criterion current and refresh_values_ loads the values; a click in the list notes the
// chosen row, and the three select buttons send all criteria to the engine at once.
ex_select_::ex_select_(zaz_class_& engine, window_* owner, std::function<void()> ref_view,
                       const select_icons_rec_& icons)
    : engine_(engine),
      owner_(owner),
      ref_view_(std::move(ref_view)),
      icons_(icons),
      dlg_("window.selection.title", 421, 258, owned_dialog_options_(owner)) {
  window_& form = dlg_.form();
  for (int32_t i = 0; i < select_criteria_; ++i) {
    chk_[size_t(i)] = std::make_unique<xccheckbox_>(form, 8, 8 + 32 * i, 17, 17);
    label_[size_t(i)] =
        create_control_({control_kind_::label, &form, lang_text_(label_keys[i]), 32, 8 + 32 * i, 120, 13});
  }
  // The list and its bar start at 0, 0; form_resize_ gives them their real place and height.
  pic_ = make_picture_box_(form, 0, 0, list_width, 218, 0xFFFFFF);
  vsc_ = std::make_unique<xcscrollbox_>(form, 0, 0, scroll_width, 218);
  btn_new_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 113, 25);
  btn_add_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 57, 25);
  btn_del_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 57, 25);
  btn_close_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25);

  for (int32_t i = 0; i < select_criteria_; ++i) {
    // Handlers get the criterion counted from 1, captured by value; 0 is left free to mean no
    // label in underline_label_.
    const int32_t code = i + 1;
    chk_[size_t(i)]->Caption("");
    chk_[size_t(i)]->Click = [this, code] { criterion_check_click_(code); };
    label_[size_t(i)]->on_click = [this, code] { criterion_label_click_(code); };
    label_[size_t(i)]->on_mouse = [this, code](const mouse_event_& m) {
      if (m.type == mouse_type_::move) underline_label_(code);
    };
  }
  // The pointer has left the labels for the bare panel, so the underline goes.
  form.on_mouse = [this](const mouse_event_& m) {
    if (m.type == mouse_type_::move) underline_label_(0);
  };
  pic_->on_mouse = [this](const mouse_event_& m) { pic_mouse_(m); };
  vsc_->Scroll = [this] {
    scroll_pos_ = vsc_->scrollcurrent_();
    // No reload here: it would set scroll_pos_ back to 0 and undo the scrolling.
    refresh_values_(false, false);
  };
  // The wheel over the dialog moves the list a small step, as the bar's arrows do.
  vsc_->MouseScroll = [this](int16_t v) {
    vsc_->call_event_(v < 1 ? 1 : 2);
    vsc_->refresh_();
    // Read after the event has moved the bar, otherwise the list would be painted one step behind.
    scroll_pos_ = vsc_->scrollcurrent_();
    refresh_values_(false, false);
  };
  btn_new_->Click = [this] { selection_click_(0); };
  btn_add_->Click = [this] { selection_click_(1); };
  btn_del_->Click = [this] { selection_click_(2); };
  btn_close_->Click = [this] { dlg_.unload_(); };
  set_form_wheel_controls_(
      dlg_.win().handle_(),
      {wheel_control_{wheel_control_kind_::scroll_box, [this](int16_t v) { return vsc_->call_mscroll_(v); }}});

  // Opening.
  dlg_.apply_colors_();
  dlg_.place_stored_({.section = "windows\\exselect", .owner = owner_, .centre_without_owner = true});
  btn_close_->Caption(lang_text_("common.close"));
  btn_new_->Caption(lang_text_("window.selection.new"));
  btn_add_->Caption(lang_text_("window.selection.add"));
  btn_del_->Caption(lang_text_("window.selection.del"));
  btn_new_->seticon_(icon_folder_(), "zaz.ptr.05.0.ico");
  dlg_.on_layout = [this] { form_resize_(); };
  dlg_.set_buttons_({btn_close_->hwnd()}, {});
  // Tab walks the criteria and the buttons; Esc leaves as Close does.
  dialog_keys_rec_ keys;
  for (auto& chk : chk_) keys.order.push_back(chk.get());
  keys.order.insert(keys.order.end(), {btn_new_.get(), btn_add_.get(), btn_del_.get(), btn_close_.get()});
  keys.escape = [this] { dlg_.unload_(); };
  install_dialog_keys_(dlg_.win(), std::move(keys));
}

ex_select_::~ex_select_() = default;

// After the panel and the Close button: the three select buttons from the left, the list and its
// bar along the panel's right edge.
void ex_select_::form_resize_() {
  layout_dialog_buttons_(dlg_.win().handle_(), btn_new_->hwnd(), btn_add_->hwnd(), btn_del_->hwnd(), 0, 0, true_);
  const int32_t w = dlg_.form().client_width_(), h = dlg_.form().client_height_();
  // Both hang on the right edge: in a panel 421 wide the bar stands at x 404 and the list at 129.
  vsc_->win_()->move_(w - scroll_width, 0, scroll_width, h);
  pic_->move_(w - list_width - scroll_width, 0, list_width, h);
  // The visible height may have changed, so the list is reloaded, which also sets the scroll range
  // anew and goes back to the top.
  refresh_values_(true, false);
}

void ex_select_::criterion_check_click_(int32_t criterion) {
  cur_criterion_now_ = criterion;
  refresh_values_(true, false);
}

// The first click on a label just shows its values; a click on the label that is already current
// turns its check box on or off.
void ex_select_::criterion_label_click_(int32_t criterion) {
  if (criterion == cur_criterion_now_) {
    xccheckbox_& box = *chk_[size_t(criterion - 1)];
    box.Checked(box.Checked() == true_ ? false_ : true_);
  }
  cur_criterion_now_ = criterion;
  refresh_values_(true, false);
}

void ex_select_::underline_label_(int32_t criterion) {
  // Mouse moves come in a stream; without this return each one would set the fonts of all labels
  // again.
  if (criterion == underlined_) return;
  underlined_ = criterion;
  for (int32_t i = 0; i < select_criteria_; ++i) {
    font_ f = label_[size_t(i)]->text_font_();
    f.underline = i + 1 == criterion;
    label_[size_t(i)]->set_text_font_(f);
  }
}

// With reload, the current criterion's values are fetched afresh and the list starts at the top;
// with click, the row under the hot point becomes the chosen one; with neither, the list is just
// painted again.
void ex_select_::refresh_values_(bool reload, bool click) {
  std::vector<select_value_rec_>& rows = values_now_[size_t(cur_criterion_now_ - 1)];
  if (reload) {
    // A point outside the list, so the last mouse position does not carry over to the new rows.
    hot_x_ = hot_y_ = -1;
    scroll_pos_ = 0;
    for (int32_t i = 0; i < select_criteria_; ++i) {
      font_ f = label_[size_t(i)]->text_font_();
      f.weight = i + 1 == cur_criterion_now_ ? 700 : 0;
      label_[size_t(i)]->set_text_font_(f);
    }
    rows.clear();
    for (int32_t v : parse_used_values_(engine_.get_used_attrs_(cur_criterion_now_))) rows.push_back({v, {}});
  }
  if (click && !reload) {
    for (size_t i = 0; i < rows.size(); ++i) {
      // Rows are stored counted from 1, so that 0 can mean none. A click that hits no row leaves
      // the earlier choice, and each criterion keeps its own.
      if (row_contains_(rows[i].rect, hot_x_, hot_y_)) chosen_now_[size_t(cur_criterion_now_ - 1)] = int32_t(i + 1);
    }
  }
  paint_list_();
  // Only after a reload, since setup_scroll_ puts the bar back to 0.
  if (reload) setup_scroll_();
}

void ex_select_::setup_scroll_() {
  const int32_t visible = pic_->client_height_();
  const int32_t h = ui_metrics_.list_row_h_;
  vsc_->Enabled(list_height_now_ > visible ? true_ : false_);
  vsc_->scrollmin_(0);
  // What does not fit in the view: a list 500 high in a view of 218 scrolls by up to 282. One that
  // fits gives zero or less, so the maximum is 0 and the bar is disabled.
  const int32_t range = list_height_now_ - visible;
  vsc_->scrollmax_(range < 1 ? 0 : range);
  vsc_->scrollcurrent_(0);
  // A small step is one row, a large one a whole view.
  vsc_->chsmall_(h);
  vsc_->chlarge_(visible);
  vsc_->refresh_();
}

void ex_select_::pic_mouse_(const mouse_event_& m) {
  if (m.type == mouse_type_::down) {
    hot_x_ = m.x;
    hot_y_ = m.y;
    refresh_values_(false, true);
    // Choosing a value also ticks its criterion, so that it counts in the selection without a
    // second click.
    if (chosen_now_[size_t(cur_criterion_now_ - 1)] >= 1) chk_[size_t(cur_criterion_now_ - 1)]->Checked(true_);
  } else if (m.type == mouse_type_::move) {
    hot_x_ = m.x;
    hot_y_ = m.y;
    refresh_values_(false, false);
    // The list takes these moves itself, so it has to clear the underline as the panel does.
    underline_label_(0);
  }
}

void ex_select_::selection_click_(int32_t mode) {
  dlg_.win().set_cursor_(cursor_shape_::wait);
  std::array<bool, select_criteria_> checked{}, has{};
  std::array<int32_t, select_criteria_> values{};
  for (size_t i = 0; i < size_t(select_criteria_); ++i) {
    checked[i] = chk_[i]->Checked() == true_;
    const int32_t row = chosen_now_[i];
    // A row number beyond the present list counts as no value, which also guards the index in the
    // next line.
    has[i] = row >= 1 && row <= int32_t(values_now_[i].size());
    if (has[i]) values[i] = values_now_[i][size_t(row - 1)].value;
  }
  const auto a = select_arguments_(checked, values, has);
  engine_.select_only_(mode, a[0], a[1], a[2], a[3], a[4], a[5]);
  // Called after the engine has changed the selection; an empty function is allowed and skipped,
  // since calling it would throw.
  if (ref_view_) ref_view_();
  dlg_.win().set_cursor_(cursor_shape_::arrow);
}

void ex_select_::show_modal_() { dlg_.run_modal_(owner_); }
void ex_select_::show_() { dlg_.win().show_(); }

void show_select_dialog_(zaz_class_& engine, window_* owner, std::function<void()> ref_view) {
  ex_select_ dialog(engine, owner, std::move(ref_view));
  dialog.show_modal_();
}
