// The dimension-style editor's window: the pages and their controls, the fixed lists, the tab
// strip, the style row, the layout and the modal run.
#include <algorithm>

#include "dialogs/common/dialog_keys.h"
#include "dialogs/common/dialog_window.h"
#include "dialogs/dimstyles/ex_dimstyles.h"
#include "engine/zaz_class.h"
#include "platform/services/screen.h"
#include "shell/colors.h"
#include "shell/icons.h"
#include "shell/language.h"
#include "shell/program_dir.h"
#include "shell/ui_metrics.h"

namespace {

// Builds the editor window and runs it. The constructor makes the private preview engine, then
// build_ creates the windows, controls and handlers, and Form_Load fills the lists and loads the
// active style. build_pages_ walks the binding rows and turns a row into a check box, list or text
// box, remembered under the same row index in one of three arrays, which the value code reads.
// Edits reach apply_style_values_ through clicks, list choices and loss of focus. Controls must
// exist before handlers, tab order and lists refer to them, and closing_ stops the write-back once
// the window unloads.
constexpr int32_t client_w_ = 727, client_h_ = 388;

// Where each bound control stands on its page: x, y, width.
struct place_ {
  // Must equal a binding's control name; a binding without an entry here gets no control at all.
  const char* name;
  int32_t x, y, w;
};
// clang-format off
constexpr place_ places_[] = {
    {"combo_arr_1_", 160, 8, 153},      {"combo_arr_2_", 160, 32, 153},        {"combo_arr_ref_", 160, 56, 169},
    {"text_arr_size_", 160, 80, 105},   {"combo_arr_color_", 160, 104, 121},   {"combo_ext_color_", 160, 128, 121},
    {"chk_line_d1_", 160, 156, 177},    {"chk_line_d2_", 160, 180, 177},       {"chk_line_e1_", 160, 204, 177},
    {"chk_line_e2_", 160, 228, 177},    {"combo_text_font_", 160, 8, 169},     {"text_text_height_", 160, 32, 121},
    {"combo_text_color_", 160, 56, 121}, {"combo_text_bgcolor_", 160, 80, 121}, {"combo_text_pos_v_", 160, 104, 169},
    {"combo_text_pos_h_", 160, 128, 169}, {"text_text_distance_", 160, 152, 169}, {"chk_text_inside_", 160, 180, 169},
    {"chk_text_border_", 160, 204, 169}, {"combo_unit_type_", 160, 8, 169},     {"text_unit_sep_", 160, 32, 25},
    {"combo_unit_acc_", 160, 56, 121},  {"text_unit_ex1_", 160, 80, 57},       {"text_unit_ex2_", 224, 80, 57},
    {"combo_unit_ang_", 160, 104, 121}, {"combo_unit_ang_acc_", 160, 128, 121}, {"text_unit_scale_", 160, 152, 121},
    {"chk_unit2_on_", 8, 184, 273},     {"combo_unit2_type_", 160, 208, 169},  {"combo_unit2_acc_", 160, 232, 121},
    {"text_unit2_ex1_", 160, 256, 57},  {"text_unit2_ex2_", 224, 256, 57},     {"text_unit2_scale_", 160, 280, 121},
    {"text_scalesize_", 184, 8, 97},    {"chk_tol_on_", 8, 56, 273},           {"chk_tol_b2_", 8, 80, 273},
    {"combo_tol_acc_", 160, 104, 121},  {"combo_tol2_acc_", 160, 128, 121},    {"text_tol_up_", 184, 176, 97},
    {"text_tol_down_", 184, 200, 97}};
// clang-format on

// The tab order of the value controls, page by page; the style row comes first, then these,
// then the close button and last the text background list.
// clang-format off
constexpr const char* tab_order_[] = {
    "combo_arr_1_", "combo_arr_2_", "combo_arr_ref_", "text_arr_size_", "combo_arr_color_", "chk_line_d1_",
    "chk_line_d2_", "combo_ext_color_", "chk_line_e1_", "chk_line_e2_", "combo_text_font_", "combo_text_color_",
    "text_text_height_", "combo_text_pos_v_", "combo_text_pos_h_", "text_text_distance_", "chk_text_inside_",
    "chk_text_border_", "combo_unit_type_", "text_unit_sep_", "btn_sepsys_", "combo_unit_acc_", "text_unit_ex1_",
    "text_unit_ex2_", "combo_unit_ang_", "combo_unit_ang_acc_", "text_unit_scale_", "chk_unit2_on_",
    "combo_unit2_type_", "combo_unit2_acc_", "text_unit2_ex1_", "text_unit2_ex2_", "text_unit2_scale_",
    "chk_tol_on_", "chk_tol_b2_", "combo_tol_acc_", "combo_tol2_acc_", "text_tol_up_", "text_scalesize_",
    "text_tol_down_"};
// clang-format on

const place_* place_of_(const std::string& name) {
  for (const place_& p : places_)
    if (name == p.name) return &p;
  return nullptr;
}

// The caption's name: the control's name with its kind prefix replaced by "label_".
std::string label_name_(const std::string& control) {
  // Cuts after the first underscore, so text_tol_up_ gives label_tol_up_. set_groups_ looks
  // captions up by these names, so a renamed control needs its caption renamed there too.
  const size_t us = control.find('_');
  return "label_" + control.substr(us + 1);
}

// The keys serve as map keys of pages_, as tab keys and as the page field of the bindings, so the
// spellings must agree in all three places.
constexpr const char* tab_keys_[4] = {"ARR", "TXT", "UNI", "TOL"};
constexpr const char* tab_texts_[4] = {"adraw.dimstyle.prop.arr", "adraw.dimstyle.prop.txt", "adraw.dimstyle.prop.uni",
                                       "adraw.dimstyle.prop.oth"};

// The icon is a pointer to a member, because the icon numbers belong to the host record a dialog
// is given and are not known when these tables are set up.
struct colour_item_ {
  const char* key;
  int32_t value;
  int32_t dialog_host_rec_::*icon;
};
// The icon rows around the named colours.
const colour_item_ colours_before_[3] = {{"color.bylayer", -4, &dialog_host_rec_::icon_bylayer},
                                         {"color.byblock", -3, &dialog_host_rec_::icon_byblock},
                                         {"color.auto", -1, &dialog_host_rec_::icon_auto}};
const colour_item_ colour_after_ = {"color.rgb", -5, &dialog_host_rec_::icon_rgb};

}  // namespace

