// The tool panel's events over the command entry's host, which hands out the window's state
// (attributes of new objects, the TEXT and IMAGE tools' choices); MDI_'s panel events forward to
// them (mdi_tool_panel.cpp).
#pragma once
#include <cstdint>
#include <string>

class command_host_;

// Buttons become command words and dialogs (the text dialog opens on a page); check boxes couple
// or switch other rows; a pick in an attribute list sets the attribute of new objects and, with a
// selection, changes the selected objects as one undo step; the TEXT tool's text follows its row.
void panel_button_click_(command_host_& h, const std::string& key, int32_t id);
void panel_checkbox_click_(command_host_& h, const std::string& key, int32_t id);
void panel_combo_item_click_(command_host_& h, const std::string& key);
void panel_mouse_down_(command_host_& h);
void panel_text_edit_(command_host_& h, const std::string& key, int32_t item);
// Asks for the IMAGE tool's picture file; a cancelled or unreadable one keeps the previous.
void panel_choose_image_(command_host_& h);
