// The ribbon's button event. A press dispatches on the control's second key, so a split button
// repeats the variant chosen last; the command entry calls this with ("", 0) after every word
// it handled, and that call runs only the refresh steps. Navigation, display switches and the
// background act on the engine directly and are no undo steps.
#include <cctype>
#include <string>

#include "engine/zaz_class.h"
#include "mainwindow/classic_events/dock_events.h"
#include "mainwindow/commands/command_host.h"
#include "mainwindow/interface/command_words.h"
#include "mainwindow/main_state.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "shell/language.h"
#include "shell/shell_text.h"
#include "ui/controls/ribbon/ribbon_control.h"

namespace {

// First, previous, next or last (buttons 1 to 4) of a numbered table; the engine clamps.
int16_t step_to_(int16_t button, int32_t active, int32_t count) {
  switch (button) {
    case 1: return 1;
    case 2: return cint16_(double(active) - 1);
    case 3: return cint16_(double(active) + 1);
    default: return cint16_(double(count));
  }
}

bool is_nav_button_(int16_t b) { return b >= 1 && b <= 4; }

// The display switches: button i flips letter i of the state text; buttons 1 to 3 set the
// engine's colour, style and width switches to the new letter's case.
void display_switch_(command_host_& h, xribbon_& r, int16_t button) {
  std::string t = trim_blanks_(r.buttontext_("PVIEWG"));
  if (t.size() < 4 || button < 1 || button > 4) return;
  t.resize(4);
  char& c = t[size_t(button - 1)];
  const bool upper = !(c >= 'A' && c <= 'Z');
  c = char(upper ? std::toupper(uint8_t(c)) : std::tolower(uint8_t(c)));
  zaz_class_& e = h.engine_();
  if (button == 1) e.attrib_color_(to_flag_(upper));
  if (button == 2) e.attrib_style_(to_flag_(upper));
  if (button == 3) e.attrib_width_(to_flag_(upper));
  r.buttontext_("PVIEWG", t);
  h.ref_(false_, false_);
}

void background_(command_host_& h, xribbon_& r, int16_t button) {
  static const struct {
    const char* text;
    int32_t colour;
  } choices[] = {{"Bbc", 0xFFFFFF}, {"bBc", 0x000000}, {"bbC", 0xC8C8C8}};
  if (button >= 1 && button <= 3) {
    r.buttontext_("PVCBG", choices[button - 1].text);
    h.engine_().backcolor_(choices[button - 1].colour);
  }
  h.ref_(false_, false_);
}

// The engine's own actions of the groups; false when the key is none of them.
bool group_action_(command_host_& h, xribbon_& r, const std::string& key, int16_t button) {
  zaz_class_& e = h.engine_();
  if (key == "PAGES_NAV" || key == "PAGES_NAV_EX" || key == "LAYERS_NAV") {
    if (!is_nav_button_(button)) return true;
    if (key == "LAYERS_NAV")
      e.layer_active_(step_to_(button, e.layer_active_(), e.layers_count_()));
    else
      e.page_active_(step_to_(button, e.page_active_(), e.pages_count_()));
    h.ref_pages_();
    h.ref_layers_();
    h.ref_(false_, false_);
  } else if (key == "DIMSTYLES_NAV") {
    if (!is_nav_button_(button)) return true;
    e.dimstyle_active_(step_to_(button, e.dimstyle_active_(), e.dimstyles_count_()));
    h.ref_dstyles_();
  } else if (key == "DIMSTYLES_EDIT") {
    // The same add and delete as the classic menu's style rows: one undo step each; a delete
    // the engine refuses (the last style, one in use) is explained and makes no step.
    if (button == 1)
      dimstyle_add_(h);
    else if (button == 2)
      dimstyle_delete_(h);
  } else if (key == "PVIEWG") {
    display_switch_(h, r, button);
  } else if (key == "PVCBG") {
    background_(h, r, button);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ribbon_button_click_(command_host_& h, const std::string& key, int16_t bg_index) {
  xribbon_control_* ribbon = h.ribbon_();
  if (!ribbon) return;
  xribbon_& r = ribbon->model();
  // The command entry's closing call has no key and must match no control, keyless ones included.
  const std::string key2 = key.empty() ? std::string() : r.buttonkey2_(key);
  if (!key.empty()) h.state_().block_to_insert_ = 0;
  h.ref_blocks_();
  h.ref_edit_(false_, false_);
  if (!key2.empty() && !group_action_(h, r, key2, bg_index)) {
    std::string word = command_word_(command_event_::ribbon_button, key2, 0);
    if (word.empty() && bg_index > 0) word = command_word_(command_event_::ribbon_button, key2, bg_index);
    if (!word.empty()) h.run_word_(word);
  }
  h.auto_pointer_();
  h.tool_rows_();
  const int32_t side_panel = h.state_().side_panel_mode_;
  if (side_panel == 1) r.buttonchecked_("BLOCK_SHOW", true);
  if (side_panel == 2)
    for (const char* k : {"EDIT1_SHOW", "EDIT2_SHOW", "EDIT3_SHOW", "EDIT4_SHOW", "EDIT5_SHOW"})
      r.buttonchecked_(k, true);
}
