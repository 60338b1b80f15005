// The tool panel's events over the command entry's host and a small record of what else they
// reach of the main window; MDI_'s panel events forward to them (mdi_tool_panel.cpp).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class command_host_;
class dialog_seam_;

// What the panel's events reach beyond the command entry's host: the words, the dialogs (the
// text dialog opens on a page), the attributes of new objects, the TEXT tool's text and the
// IMAGE tool's picture with its size.
struct panel_reach_rec_ {
  command_host_& h;
  std::function<bool(const std::string& word)> gocmd;
  dialog_seam_& dialogs;
  int32_t& attr_dcolor;
  int32_t& attr_fcolor;
  int16_t& attr_style;
  int16_t& attr_width;
  std::string& ddraw_text;
  std::string& image_file;
  float& image_w;
  float& image_h;
};

// Buttons become command words and dialogs; check boxes couple or switch other rows; a pick in
// an attribute list sets the attribute of new objects and, with a selection, changes the
// selected objects as one undo step; the TEXT tool's text follows its row.
void panel_button_click_(const panel_reach_rec_& m, const std::string& key, int32_t id);
void panel_checkbox_click_(command_host_& h, const std::string& key, int32_t id);
void panel_combo_item_click_(const panel_reach_rec_& m, const std::string& key);
void panel_mouse_down_(command_host_& h);
void panel_text_edit_(const panel_reach_rec_& m, const std::string& key, int32_t item);
// Asks for the IMAGE tool's picture file; a cancelled or unreadable one keeps the previous.
void panel_choose_image_(const panel_reach_rec_& m);
