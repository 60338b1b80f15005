// Tool selection, the interface type of a run and the icons several lists share. The interface
// is chosen once, when the window is built; a changed setting applies at the next start.
#include <cmath>
#include <cstdio>

#include "engine/zaz_class.h"
#include "mainwindow/main_dialogs.h"
#include "mainwindow/mdi.h"
#include "mainwindow/view/adraw_rows.h"
#include "shell/focus_state.h"
#include "shell/icons.h"
#include "shell/program_dir.h"
#include "shell/settings.h"
#include "shell/shell_text.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

namespace {
// Pads to at least two digits, so 7 gives "07" and 12 stays "12", as the numbered arrow icon files
// are named.
std::string two_digits(int32_t k) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", k);
  return buf;
}
}  // namespace

// Any stored number from 1 up means classic; everything below, such as 0.5 or a negative value,
// and also NaN, means ribbon.
int32_t gui_type_from_setting_(double stored) { return stored >= 1 ? gui_classic_ : gui_ribbon_; }

// A flag of -1 refuses the switch before any state changes, and is the only case that returns
// false. The name must be stored before ref_adraw_ runs: that call reads the new tool from it,
// while adraw_tool_ still holds the old key under which the old rows are saved.
bool MDI_::set_tool_(const std::string& tool, const std::string& key, int32_t flag) {
  if (flag == -1) return false;
  st_.ds_.tool_name_ = tool;
  st_.ds_.tool_step_ = 0;
  // A new tool shows its own rows; the rows of the tool left are saved on the way.
  if (current_tool_key_(tool) != st_.adraw_tool_) ref_adraw_();
  // A blank key selects the tool without pressing any button, and still counts as success.
  const std::string k = trim_blanks_(key);
  if (k.empty()) return true;
  if (st_.gui_type_ < gui_classic_) {
    if (ribbon_) ribbon_->model().buttonchecked_(k, true);
  } else if (docktb_) {
    // An id below 1 is taken as no such button, so the tool stays selected with nothing checked.
    const int32_t id = docktb_->key2id_(k);
    if (id >= 1) docktb_->button_ckeck_(id, true_);
  }
  return true;
}

// The shared icons come first because build_tool_panel_ passes their handles on by value; handles
// loaded later would not reach the engine's value tables.
int32_t MDI_::build_gui_() {
  load_shared_icons_();
  const int32_t type = gui_type_from_setting_(value_number_(get_setting_(setting_gui_type_), 1));
  if (type == gui_classic_)
    build_classic_gui_();
  else
    build_ribbon_gui_();
  register_wheel_controls_();
  // Written directly rather than through set_tool_, so this neither rebuilds the tool's rows nor
  // checks a button.
  st_.ds_.tool_name_ = "SELECT";
  st_.ds_.tool_step_ = 0;
  focus_state_code_ = focus_view_;
  return type;
}

// Style and width icons are not loaded here; build_tool_panel_ fills those two tables.
void MDI_::load_shared_icons_() {
  const std::string folder = icon_folder_();
  auto icon = [&](const std::string& small_file, const std::string& large_file = {}) {
    return add_icon_(folder, small_file, large_file.empty() ? small_file : large_file, 16, 16);
  };
  st_.icons_.page_icon_ = icon("zaz.std.04.0.ico");
  st_.icons_.layers_icon_ = icon("zaz.lrs.09.0.ico");
  // Arrow kinds run from 0 to 19. The same bound stands in mdi_prop_host_::icon_of and in the
  // dialogs' copy loop, so all three must change together.
  for (int32_t k = 0; k < 20; ++k) {
    st_.icons_.arrow1_icons_[size_t(k)] = icon("zaz.dim.arrow." + two_digits(k) + "a.ico");
    st_.icons_.arrow2_icons_[size_t(k)] = icon("zaz.dim.arrow." + two_digits(k) + "b.ico");
    eng_.set_arrow1_icon_(k, st_.icons_.arrow1_icons_[size_t(k)]);
    eng_.set_arrow2_icon_(k, st_.icons_.arrow2_icons_[size_t(k)]);
  }
  st_.icons_.layer_visible_icon_ = icon("zaz.lrs.01.0.ico");
  st_.icons_.layer_hidden_icon_ = icon("zaz.lrs.02.0.ico");
  st_.icons_.layer_editable_icon_ = icon("zaz.lrs.03.0.ico");
  st_.icons_.layer_locked_icon_ = icon("zaz.lrs.04.0.ico");
  st_.icons_.icon_none_ = icon("zaz.attr.05.0.ico");
  st_.icons_.icon_bylayer_ = icon("zaz.attr.01.0.ico");
  st_.icons_.icon_byblock_ = icon("zaz.attr.02.0.ico");
  st_.icons_.icon_auto_ = icon("zaz.attr.03.0.ico");
  st_.icons_.icon_rgb_ = icon("zaz.attr.04.0.ico");
  // Type and file numbers do not run in step: type 3 uses file 04 and type 4 file 03. The type is
  // the slot index, so the table needs at least 16 slots.
  static const struct {
    int type;
    const char* file;
    // clang-format off
  } types[] = {{1, "zaz.d2d.01"}, {2, "zaz.d2d.02"}, {3, "zaz.d2d.04"}, {4, "zaz.d2d.03"},
               {5, "zaz.d2d.06"}, {6, "zaz.d2d.07"}, {7, "zaz.d2d.08"}, {8, "zaz.d2d.09"},
               {10, "zaz.d2d.11"}, {11, "zaz.d2d.12"}, {15, "zaz.d2d.13"}, {12, "zaz.dim.02"}};
  // clang-format on
  for (const auto& t : types) st_.icons_.type_icons_[size_t(t.type)] = icon(std::string(t.file) + ".0.ico");
  st_.icons_.print_icons_[0] = add_icon_(folder, "zaz.std.05.0.ico", "zaz.std.05.1.ico", 16, 16);
}

