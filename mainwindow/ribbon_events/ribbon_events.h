// What the ribbon's event handlers share: the number part of the keys the main window numbers
// at run time (PAGE_3, UNDO.4); and the ribbon's events themselves (the buttons, the wheel, the
// popup items, the application menu, quick buttons, lists and corner buttons), which need little
// more than the command entry's host. MDI_'s ribbon events forward to them (mdi_gui_ribbon.cpp).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The whole text after its blanks are trimmed read as a number, rounded half to even into a
// 16-bit number; false for an empty, non-numeric or out-of-range text.
bool key_number_(std::string_view text, int16_t& n);

class command_host_;
class window_;
class xcscrollbox_;
class xcstatusbar_;

// The side panel as the wheel sees it: the mode it shows (1 the blocks list), its window and
// the blocks list's scroll bar.
struct wheel_side_panel_rec_ {
  int32_t mode;
  window_& panel;
  xcscrollbox_& list;
};
// A wheel turn over the drawing view or the blocks list (ribbon_wheel.cpp).
void ribbon_wheel_(command_host_& h, const wheel_side_panel_rec_& side, int16_t scroll_val);

// What a popup item reaches beyond the command entry's host: the words, the block the blocks
// list chose (read when the item runs), the block tool's choice and the side panel's mode.
struct popup_reach_rec_ {
  command_host_& h;
  std::function<bool(const std::string& word)> gocmd;
  std::function<void(int32_t block)> set_block;
  const int32_t& block_to_insert;
  const int32_t& side_panel_mode;
};
// A popup item picked (ribbon_popups.cpp); the tool panel's values are kept around it.
void ribbon_popup_item_(const popup_reach_rec_& m, const std::string& key);

// What the application menu, the quick buttons, the corner buttons and the hot element's tooltip
// reach beyond the command entry's host: the words, the save question, the exit the program was
// given (empty: the shell's) and the status bar.
struct ribbon_menu_reach_rec_ {
  command_host_& h;
  std::function<bool(const std::string& word)> gocmd;
  std::function<bool()> save_question;
  const std::function<void()>& exit_program;
  xcstatusbar_& statusbar;
};
// The application menu and its two buttons (1 options, 2 exit), the quick buttons, the page,
// layer and style lists (x: where in the item), the toolbars' corner buttons and the hot
// element's tooltip (ribbon_menu_lists.cpp). None of the list changes is an undo step.
void ribbon_main_menu_click_(const ribbon_menu_reach_rec_& m, const std::string& key);
void ribbon_main_button_click_(const ribbon_menu_reach_rec_& m, int16_t btn);
void ribbon_quick_button_click_(const ribbon_menu_reach_rec_& m, const std::string& key);
void ribbon_list_item_click_(command_host_& h, const std::string& key, int32_t x);
void ribbon_corner_click_(const ribbon_menu_reach_rec_& m, const std::string& key);
void ribbon_hot_change_(const ribbon_menu_reach_rec_& m, uint8_t object_type, int32_t control_index);

// What a ribbon button reaches beyond the command entry's host: the words, the dimension-style
// add and delete, the block the blocks list chose (a keyed press clears it) and the side panel's
// mode.
struct ribbon_button_reach_rec_ {
  command_host_& h;
  std::function<bool(const std::string& word)> gocmd;
  std::function<void()> add_dimstyle;
  std::function<void()> delete_dimstyle;
  int32_t& block_to_insert;
  const int32_t& side_panel_mode;
};
// A ribbon button pressed, or ("", 0) for the refresh steps alone (ribbon_buttons.cpp).
void ribbon_button_click_(const ribbon_button_reach_rec_& m, const std::string& key, int16_t bg_index);
