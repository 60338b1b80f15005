// What the docking toolbar control reports in the classic interface, handled over the command
// entry's host (its words, the window's state, the tool buttons and the status bar's switch);
// MDI_'s classic events forward to these (mdi_gui_classic.cpp).
#pragma once
#include <cstdint>
#include <string>

class command_host_;

// A toolbar button: its command word.
void dock_button_click_(command_host_& h, const std::string& key2);
// A picked menu row of the button bid (mx: where in the row).
void dock_menu_item_click_(command_host_& h, int32_t bid, const std::string& key, int32_t mx);
// Enter in the toolbar's command box.
void dock_press_enter_(command_host_& h, int32_t tbid, int32_t btn, const std::string& key);

// The style group's first button and the classic menu row: a copy of the template under the
// new-style name, made active, in one undo step. And as the dimension-style dialog's delete
// button: the question, then the active style removed in one undo step of the engine's; a
// refusal (the last style, or one in use) is explained.
void dimstyle_add_(command_host_& h);
void dimstyle_delete_(command_host_& h);