// The engine is held by reference and must outlive the dialog, while the host record is copied.
// build_ has to come first, as Form_Load fills and reads the controls it creates.
ex_dimstyles_::ex_dimstyles_(zaz_class_& engine, const dialog_host_rec_& host) : eng_(engine), host_(host) {
  preview_engine_ = std::make_unique<zaz_class_>();
  build_();
  Form_Load();
}

// The controls and labels go before dlg_, whose windows are their parents. After owned_ is cleared
// the row arrays hold dangling pointers, so nothing here may call combo_, text_ or check_.
ex_dimstyles_::~ex_dimstyles_() {
  owned_.clear();
  tabs_.reset(), xcstyle_.reset(), xcstylename_.reset(), xcstyleadd_.reset(), xcstyledel_.reset();
  btn_sepsys_.reset(), close_btn_.reset();
  labels_.clear();
  dlg_.reset();
  preview_engine_.reset();  // lives exactly as long as the dialog
}

xccombobox_* ex_dimstyles_::combo_(const std::string& name) const {
  for (size_t i = 0; i < dimstyle_bindings_.size(); ++i)
    if (name == dimstyle_bindings_[i].control) return row_combo_[i];
  return nullptr;
}
xctextbox_* ex_dimstyles_::text_(const std::string& name) const {
  for (size_t i = 0; i < dimstyle_bindings_.size(); ++i)
    if (name == dimstyle_bindings_[i].control) return row_text_[i];
  return nullptr;
}
xccheckbox_* ex_dimstyles_::check_(const std::string& name) const {
  for (size_t i = 0; i < dimstyle_bindings_.size(); ++i)
    if (name == dimstyle_bindings_[i].control) return row_check_[i];
  return nullptr;
}

