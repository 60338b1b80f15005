// The ribbon's other events: the application menu and its two buttons, the quick buttons, the
// page, layer and style lists, the toolbars' corner buttons, the hot element's tooltip in the
// status bar, help, and one open drop-down at a time. None of the list changes is an undo step.
#include <string>

#include "engine/zaz_class.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/dialog_seam.h"
#include "mainwindow/interface/command_words.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "platform/input/cursor.h"
#include "platform/services/dialogs.h"
#include "shell/language.h"
#include "ui/controls/ribbon/ribbon_control.h"

namespace {

// The number after a list key's prefix, when the key has that prefix and the rest is numeric.
bool list_number_(const std::string& key, std::string_view prefix, int16_t& n) {
  return key.compare(0, prefix.size(), prefix) == 0 && key_number_(std::string_view(key).substr(prefix.size()), n);
}

// A click on a layer item: on the visible icon (x 0 to 16) or the editable icon (17 to 32) it
// toggles that flag and leaves the list open for the next; elsewhere it activates the layer.
void layer_item_(command_host_& h, int16_t layer, int32_t x) {
  zaz_class_& e = h.engine_();
  if (x >= 0 && x <= 16) {
    e.layer_atr_vis_(layer, to_flag_(e.layer_atr_vis_(layer) != true_));
  } else if (x > 16 && x <= 32) {
    e.layer_atr_edt_(layer, to_flag_(e.layer_atr_edt_(layer) != true_));
  } else {
    e.layer_active_(layer);
    if (h.ribbon_()) h.ribbon_()->hide_winex_();
  }
  h.ref_(false_, false_);
}

}  // namespace

void ribbon_main_menu_click_(command_host_& h, const std::string& key) {
  if (key == "MMENU.NEW") {
    h.new_drawing_();
  } else if (key == "MMENU.OPEN") {
    h.open_drawing_();
  } else if (key == "MMENU.SAVE" || key == "MMENU.SAVEAS") {
    h.save_drawing_(key == "MMENU.SAVEAS");
  } else {
    const std::string word = command_word_(command_event_::main_menu, key);
    if (!word.empty()) h.run_word_(word);
  }
}

void ribbon_main_button_click_(command_host_& h, int16_t btn) {
  if (btn == 1) {
    h.show_dialog_(dlg_options_);
    return;
  }
  if (btn != 2) return;
  // Ending after a save that did not complete would lose the drawing.
  if (!h.save_question_()) return;
  set_screen_cursor_(cursor_shape_::wait);
  h.end_program_();
}

void ribbon_quick_button_click_(command_host_& h, const std::string& key) {
  const std::string word = command_word_(command_event_::quick_button, key);
  if (!word.empty()) h.run_word_(word);
}

void ribbon_list_item_click_(command_host_& h, const std::string& key, int32_t x) {
  zaz_class_& e = h.engine_();
  int16_t n = 0;
  if (list_number_(key, "PAGE_EX_", n) || list_number_(key, "PAGE_", n)) {
    e.page_active_(n);
    h.ref_pages_();
    h.ref_layers_();
    h.ref_(false_, false_);
  } else if (key.rfind("PAGE_", 0) == 0) {
    // PAGE_ followed by something that is no number: nothing.
  } else if (list_number_(key, "LAYER_", n)) {
    layer_item_(h, n, x);
  } else if (list_number_(key, "DSTYLE_", n)) {
    e.dimstyle_active_(n);
    h.ref_dstyles_();
    h.ref_(false_, false_);
  }
}

void ribbon_corner_click_(command_host_& h, const std::string& key) {
  const std::string word = command_word_(command_event_::ribbon_corner, key);
  if (!word.empty()) {
    h.run_word_(word);
    return;
  }
  const bool pages = key == "PAGES" || key == "PAGES_EX";
  if (!pages && key != "LAYERS" && key != "DIMSTYLES") return;
  h.show_dialog_(pages ? dlg_pages_ : key == "LAYERS" ? dlg_layers_ : dlg_dimstyles_);
  if (pages) h.ref_pages_();
  if (key == "DIMSTYLES")
    h.ref_dstyles_();
  else
    h.ref_layers_();
  h.ref_states_();
  h.ref_(false_, false_);
}

void ribbon_hot_change_(command_host_& h, uint8_t object_type, int32_t control_index) {
  std::string text;
  if (xribbon_control_* ribbon = h.ribbon_()) {
    const xribbon_& r = ribbon->model();
    if (object_type == 1)
      text = r.buttonmaintooltip_();
    else if (object_type == 3)
      text = r.tabtooltip_(control_index);
    else if (object_type == 4)
      text = r.buttontooltip_(control_index);
  }
  h.status_text_(text);
}
