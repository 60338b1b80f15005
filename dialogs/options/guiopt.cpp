// The interface options: splash at start, interface type, skin, language and shortcut scheme.
#include "dialogs/options/guiopt.h"

#include "dialogs/common/dialog_keys.h"

#include "platform/gdi/dc.h"
#include "platform/input/cursor.h"
#include "platform/services/dialogs.h"
#include "platform/services/picture_file.h"
#include "shell/colors.h"
#include "shell/interface_language.h"
#include "shell/language.h"
#include "shell/main_link.h"
#include "shell/program_dir.h"
#include "shell/program_pictures.h"
#include "shell/settings.h"
#include "shell/shell_text.h"
#include "ui/controls/button/button.h"
#include "ui/controls/checkbox/checkbox.h"
#include "ui/controls/combo/combo.h"
#include "ui/frame/frame_table.h"
#include "ui/skin/skin_file.h"

namespace {
// The fixed x of 130 leaves the left part of the form free for the texts that paint_labels_ draws
// at x 12, so a new row needs both a combo here and a label there.
std::unique_ptr<xccombobox_> combo(window_& host, int32_t y) {
  return std::make_unique<xccombobox_>(host, 130, y, 170, 22);
}
}  // namespace

// Builds the controls but leaves the combos without rows; reload_ has to run before the dialog is
// shown.
OPT_::OPT_() : dlg_("guiopt.title", 320, 230) {
  window_& f = dlg_.form();
  chks_ = std::make_unique<xccheckbox_>(f, 12, 12, 290, 20);
  chks_->Caption(lang_text_("guiopt.welcome"));
  gtype_ = combo(f, 42);
  skin_ = combo(f, 72);
  lang_ = combo(f, 102);
  keys_ = combo(f, 132);
  btn_save_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("guiopt.btn.ok"));
  btn_cancel_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("guiopt.btn.cancel"));
  btn_save_->seticon_(icon_folder_(), "btnsave.ico");
  btn_cancel_->seticon_(icon_folder_(), "btncancel.ico");
  btn_save_->Click = [this] { save_click_(); };
  btn_cancel_->Click = [this] { dlg_.unload_(); };
  // Tab walks the choices and the buttons; Esc is Cancel.
  dialog_keys_rec_ keys;
  keys.order = {chks_.get(), gtype_.get(), skin_.get(), lang_.get(), keys_.get(), btn_save_.get(), btn_cancel_.get()};
  keys.escape = [this] { dlg_.unload_(); };
  install_dialog_keys_(dlg_.win(), std::move(keys));
  // The labels are pixels on the form's surface and not controls, so they are drawn again on each
  // layout.
  dlg_.on_layout = [this] { paint_labels_(); };
  const pixel_point_ p = dialog_default_position_();
  dlg_.win().move_to_(p.x, p.y);
  dlg_.set_buttons_({btn_save_->hwnd(), btn_cancel_->hwnd()}, {0, -1, 0, 1});
}

// Defined here because the header only forward-declares the control classes, and unique_ptr needs
// the complete types to delete them.
OPT_::~OPT_() = default;

// Each text sits 3 pixels below the top of its combo: the type list is at y 42 and its label at
// 45.
void OPT_::paint_labels_() {
  window_& f = dlg_.form();
  dc_ dc(f.client_surface_());
  begin_form_labels_(dc, f);
  dc.text_out_(12, 45, lang_text_("guiopt.type"));
  dc.text_out_(12, 75, lang_text_("guiopt.skin"));
  dc.text_out_(12, 105, lang_text_("guiopt.language"));
  dc.text_out_(12, 135, lang_text_("guiopt.shortcuts"));
  f.invalidate_();
}

