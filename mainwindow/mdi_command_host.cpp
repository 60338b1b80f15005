// The main window as the command entry's host, and MDI_::gocmd_, which hands every word to the
// entry.
#include "mainwindow/mdi_command_host.h"

#include "app/program.h"
#include "mainwindow/commands/command_entry.h"
#include "mainwindow/mdi.h"
#include "mainwindow/ribbon_events/ribbon_events.h"
#include "mainwindow/view/view_input.h"
#include "platform/window/event_loop.h"
#include "ui/controls/docktb/xdocktb.h"
#include "ui/controls/ribbon/ribbon_control.h"
#include "ui/controls/sidepanel/xcpanelbox.h"
#include "ui/controls/statusbar/statusbar.h"

// Passes command words from the main window to its command entry, and carries out what the entry
// asks back by forwarding to the window's own handlers and controls through m_. A word given to
// gocmd_ goes straight to the entry, while one sent through run_word_ is offered to the event tap
// first. The window's state is handed out by reference, so a write through state_() changes the
// window itself. Both the entry and this host must have been made before a word is sent, since
// their pointers are used unchecked.
bool MDI_::gocmd_(const std::string& command) { return commands_->gocmd_(command); }

command_host_& MDI_::command_host() { return *cmd_host_; }

zaz_class_& mdi_command_host_::engine_() { return m_.engine(); }
window_& mdi_command_host_::form_() { return m_.form(); }
window_& mdi_command_host_::view_() { return m_.client(); }
view_input_& mdi_command_host_::view_handlers_() { return m_.view_input(); }
bool mdi_command_host_::classic_() { return m_.gui_type_val_() >= gui_classic_; }
xribbon_control_* mdi_command_host_::ribbon_() { return m_.ribbon(); }
xdocktb_* mdi_command_host_::docktb_() { return m_.docktb(); }
xcpanelbox_& mdi_command_host_::tool_panel_() { return m_.panel(); }
const gui_fields_rec_& mdi_command_host_::gui_fields_() { return m_.gui_fields(); }
int32_t mdi_command_host_::orient_icon_(bool landscape) { return m_.state_().icons_.orient_icons_[landscape ? 1 : 0]; }

void mdi_command_host_::bars_follow_command_() {
  if (m_.gui_type_val_() < gui_classic_) {
    // The ribbon click's closing steps, run without a key: the block to insert stays chosen.
    if (xribbon_control_* ribbon = m_.ribbon()) {
      ribbon_button_click_(*this, "", 0);
      ribbon->refresh_();
    }
  } else {
    // The panel's window rectangle is in screen coordinates, but move_ places a child within its
    // parent, so the corner is converted first. A panel at screen 300, 200 in a parent whose
    // client area starts at 100, 150 stays at 200, 50; only its size changes.
    if (window_* p = m_.panel().panel_window_()) {
      const pixel_rect_ r = p->window_rect_();
      pixel_point_ at{r.left, r.top};
      if (window_* parent = p->parent_()) at = parent->screen_to_client_(at);
      p->move_(at.x, at.y, 119, m_.panel().panelheight_());
    }
    m_.panel().refresh_();
    if (xdocktb_* tb = m_.docktb()) tb->resize_tools_(true);
    m_.ref_tool_buttons_(0);
  }
}

void mdi_command_host_::ref_(flag16_ fast, flag16_ resize) { m_.ref_(fast, resize); }
void mdi_command_host_::ref_states_() { m_.ref_states_(); }
void mdi_command_host_::ref_pages_() { m_.ref_pages_(); }
void mdi_command_host_::ref_layers_() { m_.ref_layers_(); }
void mdi_command_host_::ref_dstyles_() { m_.ref_dstyles_(); }
// Repaints only in side panel mode 1; the block number it answers is dropped.
void mdi_command_host_::ref_blocks_() { m_.ref_blocks_(-1, -1); }
void mdi_command_host_::ref_edit_(flag16_ set, flag16_ reset) { m_.ref_edit_(set, reset); }
void mdi_command_host_::auto_pointer_() { m_.auto_pointer_(); }

main_state_rec_& mdi_command_host_::state_() { return m_.state_(); }
// True means the word was handled, by the tap or by the entry; a word the tap takes never reaches
// the entry.
bool mdi_command_host_::run_word_(const std::string& word) {
  const auto& tap = m_.hooks().event_word_tap;
  if (tap && tap(word)) return true;
  return m_.gocmd_(word);
}
bool mdi_command_host_::set_tool_(const std::string& tool, const std::string& key) {
  // Flag 0 makes the switch happen; -1 would change nothing and answer false.
  return m_.set_tool_(tool, key, 0);
}
void mdi_command_host_::save_tool_rows_() { m_.save_adraw_(); }
void mdi_command_host_::tool_rows_() { m_.ref_adraw_(); }
void mdi_command_host_::choose_image_file_() { m_.choose_image_file_(); }
void mdi_command_host_::set_block_(int32_t block) { m_.set_block_(block); }
void mdi_command_host_::sync_tool_buttons_() { m_.ref_tool_buttons_(0); }

// A hidden panel counts as 0 even while side_panel_mode_ still holds 1 or 2.
int32_t mdi_command_host_::side_panel_shown_() { return m_.panel2().visible_() ? m_.state_().side_panel_mode_ : 0; }
void mdi_command_host_::close_side_panel_() {
  // With the mode at 0, later calls of ref_edit_ and ref_blocks_ do nothing.
  m_.state_().side_panel_mode_ = 0;
  m_.panel2().hide_();
  m_.mdi_resize_();
}
void mdi_command_host_::open_side_panel_(int32_t mode) { m_.side_panel_open_(mode); }
window_& mdi_command_host_::side_panel_() { return m_.panel2(); }
xcscrollbox_& mdi_command_host_::blocks_scroll_() { return m_.blocks_scroll(); }

void mdi_command_host_::status_text_(const std::string& text) { m_.statusbar().text_(text); }
void mdi_command_host_::toggle_statusbar_() { m_.toggle_statusbar_(); }

void mdi_command_host_::show_dialog_(const std::string& name, const std::string& arg) { m_.dialogs().show_(name, arg); }
void mdi_command_host_::new_drawing_() { m_.new_drawing_(); }
void mdi_command_host_::open_drawing_() { m_.open_drawing_(); }
bool mdi_command_host_::save_drawing_(bool saveas) { return m_.save_drawing_(saveas); }
void mdi_command_host_::open_help_() { m_.open_help_(); }
void mdi_command_host_::quit_() {
  // A cancel value of 1 keeps the window, so unloading runs only on 0.
  if (m_.Form_QueryUnload() == 0) m_.Form_Unload();
}
bool mdi_command_host_::save_question_() { return m_.save_question_(); }
// The exit destroys the main window, so it runs once the event has returned.
void mdi_command_host_::end_program_() {
  if (const auto& exit = m_.hooks().exit_program) {
    exit();
    return;
  }
  // The task captures nothing, so it does not depend on this host still existing when it runs.
  post_task_([] { exit_program_(false_); });
}