// Kind 0 gives the auto icon whatever the value, 1 looks in the style table and 2 in the width
// table. Codes start at -5, hence the shift: -4 reads slot 1 and 16 reads slot 21. Other kinds and
// codes outside the range give 0, which also marks an icon not loaded.
int32_t MDI_::icon_layer_sicon_(uint8_t type_, int32_t val_) const {
  if (type_ == 0) return st_.icons_.icon_auto_;
  if (type_ != 1 && type_ != 2) return 0;
  if (val_ < -5 || val_ > 16) return 0;
  return (type_ == 1 ? st_.icons_.style_icons_ : st_.icons_.width_icons_)[size_t(val_ + 5)];
}

// The real dialogs (mdi_dialogs.cpp) reach the window through the command entry's host; the page,
// layer and dimension-style dialogs show the shared icons.
void MDI_::register_dialogs_() {
  // Each call copies the handles as they stand at that moment, so icons loaded after registration
  // are still picked up.
  auto dialog_host = [this] {
    dialog_host_rec_ h;
    h.owner = form_.get();
    h.ref = [this](int32_t fast, int32_t resize) { ref_(flag16_(fast), flag16_(resize)); };
    h.icon_page = st_.icons_.page_icon_;
    // Slot 0 holds the off state (hidden, locked) and slot 1 the on state (visible, editable).
    h.icon_layer_visible[0] = st_.icons_.layer_hidden_icon_;
    h.icon_layer_visible[1] = st_.icons_.layer_visible_icon_;
    h.icon_layer_enabled[0] = st_.icons_.layer_locked_icon_;
    h.icon_layer_enabled[1] = st_.icons_.layer_editable_icon_;
    h.icon_auto = st_.icons_.icon_auto_;
    h.icon_none = st_.icons_.icon_none_;
    h.icon_bylayer = st_.icons_.icon_bylayer_;
    h.icon_byblock = st_.icons_.icon_byblock_;
    h.icon_rgb = st_.icons_.icon_rgb_;
    // Styles are codes 0 to 4 but widths 1 to 5, so i = 0 takes style slot 5 and width slot 6.
    for (int32_t i = 0; i < 5; ++i) {
      h.icon_style[i] = st_.icons_.style_icons_[size_t(i + 5)];
      h.icon_width[i] = st_.icons_.width_icons_[size_t(i + 1 + 5)];
    }
    for (size_t i = 0; i < 20; ++i) {
      h.arrow_icons_a[i] = st_.icons_.arrow1_icons_[i];
      h.arrow_icons_b[i] = st_.icons_.arrow2_icons_[i];
    }
    return h;
  };
  // The block callback ends in place_block_, which uses props_ and prop_host_, so
  // create_side_panel_views_ must have run before a block is chosen.
  register_main_dialogs_(
      dialogs_, {command_host(), dialog_host, st_.ddraw_text_, [this](int32_t block) { place_block_(block); }});
}