void ex_dimstyles_::build_() {
  dialog_form_options_ o;
  o.owner = host_.owner;
  o.min_max_boxes = true;
  o.panel = dialog_panel_::filled;
  dlg_ = std::make_unique<dialog_form_>("window.dimstyle.title", client_w_, client_h_, std::move(o));
  window_& win = dlg_->win();
  window_& panel = dlg_->form();
  // The four pages lie on the same rectangle, so no more than one should be visible at a time.
  for (const char* key : tab_keys_)
    pages_[key] = make_picture_box_(panel, 8, 8, 350, 310, uint32_t(skin_color_(sc_form_back_)));
  pic_ = make_picture_box_(panel, 370, 8, 350, 310, 0xFFFFFF);
  pic_->on_mouse = [this](const mouse_event_& m) {
    if (m.type == mouse_type_::up) refresh_preview_();
  };
  tabs_ = std::make_unique<xctoolbar_>(win, 0, 0, 360, 25);
  pic_stylename_ = make_picture_box_(win, 370, 1, 100, 22, uint32_t(skin_color_(sc_preview_back_)));
  xcstyle_ = std::make_unique<xccombobox_>(win, 410, 1, 241, 22);
  xcstylename_ = std::make_unique<xcbutton_>(win, 651, 1, 23, 22);
  xcstyleadd_ = std::make_unique<xcbutton_>(win, 674, 1, 23, 22);
  xcstyledel_ = std::make_unique<xcbutton_>(win, 697, 1, 23, 22);
  close_btn_ = std::make_unique<xcbutton_>(win, 0, 0, 81, 25);
  // Creates btn_sepsys_ along with the bound controls, so it must run before that button's handler
  // is set below and before install_keys_ looks the names up.
  build_pages_();

  tabs_->TabClick = [this](const std::string& key) { tabs__TabClick(key); };
  xcstyle_->ItemClick = [this](int32_t item) { xcstyle__ItemClick(item); };
  xcstyleadd_->Click = [this] { xcstyleadd__Click(); };
  xcstylename_->Click = [this] { xcstylename__Click(); };
  xcstyledel_->Click = [this] { xcstyledel__Click(); };
  btn_sepsys_->Click = [this] { btn_sepsys__Click(); };
  close_btn_->Click = [this] { close_(); };
  install_keys_();
  // Once closing, a box losing the focus as the window goes writes nothing.
  dlg_->on_unload = [this] { closing_ = true; };
}

// The kind lookups give null for a name of another kind, so the search falls through from list to
// text box to check box, and an unknown name ends as null.
xc_control_* ex_dimstyles_::value_control_(const std::string& name) const {
  if (name == "btn_sepsys_") return btn_sepsys_.get();
  if (xccombobox_* c = combo_(name)) return c;
  if (xctextbox_* t = text_(name)) return t;
  return check_(name);
}

void ex_dimstyles_::install_keys_() {
  dialog_keys_rec_ keys;
  keys.order = {xcstyle_.get(), xcstylename_.get(), xcstyleadd_.get(), xcstyledel_.get()};
  for (const char* name : tab_order_)
    if (xc_control_* c = value_control_(name)) keys.order.push_back(c);
  keys.order.push_back(close_btn_.get());
  keys.order.push_back(combo_("combo_text_bgcolor_"));
  // Close is both the default and the cancel button. Enter keeps what the focused box holds,
  // as leaving the box would; Esc drops an edit not yet left.
  keys.enter = [this] {
    apply_style_values_();
    close_();
  };
  keys.escape = [this] { close_(); };
  install_dialog_keys_(dialog(), std::move(keys));
}

void ex_dimstyles_::build_pages_() {
  // labels_ owns the caption and label_by_name_ borrows it. The shift of 4 roughly centres a
  // 13-high caption beside a 22-high box, since (22 - 13) / 2 is 4.5.
  auto label = [&](window_& page, const std::string& name, const char* key, int32_t x, int32_t y, int32_t w) {
    control_options_ c;
    c.kind = control_kind_::label;
    c.parent = &page;
    c.caption = lang_text_(key);
    c.x = x, c.y = y + 4, c.width = w, c.height = 13;
    labels_.push_back(create_control_(c));
    label_by_name_[name] = labels_.back().get();
  };
  for (size_t i = 0; i < dimstyle_bindings_.size(); ++i) {
    const dimstyle_binding_rec_& b = dimstyle_bindings_[i];
    const place_* p = place_of_(b.control);
    // A skipped row keeps null in the three arrays. read_controls_ then leaves its record at the
    // defaults in both snapshots, so it does not count as changed.
    if (!p) continue;
    // b.page has to be one of tab_keys_: operator[] would add an empty pointer for another key,
    // and it is dereferenced at once.
    window_& page = *pages_[b.page];
    const std::string name = b.control;
    if (b.conv == dim_conv_::check) {
      auto c = std::make_unique<xccheckbox_>(page, p->x, p->y, p->w, 22);
      c->Caption(lang_text_(b.caption));
      c->Click = [this] { apply_style_values_(); };
      row_check_[i] = c.get();
      owned_.push_back(std::move(c));
      continue;
    }
    // Captions stand at the left edge; the two tolerance rows put theirs at 120.
    const bool tol_row = name == "text_tol_up_" || name == "text_tol_down_";
    // The ex1 and ex2 boxes share one caption. The ex1 row makes it, with text_unit_ex1_ cut to
    // text_unit_ex_ and so named label_unit_ex_, and the ex2 row makes none.
    if (name.find("ex2") == std::string::npos)
      label(page, label_name_(name.find("ex1") != std::string::npos ? name.substr(0, name.size() - 2) + "_" : name),
            b.caption, tol_row ? 120 : 8, p->y, tol_row ? 60 : 150);
    if (b.conv == dim_conv_::list) {
      auto c = std::make_unique<xccombobox_>(page, p->x, p->y, p->w, 22);
      c->ItemClick = [this](int32_t) { apply_style_values_(); };
      row_combo_[i] = c.get();
      owned_.push_back(std::move(c));
    } else {
      auto t = std::make_unique<xctextbox_>(page, p->x, p->y, p->w, 22);
      xctextbox_* box = t.get();
      if (window_* w = box->win_()) {
        // The box's own focus handler is kept and called first, since assigning on_focus replaces
        // it. Gaining the focus selects the text; losing it is when a typed value is written, so
        // typing alone changes nothing in the style.
        auto own = w->on_focus;
        w->on_focus = [this, own, box](bool got) {
          if (own) own(got);
          if (got)
            box->SelectAll();
          else
            apply_style_values_();
        };
      }
      row_text_[i] = box;
      owned_.push_back(std::move(t));
    }
  }
  label(*pages_["TOL"], "label_tol_up_down_", "adraw.dimstyle.tol.updown", 8, 152, 300);
  // A press on a caption takes the focus from the box being edited, which writes its value.
  for (auto& [name, lbl] : label_by_name_) {
    if (name == "label_text_bgcolor_" || name == "label_tol_acc_" || name == "label_tol2_acc_") continue;
    lbl->on_mouse = [this](const mouse_event_& m) {
      if (m.type == mouse_type_::down && dlg_) dialog().set_focus_();
    };
  }
  btn_sepsys_ = std::make_unique<xcbutton_>(*pages_["UNI"], 192, 32, 90, 22);
}

