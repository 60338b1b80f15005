// What the ribbon's event handlers share: the number part of the keys the main window numbers
// at run time (PAGE_3, UNDO.4); and the wheel and the popup items, which need little more than
// the command entry's host.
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
