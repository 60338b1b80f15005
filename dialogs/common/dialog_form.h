// What every dialog window of the program shares: a top-level window with the program's frame,
// a client panel form_ above a button band, the skin colours 20, 21 and 22, the striped
// decoration, a position read from the settings store and a modal run.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/gdi/dc.h"

#include "dialogs/common/dialog_window.h"
#include "platform/core/types.h"
#include "platform/window/window.h"

struct dialog_layout_rec_ {
  flag16_ below_top = 0;    // the panel starts 25 pixels lower (under a tab strip)
  flag16_ short_band = -1;  // a 40-pixel band instead of 50
  flag16_ keep_width = 0;
  uint8_t align = 1;  // buttons from the right
};

// How the client panel form_ is made.
enum class dialog_panel_ : uint8_t {
  plain,    // a child window left to the skin colours
  filled,   // the same, starting cleared to the dialog colour
  picture,  // a picture box in the dialog colour, shown
  hidden,   // that picture box kept hidden: the controls sit on win() itself
};

// What dialogs differ in beyond their title and size; the defaults are the fixed-size forms'.
struct dialog_form_options_ {
  window_* owner = nullptr;    // the window it stays above; run_modal_'s owner by default
  bool min_max_boxes = false;  // fixed-size forms drop them, so the caption keeps the room
  bool in_taskbar = false;
  uint32_t background = 0xFFFFFF;  // fills what a resize uncovers before the first paint
  dialog_panel_ panel = dialog_panel_::plain;
  bool striped = true;  // the stripes above the band, else the plain dialog colour
  // The close box unloads the dialog and then lets the window close as a closed window does
  // (it comes back on the next show); else the window stays, hidden by unload_.
  bool close_box_closes = false;
  // Presses on the window itself, outside its panel and controls, and its activation. The frame
  // chains these handlers, so they are set here, before the frame comes.
  std::function<void(const mouse_event_&)> on_mouse;
  std::function<void(bool active)> on_activate;
  // Where run_modal_ writes the position back once the dialog has gone (none: nowhere).
  std::optional<dialog_position_rec_> saved_position;
};

// The document dialogs' options: owned by owner and in the taskbar only without one, the
// dialog colour behind the window and its panel, the frame's boxes, the close box closing.
dialog_form_options_ owned_dialog_options_(window_* owner);

class dialog_form_ {
 public:
  // A hidden dialog of client_width x client_height pixels, framed, with its panel form_, as
  // options describe it.
  dialog_form_(const std::string& title_key, int32_t client_width, int32_t client_height,
               dialog_form_options_ options = {});
  ~dialog_form_();
  dialog_form_(const dialog_form_&) = delete;
  dialog_form_& operator=(const dialog_form_&) = delete;

  window_& win() { return *win_; }
  window_& form() { return *form_; }
  bool exists_() const { return win_ && win_->exists_(); }
  bool visible_() const { return exists_() && win_->visible_(); }
  // The frame index the window got (0 when frames are off), for repainting its caption.
  int32_t frame_index_() const { return frame_index_now_; }

  // The buttons laid out in the band on every resize, left to right (up to four).
  void set_buttons_(std::vector<window_handle_> buttons, const dialog_layout_rec_& layout);
  // A second group in the same band, laid out from its left end (up to four).
  void set_left_buttons_(std::vector<window_handle_> buttons);
  // Runs after the common layout on every resize.
  std::function<void()> on_layout;
  // Runs before the window goes for whatever reason (a button, the frame's close box).
  std::function<void()> on_unload;

  // Skin colours 20, 21, 22 on the window and its panels.
  void apply_colors_(const std::vector<window_*>& more_panels = {});
  // Moves to the stored left and top (twips) in "kalvinor.zaz", section; a value that is missing
  // or not a number gives the main window's corner + (150, 165) pixels.
  void place_from_settings_(const std::string& section);
  // A dialog that keeps no position: the main window's corner + (150, 165) pixels.
  void place_over_owner_();
  void save_position_(const std::string& section);
  // Moves to the position p describes (read_dialog_position_), keeping the size.
  void place_stored_(const dialog_position_rec_& p);
  void relayout_();

  // The modal run every dialog ends in: laid out once, shown modal over owner (the options'
  // owner when null), queued run from the event loop once it is up (tests drive the dialog from
  // there), and once it is unloaded its position written where the options keep it.
  void run_modal_(window_* owner = nullptr, std::function<void()> queued = {});
  // Unloads: on_unload, then the window goes (ending a modal run).
  void unload_();

 private:
  std::unique_ptr<window_> win_;
  std::unique_ptr<window_> form_;
  std::vector<window_handle_> buttons_, left_buttons_;
  dialog_layout_rec_ layout_;
  dialog_form_options_ options_;
  int32_t frame_index_now_ = 0;
  bool unloading_ = false;
};

// The default position of a dialog: 150 and 165 pixels right of and below the main window's
// corner (the screen's corner without a main window).
pixel_point_ dialog_default_position_();
// Clears a form's client area to the dialog colour and readies dc for labels on it: transparent
// background, the dialog's text colour, the interface face at 13 pixels.
void begin_form_labels_(dc_& dc, window_& form);
// The width of a label painted in the font begin_form_labels_ selects, for laying out fields
// beside their labels.
int32_t form_label_width_(std::string_view text);
