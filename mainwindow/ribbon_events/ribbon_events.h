// What the ribbon's event handlers share: the number part of the keys the main window numbers
// at run time (PAGE_3, UNDO.4); and the ribbon's events themselves (the buttons, the wheel, the
// popup items, the application menu, quick buttons, lists and corner buttons), which need only
// the command entry's host. MDI_'s ribbon events forward to them (mdi_gui_ribbon.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The whole text after its blanks are trimmed read as a number, rounded half to even into a
// 16-bit number; false for an empty, non-numeric or out-of-range text.
bool key_number_(std::string_view text, int16_t& n);

class command_host_;

// The ribbon's events run over the command entry's host alone: what they send as command words
// goes through its run_word_, what they read or set of the window's state through its state_().

// A wheel turn over the drawing view or the blocks list (ribbon_wheel.cpp).
void ribbon_wheel_(command_host_& h, int16_t scroll_val);

// A popup item picked (ribbon_popups.cpp); the tool panel's values are kept around it.
void ribbon_popup_item_(command_host_& h, const std::string& key);

// The application menu and its two buttons (1 options, 2 exit), the quick buttons, the page,
// layer and style lists (x: where in the item), the toolbars' corner buttons and the hot
// element's tooltip (ribbon_menu_lists.cpp). None of the list changes is an undo step.
void ribbon_main_menu_click_(command_host_& h, const std::string& key);
void ribbon_main_button_click_(command_host_& h, int16_t btn);
void ribbon_quick_button_click_(command_host_& h, const std::string& key);
void ribbon_list_item_click_(command_host_& h, const std::string& key, int32_t x);
void ribbon_corner_click_(command_host_& h, const std::string& key);
void ribbon_hot_change_(command_host_& h, uint8_t object_type, int32_t control_index);

// A ribbon button pressed, or ("", 0) for the refresh steps alone (ribbon_buttons.cpp). A keyed
// press clears the block the blocks list chose.
void ribbon_button_click_(command_host_& h, const std::string& key, int16_t bg_index);
