// The main window as the command entry's host: the few operations the command words use,
// forwarded to MDI_'s handlers and controls. The main window owns it.
#pragma once
#include "mainwindow/commands/command_host.h"

// Adapts the main window to the command_host_ interface, so code that holds only that interface
// can drive the window without knowing MDI_. Apart from the constructor every method is an
// override, and the object's one field is a reference to the window, so it keeps no copy of any
// state. The forward declaration is enough here because nothing in the header looks inside MDI_.
class MDI_;

class mdi_command_host_ final : public command_host_ {
 public:
  // Only binds the reference and calls nothing on the window, so it does not depend on how much of
  // the window is already built.
  explicit mdi_command_host_(MDI_& mdi) : m_(mdi) {}
  zaz_class_& engine_() override;
  window_& form_() override;
  window_& view_() override;
  view_input_& view_handlers_() override;
  bool classic_() override;
  // A pointer, unlike the panel and view references: callers such as mdi_host_ test it for null
  // before use, and do the same with docktb_().
  xribbon_control_* ribbon_() override;
  xdocktb_* docktb_() override;
  xcpanelbox_& tool_panel_() override;
  const gui_fields_rec_& gui_fields_() override;
  int32_t orient_icon_(bool landscape) override;
  void bars_follow_command_() override;
  void ref_(flag16_ fast, flag16_ resize) override;
  void ref_states_() override;
  void ref_pages_() override;
  void ref_layers_() override;
  void ref_dstyles_() override;
  void ref_blocks_() override;
  void ref_edit_(flag16_ set, flag16_ reset) override;
  void auto_pointer_() override;
  main_state_rec_& state_() override;
  bool run_word_(const std::string& word) override;
  bool set_tool_(const std::string& tool, const std::string& key) override;
  void save_tool_rows_() override;
  void tool_rows_() override;
  void choose_image_file_() override;
  void set_block_(int32_t block) override;
  void sync_tool_buttons_() override;
  int32_t side_panel_shown_() override;
  void close_side_panel_() override;
  void open_side_panel_(int32_t mode) override;
  window_& side_panel_() override;
  xcscrollbox_& blocks_scroll_() override;
  void status_text_(const std::string& text) override;
  void toggle_statusbar_() override;
  void show_dialog_(const std::string& name, const std::string& arg) override;
  void new_drawing_() override;
  void open_drawing_() override;
  bool save_drawing_(bool saveas) override;
  void open_help_() override;
  void quit_() override;
  bool save_question_() override;
  void end_program_() override;

 private:
  MDI_& m_;
};
