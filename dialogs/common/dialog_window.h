// What dialog_form_ builds every dialog's window from: a top-level window with the program's
// frame, the opening position kept in the settings, and picture boxes (child windows painted by
// their owner).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/common/dialog_numbers.h"
#include "dialogs/common/picture_box.h"
#include "platform/gdi/pixel_types.h"
#include "platform/window/window.h"

// What the dialogs' windows differ in; everything else about them is built one way.
struct dialog_window_rec_ {
  window_* owner = nullptr;
  int32_t client_w = 0, client_h = 0;
  std::string title;
  bool in_taskbar = false;
  uint32_t background = 0xFFFFFF;  // fills what a resize uncovers
  bool min_max_boxes = true;       // fixed-size forms drop them, so the caption keeps the room
};
// A hidden top-level window as r describes it, without its frame yet.
std::unique_ptr<window_> make_dialog_window_(const dialog_window_rec_& r);
// Gives the dialog the program's frame and sizes it so that its client area is r's. The frame
// chains the mouse, resize, move, activate and destroy handlers set before this call, so the
// dialog sets its own first. Returns the frame index (0 when frames are off).
int32_t finish_dialog_window_(window_& form, const dialog_window_rec_& r);
// Where a dialog's position is kept and where it opens without one; the dialogs differ only in
// these fields.
struct dialog_position_rec_ {
  std::string section;             // in "kalvinor.zaz": "left" and "top" in twips
  const window_* owner = nullptr;  // without a stored position: its corner + (150, 165) pixels
  bool centre = false;             // or the centre of the screen
  bool centre_without_owner = false;
  // The top counted in vertical twips per pixel; the options-style forms count both sides in
  // horizontal ones, and their stored files keep it so.
  bool top_vertical = true;
};
// The stored top-left corner of form in screen pixels. A value that is missing, no number, or
// beyond a hundred million twips gives the default.
pixel_point_ read_dialog_position_(const window_& form, const dialog_position_rec_& p);
// Writes form's top-left corner (twips) where read_dialog_position_ finds it.
void write_dialog_position_(const window_& form, const dialog_position_rec_& p);

// The GotFocus and LostFocus of a control's window, run after the control's own handling.
void chain_focus_(window_* w, std::function<void(bool got)> handler);
// Keys of a window seen before its own handling; a handler returning true keeps the key.
void chain_key_(window_* w, std::function<bool(const key_event_& k)> handler);
