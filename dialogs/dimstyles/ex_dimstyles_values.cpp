// The pages bound to the active style: loading, the write-back of what the user changed (a
// refused number keeps its typed text and gets a message), the accuracy lists, the separator
// reset, the dependent groups, the style list and the preview.
#include <algorithm>

#include "dialogs/dimstyles/dimstyle_delete_ask.h"
#include "dialogs/dimstyles/dimstyle_preview.h"
#include "dialogs/dimstyles/ex_dimstyles.h"
#include "engine/zaz_class.h"
#include "platform/gdi/dc.h"
#include "platform/services/dialogs.h"
#include "shell/colors.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "shell/shell_text.h"
#include "ui/skin/blitters.h"
#include "ui/skin/paint_ribbon.h"
#include "ui/skin/skin.h"
#include "ui/skin/skin_palette.h"

namespace {

// Carries the active style's values from the engine to the controls and back. load_style_values_
// sets the controls and keeps what they then show in shown_; apply_style_values_ compares a fresh
// reading with that snapshot, has the differences written, and loads again. Choosing, adding or
// deleting a style also ends in a load, so the snapshot belongs to the style now active. Style
// numbers run from 1 to the engine's count, and loading and writing skip the engine's values when
// the active number lies outside.
bool valid_style_(const zaz_class_& e, int32_t s) { return s >= 1 && s <= e.dimstyles_count_(); }

}  // namespace

dimstyle_shown_ ex_dimstyles_::read_controls_() const {
  dimstyle_shown_ out{};
  for (size_t i = 0; i < dimstyle_bindings_.size(); ++i) {
    dimstyle_shown_rec_& s = out[i];
    if (row_combo_[i]) {
      s.has_item = row_combo_[i]->ListCount() > 0;
      s.value = row_combo_[i]->ListValue(row_combo_[i]->ListIndex());
    } else if (row_check_[i]) {
      s.checked = row_check_[i]->Checked() != 0;
    } else if (row_text_[i]) {
      s.text = row_text_[i]->text();
    }
  }
  return out;
}

void ex_dimstyles_::fill_accuracy_lists_() {
  const int32_t s = eng_.dimstyle_active_();
  if (!valid_style_(eng_, s)) return;
  auto prop = [&](int32_t n) { return int32_t(value_number_(eng_.dimstyles_prop_(int16_t(s), n))); };
  auto fill = [&](const char* name, const std::vector<std::string>& items) {
    xccombobox_* c = combo_(name);
    c->Clear();
    for (size_t a = 0; a < items.size(); ++a) c->AddItem(items[a], int32_t(a));
  };
  // Property 33 gives the unit type for the main lengths, 43 for the alternate ones and 38 for the
  // angles. The tolerance lists reuse the same samples, so a changed type relabels them too.
  const auto main_items = length_accuracy_items_(eng_, prop(33));
  const auto alt_items = length_accuracy_items_(eng_, prop(43));
  fill("combo_unit_acc_", main_items);
  fill("combo_tol_acc_", main_items);
  fill("combo_unit2_acc_", alt_items);
  fill("combo_tol2_acc_", alt_items);
  fill("combo_unit_ang_acc_", angle_accuracy_items_(prop(38)));
}

void ex_dimstyles_::set_groups_() {
  // The ticks are read from the check boxes, not the engine, so they must be set before this runs.
  // combo_tol2_acc_ follows the tolerance tick alone, even with chk_unit2_on_ clear.
  const bool alt = check_("chk_unit2_on_")->Checked() != 0, tol = check_("chk_tol_on_")->Checked() != 0;
  for (const char* n : {"combo_unit2_type_", "combo_unit2_acc_"}) combo_(n)->Enabled(to_flag_(alt));
  for (const char* n : {"text_unit2_ex1_", "text_unit2_ex2_", "text_unit2_scale_"}) text_(n)->Enabled(to_flag_(alt));
  check_("chk_tol_b2_")->Enabled(to_flag_(tol));
  for (const char* n : {"text_tol_up_", "text_tol_down_"}) text_(n)->Enabled(to_flag_(tol));
  for (const char* n : {"combo_tol_acc_", "combo_tol2_acc_"}) combo_(n)->Enabled(to_flag_(tol));
  auto grey = [&](const char* name, bool on) {
    auto it = label_by_name_.find(name);
    if (it != label_by_name_.end()) it->second->set_fore_colour_(uint32_t(enabled_text_color_(to_flag_(on))));
  };
  for (const char* n : {"label_unit2_type_", "label_unit2_acc_", "label_unit2_ex_", "label_unit2_scale_"}) grey(n, alt);
  for (const char* n : {"label_tol_up_down_", "label_tol_up_", "label_tol_down_", "label_tol_acc_", "label_tol2_acc_"})
    grey(n, tol);
}

void ex_dimstyles_::load_style_values_() {
  const int32_t s = eng_.dimstyle_active_();
  if (valid_style_(eng_, s)) {
    // Refilling clears the lists, so it has to come before the items are chosen below.
    fill_accuracy_lists_();
    const dimstyle_shown_ v = dimstyle_show_(eng_, s);
    for (size_t i = 0; i < dimstyle_bindings_.size(); ++i) {
      if (row_combo_[i])
        row_combo_[i]->ListIndex(row_combo_[i]->FindIdByValue(v[i].value));
      else if (row_check_[i])
        row_check_[i]->Checked(to_flag_(v[i].checked));
      else if (row_text_[i])
        row_text_[i]->text(v[i].text);
    }
  }
  set_groups_();
  // Taken from the controls rather than from v: a stored value that no item shows then looks the
  // same in the next reading and is not written over.
  shown_ = read_controls_();
}

