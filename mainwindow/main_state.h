// The main window's own state as one record: the running tool, what new objects get, what the
// side panel shows, the TEXT, IMAGE and BLOCK tools' choices, the icons loaded at start and the
// window's small flags. The command entry's host and the drawing view's host hand it out (their
// state_()), so the bars', panels' and view's handlers run over a test host as well as over the
// main window. What only the main window itself reads stays in its private part.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "mainwindow/draw_state.h"
#include "platform/core/types.h"

// The icons loaded once at start that the lists, the owner-drawn faces and the property editor
// share.
struct shared_icons_rec_ {
  int32_t page_icon_ = 0, layers_icon_ = 0;
  std::array<int32_t, 20> arrow1_icons_{}, arrow2_icons_{};
  int32_t layer_visible_icon_ = 0, layer_hidden_icon_ = 0, layer_editable_icon_ = 0, layer_locked_icon_ = 0;
  int32_t icon_none_ = 0, icon_bylayer_ = 0, icon_byblock_ = 0, icon_auto_ = 0, icon_rgb_ = 0;
  std::array<int32_t, 16> type_icons_{};
  std::array<int32_t, 2> print_icons_{};
  std::array<int32_t, 22> style_icons_{}, width_icons_{};  // index -5 .. 16 at [i + 5]
  std::array<int32_t, 2> orient_icons_{};                  // portrait, landscape
};

struct main_state_rec_ {
  // The running tool (name and step live in ds_ only) and the copy a pan puts aside.
  draw_state_rec_ ds_, ds_saved_;
  // The TEXT tool's text.
  std::string ddraw_text_;
  // The interface type of the run (gui_type_code_: 0 ribbon, 1 classic); fixed at start.
  int32_t gui_type_ = 0;
  flag16_ first_tick_ = false_;  // the next timer tick repaints the whole drawing
  // When (monotonic ms) a press reached the drawing view while the window was inactive, else -1:
  // the activation that press brings about keeps the figure it started.
  int64_t view_press_inactive_ms_ = -1;
  // What new objects get: draw and fill colour codes, line style, line width; at start by layer,
  // with no fill.
  int32_t attr_dcolor_ = -4, attr_fcolor_ = -2;
  int16_t attr_style_ = -4, attr_width_ = -4;
  // What the side panel shows: 1 the blocks list, 2 the property editor, else nothing.
  int32_t side_panel_mode_ = 0;
  // The block (1-based) the BLOCK tool places, 0 none.
  int32_t block_to_insert_ = 0;
  // The IMAGE tool's picture and its size in pixels.
  std::string image_file_;
  float image_w_ = 0, image_h_ = 0;
  // The drawing view's cursor file last asked for ("" for the arrow).
  std::string cursor_path_;
  // The tool whose rows group "ADRAW" shows ("" before the first rebuild).
  std::string adraw_tool_;
  // Font size in points of the side panel's texts: 6 for the blocks list, 8 for the editor.
  int32_t panel2_font_size_ = 8;
  // A key is being handled (a second one waits for it).
  flag16_ key_busy_ = false_;
  shared_icons_rec_ icons_;
};

// The attributes every new object gets: draw and fill colour codes, line style, line width id.
struct new_object_attrs_rec_ {
  int32_t dcolor, fcolor;
  int16_t style, width;
};

inline new_object_attrs_rec_ new_object_attrs_(const main_state_rec_& s) {
  return {s.attr_dcolor_, s.attr_fcolor_, s.attr_style_, s.attr_width_};
}
