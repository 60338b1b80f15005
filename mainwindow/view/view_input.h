// The drawing view's mouse input: three handlers dispatch on the family of the tool named in
// the host's ds_ and on its step; the engine converts and snaps the cursor and draws the inverted previews.
// A changing click commits as one undo step: state_begin_, change, state_save_, refreshes.
// Every step that cannot be done is skipped; nothing is reported.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "mainwindow/tools/tool_table.h"
#include "mainwindow/view/view_host.h"

// Where the view popup goes: the cursor relative to the main window's client area.
pixel_point_ popup_position_(pixel_point_ cursor, const pixel_rect_& view, const pixel_rect_& main_window,
                             int32_t border_w, int32_t caption_h, int32_t border_h);

class view_input_ {
 public:
  // The engine's long picks hand the thread to the event loop through the host.
  explicit view_input_(view_host_& host);
  ~view_input_();
  view_input_(const view_input_&) = delete;
  view_input_& operator=(const view_input_&) = delete;

  // The picture box's events: button 1 left, 2 right, 4 middle (moves: held set); shift bits
  // 1 Shift, 2 Ctrl, 4 Alt. Down and up read the screen cursor, not x and y.
  void client_MouseDown(int32_t button, int32_t shift, float x, float y);
  void client_MouseMove(int32_t button, int32_t shift, float x, float y);
  void client_MouseUp(int32_t button, int32_t shift, float x, float y);
  // The 10 ms tick: first full repaint, then one snap-tracking run per rest of 0.5 s.
  void timer_Timer();
  // Whether a rest of the pointer is still to be waited out for the tracking points.
  bool track_pending_();

  int32_t ds_tn_() const { return h_.state_().ds_.tool_step_; }
  void ds_tn_(int32_t val_) { h_.state_().ds_.tool_step_ = val_; }
  // Esc: at step 0 the caller clears the selection (true returned), else the figure drops.
  bool escape_();

  void capture_view_mouse_(float x, float y);
  bool cursor_over_xlib_();
  // Lets the pointer go to other windows, when the view holds it.
  void release_view_capture_();
  void show_popup_at_cursor_(int32_t owner);
  void show_track_points_();

  // Fields the tools share with the main window.
  float last_x_ = 0, last_y_ = 0;
  flag16_ track_done_ = false_;
  double last_move_time_ = 0;  // monotonic seconds
  float cursor_x_ = 0, cursor_y_ = 0;
  flag16_ button_down_ = false_;
  flag16_ view_captured_ = false_;
  int32_t capture_result_ = 0;
  int32_t grip_id_ = 0;
  std::array<float, 11> live_vals_{};  // 1..10
  int32_t dim_pick_ = 0;               // the arc, circle or ellipse DIM.R and DIM.D dimension

 private:
  draw_state_rec_& ds() { return h_.state_().ds_; }
  const std::string& tool() { return h_.state_().ds_.tool_name_; }
  // The running tool's id, looked up again only when the tool name has changed.
  tool_id_ tool_id() {
    const std::string& name = tool();
    if (name != tool_id_name_) tool_id_name_ = name, tool_id_now_ = tool_id_of_(name);
    return tool_id_now_;
  }
  void view_pixel_(int32_t& mx, int32_t& my);
  void snap_flags_(const tool_code_rec_* r, flag16_& snap, flag16_& an45);
  // A move after the point is converted, by the tool's family; cross off hides the cross-hair.
  void tool_move_(const tool_code_rec_& r, int32_t mx, int32_t my, bool& cross);
  void point_(float& x, float& y);  // the last converted point, without offset

  // Selection tool.
  int32_t grip_at_(int32_t mx, int32_t my);  // the handle under a view pixel, 0 none
  void grip_press_(int32_t mx, int32_t my);
  void grip_drag_(int32_t button, int32_t mx, int32_t my);
  void grip_release_(int32_t button, int32_t mx, int32_t my);
  void select_press_(int32_t mx, int32_t my);
  void select_move_(int32_t mx, int32_t my);
  void select_release_(int32_t shift, int32_t mx, int32_t my);
  void select_hover_(int32_t mx, int32_t my, bool& cross);

