// What the docking toolbar control reports in the classic interface, handled over the command
// entry's host and a small record of what else it reaches of the main window; MDI_'s classic
// events forward to these (mdi_gui_classic.cpp).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class command_host_;

// What the classic events reach beyond the command entry's host: the words, the tap that sees
// every word first (a true answer keeps it from the command entry), the tool buttons brought in
// line, the status bar's switch and the attributes of new objects.
struct dock_reach_rec_ {
  command_host_& h;
  std::function<bool(const std::string& word)> gocmd;
  const std::function<bool(const std::string& word)>& event_word_tap;
  std::function<void()> ref_tool_buttons;
  std::function<void()> toggle_statusbar;
  int32_t& attr_dcolor;
  int32_t& attr_fcolor;
  int16_t& attr_style;
  int16_t& attr_width;
};

// A toolbar button: its command word.
void dock_button_click_(const dock_reach_rec_& m, const std::string& key2);
// A picked menu row of the button bid (mx: where in the row).
void dock_menu_item_click_(const dock_reach_rec_& m, int32_t bid, const std::string& key, int32_t mx);
// Enter in the toolbar's command box.
void dock_press_enter_(const dock_reach_rec_& m, int32_t tbid, int32_t btn, const std::string& key);

// The style group's first button and the classic menu row: a copy of the template under the
// new-style name, made active, in one undo step. And as the dimension-style dialog's delete
// button: the question, then the active style removed in one undo step of the engine's; a
// refusal (the last style, or one in use) is explained.
void dimstyle_add_(command_host_& h);
void dimstyle_delete_(command_host_& h);