void ex_dimstyles_::apply_style_values_() {
  // The message box takes the focus from the edited box and loading sets controls, either of which
  // can lead back here; in_apply_ stops that inner call.
  if (in_apply_ || closing_) return;
  in_apply_ = true;
  const int32_t s = eng_.dimstyle_active_();
  const dimstyle_shown_ now = read_controls_();
  std::vector<int32_t> refused;
  if (valid_style_(eng_, s)) refused = dimstyle_write_changed_(eng_, s, shown_, now);
  load_style_values_();
  // A refused box keeps what was typed; it counts as seen so that it is reported once.
  for (int32_t i : refused) {
    // With abc typed in a number box, the reload brings back the stored number, then abc returns
    // to both the box and shown_. The next reading finds no change, so no second message comes
    // until the text is edited again.
    row_text_[size_t(i)]->text(now[size_t(i)].text);
    shown_[size_t(i)].text = now[size_t(i)].text;
  }
  if (!refused.empty()) {
    const dimstyle_binding_rec_& b = dimstyle_bindings_[size_t(refused[0])];
    double lo = 0, hi = 0;
    dimstyle_number_range_(b.prop, lo, hi);
    message_box_(lang_text_("message.valueoutofrange", lang_text_(b.caption), format_style_number_(lo),
                            format_style_number_(hi)),
                 lang_text_("window.dimstyle.title"), box_ok_ + box_icon_info_, &dialog());
  }
  refresh_preview_();
  in_apply_ = false;
}

void ex_dimstyles_::btn_sepsys__Click() {
  const int32_t s = eng_.dimstyle_active_();
  if (valid_style_(eng_, s)) {
    eng_.dimstyles_prop_(int16_t(s), 34, value_::of(0.0));
    load_style_values_();
  }
  refresh_preview_();
}

void ex_dimstyles_::fill_style_list_() {
  xcstyle_->Clear();
  for (int32_t i = 1; i <= eng_.dimstyles_count_(); ++i)
    xcstyle_->AddItem(trim_blanks_(eng_.dimstyles_title_(int16_t(i))), i);
  xcstyle_->text(trim_blanks_(eng_.dimstyles_title_(eng_.dimstyle_active_())));
}

void ex_dimstyles_::xcstyle__ItemClick(int32_t item) {
  const int32_t v = xcstyle_->ListValue(item);
  if (!valid_style_(eng_, v)) return;
  eng_.dimstyle_active_(int16_t(v));
  // Without a load here, shown_ would still describe the previous style and the next edit would be
  // compared with the wrong values.
  load_style_values_();
  refresh_preview_();
}

void ex_dimstyles_::xcstyleadd__Click() {
  const std::string name = trim_blanks_(input_box_(lang_text_("message.dimstyleadd"), "", "", &dialog()));
  if (name.empty()) return;
  eng_.dimstyle_add_(name);
  // Relies on the engine appending: the new style's number is taken to be the new count.
  eng_.dimstyle_active_(int16_t(eng_.dimstyles_count_()));
  xcstyle_->text(name);
  fill_style_list_();
  load_style_values_();
  refresh_preview_();
}

void ex_dimstyles_::xcstylename__Click() {
  const int16_t s = eng_.dimstyle_active_();
  const std::string name =
      trim_blanks_(input_box_(lang_text_("message.dimstylename"), "", eng_.dimstyles_title_(s), &dialog()));
  // A name of blanks alone leaves the title as it was. The values do not depend on the title, so
  // no load follows a rename.
  if (name.empty()) return;
  eng_.dimstyles_title_(s, name);
  xcstyle_->text(name);
  fill_style_list_();
}

void ex_dimstyles_::xcstyledel__Click() {
  if (!ask_and_delete_dimstyle_(eng_, &dialog())) return;
  fill_style_list_();
  load_style_values_();
  refresh_preview_();
}

void ex_dimstyles_::refresh_preview_() {
  if (!pic_ || !preview_engine_) return;
  window_& w = *pic_;
  const int32_t W = w.client_width_(), H = w.client_height_();
  const int32_t back = blend_colors_(eng_.backcolor_(), skin_color_(sc_form_back_), 0.5f);
  dc_ dc(w.client_surface_());
  dc.fill_rectangle_({0, 0, W, H}, uint32_t(back));
  render_style_preview_(eng_, eng_.dimstyle_active_(), *preview_engine_, &dc, back);
  const int32_t border = skin_.palette.color_text_border;
  if (W > 3 && H > 3) {
    // The frames go over the drawing. For 350 by 310 the inner ring runs from 1, 1 to 348, 308 in
    // the ground colour, keeping lines clear of the border, and the outer one ends at 349, 309. A
    // side of 3 or less gets no frame.
    frame_rect_(dc, 1, 1, W - 2, H - 2, uint32_t(back));
    frame_rect_(dc, 0, 0, W - 1, H - 1, uint32_t(border));
    const int32_t corner = blend_colors_(border, skin_color_(sc_form_back_), 0.5f);
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}}) dc.set_pixel_(x, y, uint32_t(corner));
  }
  w.invalidate_();
  // The band behind the style-name caption.
  if (pic_stylename_) {
    dc_ band(pic_stylename_->client_surface_());
    draw_header_band_(band, 0, 0, pic_stylename_->client_width_(), pic_stylename_->client_height_(), true_);
    band.set_bk_mode_(bk_mode_::transparent_);
    band.set_text_colour_(uint32_t(skin_color_(sc_list_text_)));
    band.text_out_(0, 4, lang_text_("window.dimstyle.dsname"));
    pic_stylename_->invalidate_();
  }
}