  // View tools.
  void pan_press_(int32_t mx, int32_t my);
  void pan_move_(int32_t mx, int32_t my);
  void zoom_press_(int32_t mx, int32_t my);
  void zoom_move_(int32_t my);
  void zoom_area_press_(int32_t mx, int32_t my);
  void zoom_step_(bool in);
  void page_press_(int32_t mx, int32_t my);
  void page_move_();
  void set_view_(float zoom, float x, float y);
  void pan_release_();
  // The view family: a press taken before the point is converted (pan, drag zoom, page move;
  // false for the others), a press after it, a held move before it (false when the tool takes
  // none), a move after it (whether the cross-hair shows) and a release.
  bool view_grab_(int32_t mx, int32_t my);
  void view_click_(int32_t mx, int32_t my);
  bool view_drag_(int32_t buttons, int32_t mx, int32_t my);
  bool view_move_();
  void view_release_();

  // Transformations.
  void transform_down_(int32_t button);
  void transform_drag_();
  void transform_press_();
  void transform_move_();
  void transform_commit_();
  void array_click_(bool circ);
  std::string row_text_(int32_t item);
  void row_text_(int32_t item, const std::string& text);
  bool row_checked_(int32_t item);
  void row_checked_(int32_t item, bool on);
  void commit_(const char* label);  // state_save_ and the refreshes after a change

  // Rows and rules the drawing tools share (view_draw.cpp).
  float row_value_(int32_t item);
  void show_row_(int32_t item, double v);                     // the value with four decimals
  bool row_angle_(int32_t item, float& target);               // rounded to four decimals; false: no number
  void lock_rule_(float x1, float y1, float& x2, float& y2);  // rows 1 and 2: length, angle
  void offset_rule_(int32_t item);                            // the parallel offset row
  // Width and height rows item and item + 1 into live_vals_[live] and [live + 1].
  void size_lock_(int32_t item, int32_t live, float x1, float y1, float& x2, float& y2);
  void normalise_live_corners_();  // live_x1_, live_y1_ become the larger x and y
  void say_(const char* key);      // an information message box
  // The press and move of each family; the vertex and measuring tools share vertex_click_.
  void lines_down_(int32_t button);
  void lines_move_();
  void line_move_();
  void vertex_click_(int32_t shift);
  void vertex_move_();
  void vertex_finish_();
  void rect_move_();
  // Text, block, image and block group (view_draw_place.cpp).
  void place_down_(int32_t button);
  void place_move_();
  void text_move_();
  void block_move_();
  void image_move_();
  void bgroup_move_();
  // Measuring (view_measure.cpp).
  void measure_report_(bool area);
  // Arcs, circles and ellipses (view_arcs.cpp).
  void arcs_down_(int32_t button);
  void arcs_move_();
  void radius_lock_(double d);
  bool three_point_circle_(float ax, float ay, float bx, float by, float cx, float cy);
  void sector_hatch_(float cx, float cy, float r, float a1, float a2, bool degrees, int32_t scale_item,
                     int32_t rot_item);
  void full_hatch_(float cx, float cy, float rx, float ry, int32_t scale_item, int32_t rot_item);
  void hatch_buffer_(int32_t scale_item, int32_t rot_item);
  // Modifications (view_modify.cpp).
  void modify_down_(int32_t button);
  // Dimensions and references (view_dims.cpp).
  void dims_down_(int32_t button, int32_t shift);
  void dims_move_();
  void dim_linear_move_();
  void dim_hv_move_();
  void dim_linear_commit_();
  void ref_move_();

  // The full repaint a resize left for the next tick, run now.
  void repaint_if_due_();

  view_host_& h_;
  bool grip_moved_ = false;   // a grip drag has moved since its press
  std::string tool_id_name_;  // the tool name tool_id_now_ was looked up for
  tool_id_ tool_id_now_ = tool_id_::none;
};