void ex_dimstyles_::fill_fixed_lists_() {
  for (const char* n : {"combo_arr_1_", "combo_arr_2_", "combo_arr_ref_"}) {
    xccombobox_* c = combo_(n);
    c->draw_icon_(true_);
    c->Clear();
    // Both icon tables are read at 0 to 19, so the host must supply at least 20 entries in each.
    const int32_t* icons = std::string(n) == "combo_arr_2_" ? host_.arrow_icons_b : host_.arrow_icons_a;
    for (int32_t k = 0; k < 20; ++k)
      c->AddItem(lang_text_("adraw.dimstyle.arr." + std::to_string(k)), k, false_, icons[k]);
  }
  for (const char* n : {"combo_arr_color_", "combo_ext_color_", "combo_text_color_", "combo_text_bgcolor_"}) {
    xccombobox_* c = combo_(n);
    c->Clear();
    if (std::string(n) == "combo_text_bgcolor_") c->AddItem(lang_text_("color.none"), -5, false_, -host_.icon_none);
    // The last argument carries two kinds of number: the colour itself for a named colour, and the
    // negated icon number for the special rows.
    for (const colour_item_& it : colours_before_) c->AddItem(lang_text_(it.key), it.value, false_, -(host_.*it.icon));
    for (const named_color_rec_& it : named_colors_) c->AddItem(lang_text_(it.text), it.color, false_, it.color);
    c->AddItem(lang_text_(colour_after_.key), colour_after_.value, false_, -(host_.*colour_after_.icon));
  }
  // The item's value is its number in the language key, and load_style_values_ finds the item by
  // that value, so the numbering must match the stored codes. With count 4, combo_unit_ang_ gets
  // the values 0 to 3.
  auto numbered = [&](const char* n, const std::string& key, int32_t count) {
    xccombobox_* c = combo_(n);
    c->Clear();
    for (int32_t k = 0; k < count; ++k) c->AddItem(lang_text_(key + std::to_string(k)), k);
  };
  numbered("combo_text_pos_h_", "adraw.dimstyle.text.adj.h.", 5);
  numbered("combo_text_pos_v_", "adraw.dimstyle.text.adj.v.", 4);
  numbered("combo_unit_type_", "adraw.dimstyle.unit.type.", 5);
  numbered("combo_unit2_type_", "adraw.dimstyle.unit2.type.", 5);
  numbered("combo_unit_ang_", "adraw.dimstyle.unit.ang.", 4);
}

void ex_dimstyles_::fill_font_list_() {
  xccombobox_* c = combo_("combo_text_font_");
  c->Clear();
  // Fonts count from 1 here, and the item carries the engine's font number as its value.
  for (int32_t i = 1; i <= eng_.font_count_(); ++i) c->AddItem(eng_.font_name_(i), i);
}