// Clears each list before filling it, so calling this again does not double the rows.
void OPT_::reload_() {
  chks_->Checked(to_flag_(value_equals_(get_setting_(setting_gui_wscreen_), 1)));
  gtype_->Clear();
  gtype_->AddItem(lang_text_("guiopt.type.0"), 0);
  gtype_->AddItem(lang_text_("guiopt.type.1"), 1);
  // Any stored type of 1 or more selects row 1; a missing or lower value selects row 0.
  gtype_->ListIndex(value_number_(get_setting_(setting_gui_type_), 0) >= 1 ? 1 : 0);
  skin_->Clear();
  // The low byte is red: in 0xFFE6C8, C8 is 200, E6 is 230 and FF is 255. All three rows carry the
  // value 0, so the skin is known by its row index and not by its item value.
  skin_->AddItem(lang_text_("guiopt.skin.blue"), 0, false_, 0xFFE6C8);    // RGB(200, 230, 255)
  skin_->AddItem(lang_text_("guiopt.skin.silver"), 0, false_, 0xFAF5F0);  // RGB(240, 245, 250)
  skin_->AddItem(lang_text_("guiopt.skin.black"), 0, false_, 0x969696);   // RGB(150, 150, 150)
  const double skin = value_number_(get_setting_(setting_gui_skin_), 3);
  // The row order is the stored number: 1 and 2 pick their own rows, and anything else, the
  // default 3 included, falls to row 0.
  skin_->ListIndex(skin == 1 ? 1 : skin == 2 ? 2 : 0);
  lang_->Clear();
  lang_->AddItem(lang_text_("guiopt.language.pl"), 0);
  lang_->AddItem(lang_text_("guiopt.language.en"), 1);
  lang_->ListIndex(interface_language_() == "EN" ? 1 : 0);
  keys_->Clear();
  keys_->AddItem("Arvex 2014", 0);
  keys_->ListIndex(0);
  if (window_* w = chks_->win_()) w->set_focus_();
  // The window opens right after with the keyboard on the type list, where its activation puts
  // it. Asked for here, before the window shows, so that a window manager's late or repeated
  // activations never move the focus away from a list the user has opened.
  if (window_* w = gtype_->win_()) w->set_focus_();
}

// Stores the choices first and then reloads the skin, so the dialog is already hidden while the
// frames repaint.
void OPT_::save_click_() {
  set_screen_cursor_(cursor_shape_::wait);
  const int32_t type = gtype_->ListIndex();
  // Compared before the new type is saved below; afterwards the two would be equal and the message
  // would not appear.
  if (value_number_(get_setting_(setting_gui_type_), 1) != type)
    message_box_(lang_text_("message.chguitype"), "", box_ok_ + box_icon_info_, &dlg_.win());
  save_setting_("kalvinor.common", "GUI", "WScreen", chks_->Checked() == true_ ? "1" : "0");
  save_setting_("kalvinor.common", "GUI", "Type", type == 1 ? "1" : "0");
  // A list without a selection gives a negative index, which is stored as 0.
  save_setting_("kalvinor.common", "GUI", "Skin", std::to_string(std::max(skin_->ListIndex(), 0)));
  save_setting_("kalvinor.common", "GUI", "Lang", lang_->ListIndex() == 1 ? "EN" : "PL");
  dlg_.win().hide_();
  select_skin_file_();
  // The :: is needed because the member skin_, a combo box, hides the global skin. The path is
  // read after select_skin_file_ has run.
  load_skin_file_(::skin_.file_path);
  repaint_all_frames_();
  if (main_link_* m = main_link_if_made_()) m->apply_skin_();
  dlg_.unload_();
  restore_screen_cursor_();
}

// The picture is copied once into a child window's surface, and that window takes no focus, so the
// keyboard stays with the button.
about_::about_() : dlg_("about.title", 436, 256) {
  picture_image_rec_ img;
  decode_picture_bytes_(about_picture_png_(), img, 4096);
  window_options_ o;
  o.kind = window_kind_::child;
  o.parent = &dlg_.form();
  o.x = 8;
  o.y = 8;
  // A picture that gives no size leaves a 420 by 200 area, and the copy loops below then run zero
  // times.
  o.width = img.width > 0 ? img.width : 420;
  o.height = img.height > 0 ? img.height : 200;
  o.takes_focus = false;
  pic_ = create_window_(o);
  surface_& s = pic_->client_surface_();
  // Both loops stop at the smaller of image and surface, so neither is read or written outside its
  // bounds.
  for (int32_t y = 0; y < img.height && y < s.height_(); ++y)
    for (int32_t x = 0; x < img.width && x < s.width_(); ++x) {
      const uint32_t a = img.pixel_(x, y);
      // The picture's own alpha is dropped and each pixel made opaque: 0x80102030 becomes
      // 0xFF102030.
      s.set_argb_(x, y, 0xFF000000u | (a & 0xFFFFFF));
    }
  pic_->invalidate_();
  btn_ok_ = std::make_unique<xcbutton_>(dlg_.win(), 0, 0, 81, 25, lang_text_("about.btn.ok"));
  btn_ok_->Click = [this] { dlg_.unload_(); };
  // Esc is OK, the one button.
  install_dialog_keys_(dlg_.win(), {.order = {btn_ok_.get()}, .enter = {}, .escape = [this] { dlg_.unload_(); }});
  const pixel_point_ p = dialog_default_position_();
  dlg_.win().move_to_(p.x, p.y);
  dlg_.set_buttons_({btn_ok_->hwnd()}, {0, -1, 0, 1});
}

about_::~about_() = default;
