// What the docking toolbar control reports in the classic interface: button clicks and picked
// menu rows become command words for the command entry; the TOOLBAR., PAGE. and LAYER. rows, the
// attribute drop-downs and a few menu rows act on the main window, the engine and the control
// themselves. Keys arrive trimmed and upper-cased and are compared whole.
#include <string>

#include "dialogs/dimstyles/dimstyle_delete_ask.h"
#include "engine/file/undo_bracket.h"
#include "engine/zaz_class.h"
#include "mainwindow/classic_events/dock_events.h"
#include "mainwindow/commands/attribute_apply.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/interface/command_words.h"
#include "mainwindow/main_state.h"
#include "platform/services/dialogs.h"
#include "platform/window/window.h"
#include "shell/browse.h"
#include "shell/focus_state.h"
#include "shell/language.h"
#include "shell/shell_text.h"
#include "ui/controls/docktb/xdocktb.h"

namespace {

bool starts_with_(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The whole number at the start of the rest of the key; 0 when it does not begin with a digit.
int32_t number_after_(const std::string& key, size_t prefix_len) {
  int64_t n = 0;
  for (size_t i = prefix_len; i < key.size() && key[i] >= '0' && key[i] <= '9'; ++i) {
    n = n * 10 + (key[i] - '0');
    if (n > 1000000) return 0;  // no toolbar, page or layer has such a number
  }
  return int32_t(n);
}

void send_event_word_(command_host_& h, const std::string& word) {
  if (!word.empty()) h.run_word_(word);
}

// Each of the four attributes the key names becomes current for new objects and, with objects
// selected on the active page, is given to them in one undo step.
void pick_attribute_(command_host_& h, const std::string& key) {
  int32_t value = 0;
  attribute_kind_ kind = attribute_kind_::none;
  if (key == "COLOR1.RGB" || key == "COLOR2.RGB") {
    const int32_t chosen = choose_color_dialog_(h.form_().handle_());
    if (chosen >= 0) {
      kind = key[5] == '1' ? attribute_kind_::draw_colour : attribute_kind_::fill_colour;
      value = chosen;
    }
  } else if (!attribute_item_value_(key, kind, value)) {
    kind = attribute_kind_::none;
  }
  if (kind != attribute_kind_::none && value >= -4) {
    const char* undo_key = kind == attribute_kind_::draw_colour   ? "change.atr.dcolor"
                           : kind == attribute_kind_::fill_colour ? "change.atr.fcolor"
                           : kind == attribute_kind_::line_style  ? "change.atr.lstyle"
                                                                  : "change.atr.lwidth";
    apply_attribute_(h, kind, value, undo_key);
  }
  h.ref_states_();
  h.ref_(false_, false_);
  if (xdocktb_* tb = h.docktb_()) tb->refresh(0);
}

}  // namespace

void dock_button_click_(command_host_& h, const std::string& key2) {
  send_event_word_(h, command_word_(command_event_::dock_button, key2));
  // A click ends the typing in a toolbar text box, whatever the button did.
  if (focus_state_code_ == focus_toolbar_box_) focus_state_code_ = focus_toolbar_ = focus_item_ = 0;
}

void dock_menu_item_click_(command_host_& h, int32_t bid, const std::string& key, int32_t mx) {
  if (!h.docktb_()) return;
  xdocktb_& tb = *h.docktb_();
  zaz_class_& e = h.engine_();
  const std::string owner = tb.button_key_(bid);

  if (starts_with_(key, "TOOLBAR.")) {
    const int32_t n = number_after_(key, 8);
    if (n >= 1 && n <= tb.tbcount_() && is_set_(tb.tbclose_(n))) {
      tb.tbvisible_(n, to_flag_(!is_set_(tb.tbvisible_(n))));
      h.sync_tool_buttons_();
    }
    return;
  }
  if (starts_with_(key, "PAGE.")) {
    const int32_t n = number_after_(key, 5);
    if (n >= 1 && n <= e.pages_count_()) {
      e.page_active_(int16_t(n));
      tb.hide_menu_();
      h.ref_(false_, false_);
      h.sync_tool_buttons_();
    }
  }
  if (starts_with_(key, "LAYER.")) {
    const int32_t n = number_after_(key, 6);
    if (n >= 1 && n <= e.layers_count_()) {
      const int16_t layer = int16_t(n);
      if (mx >= 4 && mx <= 20) {
        e.layer_atr_vis_(layer, to_flag_(!is_set_(e.layer_atr_vis_(layer))));
        h.ref_(false_, false_);
        tb.refresh(0);
      } else if (mx >= 21 && mx <= 36) {
        e.layer_atr_edt_(layer, to_flag_(!is_set_(e.layer_atr_edt_(layer))));
        h.ref_(false_, false_);
        tb.refresh(0);
      } else {
        e.layer_active_(layer);
        tb.hide_menu_();
        h.sync_tool_buttons_();
      }
      return;
    }
  }
  if (owner == "COLOR1" || owner == "COLOR2" || owner == "LSTYLE" || owner == "LWIDTH") pick_attribute_(h, key);

  if (key == "REFRESH") {
    h.ref_(false_, false_);
  } else if (key == "STATUSBAR") {
    h.toggle_statusbar_();
  } else if (key == "DIMSTYLE.ADD") {
    dimstyle_add_(h);
  } else if (key == "DIMSTYLE.DEL") {
    dimstyle_delete_(h);
  } else {
    send_event_word_(h, command_word_(command_event_::dock_item, key));
  }
}

void dimstyle_add_(command_host_& h) {
  zaz_class_& e = h.engine_();
  undo_bracket_(e, lang_text_("change.dimstyle.add"), [&] { e.dimstyle_add_(lang_text_("common.dims.new")); });
  h.ref_states_();
  h.ref_dstyles_();
  h.ref_(false_, false_);
}

void dimstyle_delete_(command_host_& h) {
  if (!ask_and_delete_dimstyle_(h.engine_(), &h.form_())) return;
  h.ref_states_();
  h.ref_dstyles_();
  h.ref_(false_, false_);
}

// The command box runs its text; a text the command entry does not take comes back selected,
// so the user can correct it.
void dock_press_enter_(command_host_& h, int32_t tbid, int32_t btn, const std::string& key) {
  if (key != "CMD" || !h.docktb_()) return;
  xdocktb_& tb = *h.docktb_();
  const std::string text = tb.button_text_(tbid, btn);
  tb.button_text_(tbid, btn, "");
  tb.refresh(tbid);
  const bool taken = h.run_word_(text);
  if (taken || text.empty()) return;
  tb.button_text_(tbid, btn, text);
  tb.focus_text_item_(tbid, btn, true_);
  tb.refresh(tbid);
}
