// What the ribbon's event handlers share: the number part of the keys the main window numbers
// at run time (PAGE_3, UNDO.4); and the wheel, which needs only the command entry's host and the
// side panel.
#pragma once
#include <cstdint>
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
