// What the command words and the event handlers of the ribbon, the docking toolbars and the tool
// panel need of the main window: the engine, the window's state record, the refreshes, the
// dialogs, the drawing view's input, the bars and the tool panel, and the tool choice. The main
// window implements it (mdi_command_host.cpp); tests implement it with a recorder. UI thread only.
#pragma once
#include <cstdint>
#include <string>

#include "mainwindow/main_state.h"
#include "mainwindow/view/view_host.h"
#include "platform/core/types.h"

class zaz_class_;
class window_;
class view_input_;
class xcpanelbox_;
class xcscrollbox_;
class xdocktb_;
class xribbon_control_;
struct gui_fields_rec_;

class command_host_ {
 public:
  virtual ~command_host_() = default;

  // The engine, the main window (owner of the message boxes, disabled while printing) and the
  // drawing view with its input handlers, through which typed points are clicked.
  virtual zaz_class_& engine_() = 0;
  virtual window_& form_() = 0;
  virtual window_& view_() = 0;
  virtual view_input_& view_handlers_() = 0;

  // The bars: the interface type, the ribbon (kept hidden by the classic interface for its
  // popups; null without one), the docking toolbars (null without), the tool panel, the
  // variant icons of shared buttons and the page-orientation icons.
  virtual bool classic_() = 0;
  virtual xribbon_control_* ribbon_() = 0;
  virtual xdocktb_* docktb_() = 0;
  virtual xcpanelbox_& tool_panel_() = 0;
  virtual const gui_fields_rec_& gui_fields_() = 0;
  virtual int32_t orient_icon_(bool landscape) = 0;
  // After a handled word: the ribbon click's closing steps, or the classic tool panel,
  // toolbars and tool buttons brought in line.
  virtual void bars_follow_command_() = 0;

  // Refreshes.
  virtual void ref_(flag16_ fast, flag16_ resize) = 0;
  virtual void ref_states_() = 0;
  virtual void ref_pages_() = 0;
  virtual void ref_layers_() = 0;
  virtual void ref_dstyles_() = 0;
  virtual void ref_blocks_() = 0;
  virtual void ref_edit_(flag16_ set, flag16_ reset) = 0;
  virtual void auto_pointer_() = 0;

  // The window's own state: the running tool, what new objects get, the side panel's mode, the
  // TEXT, IMAGE and BLOCK tools' choices and the shared icons. The three below read it.
  virtual main_state_rec_& state_() = 0;
  draw_state_rec_& ds_() { return state_().ds_; }
  const std::string& image_file_() { return state_().image_file_; }
  new_object_attrs_rec_ attrs_() { return new_object_attrs_(state_()); }
  // A command word an event handler sends: the event-word tap sees it first (a true answer
  // keeps it), then the command entry. True when one of them took it.
  virtual bool run_word_(const std::string& word) = 0;

  // The running tool: a tool made current with its button (by key, "" none) pressed; the tool
  // panel's rows saved under the tool they belong to, and rebuilt for the current one; the
  // IMAGE tool's picture asked for; the BLOCK tool made ready to place a block (outside
  // 1..count the choice is only cleared); the classic tool buttons and menu checks brought in
  // line with the tool (which goes back to its first step).
  virtual bool set_tool_(const std::string& tool, const std::string& key) = 0;
  virtual void save_tool_rows_() = 0;
  virtual void tool_rows_() = 0;
  virtual void choose_image_file_() = 0;
  virtual void set_block_(int32_t block) = 0;
  virtual void sync_tool_buttons_() = 0;

  // The side panel: the mode it shows (1 blocks list, 2 property editor, 0 hidden), closing
  // it, opening a mode; its window and the blocks list's scroll bar.
  virtual int32_t side_panel_shown_() = 0;
  virtual void close_side_panel_() = 0;
  virtual void open_side_panel_(int32_t mode) = 0;
  virtual window_& side_panel_() = 0;
  virtual xcscrollbox_& blocks_scroll_() = 0;

  // The status bar: its text, and the VIEW menu's switch that shows or hides it.
  virtual void status_text_(const std::string& text) = 0;
  virtual void toggle_statusbar_() = 0;

  // Dialogs by their seam names (with the argument some take), and the file commands.
  virtual void show_dialog_(const std::string& name, const std::string& arg = {}) = 0;
  virtual void new_drawing_() = 0;
  virtual void open_drawing_() = 0;
  virtual bool save_drawing_(bool saveas) = 0;
  virtual void open_help_() = 0;
  // Ends the program as closing the window does, so unsaved changes are asked about first.
  virtual void quit_() = 0;
  // Asks whether to save unsaved changes; true when the caller may go on (nothing changed, No,
  // or Yes with a save that completed). And the program ended without asking, once the event
  // that asks for it has returned.
  virtual bool save_question_() = 0;
  virtual void end_program_() = 0;
};
