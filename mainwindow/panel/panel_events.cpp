// The tool panel's events: its buttons become command words and dialogs, its check boxes couple
// or switch other rows, a pick in an attribute list sets the attribute of new objects and, with
// a selection, changes the selected objects as one undo step. Also the picture of the IMAGE tool.
#include <algorithm>

#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "mainwindow/commands/attribute_apply.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/dialog_seam.h"
#include "mainwindow/main_state.h"
#include "mainwindow/panel/attr_lists.h"
#include "mainwindow/panel/panel_events.h"
#include "mainwindow/tools/tool_table.h"
#include "mainwindow/view/adraw_rows.h"
#include "platform/gdiplus/image.h"
#include "platform/window/window.h"
#include "shell/browse.h"
#include "shell/language.h"
#include "shell/shell_text.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"

void panel_button_click_(command_host_& h, const std::string& key, int32_t id) {
  const std::string group = h.tool_panel_().id2group_(id);
  if (group == "ADRAW") {
    if (key == "AD_PU") {
      h.run_word_("pu");
    } else if (key == "AD_HATCH") {
      h.show_dialog_(dlg_hatch_);
    } else if (key == "AD_IMAGE") {
      h.choose_image_file_();
    } else if (key == "AD_TEXTV.TEXT" || key == "AD_TEXTV.FONT") {
      // The dialog mirrors rows 5, 6 and 7 and the text itself; its font steps are undo steps.
      h.ref_states_();
      h.show_dialog_(dlg_text_, key == "AD_TEXTV.TEXT" ? "text" : "font");
      h.ref_states_();
    }
  } else if (group == "ZOOM") {
    if (key == "ZOOM_MOVE")
      h.run_word_("mview");
    else if (key == "ZOOM_ZOOM")
      h.run_word_("dzoom");
    else if (key == "ZOOM_AREA")
      h.run_word_("azoom");
    else if (key == "ZOOM_ALL")
      h.run_word_("zoomall");
  }
}

void panel_checkbox_click_(command_host_& h, const std::string& key, int32_t id) {
  xcpanelbox_& p = h.tool_panel_();
  if (p.id2group_(id) != "ADRAW") return;
  if (key == "AD_MLINE") {
    p.save_settings_(current_tool_key_(h.ds_().tool_name_));
    h.tool_rows_();
  } else if (key == "AD_LOCKXY") {
    if (is_set_(p.item_checked_("AD_LOCKXY"))) p.item_checked_("AD_SCALEY", p.item_checked_("AD_SCALEX"));
  } else if (key == "AD_SCALEX") {
    if (is_set_(p.item_checked_("AD_LOCKXY"))) p.item_checked_("AD_SCALEY", p.item_checked_("AD_SCALEX"));
  } else if (key == "AD_SCALEY") {
    if (is_set_(p.item_checked_("AD_LOCKXY"))) p.item_checked_("AD_SCALEX", p.item_checked_("AD_SCALEY"));
  } else if (key == "AD_FHATCH") {
    const flag16_ on = p.item_checked_("AD_FHATCH");
    for (const char* k : {"AD_HATCH", "AD_SCALE", "AD_ROTATE"}) p.item_enabled_(k, on);
  } else {
    return;
  }
  p.refresh_();
}

void panel_combo_item_click_(command_host_& h, const std::string& key) {
  int32_t list = -1, code = attr_no_code_;
  if (attr_pick_(key, list, code) && code == attr_ask_colour_) {
    const int32_t chosen = choose_color_dialog_(h.form_().handle_());
    code = chosen <= -1 ? attr_cancelled_ : chosen;
  }
  // One pick matches one list, so at most one attribute changes and one undo step is made.
  if (list >= 0 && code >= -4) {
    const attribute_kind_ kind = list == attr_dcolor_list_   ? attribute_kind_::draw_colour
                                 : list == attr_fcolor_list_ ? attribute_kind_::fill_colour
                                 : list == attr_style_list_  ? attribute_kind_::line_style
                                                             : attribute_kind_::line_width;
    apply_attribute_(h, kind, code, attr_lists_()[size_t(list)].undo_text);
  }
  h.ref_states_();
  h.ref_(false_, false_);
}

void panel_mouse_down_(command_host_& h) {
  xcpanelbox_& p = h.tool_panel_();
  if (xdocktb_* tb = h.docktb_()) {
    tb->hide_menu_();
    tb->refresh(0);
    // A press over a floating tool window is that window's, not the panel's.
    if (is_set_(tb->cursortb_())) p.exit_action_(true_);
  }
  xribbon_control_* ribbon = h.ribbon_();
  if (ribbon && ribbon->winex_visible_())
    ribbon->hide_winex_();
  else
    p.exit_action_(false_);
}

void panel_text_edit_(command_host_& h, const std::string& key, int32_t item) {
  if (tool_id_of_(h.ds_().tool_name_) != tool_id_::text || key != "AD_TEXTV") return;
  // The TEXT tool and its dialog keep line breaks as single carriage returns.
  const std::string t = h.tool_panel_().textv_(item);
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    out += t[i];
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
  }
  h.state_().ddraw_text_ = out;
}

void panel_choose_image_(command_host_& h) {
  const std::string path = trim_blanks_(open_file_dialog_(
      h.form_().handle_(), lang_text_("common.filter.images") + "|*.bmp;*.jpg;*.tif;*.png", "*.bmp;*.jpg;*.tif;*.png"));
  if (path.empty()) return;
  image_ picture;
  if (!picture.load_(path)) return;  // the previous picture stays
  main_state_rec_& st = h.state_();
  st.image_file_ = path;
  st.image_w_ = std::max(1.0f, float(picture.width_()));
  st.image_h_ = std::max(1.0f, float(picture.height_()));
}