void ex_dimstyles_::Form_Load() {
  dlg_->apply_colors_();
  dlg_->place_stored_({.section = "windows\\exdstyle", .owner = host_.owner});
  for (auto& [key, page] : pages_) key == "ARR" ? page->show_() : page->hide_();
  close_btn_->Caption(lang_text_("common.close"));
  tabs_->clear_mpo_();
  for (int32_t k = 0; k < 4; ++k) tabs_->add_(tab_keys_[k], lang_text_(tab_texts_[k]));
  btn_sepsys_->Caption(lang_text_("adraw.dimstyle.unit.sep.sys"));
  // The lists need their items before load_style_values_ runs, because it picks an item by the
  // stored value. The accuracy lists are filled again there, since their texts depend on the
  // style's unit types.
  fill_fixed_lists_();
  fill_accuracy_lists_();
  fill_style_list_();
  tabs_->tabsstyle_(-1);
  tabs_->activetab_("ARR");
  fill_font_list_();
  load_style_values_();
  refresh_preview_();
  dlg_->set_buttons_({close_btn_->hwnd()}, {.below_top = true_});
  dlg_->on_layout = [this] { place_controls_(); };
}

void ex_dimstyles_::tabs__TabClick(const std::string& key) {
  for (auto& [k, page] : pages_) page->hide_();
  auto it = pages_.find(key);
  if (it == pages_.end()) return;
  tabs_->activetab_(key);
  it->second->show_();
}

void ex_dimstyles_::Form_Resize() { dlg_->relayout_(); }

// The pages and the preview in the panel, the tab strip and the style row above it.
void ex_dimstyles_::place_controls_() {
  if (!pic_ || !close_btn_) return;
  // Sizes are laid out for 15 twips per pixel, which is 96 dots per inch. At 12 twips the factor
  // is 1.25, so X(360) gives 450. The max keeps a reported 0 from dividing.
  const double sx = 15.0 / std::max(1, twips_per_pixel_x_()), sy = 15.0 / std::max(1, twips_per_pixel_y_());
  auto X = [&](int32_t v) { return cint32_(v * sx); };
  auto Y = [&](int32_t v) { return cint32_(v * sy); };
  for (auto& [k, page] : pages_) page->move_(X(8), Y(8), X(350), Y(310));
  pic_->move_(X(370), Y(8), X(350), Y(310));
  // Widths and x positions scale here, but the 25 and 22 pixel heights and the 23 pixel buttons do
  // not.
  if (tabs_->win_()) tabs_->win_()->move_(0, 0, X(360), 25);
  pic_stylename_->move_(X(370), 1, X(100), 22);
  if (xcstyle_->win_()) xcstyle_->win_()->move_(X(410), 1, X(241), 22);
  if (xcstylename_->win_()) xcstylename_->win_()->move_(X(651), 1, 23, 22);
  if (xcstyleadd_->win_()) xcstyleadd_->win_()->move_(X(674), 1, 23, 22);
  if (xcstyledel_->win_()) xcstyledel_->win_()->move_(X(697), 1, 23, 22);
  // The caption band spans 370 to 470 and the style list starts at 410, so the row is raised to
  // lie above the band.
  for (xc_control_* c : {static_cast<xc_control_*>(xcstyle_.get()), static_cast<xc_control_*>(xcstylename_.get()),
                         static_cast<xc_control_*>(xcstyleadd_.get()), static_cast<xc_control_*>(xcstyledel_.get())})
    if (c->win_()) c->win_()->raise_();
  xcstylename_->Caption("...");
  xcstyleadd_->Caption("");
  xcstyledel_->Caption("");
  const std::string icons = icon_folder_();
  xcstyleadd_->seticon_(icons, "zaz.dst.05.0.ico");
  xcstyledel_->seticon_(icons, "zaz.dst.06.0.ico");
  // The focus is moved only once the dialog is visible; a layout pass before that leaves it alone.
  if (xcstyle_->win_() && dialog().visible_()) xcstyle_->win_()->set_focus_();
  refresh_preview_();
}

void ex_dimstyles_::close_() { dlg_->unload_(); }

void ex_dimstyles_::show_modal_(std::function<void()> queued) {
  // Clears the mark left by an earlier unload, without which a second run would write no edits
  // back.
  closing_ = false;
  dlg_->run_modal_(nullptr, std::move(queued));
}

void show_ex_dimstyles_(zaz_class_& engine, const dialog_host_rec_& host, std::function<void()> queued) {
  ex_dimstyles_ dlg(engine, host);
  dlg.show_modal_(std::move(queued));
}
